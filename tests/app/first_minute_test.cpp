// A new player's first minute, end to end through the runner on a fresh store: the guidance
// shows a pair the board joins once, ends at the first tap and never returns after a removal;
// it moves neither the clock nor the board; wrong pairs are answered and removals are not;
// the start sound waits for a full-screen advert to close.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/runner/game_view.h"
#include "app/runner/session.h"
#include "board/reference_link_search.h"
#include "platform/log.h"
#include "platform/preferences.h"
#include "platform/type_registry.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

class FirstMinute : public ::testing::Test {
protected:
    void SetUp() override {
        eng::SetLogToStderr(false);
        dir_ = fs::temp_directory_path() /
               ("first_minute_" + std::to_string(::getpid()) + "_" + std::to_string(counter_++));
        fs::create_directories(dir_);
    }
    void TearDown() override {
        session_.reset();
        eng::SetLogToStderr(true);
        fs::remove_all(dir_);
    }
    runner::RunnerOptions Options(const std::string& name) const {
        runner::RunnerOptions o;
        o.headless = true;
        o.autoplay = true;
        o.seed = 41;
        o.fps = 30;
        o.maxFrames = 30 * 60 * 8;
        o.prefsPath = (dir_ / "prefs.json").string();
        o.tracePath = (dir_ / (name + ".jsonl")).string();
        return o;
    }
    // Starts a process-like session (class-wide fields as at process start).
    runner::Session& Start(const runner::RunnerOptions& o) {
        eng::TypeRegistry::Instance().ResetAllStatics();
        session_ = std::make_unique<runner::Session>(o);
        if (auto err = session_->Start()) ADD_FAILURE() << *err;
        return *session_;
    }
    int RunToEnd(const runner::RunnerOptions& o) {
        runner::Session& s = Start(o);
        while (s.Step()) {
        }
        return s.exitCode();
    }
    static std::vector<json> Events(const std::string& path, const std::string& kind = "") {
        std::vector<json> out;
        std::ifstream in(path);
        for (std::string line; std::getline(in, line);) {
            json j = json::parse(line);
            if (kind.empty() || j["ev"] == kind) out.push_back(std::move(j));
        }
        return out;
    }
    // The board and state events with their frame numbers taken out.
    static std::vector<json> BoardAndState(const std::string& path) {
        std::vector<json> out;
        for (json j : Events(path))
            if (j["ev"] == "board" || j["ev"] == "state") {
                j.erase("f");
                out.push_back(std::move(j));
            }
        return out;
    }
    static long long FirstFrameOf(const std::vector<json>& events, const std::string& field,
                                  int value) {
        for (const json& e : events)
            if (e.contains(field) && e[field] == value) return e["f"].get<long long>();
        return -1;
    }

    fs::path dir_;
    std::unique_ptr<runner::Session> session_;
    static inline int counter_ = 0;
};

TEST_F(FirstMinute, TheGuideShowsAJoinedPairOnceEndsAtTheFirstTapAndNeverReturns) {
    runner::RunnerOptions o = Options("first");
    runner::Session& s = Start(o);
    bool checkedPair = false;
    while (s.Step()) {
        const runner::GuideView g = runner::ReadGuide(s.engine());
        if (g.phase != "showing" || checkedPair) continue;
        // The pair shown: equal faces the plain reference search joins on the live board.
        const MakeCube* board = runner::FindBoard(s.engine());
        ASSERT_NE(board, nullptr);
        const auto& a =
            board->Cells[static_cast<size_t>(g.pair[0])][static_cast<size_t>(g.pair[1])];
        const auto& b =
            board->Cells[static_cast<size_t>(g.pair[2])][static_cast<size_t>(g.pair[3])];
        EXPECT_GT(a.Idx, 0);
        EXPECT_GT(b.Idx, 0);
        EXPECT_EQ(a.Type, b.Type);
        EXPECT_GT(ReferenceLinkSearch(*board).CaleMatch(g.pair[3], g.pair[2], g.pair[1], g.pair[0]),
                  0);
        checkedPair = true;
    }
    ASSERT_EQ(s.exitCode(), 0);
    EXPECT_TRUE(checkedPair);
    const std::vector<json> guide = Events(o.tracePath, "guide");
    ASSERT_EQ(guide.size(), 2u);
    EXPECT_EQ(guide[0]["phase"], "showing");
    EXPECT_EQ(guide[1]["phase"], "ended");
    // It ends in the frame of the first press; the tile is selected as the press is released,
    // one frame later: the tap acts as usual.
    const std::vector<json> states = Events(o.tracePath, "state");
    EXPECT_EQ(guide[1]["f"].get<long long>() + 1, FirstFrameOf(states, "SeledCount", 1));
    bool stored = false;
    for (const json& p : Events(o.tracePath, "pref")) stored |= p["key"] == "TutorialDone";
    EXPECT_TRUE(stored);

    // No full-screen advert before this first finished level, which marks the store.
    const auto shown = [](const std::string& trace) {
        int n = 0;
        for (const json& a : Events(trace, "ad")) n += a["call"] == "ShowInterstitial";
        return n;
    };
    EXPECT_EQ(shown(o.tracePath), 0);
    EXPECT_EQ(eng::FilePreferenceStore(o.prefsPath).GetInt("FirstLevelDone"), 1);

    // The same store again: no guidance, and the level choice brings the advert.
    runner::RunnerOptions again = Options("again");
    ASSERT_EQ(RunToEnd(again), 0);
    EXPECT_TRUE(Events(again.tracePath, "guide").empty());
    EXPECT_EQ(shown(again.tracePath), 1);
}

TEST_F(FirstMinute, TheGuideMovesNeitherTheClockNorTheBoard) {
    runner::RunnerOptions guided = Options("guided");
    ASSERT_EQ(RunToEnd(guided), 0);
    fs::remove(guided.prefsPath);
    runner::RunnerOptions plain = Options("plain");
    plain.noTutorial = true;
    ASSERT_EQ(RunToEnd(plain), 0);
    EXPECT_FALSE(Events(guided.tracePath, "guide").empty());
    EXPECT_TRUE(Events(plain.tracePath, "guide").empty());
    // Play (and the clock) begins in the same frame, and the board goes the same way.
    const long long start = FirstFrameOf(Events(guided.tracePath, "state"), "RunStep", 1008);
    EXPECT_GT(start, 0);
    EXPECT_EQ(start, FirstFrameOf(Events(plain.tracePath, "state"), "RunStep", 1008));
    EXPECT_EQ(BoardAndState(guided.tracePath), BoardAndState(plain.tracePath));
}

TEST_F(FirstMinute, EveryWrongPairIsAnsweredAndARemovalIsNot) {
    runner::RunnerOptions o = Options("mistakes");
    o.mistakes = 0.4f;
    o.seed = 5;  // a run whose wrong taps include an equal face without a path
    o.noTutorial = true;
    ASSERT_EQ(RunToEnd(o), 0);
    const std::vector<json> events = Events(o.tracePath);
    int wrong = 0, no = 0, face = 0, path = 0;
    long long lastWrong = -10;
    int lastCards = -1;
    for (const json& e : events) {
        if (e["ev"] == "wrong_pair") {
            ++wrong;
            lastWrong = e["f"].get<long long>();
            face += e["reason"] == "face";
            path += e["reason"] == "path";
        } else if (e["ev"] == "sound" && e["idx"] == 7) {
            ++no;
            // The "no" is played in the frame after the tap that asked for it.
            EXPECT_EQ(e["f"].get<long long>(), lastWrong + 1);
        } else if (e["ev"] == "state") {
            const int cards = e["CardAmount"];
            // A removal's frame has no wrong pair.
            if (lastCards >= 0 && cards < lastCards) {
                EXPECT_NE(e["f"].get<long long>(), lastWrong);
            }
            lastCards = cards;
        }
    }
    EXPECT_GT(face, 0);
    EXPECT_GT(path, 0);
    EXPECT_EQ(no, wrong);
}

TEST_F(FirstMinute, TheStartSoundPlaysAfterTheFullScreenAdvertHasClosed) {
    runner::RunnerOptions o = Options("advert");
    o.adWatch = 5;
    o.noTutorial = true;
    o.levels = 1;
    eng::FilePreferenceStore(o.prefsPath).SetInt("FirstLevelDone", 1);  // adverts have begun
    runner::Session& s = Start(o);
    long long closed = -1;
    bool showing = false;
    double shownFor = 0;
    while (s.Step()) {
        const bool now = s.ads().interstitialShowing();
        if (now) shownFor += static_cast<double>(s.engine().frameTime());
        if (showing && !now && closed < 0) closed = s.engine().frameCount() - 1;
        showing = now;
    }
    ASSERT_EQ(s.exitCode(), 0);
    ASSERT_GE(closed, 0) << "no advert was shown";
    EXPECT_GE(shownFor, 5.0);
    long long start = -1;
    for (const json& e : Events(o.tracePath, "sound"))
        if (e["idx"] == 1) start = e["f"].get<long long>();
    EXPECT_EQ(start, closed) << "the start sound in frame " << start << ", the advert closed in "
                             << closed;
}

}  // namespace
