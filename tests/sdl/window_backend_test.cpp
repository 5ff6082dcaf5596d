// The backend with a window (SDL's dummy video driver): the frame clock stops while the player
// is away, closing the window ends the game, clicks arrive in engine pixels.
#include "platform/sdl/window_backend.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/log.h"

namespace {

void PushWindowEvent(Uint8 which) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = which;
    SDL_PushEvent(&e);
}

class WindowBackend : public ::testing::Test {
protected:
    void SetUp() override {
        eng::SetLogToStderr(false);
        prefs_ = std::filesystem::temp_directory_path() /
                 ("sdl_window_" + std::to_string(::getpid()) + ".sqlite");
        eng::sdl::Options o;
        o.width = 330;  // above the smallest window
        o.height = 660;
        o.vsync = false;
        o.prefsPath = prefs_.string();
        backend = eng::sdl::CreateBackend(o);
        ASSERT_NE(backend, nullptr);
        eng::InputState in;
        float dt = 0;
        ASSERT_TRUE(backend->BeginFrame(in, dt));  // takes the window's own start-up events
    }
    void TearDown() override {
        backend.reset();
        std::filesystem::remove(prefs_);
        eng::SetLogToStderr(true);
    }
    std::unique_ptr<eng::Backend> backend;
    std::filesystem::path prefs_;
};

TEST_F(WindowBackend, TimeAwayIsNotFrameTime) {
    for (Uint8 away : {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_MINIMIZED}) {
        SCOPED_TRACE(static_cast<int>(away));
        eng::InputState in;
        float dt = -1;
        // After a wait SDL delivers what comes next one poll late: settle first.
        ASSERT_TRUE(backend->BeginFrame(in, dt));
        Uint8 back = away == SDL_WINDOWEVENT_FOCUS_LOST ? SDL_WINDOWEVENT_FOCUS_GAINED
                                                        : SDL_WINDOWEVENT_RESTORED;
        PushWindowEvent(away);
        std::atomic<bool> returned{false};
        std::thread returner([back, &returned] {
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            returned = true;
            PushWindowEvent(back);
        });
        bool alive = backend->BeginFrame(in, dt);
        const bool frameAfterReturn = returned;
        returner.join();
        EXPECT_TRUE(alive);
        EXPECT_TRUE(frameAfterReturn);  // no frame while away
        EXPECT_LT(dt, 0.1f);            // and the time away is not in the next frame
        EXPECT_GE(dt, 0.0f);
    }
}

TEST_F(WindowBackend, ClosingTheWindowEndsTheGame) {
    PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
    eng::InputState in;
    float dt = 0;
    EXPECT_FALSE(backend->BeginFrame(in, dt));
    EXPECT_FALSE(backend->BeginFrame(in, dt));  // and stays ended
}

TEST_F(WindowBackend, AClickArrivesInEnginePixelsWithYUp) {
    eng::ScreenSize s = backend->screenSize();
    ASSERT_GT(s.width, 0);
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = 30;
    e.button.y = 50;
    SDL_PushEvent(&e);
    eng::InputState in;
    float dt = 0;
    ASSERT_TRUE(backend->BeginFrame(in, dt));
    EXPECT_TRUE(in.mouseDown[0]);
    float scale = static_cast<float>(s.width) / 330.0f;  // drawable pixels per window point
    EXPECT_FLOAT_EQ(in.mousePosition.x, 30 * scale);
    EXPECT_FLOAT_EQ(in.mousePosition.y, static_cast<float>(s.height) - 50 * scale);
}

}  // namespace
