// Every face picture named in the face tables, rasterised as the game draws it on a tile.

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "grey_raster.h"

namespace {

constexpr int kTileFaceSize = 40;  // pixels: a face as small as a phone shows it
// Two faces of one style must differ by at least this many grey levels (0 .. 255) per pixel on
// average. A face drawn twice, or nearly so, lands well below it; the closest pairs of unlike
// fruits measure between 8 and 11 (style 1 lowest: its faces share the round badge).
constexpr float kMinGreyDifference = 6.0f;
constexpr std::array<float, 3> kTileCardColour{251, 246, 234};  // the middle of tile_card.svg

struct StyleCase {
    const char* table;   // key in content/faces.json
    const char* folder;  // resource folder of its pictures
    std::size_t length;  // faces in the table
};

void PrintTo(const StyleCase& style, std::ostream* out) {
    *out << style.table;
}

const StyleCase kStyles[] = {
    {"style0", "Fruit0", 31},
    {"style1", "Fruit1", 36},
    {"style2", "Fruit0", 34},
};

class FacePictures : public ::testing::TestWithParam<StyleCase> {
protected:
    void SetUp() override {
        const std::string path = std::string(FACES_CONTENT_DIR) + "/faces.json";
        std::ifstream in(path);
        ASSERT_TRUE(in) << "missing face tables: " << path;
        const auto tables = nlohmann::json::parse(in, nullptr, false);
        ASSERT_FALSE(tables.is_discarded()) << "malformed face tables: " << path;
        ASSERT_TRUE(tables.contains(GetParam().table) && tables[GetParam().table].is_array())
            << "no table " << GetParam().table << " in " << path;
        for (const auto& name : tables[GetParam().table]) {
            ASSERT_TRUE(name.is_string()) << "a face name that is not text in " << GetParam().table;
            names_.push_back(name.get<std::string>());
        }
    }

    std::string PicturePath(const std::string& name) const {
        return std::string(FACES_CONTENT_DIR) + "/resources/CellsSprite/" + GetParam().folder +
               "/" + name + ".svg";
    }

    std::vector<std::string> names_;
};

TEST_P(FacePictures, TableHasItsLengthAndNoNameTwice) {
    EXPECT_EQ(names_.size(), GetParam().length);
    const std::set<std::string> distinct(names_.begin(), names_.end());
    EXPECT_EQ(distinct.size(), names_.size());
}

TEST_P(FacePictures, EveryFaceIsASquarePictureWithoutABackground) {
    for (const auto& name : names_) {
        const RasterResult face = RasteriseSvg(PicturePath(name), kTileFaceSize, kTileCardColour);
        if (!face.ok) {
            ADD_FAILURE() << face.error;
            continue;
        }
        const GreyRaster& r = face.raster;
        EXPECT_EQ(r.width, kTileFaceSize) << name << " is not square";
        EXPECT_EQ(r.height, kTileFaceSize) << name << " is not square";
        // Drawn at all, but not a filled square: the tile card must show round the fruit.
        EXPECT_GT(Coverage(r), 0.2f) << name << " draws little or nothing";
        const std::size_t last = r.alpha.size() - 1;
        const auto width = static_cast<std::size_t>(r.width);
        const float corners =
            r.alpha[0] + r.alpha[width - 1] + r.alpha[last - (width - 1)] + r.alpha[last];
        EXPECT_LT(corners, 0.1f) << name << " paints its corners";
    }
}

TEST_P(FacePictures, EveryTwoFacesDifferInGreyAtTileSize) {
    std::vector<GreyRaster> faces;
    for (const auto& name : names_) {
        RasterResult face = RasteriseSvg(PicturePath(name), kTileFaceSize, kTileCardColour);
        ASSERT_TRUE(face.ok) << face.error;
        ASSERT_EQ(face.raster.grey.size(), std::size_t{kTileFaceSize * kTileFaceSize}) << name;
        faces.push_back(std::move(face.raster));
    }
    float smallest = 1e9f;
    std::string closest;
    std::ostringstream too_close;
    for (std::size_t i = 0; i < faces.size(); ++i) {
        for (std::size_t j = i + 1; j < faces.size(); ++j) {
            const float d = MeanAbsoluteDifference(faces[i], faces[j]);
            const std::string pair = names_[i] + " ~ " + names_[j];
            if (d < smallest) {
                smallest = d;
                closest = pair;
            }
            if (d < kMinGreyDifference) too_close << "\n  " << pair << ": " << d;
        }
    }
    std::cout << GetParam().table << ": closest pair " << closest << ", " << smallest
              << " grey levels\n";
    RecordProperty("closest_pair", closest);
    RecordProperty("closest_difference", std::to_string(smallest));
    EXPECT_TRUE(too_close.str().empty()) << "faces too alike in grey:" << too_close.str();
}

INSTANTIATE_TEST_SUITE_P(Styles, FacePictures, ::testing::ValuesIn(kStyles),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.table); });

}  // namespace
