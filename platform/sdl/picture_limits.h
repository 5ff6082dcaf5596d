#pragma once
// How large a picture, a texture and the output may be. A picture past these is refused before
// it is decoded (an SVG is parsed whole before it is drawn; a PNG's header says how many
// pixels decoding would make); an output past them is made smaller with its shape kept.
#include <SDL.h>

#include <cstdint>
#include <optional>
#include <string>

namespace eng::sdl {

inline constexpr std::uintmax_t kSvgBytesAtMost = 4u << 20;
inline constexpr std::uintmax_t kPngBytesAtMost = 32u << 20;
inline constexpr int kPngSideAtMost = 4096;
inline constexpr int kOutputSideAtMost = 8192;        // window or offscreen output
inline constexpr int kDrawnTextureSideAtMost = 4096;  // a picture copied 1:1; larger: scaled

// Why the picture file must not be loaded, or nullopt.
std::optional<std::string> TooLargeToLoad(const std::string& file);

// The longest texture side the renderer takes (its own limit, at most kOutputSideAtMost).
int LargestTextureSide(SDL_Renderer* renderer);

// Makes WIDTH x HEIGHT fit kOutputSideAtMost with its shape kept; true when it had to.
bool FitOutputSize(int& width, int& height);

}  // namespace eng::sdl
