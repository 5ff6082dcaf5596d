// Content that is not there: a scene object, a template, a picture or a sound taken out of a
// copy of the content. Each gives one log line naming it, and the level is still played to
// its end with its best time stored.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "board/make_cube.h"
#include "game/play_script.h"
#include "reliability/play_world.h"

namespace {

using reliability::ContentCopy;
using reliability::PlayWorld;

// Removes the object at "A/B/C" from a scene description, or only its component of the given
// type; false when there is no such thing.
bool Remove(nlohmann::json& objects, const std::string& path, const char* component) {
    const std::size_t slash = path.find('/');
    const std::string head = path.substr(0, slash);
    for (auto it = objects.begin(); it != objects.end(); ++it) {
        if (it->value("name", "") != head) continue;
        if (slash != std::string::npos)
            return it->contains("children") &&
                   Remove((*it)["children"], path.substr(slash + 1), component);
        if (!component) {
            objects.erase(it);
            return true;
        }
        auto& comps = (*it)["components"];
        for (auto c = comps.begin(); c != comps.end(); ++c)
            if (c->value("type", "") == component) {
                comps.erase(c);
                return true;
            }
        return false;
    }
    return false;
}

struct Missing {
    const char* name;
    const char* sceneObject;  // taken out of MainGame (or only its component), or nullptr
    const char* component;
    const char* file;    // taken out of content/, or nullptr
    const char* logged;  // the one line names this
    bool markersExist = true;
};
const Missing kMissing[] = {
    {"hud_text", "MenuPanel/Canvas/TileText", nullptr, nullptr, "\"MenuPanel/Canvas/TileText\""},
    {"final_panel", "FinalPanel", nullptr, nullptr, "\"FinalPanel\""},
    {"line_renderer", "DrawLine2", nullptr, nullptr, "\"DrawLine2\""},
    {"mast_object", "MastObject", nullptr, nullptr, "\"MastObject\""},
    {"audio_source", "GameController", "AudioSource", nullptr, "AudioSource"},
    {"hint_template", nullptr, nullptr, "resources/Genal/Fc1/fc1__hint.json",
     "Genal/Fc1/fc1__hint"},
    {"selection_template", nullptr, nullptr, "resources/Genal/Fc1/fc1__selected.json",
     "Genal/Fc1/fc1__selected", false},
    {"final_effect_template", nullptr, nullptr, "resources/MyParticles/MyFruits.json",
     "MyParticles/MyFruits"},
    {"face_picture", nullptr, nullptr, "resources/CellsSprite/Fruit0/fc_apple.svg",
     "CellsSprite/Fruit0/fc_apple"},
    // The window backend names these (its own tests); here play only has to go on.
    {"tile_card_picture", nullptr, nullptr, "resources/Genal/Fc1/tile_card.svg", nullptr},
    {"pair_sound", nullptr, nullptr, "resources/Sounds/pair.wav", nullptr},
};

class MissingContent : public ::testing::TestWithParam<Missing> {};

TEST_P(MissingContent, LogsOneLineAndTheLevelIsPlayedToItsEnd) {
    const Missing& m = GetParam();
    ContentCopy content(m.name);
    if (m.sceneObject) {
        auto scene = nlohmann::json::parse(content.Read("scenes/MainGame.json"));
        ASSERT_TRUE(Remove(scene["objects"], m.sceneObject, m.component)) << m.sceneObject;
        content.Replace("scenes/MainGame.json", scene.dump(1));
    }
    if (m.file) content.Remove(m.file);

    PlayWorld w(content.dir());
    w.checkInvariants = m.markersExist;
    ASSERT_TRUE(w.Open(0, 1));
    ASSERT_TRUE(w.WaitForPlay());
    w.Frame(1.0f);
    w.engine->Find("Scripts")->Send("SetHint", 0);  // the hint markers come from a template
    ASSERT_TRUE(w.PlayToEnd(1.0f / 30));
    w.Frame(1.0f);

    if (m.logged) {
        EXPECT_EQ(w.LogCount(m.logged), 1) << "log lines naming " << m.logged;
    }
    EXPECT_GT(w.engine->prefs().GetFloat(PlayScript::RecordTimeKey(0, 1)), 0);
    EXPECT_EQ(PlayScript::CardAmount, 0);
}

INSTANTIATE_TEST_SUITE_P(Content, MissingContent, ::testing::ValuesIn(kMissing),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

}  // namespace
