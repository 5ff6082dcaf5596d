#pragma once
// A small game scene for the controller: a camera, "Scripts" with a recording stand-in for
// the board, the heads-up display, the final panel and one tile collider at the origin.
#include <string>
#include <vector>

#include "game/play_script.h"
#include "menu/menu_script.h"
#include "platform/ui_layout.h"
#include "support/content_fixture.h"

// Stands in for the board on "Scripts": records the messages it is sent.
class BoardStandIn : public eng::Component {
public:
    std::vector<std::string> received;
    void SeledObject(const std::string& name) { received.push_back("SeledObject " + name); }
    void SetHint(int v) { received.push_back("SetHint " + std::to_string(v)); }
    void SetReshuffle(int v) { received.push_back("SetReshuffle " + std::to_string(v)); }
    static void Describe(eng::TypeBuilder<BoardStandIn>& t) {
        t.Handler("SeledObject", &BoardStandIn::SeledObject)
            .Handler("SetHint", &BoardStandIn::SetHint)
            .Handler("SetReshuffle", &BoardStandIn::SetReshuffle);
    }
};

std::string GameSceneText(const std::string& cameraPose = "[0, 0, -10]", bool controller = true);

class PlayFixture : public ContentFixture {
protected:
    void SetUp() override;
    // Loads the game scene with the menu's choices.
    PlayScript* Open(int diff, int level, bool sound = true);
    // Runs frames until play has begun (the board reports its glide over at once).
    void BeginPlay(float dt = 1.0f / 60);
    std::string TextOf(const std::string& path) const;
    std::vector<std::string> Clips();
    BoardStandIn* board() const;
    // Screen position of the world origin, where the tile collider is.
    eng::Vector2 TileOnScreen() const;

    PlayScript* play = nullptr;
};
