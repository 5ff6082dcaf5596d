// Continue on the real menu scene: shown with the saved level's name and time when the store
// holds one that passes its check, absent for none and for every damaged value (each refused
// with its line); pressing it starts the saved level's game scene, a level choice drops it.
#include <gtest/gtest.h>

#include "menu/menu_script.h"
#include "menu/saved_level.h"
#include "platform/builtins.h"
#include "support/engine_fixture.h"
#include "support/saved_levels.h"

namespace {

// The path of the button itself; its detail text is reached by adding the child's name.
constexpr const char* kContinue = "MenuPanel/Canvas/MainMenu/PbContinue";

class MenuContinue : public EngineFixture {
protected:
    // The store has to be filled before this call, since the menu decides on Continue while it
    // opens. The result is null when there is no Scripts object or no MenuScript on it, so the
    // tests assert it before going on.
    MenuScript* OpenMenu() {
        engine->LoadScene("Menu");
        RunFrames(1);
        eng::SceneObject* scripts = engine->Find("Scripts");
        return scripts ? scripts->GetComponent<MenuScript>() : nullptr;
    }
    // Find passes over hidden objects, so null covers a button that is switched off as well as one
    // that is not there.
    bool ContinueShown() const { return engine->Find(kContinue) != nullptr; }
};

// 83.4 s is one minute and 23.4 s, shown as 01:23; difficulty 1 and level 0 give the words Classic
// and Easy.
TEST_F(MenuContinue, ShowsTheSavedLevelsNameAndTime) {
    menu::SavedLevel saved = testing_levels::SoundLevel(1, 0);
    saved.time = 83.4f;
    ASSERT_TRUE(menu::StoreSavedLevel(backend.prefs(), saved));
    ASSERT_NE(OpenMenu(), nullptr);
    ASSERT_TRUE(ContinueShown());
    auto* detail = engine->Find(std::string(kContinue) + "/Detail")->GetComponent<eng::Text>();
    EXPECT_EQ(detail->text, "Classic \u00b7 Easy \u00b7 01:23");
}

TEST_F(MenuContinue, IsAbsentWithoutASavedLevel) {
    ASSERT_NE(OpenMenu(), nullptr);
    EXPECT_FALSE(ContinueShown());
    EXPECT_FALSE(Logged("Saved level refused"));
}

TEST_F(MenuContinue, IsAbsentForEveryDamagedValueWhichIsRefusedWithItsLine) {
    for (const testing_levels::DamagedCase& c : testing_levels::DamagedValues()) {
        SCOPED_TRACE(c.name);
        // The refusals are counted per value, so the lines of the round before must go first.
        logLines.clear();
        backend.prefs().SetString(menu::kSavedLevelKey, c.value);
        ASSERT_NE(OpenMenu(), nullptr);
        EXPECT_FALSE(ContinueShown());
        int refusals = 0;
        for (const std::string& l : logLines)
            if (l.rfind("Saved level refused: ", 0) == 0) {
                ++refusals;
                EXPECT_NE(l.find(c.fault), std::string::npos) << l;
            }
        EXPECT_EQ(refusals, 1);
        EXPECT_FALSE(menu::HasSavedLevel(backend.prefs()));
    }
}

TEST_F(MenuContinue, StartsTheSavedLevelsGameScene) {
    ASSERT_TRUE(menu::StoreSavedLevel(backend.prefs(), testing_levels::SoundLevel(10, 2)));
    MenuScript* menuScript = OpenMenu();
    ASSERT_NE(menuScript, nullptr);
    // Both statics start on other values, so 10 and 2 can only have come from the saved level.
    MenuScript::SelDiff = 1;
    MenuScript::SelLevel = 0;
    menuScript->OnButtonContinue();
    EXPECT_TRUE(MenuScript::SelResume);
    EXPECT_EQ(MenuScript::SelDiff, 10);
    EXPECT_EQ(MenuScript::SelLevel, 2);
    RunFrames(1);
    EXPECT_EQ(engine->sceneName(), "MainGame1");
    // Continuing does not use the saved level up: it is still in the store once the game scene
    // runs.
    EXPECT_TRUE(menu::HasSavedLevel(backend.prefs()));
}

TEST_F(MenuContinue, AnotherLevelDropsTheSavedOneAskingNothing) {
    ASSERT_TRUE(menu::StoreSavedLevel(backend.prefs(), testing_levels::SoundLevel()));
    // Set beforehand so that the false below is a real change and not the value it had already.
    MenuScript::SelResume = true;
    MenuScript* menuScript = OpenMenu();
    ASSERT_NE(menuScript, nullptr);
    menuScript->OnButtonDiff(0);
    RunFrames(40);  // the lock of the difficulty press runs out
    menuScript->OnButtonLevel(1);
    EXPECT_FALSE(MenuScript::SelResume);
    EXPECT_FALSE(menu::HasSavedLevel(backend.prefs()));
    RunFrames(1);
    EXPECT_EQ(engine->sceneName(), "MainGame");
}

}  // namespace
