#pragma once

#include <array>
#include <string>
#include <vector>

// A picture rasterised the way the game draws it, flattened to grey over a background colour.
struct GreyRaster {
    int width = 0;
    int height = 0;
    std::vector<float> grey;   // 0 .. 255, row by row
    std::vector<float> alpha;  // 0 .. 1, the picture's own coverage
};

struct RasterResult {
    bool ok = false;
    std::string error;  // names the file and what was wrong with it
    GreyRaster raster;
};

// Rasterises the SVG file at `path` into a size x size box (aspect kept) with SDL2_image.
RasterResult RasteriseSvg(const std::string& path, int size,
                          const std::array<float, 3>& background);

// Mean of |a - b| over all pixels; both rasters must have the same size.
float MeanAbsoluteDifference(const GreyRaster& a, const GreyRaster& b);

// Fraction of the pixels the picture covers (alpha above one half).
float Coverage(const GreyRaster& raster);
