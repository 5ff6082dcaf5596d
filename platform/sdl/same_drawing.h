#pragma once
// Whether two draw list items draw the same pixels.
#include "platform/draw_list.h"

namespace eng::sdl {

bool Same(const DrawQuad& a, const DrawQuad& b);
bool Same(const DrawUIItem& a, const DrawUIItem& b);

}  // namespace eng::sdl
