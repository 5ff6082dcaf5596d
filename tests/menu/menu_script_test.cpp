// The menu: pages and their gate, input locks, stored settings, the help page and the scene
// that a level choice starts.
#include "menu/menu_script.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/builtins.h"
#include "platform/strings.h"
#include "platform/ui_layout.h"
#include "startup/start_script.h"
#include "support/content_fixture.h"

namespace {

std::string Button(const std::string& name, float x, float y, const std::string& handler,
                   const std::string& arg) {
    return R"({"name": ")" + name + R"(", "components": [
        {"type": "UILayout", "offset": [)" +
           std::to_string(x) + ", " + std::to_string(y) +
           R"(], "size": [200, 120]}, {"type": "Image"},
        {"type": "Button", "onClick": [{"target": "Scripts", "component": "MenuScript",
            "handler": ")" +
           handler + R"(")" + (arg.empty() ? "" : ", \"arg\": " + arg) + "}]}]}";
}

std::string MenuScene() {
    return R"({"objects": [
  {"name": "Scripts", "components": [{"type": "AudioSource"},
      {"type": "MenuScript", "audio_Clicked": "Sounds/click"}]},
  {"name": "MenuPanel", "children": [{"name": "Canvas", "components": [{"type": "Canvas"}],
   "children": [
    {"name": "MainMenu", "components": [{"type": "UILayout", "stretch": true}], "children": [)" +
           Button("PbDiff0", 0, 700, "OnButtonDiff", "0") + "," +
           Button("PbDiff1", 0, 500, "OnButtonDiff", "1") + "," +
           Button("PbDiff10", 0, 300, "OnButtonDiff", "10") + "," +
           Button("PbSoundOn", -300, 0, "OnButtonSound", "false") + "," +
           Button("PbSoundOff", -300, 0, "OnButtonSound", "true") + "," +
           Button("PbFruit0", 0, 0, "OnButtonFruitStyle", "1") + "," +
           Button("PbFruit1", 0, 0, "OnButtonFruitStyle", "2") + "," +
           Button("PbFruit2", 0, 0, "OnButtonFruitStyle", "0") + "," +
           Button("PbHelp", 300, 0, "OnButtonHelp", "") + "," +
           Button("PbLanguage", 0, -300, "OnButtonLanguage", "") + R"(,
      {"name": "Caption", "components": [{"type": "UILayout", "size": [400, 100]},
          {"type": "Text", "textId": "menu.back"}]}]},
    {"name": "SubMenu", "components": [{"type": "UILayout", "stretch": true}], "children": [)" +
           Button("PbEasy", 0, 700, "OnButtonLevel", "0") + "," +
           Button("PbMedium", 0, 500, "OnButtonLevel", "1") + "," +
           Button("PbHard", 0, 300, "OnButtonLevel", "2") + "," +
           Button("PbExpert", 0, 100, "OnButtonLevel", "3") + "," +
           Button("PbBack", -300, -100, "OnButtonBack", "") + R"(]},
    {"name": "HelpObject", "components": [{"type": "UILayout", "stretch": true},
        {"type": "Image", "sprite": "Menu/help_en"}], "children": [
      {"name": "Title", "components": [{"type": "UILayout", "size": [600, 100]},
          {"type": "Text", "textId": "help.title"}]}]}]}]}]})";
}

constexpr const char* kMain = "MenuPanel/Canvas/MainMenu/";
constexpr const char* kSub = "MenuPanel/Canvas/SubMenu/";

class Menu : public ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        AddScene("Menu", MenuScene());
        AddScene("MainGame");
        AddScene("MainGame1");
    }
    MenuScript* Open() {
        EXPECT_TRUE(engine->LoadScene("Menu"));
        auto* o = engine->Find("Scripts");
        return o ? o->GetComponent<MenuScript>() : nullptr;
    }
    bool Shown(const std::string& path) const {
        auto* o = engine->Find(path);
        return o != nullptr;
    }
    // Presses and releases the pointer on an object's centre, over two frames.
    void Click(const std::string& path) {
        auto* o = engine->Find(path);
        ASSERT_NE(o, nullptr) << path;
        eng::UIRect r = eng::RectOf(*o);
        backend.input().PointerDown(0, {r.cx, r.cy});
        RunFrames(1);
        backend.input().PointerUp(0, {r.cx, r.cy});
        RunFrames(1);
    }
    void Tap() { Click("MenuPanel/Canvas"); }
    std::vector<std::string> Clips() {
        std::vector<std::string> clips;
        for (const auto& p : backend.recordedAudio().played) clips.push_back(p.clip);
        return clips;
    }
    void Escape() {
        backend.input().EscapeDown();
        RunFrames(1);
    }
};

TEST_F(Menu, StoredSoundOneMeansOffAndEveryOtherValueOn) {
    const std::pair<int, bool> cases[] = {{-1, true}, {1, false}, {2, true}, {0, true}, {5, true}};
    for (const auto& [stored, on] : cases) {
        SCOPED_TRACE(stored);
        if (stored >= 0) backend.prefs().SetInt("SelSound", stored);
        Open();
        EXPECT_EQ(MenuScript::SelSound, on);
        EXPECT_EQ(Shown(std::string(kMain) + "PbSoundOn"), on);
        EXPECT_EQ(Shown(std::string(kMain) + "PbSoundOff"), !on);
    }
}

TEST_F(Menu, OnlyTheButtonOfTheStoredFruitStyleIsShown) {
    struct Case {
        int stored;
        bool shown[3];
    };
    const Case cases[] = {
        {0, {true, false, false}},
        {1, {false, true, false}},
        {2, {false, false, true}},
        {7, {true, true, true}},  // unknown style: the scene's state stays
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        backend.prefs().SetInt("SelFruit", c.stored);
        Open();
        EXPECT_EQ(MenuScript::SelFruit, c.stored);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(Shown(std::string(kMain) + "PbFruit" + std::to_string(i)), c.shown[i]) << i;
    }
}

TEST_F(Menu, OpeningShowsTheMainPageAndAsksForBothAdvertsEveryTime) {
    for (int entry = 0; entry < 2; ++entry) {
        StartScript::BannerViewReloadFlag = false;
        StartScript::InterstitialReloadFlag = false;
        MenuScript* menu = Open();
        EXPECT_EQ(menu->MainPage, MenuScript::DefMainPage);
        EXPECT_TRUE(Shown("MenuPanel/Canvas/MainMenu"));
        EXPECT_FALSE(Shown("MenuPanel/Canvas/SubMenu"));
        EXPECT_FALSE(Shown("MenuPanel/Canvas/HelpObject"));
        EXPECT_TRUE(StartScript::BannerViewReloadFlag);
        EXPECT_TRUE(StartScript::InterstitialReloadFlag);
    }
}

TEST_F(Menu, TheDifficultyChoosesTheExpertButtonAndTheGameScene) {
    struct Case {
        const char* button;
        int diff;
        bool expert;
        const char* scene;
    };
    const Case cases[] = {{"PbDiff0", 0, false, "MainGame"},
                          {"PbDiff1", 1, true, "MainGame"},
                          {"PbDiff10", 10, false, "MainGame1"}};
    MenuScript::MarkLevelFinished(backend.prefs());  // adverts have begun
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        StartScript::InterstitialShowFlag = false;
        Open();
        Click(std::string(kMain) + c.button);
        EXPECT_EQ(MenuScript::SelDiff, c.diff);
        EXPECT_FALSE(Shown("MenuPanel/Canvas/MainMenu"));
        EXPECT_TRUE(Shown("MenuPanel/Canvas/SubMenu"));
        EXPECT_EQ(Shown(std::string(kSub) + "PbExpert"), c.expert);
        RunFrames(30);  // the 0.5 s lock
        Click(std::string(kSub) + "PbHard");
        EXPECT_EQ(MenuScript::SelLevel, 2);
        EXPECT_EQ(engine->sceneName(), c.scene);
        EXPECT_TRUE(StartScript::InterstitialShowFlag);
    }
    EXPECT_EQ(std::count(logLines.begin(), logLines.end(), "Start"), 6);
}

TEST_F(Menu, SettingsAreStoredWhenChangedAndAgainWhenALevelStarts) {
    MenuScript* menu = Open();
    menu->OnButtonDiff(0);
    RunFrames(31);
    Click(std::string(kSub) + "PbEasy");
    EXPECT_EQ(engine->sceneName(), "MainGame");
    EXPECT_FALSE(backend.prefs().HasKey("SelSound"));
    EXPECT_FALSE(backend.prefs().HasKey("SelFruit"));

    menu = Open();
    Click(std::string(kMain) + "PbSoundOn");  // sound off
    EXPECT_FALSE(MenuScript::SelSound);
    EXPECT_EQ(backend.prefs().GetInt("SelSound"), 1);  // at once, a level need not follow
    backend.prefs().Set("SelSound", 0);
    RunFrames(31);
    menu->OnButtonDiff(1);
    RunFrames(31);
    Click(std::string(kSub) + "PbExpert");
    EXPECT_EQ(MenuScript::SelLevel, 3);
    EXPECT_EQ(backend.prefs().GetInt("SelSound"), 1);
    EXPECT_EQ(backend.prefs().GetInt("SelFruit"), 0);

    Open();
    EXPECT_FALSE(MenuScript::SelSound);  // read back
}

TEST_F(Menu, EachSettingIsStoredWhenItChangesAndSurvivesQuittingFromTheMenu) {
    struct Case {
        const char* press;
        int sound, fruit;  // stored right after the press
    };
    const Case cases[] = {
        {"PbSoundOn", 1, 0}, {"PbFruit0", 1, 1}, {"PbSoundOff", 2, 1}, {"PbFruit1", 2, 2}};
    Open();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.press);
        Click(std::string(kMain) + c.press);
        EXPECT_EQ(backend.prefs().GetInt("SelSound"), c.sound);
        EXPECT_EQ(backend.prefs().GetInt("SelFruit"), c.fruit);
        RunFrames(31);
    }
    Click(std::string(kMain) + "PbSoundOn");  // sound off, then quit from the menu
    RunFrames(31);
    Escape();
    ASSERT_TRUE(engine->quitRequested());
    MenuScript::ResetStatics();
    RestartEngine();  // the next start
    Open();
    EXPECT_FALSE(MenuScript::SelSound);
    EXPECT_EQ(MenuScript::SelFruit, 2);
}

TEST_F(Menu, TheShownFruitButtonMovesToTheNextStyle) {
    Open();
    const int expected[] = {1, 2, 0, 1};
    for (int next : expected) {
        Click(std::string(kMain) + "PbFruit" + std::to_string((next + 2) % 3));
        EXPECT_EQ(MenuScript::SelFruit, next);
        EXPECT_TRUE(Shown(std::string(kMain) + "PbFruit" + std::to_string(next)));
        RunFrames(20);
    }
    EXPECT_TRUE(Logged("SelFruit 1"));
    EXPECT_TRUE(Logged("SelFruit 0"));
}

TEST_F(Menu, PressesDuringTheLockOrForAnotherPageDoNothing) {
    MenuScript* menu = Open();
    menu->OnButtonLevel(1);  // level page not shown
    EXPECT_EQ(MenuScript::SelLevel, 0);

    menu->OnButtonSound(false);
    RunFrames(29);  // < 0.5 s
    menu->OnButtonSound(true);
    EXPECT_FALSE(MenuScript::SelSound);
    RunFrames(2);
    menu->OnButtonSound(true);
    EXPECT_TRUE(MenuScript::SelSound);

    RunFrames(31);
    menu->OnButtonFruitStyle(1);
    RunFrames(17);  // < 0.3 s
    menu->OnButtonFruitStyle(2);
    EXPECT_EQ(MenuScript::SelFruit, 1);
    RunFrames(2);
    menu->OnButtonFruitStyle(2);
    EXPECT_EQ(MenuScript::SelFruit, 2);

    RunFrames(31);
    menu->OnButtonDiff(10);
    menu->OnButtonDiff(1);  // main page no longer shown
    EXPECT_EQ(MenuScript::SelDiff, 10);
    RunFrames(29);
    menu->OnButtonLevel(2);  // within 0.5 s of the difficulty
    EXPECT_EQ(MenuScript::SelLevel, 0);
    EXPECT_EQ(engine->sceneName(), "Menu");
}

TEST_F(Menu, TheHelpPageClosesOnATapOrEscapeOnceItsLockIsFree) {
    MenuScript* menu = Open();
    menu->OnButtonHelp();
    EXPECT_TRUE(Shown("MenuPanel/Canvas/HelpObject"));
    RunFrames(10);  // < 0.3 s
    Tap();
    EXPECT_EQ(menu->MainPage, MenuScript::DefHelpPage);
    RunFrames(10);
    Tap();
    EXPECT_EQ(menu->MainPage, MenuScript::DefMainPage);
    EXPECT_FALSE(Shown("MenuPanel/Canvas/HelpObject"));

    RunFrames(30);  // < 0.7 s after closing
    Escape();
    EXPECT_FALSE(engine->quitRequested());

    RunFrames(30);
    menu->OnButtonHelp();
    RunFrames(20);
    Escape();  // closes the page, and does not quit in the same frame
    EXPECT_EQ(menu->MainPage, MenuScript::DefMainPage);
    EXPECT_FALSE(engine->quitRequested());
    RunFrames(45);
    Escape();
    EXPECT_TRUE(engine->quitRequested());
}

TEST_F(Menu, TheLevelPageGoesBackToTheMainPageByItsButtonOrEscape) {
    for (bool byEscape : {false, true}) {
        SCOPED_TRACE(byEscape ? "Escape" : "back button");
        MenuScript* menu = Open();
        menu->OnButtonDiff(1);
        RunFrames(20);  // within the difficulty's lock nothing goes back
        if (byEscape)
            Escape();
        else
            menu->OnButtonBack();
        EXPECT_EQ(menu->MainPage, MenuScript::DefSubPage);
        RunFrames(10);
        if (byEscape)
            Escape();
        else
            Click(std::string(kSub) + "PbBack");
        EXPECT_EQ(menu->MainPage, MenuScript::DefMainPage);
        EXPECT_TRUE(Shown(std::string(kMain) + "PbDiff0"));
        EXPECT_FALSE(Shown(std::string(kSub) + "PbEasy"));
        EXPECT_FALSE(engine->quitRequested());  // not in the same frame
        EXPECT_EQ(engine->sceneName(), "Menu");
        menu->OnButtonBack();  // only the level page has a way back
        EXPECT_EQ(menu->MainPage, MenuScript::DefMainPage);
        RunFrames(31);
        Escape();  // the main page's Escape still quits
        EXPECT_TRUE(engine->quitRequested());
        RestartEngine();
    }
}

TEST_F(Menu, AtSixtyFramesASecondClosingTheHelpPageLocksEscapeFor07Seconds) {
    struct Case {
        int framesAfter;  // from the frame that closed the page to the Escape's frame
        bool quits;
    };
    const Case cases[] = {{1, false}, {41, false}, {43, true}, {50, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.framesAfter);
        MenuScript* menu = Open();
        menu->OnButtonHelp();
        RunFrames(20);
        Escape();  // closes the page
        ASSERT_EQ(menu->MainPage, MenuScript::DefMainPage);
        RunFrames(c.framesAfter - 1);
        Escape();
        EXPECT_EQ(engine->quitRequested(), c.quits);
        RestartEngine();
    }
}

TEST_F(Menu, TheInterstitialIsAskedForAtTheLevelPressNotAtTheDifficultyPress) {
    struct Case {
        const char* press;
        bool asked;
    };
    const Case steps[] = {
        {"PbDiff10", false}, {"PbBack", false}, {"PbDiff1", false}, {"PbMedium", true}};
    MenuScript::MarkLevelFinished(backend.prefs());
    Open();
    StartScript::InterstitialShowFlag = false;
    for (const auto& c : steps) {
        SCOPED_TRACE(c.press);
        RunFrames(31);
        Click(std::string(c.asked || std::string(c.press) == "PbBack" ? kSub : kMain) + c.press);
        EXPECT_EQ(StartScript::InterstitialShowFlag, c.asked);
    }
    EXPECT_EQ(engine->sceneName(), "MainGame");
}

// The language button steps through every language the game speaks and back to English,
// storing each at once; the menu's texts speak it from the next frame.
TEST_F(Menu, TheLanguageButtonMovesToTheNextLanguageStoresItAndTheTextsFollow) {
    Open();
    RunFrames(1);
    auto* caption = engine->Find(std::string(kMain) + "Caption")->GetComponent<eng::Text>();
    EXPECT_EQ(caption->text, "Back");
    const std::vector<std::pair<const char*, const char*>> steps = {
        {"zh-Hans", "返回"}, {"zh-Hant", "返回"}, {"es", "Atrás"},  {"pt-BR", "Voltar"},
        {"fr", "Retour"},    {"de", "Zurück"},    {"ja", "もどる"}, {"ko", "뒤로"},
        {"ru", "Назад"},     {"en", "Back"},
    };
    for (const auto& [code, back] : steps) {
        SCOPED_TRACE(code);
        Click(std::string(kMain) + "PbLanguage");
        RunFrames(20);  // past the button's lock
        EXPECT_EQ(engine->strings().language().code, code);
        EXPECT_EQ(backend.prefs().GetString("Language"), code);
        EXPECT_EQ(caption->text, back);
    }
    // A second press within the lock changes nothing.
    Click(std::string(kMain) + "PbLanguage");
    Click(std::string(kMain) + "PbLanguage");
    EXPECT_EQ(engine->strings().language().code, "zh-Hans");
}

// The help page's words are the strings table's: a Chinese system shows them in Chinese over
// the same picture.
TEST_F(Menu, AChineseSystemShowsTheHelpPageInChinese) {
    const std::pair<const char*, const char*> cases[] = {{"ChineseSimplified", "游戏说明"},
                                                         {"ChineseTraditional", "遊戲說明"},
                                                         {"English", "How to play"}};
    for (const auto& [language, title] : cases) {
        SCOPED_TRACE(language);
        backend.SetLanguage(language);
        RestartEngine();
        StartScript::LangZhFlag = std::string(language) != "English";
        MenuScript* menu = Open();
        EXPECT_EQ(menu->LangZhFlag, StartScript::LangZhFlag);
        EXPECT_EQ(engine->Find("MenuPanel/Canvas/HelpObject"), nullptr);  // hidden
        menu->OnButtonHelp();
        RunFrames(1);
        auto* help = engine->Find("MenuPanel/Canvas/HelpObject");
        ASSERT_NE(help, nullptr);
        EXPECT_EQ(help->GetComponent<eng::Image>()->sprite, "Menu/help_en");
        EXPECT_EQ(
            engine->Find("MenuPanel/Canvas/HelpObject/Title")->GetComponent<eng::Text>()->text,
            title);
    }
}

TEST_F(Menu, NoInterstitialIsAskedForBeforeTheFirstFinishedLevel) {
    // A store without the mark: a new player; with it (any value but 1 reads as none).
    const std::pair<int, bool> cases[] = {{-1, false}, {0, false}, {7, false}, {1, true}};
    for (const auto& [stored, asked] : cases) {
        SCOPED_TRACE(stored);
        if (stored >= 0) backend.prefs().SetInt("FirstLevelDone", stored);
        StartScript::InterstitialShowFlag = false;
        Open();
        RunFrames(31);
        Click(std::string(kMain) + "PbDiff0");
        RunFrames(31);
        Click(std::string(kSub) + "PbEasy");
        EXPECT_EQ(engine->sceneName(), "MainGame");
        EXPECT_EQ(StartScript::InterstitialShowFlag, asked);
    }
}

TEST_F(Menu, AcceptedPressesTapAndRefusedOnesAreSilent) {
    Open();
    RunFrames(31);
    const size_t before = Clips().size();
    Click(std::string(kMain) + "PbDiff0");
    EXPECT_EQ(Clips().size(), before + 1);
    EXPECT_EQ(Clips().back(), "Sounds/click");
    Click(std::string(kSub) + "PbEasy");  // within the page's lock: refused
    EXPECT_EQ(Clips().size(), before + 1);
}

TEST_F(Menu, AMissingPictureKeepsTheSceneOne) {
    MenuScript* menu = Open();
    menu->OnButtonHelp();
    auto* help = engine->Find("MenuPanel/Canvas/HelpObject");
    ASSERT_NE(help, nullptr);
    menu->ChangeSprite(help, "Menu/help_xx");
    EXPECT_EQ(help->GetComponent<eng::Image>()->sprite, "Menu/help_en");
    EXPECT_TRUE(Logged("missing picture \"Menu/help_xx\""));
}

TEST_F(Menu, MissingSceneObjectsAreNamedOnceAndTheMenuCarriesOn) {
    AddScene("Menu",
             R"({"objects": [{"name": "Scripts", "components": [{"type": "MenuScript"}]}]})");
    StartScript::LangZhFlag = true;
    MenuScript* menu = Open();
    for (const char* path : {"MenuPanel/Canvas/MainMenu", "MenuPanel/Canvas/SubMenu",
                             "MenuPanel/Canvas/SubMenu/PbEasy", "MenuPanel/Canvas/SubMenu/PbExpert",
                             "MenuPanel/Canvas/HelpObject", "MenuPanel/Canvas/MainMenu/PbSoundOn",
                             "MenuPanel/Canvas/MainMenu/PbFruit2"}) {
        const std::string line = "MenuScript: missing scene object \"" + std::string(path) + "\"";
        EXPECT_EQ(std::count(logLines.begin(), logLines.end(), line), 1) << path;
    }
    menu->OnButtonSound(false);
    RunFrames(40);
    menu->OnButtonFruitStyle(2);
    RunFrames(40);
    menu->OnButtonHelp();
    RunFrames(40);
    Escape();
    EXPECT_EQ(menu->MainPage, MenuScript::DefMainPage);
    RunFrames(45);
    menu->OnButtonDiff(1);
    EXPECT_EQ(menu->MainPage, MenuScript::DefSubPage);
}

}  // namespace
