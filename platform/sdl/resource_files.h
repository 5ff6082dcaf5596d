#pragma once
// Finds the file of a resource path under content/resources, refusing paths that would leave it.
#include <initializer_list>
#include <optional>
#include <string>

namespace eng::sdl {

// True for a relative path of plain names ("CellsSprite/Fruit0/fc_kiwi"): no "..", no root,
// no empty or "." segments, no backslashes or control characters.
bool IsSafeResourcePath(const std::string& path);

// CONTENT/resources/PATH.EXT for the first extension whose file exists; nothing when the path
// is unsafe or no file exists.
std::optional<std::string> FindResourceFile(const std::string& contentDir, const std::string& path,
                                            std::initializer_list<const char*> extensions);

}  // namespace eng::sdl
