#pragma once
// Moving a damaged store out of the way without losing anything: the file keeps its bytes
// under a name no earlier set-aside file has (PATH.damaged, PATH.damaged.2, ...), and it is
// never removed, whatever fails.
#include <optional>
#include <string>

namespace eng {

// The new name of the file; nullopt with the reason when it stayed where it was.
std::optional<std::string> SetAsideDamagedFile(const std::string& path, std::string& error);

// The reason a store file cannot be used as one (a folder, a device, ...); nullopt for a
// regular file or no file at all.
std::optional<std::string> NotAStoreFile(const std::string& path);

}  // namespace eng
