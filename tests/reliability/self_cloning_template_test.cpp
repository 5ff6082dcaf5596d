// A tile template that carries the board controller: every tile made would deal a board of
// its own, for ever. The clone is refused with one log line and the scene goes on.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "reliability/play_world.h"

namespace {

TEST(SelfCloningTemplate, IsRefusedWithOneLogLineAndTheSceneGoesOn) {
    reliability::ContentCopy content("self_cloning_tile");
    auto tile = nlohmann::json::parse(content.Read("resources/fc_apple.json"));
    tile["object"]["components"].push_back({{"type", "MakeCube"}});
    content.Replace("resources/fc_apple.json", tile.dump(1));

    reliability::PlayWorld w(content.dir());
    w.checkInvariants = false;  // the tiles' own boards are not a game
    ASSERT_TRUE(w.Open(0, 0));
    for (int i = 0; i < 60; ++i) w.Frame(1.0f / 30);
    EXPECT_EQ(w.LogCount("\"fc_apple\""), 1);
    EXPECT_NE(w.engine->Find("Scripts"), nullptr);
}

}  // namespace
