#pragma once
// A surface written as a PNG file whose every write is checked: a full disk or a failed close
// is an error (the partial file is removed), never a file cut short reported as saved.
#include <string>

struct SDL_Surface;

namespace eng::sdl {

// False with the reason when the file could not be written whole.
bool SavePngFile(SDL_Surface* surface, const std::string& path, std::string& error);

}  // namespace eng::sdl
