#pragma once
// A frame's draw list saved as a PNG file, drawn by the software renderer into a picture of
// the list's screen size: screenshots for a backend that draws nothing itself (headless).
#include <string>

#include "platform/draw_list.h"

namespace eng::sdl {

// False, with one log line naming the file and the reason, when it cannot be written.
bool SaveDrawListPng(const DrawList& list, const std::string& path,
                     const std::string& contentDir = GAME_CONTENT_DIR);

}  // namespace eng::sdl
