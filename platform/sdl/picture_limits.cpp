#include "platform/sdl/picture_limits.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace eng::sdl {

namespace {

// Width and height from a PNG's header, or false when it has none.
bool PngSize(const std::string& file, std::uint32_t& width, std::uint32_t& height) {
    unsigned char h[24];
    FILE* f = std::fopen(file.c_str(), "rb");
    if (!f) return false;
    size_t n = std::fread(h, 1, sizeof h, f);
    std::fclose(f);
    if (n < sizeof h || std::memcmp(h, "\x89PNG\r\n\x1a\n", 8) != 0 ||
        std::memcmp(h + 12, "IHDR", 4) != 0)
        return false;
    auto be32 = [&](int at) {
        return (std::uint32_t{h[at]} << 24) | (std::uint32_t{h[at + 1]} << 16) |
               (std::uint32_t{h[at + 2]} << 8) | std::uint32_t{h[at + 3]};
    };
    width = be32(16);
    height = be32(20);
    return true;
}

}  // namespace

std::optional<std::string> TooLargeToLoad(const std::string& file) {
    std::error_code ec;
    const std::uintmax_t bytes = std::filesystem::file_size(file, ec);
    if (ec) return std::nullopt;  // the loader reports what is wrong with it
    const bool svg = file.ends_with(".svg");
    const std::uintmax_t most = svg ? kSvgBytesAtMost : kPngBytesAtMost;
    if (bytes > most)
        return std::to_string(bytes) + " bytes, more than " + std::to_string(most) +
               (svg ? " (an SVG)" : " (a PNG)");
    std::uint32_t w = 0, h = 0;
    if (!svg && PngSize(file, w, h) && (w > kPngSideAtMost || h > kPngSideAtMost))
        return std::to_string(w) + "x" + std::to_string(h) + " pixels, more than " +
               std::to_string(kPngSideAtMost) + " on a side";
    return std::nullopt;
}

int LargestTextureSide(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    int side = kOutputSideAtMost;
    if (renderer && SDL_GetRendererInfo(renderer, &info) == 0) {
        if (info.max_texture_width > 0) side = std::min(side, info.max_texture_width);
        if (info.max_texture_height > 0) side = std::min(side, info.max_texture_height);
    }
    return side;
}

bool FitOutputSize(int& width, int& height) {
    const int longest = std::max(width, height);
    if (longest <= kOutputSideAtMost) return false;
    const double k = static_cast<double>(kOutputSideAtMost) / longest;
    width = std::max(1, static_cast<int>(std::lround(width * k)));
    height = std::max(1, static_cast<int>(std::lround(height * k)));
    return true;
}

}  // namespace eng::sdl
