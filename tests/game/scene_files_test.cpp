// The scene files and the end-of-level template: each loads and runs its first frames without
// a single log line (no unknown type, field, object, picture or sound), on every screen band.
//
// Until the board's types (MakeCube, DrawLineProc) are registered, the two game scenes fail
// here with "unknown component type" lines: that is the reason, not the scene files.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>

#include "common/scene_names.h"
#include "game/play_script.h"
#include "menu/menu_script.h"
#include "platform/builtins.h"
#include "platform/ui_layout.h"
#include "support/engine_fixture.h"

namespace {

// The diagnostics the components write by design while a scene starts.
const std::set<std::string> kExpectedLines = {"... SetLevel_A0", "Reload  Interstitial "};

class SceneFiles : public EngineFixture {
protected:
    // Asks for every picture and clip the loaded objects name, so a missing one is logged.
    void CheckResources() {
        for (eng::SceneObject* o : engine->Objects()) {
            if (auto* s = o->GetComponent<eng::SpriteRenderer>(); s && !s->sprite.empty())
                engine->PictureExists(s->sprite);
            if (auto* i = o->GetComponent<eng::Image>(); i && !i->sprite.empty())
                engine->PictureExists(i->sprite);
            if (auto* p = o->GetComponent<eng::ParticleSystem>())
                for (const auto& sprite : p->sprites) engine->PictureExists(sprite);
            if (auto* play = o->GetComponent<PlayScript>()) {
                for (const std::string* clip :
                     {&play->audio_Start, &play->audio_Paired, &play->audio_Final,
                      &play->audio_Hint, &play->audio_Reshuffle, &play->audio_Clicked}) {
                    EXPECT_TRUE(SoundExists(*clip)) << "missing sound " << *clip;
                }
            }
        }
    }
    static bool SoundExists(const std::string& clip) {
        const std::string base = std::string(GAME_CONTENT_DIR) + "/resources/" + clip;
        return std::filesystem::exists(base + ".wav") || std::filesystem::exists(base + ".ogg");
    }
    std::vector<std::string> UnexpectedLines() const {
        std::vector<std::string> out;
        for (const auto& l : logLines)
            if (!kExpectedLines.count(l)) out.push_back(l);
        return out;
    }
};

TEST_F(SceneFiles, EverySceneLoadsAndStartsWithoutALogLine) {
    const std::pair<int, int> screens[] = {{1080, 1440}, {1080, 1920}, {1080, 2340}, {1080, 2520}};
    for (const char* scene : eng::kSceneNames)
        for (const auto& [w, h] : screens) {
            SCOPED_TRACE(std::string(scene) + " " + std::to_string(w) + "x" + std::to_string(h));
            logLines.clear();
            backend.SetScreen(w, h);
            MenuScript::SelDiff = std::string(scene) == "MainGame1" ? 10 : 1;
            MenuScript::SelLevel = 2;
            ASSERT_TRUE(engine->LoadScene(scene));
            RunFrames(3);
            CheckResources();
            EXPECT_EQ(UnexpectedLines(), std::vector<std::string>{});
        }
}

TEST_F(SceneFiles, TheEndOfLevelEffectLoadsWithItsPictures) {
    const eng::Template* t = engine->LoadTemplate("MyParticles/MyFruits");
    ASSERT_NE(t, nullptr);
    eng::SceneObject* clone = engine->Instantiate(*t, {0, 1.3f, 0}, eng::Quaternion{});
    ASSERT_NE(clone, nullptr);
    ASSERT_NE(clone->GetComponent<eng::ParticleSystem>(), nullptr);
    RunFrames(2);
    CheckResources();
    EXPECT_EQ(UnexpectedLines(), std::vector<std::string>{});
}

TEST_F(SceneFiles, OnlyTilesCarryCollidersInTheGameScenes) {
    for (const char* scene : {"MainGame", "MainGame1"}) {
        SCOPED_TRACE(scene);
        ASSERT_TRUE(engine->LoadScene(scene));
        int tiles = 0;
        for (eng::SceneObject* o : engine->Objects()) {
            if (!o->GetComponent<eng::BoxCollider>()) continue;
            const std::string& n = o->name();
            EXPECT_TRUE(n.rfind("MJ:", 0) == 0 || n.rfind("MI:", 0) == 0) << n;
            ++tiles;
        }
        EXPECT_GT(tiles, 0);
    }
}

// Every shown button lies on the screen, clear of the others, and on the menu below the top
// 8 % that the banner takes; from 3:4 tablets to 9:21 phones.
TEST_F(SceneFiles, ButtonsFitEveryScreenShape) {
    const std::pair<int, int> screens[] = {{1080, 1440}, {1080, 1920}, {1080, 2340}, {1080, 2520}};
    auto check = [&](float top) {
        std::vector<eng::UIRect> rects;
        for (eng::SceneObject* o : engine->Objects()) {
            auto* b = o->GetComponent<eng::Button>();
            if (!b || !o->activeInHierarchy() || b->onClick.bindings.empty()) continue;
            eng::UIRect r = eng::RectOf(*o);
            const eng::ScreenSize s = engine->screen();
            EXPECT_GE(r.cx - r.width / 2, 0) << o->name();
            EXPECT_LE(r.cx + r.width / 2, static_cast<float>(s.width)) << o->name();
            EXPECT_GE(r.cy - r.height / 2, 0) << o->name();
            EXPECT_LE(r.cy + r.height / 2, top * static_cast<float>(s.height)) << o->name();
            EXPECT_GE(std::min(r.width, r.height), 120) << o->name() << " is a small target";
            for (const auto& q : rects) {
                bool apart = std::fabs(r.cx - q.cx) * 2 >= r.width + q.width ||
                             std::fabs(r.cy - q.cy) * 2 >= r.height + q.height;
                EXPECT_TRUE(apart) << o->name() << " overlaps another button";
            }
            rects.push_back(r);
        }
        return rects.size();
    };
    for (const auto& [w, h] : screens) {
        SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
        backend.SetScreen(w, h);
        ASSERT_TRUE(engine->LoadScene("Menu"));
        EXPECT_EQ(check(0.92f), 8u);  // three difficulties, sound, fruit, daily, help, language
        auto* menu = engine->Find("Scripts")->GetComponent<MenuScript>();
        menu->OnButtonDiff(1);
        EXPECT_EQ(check(0.92f), 5u);  // four levels and the way back
        ASSERT_TRUE(engine->LoadScene("MainGame"));
        EXPECT_EQ(check(1.0f), 3u);  // exit, hint, reshuffle
    }
}

}  // namespace
