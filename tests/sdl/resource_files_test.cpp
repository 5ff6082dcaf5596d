#include "platform/sdl/resource_files.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "platform/sdl/picture_cache.h"

namespace {

TEST(ResourcePaths, OnlyPlainRelativePathsAreAccepted) {
    struct Case {
        const char* path;
        bool safe;
    } cases[] = {
        {"CellsSprite/Fruit0/fc_kiwi", true},
        {"Genal/Fc1/tile_card", true},
        {"a", true},
        {"a.b/c-d_e", true},
        {"", false},
        {"/etc/passwd", false},
        {"../secret", false},
        {"a/../../b", false},
        {"a/./b", false},
        {"a//b", false},
        {"a/", false},
        {"a\\..\\b", false},
        {"a\nb", false},
        {"..", false},
    };
    for (const auto& c : cases) EXPECT_EQ(eng::sdl::IsSafeResourcePath(c.path), c.safe) << c.path;
}

TEST(ResourcePaths, FindsTheFirstExistingExtensionAndNothingOutside) {
    const std::string content = GAME_CONTENT_DIR;
    auto kiwi = eng::sdl::FindResourceFile(content, "CellsSprite/Fruit0/fc_kiwi", {".png", ".svg"});
    ASSERT_TRUE(kiwi.has_value());
    EXPECT_EQ(*kiwi, content + "/resources/CellsSprite/Fruit0/fc_kiwi.svg");
    EXPECT_FALSE(eng::sdl::FindResourceFile(content, "CellsSprite/Fruit0/none", {".svg"}));
    EXPECT_FALSE(eng::sdl::FindResourceFile(content, "../faces", {".json"}));
}

TEST(PictureBuckets, NearbySizesShareABucketThatIsNeverSmaller) {
    int previous = 0;
    for (float px = 1; px < 3000; px += 0.75f) {
        int b = eng::sdl::PictureCache::Bucket(px);
        EXPECT_GE(b, previous);
        EXPECT_GE(static_cast<float>(b), std::min(px, 2048.0f) - 1e-3f) << px;
        if (px > 8 && px < 2048) {
            EXPECT_LE(static_cast<float>(b), px * 1.2f + 1) << px;
        }
        previous = b;
    }
    // A slow resize through a range of 1.5x rasterises only a few sizes.
    std::set<int> used;
    for (float px = 200; px <= 300; px += 0.5f) used.insert(eng::sdl::PictureCache::Bucket(px));
    EXPECT_LE(used.size(), 4u);
}

}  // namespace
