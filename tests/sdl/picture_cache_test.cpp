// The picture cache: small pictures are made when asked for, large ones in the background
// with a preview drawn meanwhile, and textures stay within the byte budget, the longest unused
// going first and never what the last frame drew.
#include "platform/sdl/picture_cache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

namespace {

using eng::sdl::PictureCache;
using eng::sdl::ScreenRect;

class PictureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        target_ = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
        ASSERT_NE(target_, nullptr);
        renderer_ = SDL_CreateSoftwareRenderer(target_);
        ASSERT_NE(renderer_, nullptr);
        cache_ = std::make_unique<PictureCache>(renderer_, GAME_CONTENT_DIR);
    }
    void TearDown() override {
        cache_.reset();
        SDL_DestroyRenderer(renderer_);
        SDL_FreeSurface(target_);
    }
    static ScreenRect At(int x, int y, int w, int h) { return {{x, y, w, h}}; }
    std::optional<eng::sdl::DrawnPicture> Drawn(const std::string& path, const ScreenRect& r) {
        return cache_->GetDrawn(path, r, clip_);
    }
    static std::pair<int, int> SizeOf(SDL_Texture* t) {
        int w = 0, h = 0;
        SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
        return {w, h};
    }

    static constexpr int kW = 1080, kH = 2340;
    SDL_Surface* target_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Rect clip_{0, 0, kW, kH};
    std::unique_ptr<PictureCache> cache_;
};

TEST_F(PictureCacheTest, ASmallPictureIsMadeInTheFrameThatAsksForIt) {
    auto drawn = Drawn("CellsSprite/Fruit0/fc_kiwi", At(10, 10, 81, 84));
    ASSERT_TRUE(drawn);
    EXPECT_EQ(SizeOf(drawn->texture), std::make_pair(81, 84));
    cache_->EndFrame();
    EXPECT_FALSE(cache_->lastFrameDeferred());
}

TEST_F(PictureCacheTest, ALargePictureIsMadeInTheBackgroundAndItsPreviewStandsInMeanwhile) {
    const ScreenRect whole = At(0, 0, kW, kH);
    EXPECT_FALSE(Drawn("Menu/bg", whole)) << "a full-screen raster was made in the frame";
    SDL_Texture* standIn = cache_->Get("Menu/bg", kW, kH);
    ASSERT_NE(standIn, nullptr);
    auto [pw, ph] = SizeOf(standIn);
    EXPECT_LE(std::max(pw, ph), 128);
    cache_->EndFrame();
    EXPECT_TRUE(cache_->lastFrameDeferred());
    EXPECT_TRUE(cache_->lastFrameLacking());

    cache_->FinishPending();
    auto drawn = Drawn("Menu/bg", whole);
    ASSERT_TRUE(drawn);
    EXPECT_EQ(SizeOf(drawn->texture), std::make_pair(kW, kH));
    cache_->EndFrame();
    EXPECT_FALSE(cache_->lastFrameDeferred());
}

TEST_F(PictureCacheTest, WithoutPreviewsAPictureBeingMadeIsNotDrawnAndTheFrameSaysItLacksIt) {
    cache_->SetPreviewsShown(false);
    EXPECT_FALSE(Drawn("Game/bg", At(0, 0, kW, kH)));
    EXPECT_EQ(cache_->Get("Game/bg", kW, kH), nullptr);
    cache_->EndFrame();
    EXPECT_TRUE(cache_->lastFrameLacking());
    // Prepared ahead, the preview would have been there: still not shown in this mode.
    cache_->Prepare("Hud/glow");
    cache_->FinishPending();
    EXPECT_EQ(cache_->Get("Hud/glow", 1300, 1300), nullptr);
}

TEST_F(PictureCacheTest, APreparedPreviewIsMadeAwayFromTheFrame) {
    cache_->Prepare("Hud/final_panel");
    long long loadsBefore = cache_->loads();
    cache_->FinishPending();
    EXPECT_EQ(cache_->loads(), loadsBefore + 1);
    // Its first drawing at full size finds the preview without making anything in the frame.
    SDL_Texture* standIn = cache_->Get("Hud/final_panel", 900, 980);
    ASSERT_NE(standIn, nullptr);
    EXPECT_LE(SizeOf(standIn).first, 128);
    EXPECT_EQ(cache_->loads(), loadsBefore + 1);
}

// The game's background drawn four times the output's size, only its middle showing: that part
// alone is made, at the scale drawn, its pixels exactly the visible ones.
TEST_F(PictureCacheTest, APictureLargerThanTheOutputIsMadeOnlyWhereItShowsAtTheScaleDrawn) {
    const ScreenRect huge = At(-1679, -1493, 4439, 5327);
    EXPECT_FALSE(Drawn("Game/bg", huge));
    cache_->FinishPending();
    auto drawn = Drawn("Game/bg", huge);
    ASSERT_TRUE(drawn);
    EXPECT_EQ(SizeOf(drawn->texture), std::make_pair(kW, kH));
    EXPECT_EQ(drawn->dst.x, 0);
    EXPECT_EQ(drawn->dst.y, 0);
    EXPECT_EQ(drawn->dst.w, kW);
    EXPECT_EQ(drawn->dst.h, kH);
}

// A cache that goes while its worker makes a picture leaves nothing behind and writes into
// nothing freed (the sanitizer build would say).
TEST_F(PictureCacheTest, ACacheGoesSafelyWhileAPictureIsBeingMade) {
    for (int i = 0; i < 3; ++i) {
        PictureCache cache(renderer_, GAME_CONTENT_DIR);
        EXPECT_FALSE(cache.GetDrawn("Game/bg", At(-1679, -1493, 4439, 5327), clip_));
        EXPECT_FALSE(cache.GetDrawn("Menu/bg", At(0, 0, kW, kH), clip_));
    }
}

TEST_F(PictureCacheTest, AScaledRasterIsNoLargerThanTheOutput) {
    cache_->SetOutputSize(kW, kH);
    cache_->Get("Particles/spark", 1753, 1753);  // grown past the output's width
    cache_->FinishPending();
    SDL_Texture* t = cache_->Get("Particles/spark", 1753, 1753);
    ASSERT_NE(t, nullptr);
    auto [w, h] = SizeOf(t);
    EXPECT_LE(w, PictureCache::Bucket(kW));
    EXPECT_EQ(w, h);  // the aspect kept
}

TEST_F(PictureCacheTest, TexturesStayWithinTheBudgetTheLongestUnusedGoingFirst) {
    // One 1000 x 1000 raster (4 MB) drawn in every frame while four others come and go.
    const ScreenRect square = At(0, 0, 1000, 1000);
    Drawn("Hud/glow", square);
    cache_->FinishPending();
    const std::vector<std::string> others = {"Menu/bg", "Game/bg", "Hud/final_panel",
                                             "Ads/interstitial"};
    for (const std::string& p : others) {
        for (int frame = 0; frame < 2; ++frame) {  // ordered, then drawn once made
            ASSERT_TRUE(Drawn("Hud/glow", square));
            Drawn(p, square);
            cache_->EndFrame();
            cache_->FinishPending();
        }
        EXPECT_LE(cache_->bytes(), PictureCache::kKeepBytes + 2u * 4'100'000u) << p;
    }
    // The one in use was never freed: it is there without being made again.
    long long loads = cache_->loads();
    EXPECT_TRUE(Drawn("Hud/glow", square));
    EXPECT_EQ(cache_->loads(), loads);
    // The first of the others, unused longest, was.
    EXPECT_FALSE(Drawn("Menu/bg", square));
}

// The menu's background drawn first at the output's size and then a few pixels larger: the
// first size serves as the stand-in (no other raster is made for it), and once the frame on
// show has only the new size the old one goes.
TEST_F(PictureCacheTest, APictureThatChangesSizeKeepsOneCopyOnceTheNewSizeIsOnShow) {
    cache_->SetOutputSize(kW, kH);
    const ScreenRect first = At(0, 0, kW, kH), larger = At(-2, 0, kW + 4, kH + 1);
    Drawn("Menu/bg", first);
    cache_->FinishPending();
    ASSERT_TRUE(Drawn("Menu/bg", first));
    cache_->EndFrame();
    const size_t one = cache_->bytes();
    // The new size is asked for, drawn stretched from the first meanwhile.
    for (int frame = 0; frame < 2; ++frame) {
        EXPECT_FALSE(Drawn("Menu/bg", larger));
        SDL_Texture* near = cache_->Get("Menu/bg", kW + 4, kH + 1);
        ASSERT_NE(near, nullptr);
        EXPECT_EQ(SizeOf(near), std::make_pair(kW, kH)) << "another raster made to stand in";
        cache_->EndFrame();
    }
    cache_->FinishPending();
    // Drawn once, then shown without drawing it again (it is in the output already); the
    // renderer counts each picture of the list as drawn in every frame.
    for (int frame = 0; frame < 3; ++frame) {
        if (frame == 0) {
            ASSERT_TRUE(Drawn("Menu/bg", larger));
        }
        cache_->Touch("Menu/bg");
        cache_->EndFrame();
    }
    EXPECT_LE(cache_->bytes(), one + one / 50) << "the first size is still kept";
    long long loads = cache_->loads();
    EXPECT_TRUE(Drawn("Menu/bg", larger));
    EXPECT_EQ(cache_->loads(), loads) << "the size on show was dropped";
}

TEST_F(PictureCacheTest, APreviewOfAPngIsSmallWhateverTheFilesSize) {
    cache_->Prepare("Menu/help_art");  // 900 x 1400 pixels
    cache_->FinishPending();
    SDL_Texture* standIn = cache_->Get("Menu/help_art", 900, 1400);
    ASSERT_NE(standIn, nullptr);
    auto [w, h] = SizeOf(standIn);
    EXPECT_LE(std::max(w, h), 128);
    EXPECT_NEAR(static_cast<double>(w) / h, 900.0 / 1400.0, 0.02);
}

}  // namespace

// The menu's pictures, kept while the menu shows, go before the next scene's are ordered: the
// two scenes' pixels are never held at once.
TEST_F(PictureCacheTest, ANewBatchFreesThePicturesOfTheSceneLeftBeforeItsOrdersGo) {
    cache_->SetOutputSize(kW, kH);
    const ScreenRect whole = At(0, 0, kW, kH);
    cache_->BeginAhead();
    cache_->KeepOnShow(true);
    cache_->AheadDrawn("Menu/bg", whole, clip_);
    cache_->KeepOnShow(false);
    cache_->FinishPending();
    ASSERT_TRUE(Drawn("Menu/bg", whole));
    cache_->EndFrame();
    const size_t menu = cache_->bytes();
    ASSERT_GT(menu, PictureCache::kKeepBytes);
    // The game scene loads: a frame without the menu, then its batch.
    cache_->EndFrame();
    cache_->BeginAhead();
    cache_->AheadDrawn("Game/bg", whole, clip_);
    cache_->OrderAhead(0);
    EXPECT_LE(cache_->bytes(), menu / 4) << "the menu's background is still held";
    cache_->FinishPending();
    EXPECT_TRUE(Drawn("Game/bg", whole));
}

// Two full-screen pictures made ahead while previews wait: the second is handed over only once
// the worker would start on it next, so their surfaces are not held at once; both come.
TEST_F(PictureCacheTest, ALargePictureMadeAheadWaitsUntilTheWorkerIsFreeForIt) {
    cache_->SetOutputSize(kW, kH);
    const ScreenRect whole = At(0, 0, kW, kH);
    cache_->Prepare("Hud/glow");
    cache_->BeginAhead();
    cache_->AheadDrawn("Menu/bg", whole, clip_);
    cache_->AheadDrawn("Ads/interstitial", whole, clip_);
    cache_->OrderAhead(std::numeric_limits<double>::infinity());
    // Neither is handed while the worker still makes the preview; never both at once.
    EXPECT_GE(cache_->aheadWaiting(), 1u) << "both handed at once";
    cache_->FinishPending();
    EXPECT_EQ(cache_->aheadWaiting(), 0u);
    EXPECT_TRUE(Drawn("Menu/bg", whole));
    EXPECT_TRUE(Drawn("Ads/interstitial", whole));
}

namespace {

// The pixels of TEXTURE copied 1:1 onto the output (cleared first), row by row.
std::vector<Uint32> Copied(SDL_Renderer* renderer, SDL_Surface* target, SDL_Texture* texture) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    SDL_RenderCopy(renderer, texture, nullptr, nullptr);
    const auto* pixels = static_cast<const Uint32*>(target->pixels);
    return {pixels, pixels + static_cast<size_t>(target->w) * static_cast<size_t>(target->h)};
}

TEST_F(PictureCacheTest, WithoutAThreadALargePictureComesABandAFrameAsTheThreadMakesIt) {
    PictureCache steps(renderer_, GAME_CONTENT_DIR, SDL_PIXELFORMAT_ARGB8888, /*threaded=*/false);
    const ScreenRect whole = At(0, 0, kW, kH);
    int frames = 0;
    std::optional<eng::sdl::DrawnPicture> made;
    for (; frames < 400 && !made; ++frames) {
        made = steps.GetDrawn("Menu/bg", whole, clip_);
        steps.EndFrame();
    }
    ASSERT_TRUE(made) << "never made";
    EXPECT_GT(frames, 2) << "made in one frame, not a band at a time";
    const std::vector<Uint32> banded = Copied(renderer_, target_, made->texture);

    EXPECT_FALSE(Drawn("Menu/bg", whole));
    cache_->FinishPending();
    auto threaded = Drawn("Menu/bg", whole);
    ASSERT_TRUE(threaded);
    EXPECT_TRUE(banded == Copied(renderer_, target_, threaded->texture))
        << "the bands made another picture";
}

}  // namespace
