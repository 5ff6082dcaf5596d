// Every tile in view on the screens people own: the runner's `layout` trace events, for every
// difficulty and level the menu offers and every fruit style, show the board and its margin
// ring on the screen and clear of the HUD, nothing to tap under a shown banner, and buttons a
// finger can hit where the screen has a known CSS pixel scale.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "app/layout_checks.h"
#include "app/runner/game_view.h"
#include "app/runner/session.h"
#include "game/play_script.h"
#include "menu/menu_script.h"
#include "platform/languages.h"
#include "platform/log.h"
#include "platform/strings.h"
#include "platform/type_registry.h"
#include "platform/ui_layout.h"

namespace {

using namespace layout_checks;

namespace fs = std::filesystem;
using nlohmann::json;

struct Shape {
    int w, h;
    float css = 0;  // device pixels per CSS pixel; 0 where none is known
};

constexpr Shape kShapes[] = {
    {1080, 2340}, {1080, 2400}, {1170, 2532}, {1080, 2160}, {1080, 1920},    {720, 1280},
    {1536, 2048}, {1620, 2160}, {1920, 1080}, {2340, 1080}, {1170, 2532, 3}, {2532, 1170, 3},
};
// A square window and shapes far beyond any phone's: smaller tiles, never off the screen.
constexpr Shape kOtherShapes[] = {{1024, 1024}, {300, 2000}, {2000, 300}, {16384, 64}, {64, 16384}};

struct Level {
    int difficulty, level;
};
// What the menu offers: three levels of difficulties 0 and 10, four of difficulty 1.
constexpr Level kLevels[] = {{0, 0}, {0, 1}, {0, 2},  {1, 0},  {1, 1},
                             {1, 2}, {1, 3}, {10, 0}, {10, 1}, {10, 2}};
constexpr int kFruitStyles = 3;
// One run of the game program on one screen, reading its trace as it grows.
class LayoutRun {
public:
    explicit LayoutRun(const Shape& shape, const std::string& language = {}) {
        eng::SetLogToStderr(false);
        eng::TypeRegistry::Instance().ResetAllStatics();
        trace_ = fs::temp_directory_path() /
                 ("layout_" + std::to_string(::getpid()) + "_" + std::to_string(shape.w) + "x" +
                  std::to_string(shape.h) + "_" + std::to_string(static_cast<int>(shape.css)) +
                  language + ".jsonl");
        runner::RunnerOptions o;
        o.headless = true;
        o.seed = 12;
        o.fps = 20;
        o.maxFrames = 1000000;  // the test decides when the run ends
        o.screen = {shape.w, shape.h};
        o.tracePath = trace_.string();
        o.lang = language;
        session_ = std::make_unique<runner::Session>(o);
        if (auto err = session_->Start()) ADD_FAILURE() << *err;
        in_.open(trace_);
    }
    ~LayoutRun() {
        session_.reset();
        eng::SetLogToStderr(true);
        if (!std::getenv("LAYOUT_KEEP_TRACE")) fs::remove(trace_);
    }
    eng::Engine& engine() { return session_->engine(); }
    runner::LayoutSnapshot Now() { return runner::ReadLayout(engine(), &session_->ads()); }

    // Runs frames until `done` holds (at most `limit`); false if it never did.
    template <class F>
    bool RunUntil(F done, int limit = 400) {
        for (int i = 0; i < limit; ++i) {
            if (done()) return true;
            session_->Step();
        }
        return done();
    }
    // The layout events written since the last call, oldest first.
    std::vector<json> NewLayouts() {
        std::vector<json> out;
        std::string line;
        in_.clear();
        while (std::getline(in_, line)) {
            if (line.find("\"ev\":\"layout\"") == std::string::npos) continue;
            out.push_back(json::parse(line));
        }
        return out;
    }
    json LastLayout() {
        for (const json& l : NewLayouts()) last_ = l;
        return last_;
    }

private:
    fs::path trace_;
    std::unique_ptr<runner::Session> session_;
    std::ifstream in_;
    json last_;
};

class Layout : public ::testing::TestWithParam<Shape> {};

std::string ShapeName(const ::testing::TestParamInfo<Shape>& info) {
    const Shape& s = info.param;
    return std::to_string(s.w) + "x" + std::to_string(s.h) +
           (s.css > 0 ? "_at_scale_" + std::to_string(static_cast<int>(s.css)) : "");
}

// Every column whole on the screen.
void ExpectColumnsInView(const json& layout, const std::string& what) {
    const float w = layout["screen"][0].get<float>();
    const Box ring = BoxOf(layout["ring"]);
    EXPECT_TRUE(ring.x0 >= -kSlack && ring.x1 <= w + kSlack)
        << what << ": columns cut at the screen's sides, ring " << Describe(ring);
}

// Nothing to read or press under a shown banner; every button big enough for a finger.
void ExpectClearOfBannerAndTappable(const json& layout, const Shape& shape,
                                    const std::string& what) {
    SCOPED_TRACE(what);
    std::vector<Box> banners;
    for (const json& u : layout["ui"])
        if (u["name"] == "ad:banner") banners.push_back(BoxOf(u["rect"]));
    for (const json& u : layout["ui"]) {
        const std::string kind = u["kind"];
        if (kind != "button" && kind != "text") continue;
        const Box b = BoxOf(u["rect"]);
        for (const Box& banner : banners)
            EXPECT_FALSE(Overlap(b, banner))
                << u["name"].get<std::string>() << " " << Describe(b) << " lies under the banner";
        if (kind == "button" && shape.css > 0) {
            const float smallest = std::min(b.x1 - b.x0, b.y1 - b.y0) / shape.css;
            EXPECT_GE(smallest, 44 - kSlack)
                << u["name"].get<std::string>() << " is " << smallest << " CSS pixels";
        }
    }
}

// The elements of one panel: every button and text on the screen, the buttons apart and at
// least 44 CSS pixels (where the scale is known), no text over another.
void ExpectPanelFits(const json& layout, const std::string& panel, const Shape& shape,
                     const std::string& what) {
    SCOPED_TRACE(what);
    const float w = layout["screen"][0].get<float>(), h = layout["screen"][1].get<float>();
    std::vector<std::pair<std::string, Box>> buttons, texts;
    for (const json& u : layout["ui"]) {
        const std::string kind = u["kind"], name = u["name"];
        if (name.rfind(panel, 0) != 0 || (kind != "button" && kind != "text")) continue;
        if (name == panel + "Canvas/Dim") continue;  // the whole screen, by design
        const Box b = BoxOf(u["rect"]);
        EXPECT_TRUE(Inside(b, w, h)) << name << " " << Describe(b) << " leaves the screen";
        (kind == "button" ? buttons : texts).emplace_back(name, b);
        if (kind == "button" && shape.css > 0) {
            const float smallest = std::min(b.x1 - b.x0, b.y1 - b.y0) / shape.css;
            EXPECT_GE(smallest, 44 - kSlack) << name << " is " << smallest << " CSS pixels";
        }
    }
    EXPECT_FALSE(buttons.empty()) << "no button of " << panel;
    for (const auto* group : {&buttons, &texts})
        for (size_t i = 0; i < group->size(); ++i)
            for (size_t j = i + 1; j < group->size(); ++j)
                EXPECT_FALSE(Overlap((*group)[i].second, (*group)[j].second))
                    << (*group)[i].first << " overlaps " << (*group)[j].first;
}

// The guidance's caption on the screen, clear of the HUD's texts and buttons and of the two
// tiles the hand shows; beside a board that fills the height, clear of every tile.
void ExpectGuideFits(const json& layout, const runner::GuideView& guide, const std::string& what) {
    SCOPED_TRACE(what);
    const float w = layout["screen"][0].get<float>(), h = layout["screen"][1].get<float>();
    std::optional<Box> caption;
    for (const json& u : layout["ui"])
        if (u["name"] == "GuidePanel/Canvas/Caption") caption = BoxOf(u["rect"]);
    ASSERT_TRUE(caption) << "no caption on show";
    EXPECT_TRUE(Inside(*caption, w, h)) << "caption " << Describe(*caption);
    for (const json& u : layout["ui"]) {
        const std::string kind = u["kind"], name = u["name"];
        if (name.rfind("MenuPanel/", 0) != 0 || (kind != "button" && kind != "text")) continue;
        EXPECT_FALSE(Overlap(*caption, BoxOf(u["rect"]))) << "caption over " << name;
    }
    const bool sidePanels = w > h;
    for (const json& t : layout["tiles"]) {
        const int x = t[0], y = t[1];
        const bool shown = (x == guide.pair[0] && y == guide.pair[1]) ||
                           (x == guide.pair[2] && y == guide.pair[3]);
        if (!shown && !sidePanels) continue;
        const Box b = TileBoxOf(t);
        EXPECT_FALSE(Overlap(*caption, b)) << "caption over the tile " << x << "," << y;
    }
}

bool HasBanner(const json& layout) {
    for (const json& u : layout["ui"])
        if (u["name"] == "ad:banner") return true;
    return false;
}

// `panels`: also the pause and final panels fit (the screens people own; the others are far
// beyond what a panel is laid out for).
void ExpectEveryLevelInView(const Shape& shape, bool panels) {
    LayoutRun run(shape);
    eng::Engine& engine = run.engine();
    ASSERT_TRUE(run.RunUntil([&] { return engine.sceneName() == "Menu"; }));
    for (const Level& l : kLevels)
        for (int fruit = 0; fruit < kFruitStyles; ++fruit) {
            const std::string what = "difficulty " + std::to_string(l.difficulty) + " level " +
                                     std::to_string(l.level) + " fruit " + std::to_string(fruit);
            MenuScript::SelDiff = l.difficulty;
            MenuScript::SelLevel = l.level;
            MenuScript::SelFruit = fruit;
            const std::string scene = l.difficulty == 10 ? "MainGame1" : "MainGame";
            engine.LoadScene(scene);
            // Play begins once the board's opening glide is over and the menu's banner gone.
            ASSERT_TRUE(run.RunUntil([&] {
                const runner::PlayView p = runner::ReadPlay(engine);
                return engine.sceneName() == scene && p.present && p.startRunFlag;
            })) << what;
            const json opening = run.LastLayout();
            ASSERT_FALSE(HasBanner(opening)) << what;
            ExpectClearOfBannerAndTappable(opening, shape, what + " in play");
            ExpectLandscapeBoardAsLargeAsItFits(opening, l.difficulty, l.level, what);
            // No pair is ever removed here: the first-play guidance shows on every level.
            const runner::GuideView guide = runner::ReadGuide(engine);
            EXPECT_EQ(guide.phase, "showing") << what;
            if (panels && fruit == 0 && guide.phase == "showing")
                ExpectGuideFits(opening, guide, what);
            if (l.difficulty != 10) {
                ExpectBoardInView(opening, true, what);
            } else {
                ExpectColumnsInView(opening, what + " opening view");
                runner::FindController(engine)->zoom(-1000);  // out to the widest view
                run.RunUntil([] { return false; }, 1);
                ExpectBoardInView(run.LastLayout(), true, what + " zoomed out");
            }
            if (fruit != 0) continue;
            PlayScript* play = runner::FindController(engine);
            play->PauseLevel();
            run.RunUntil([] { return false; }, 1);
            if (panels)
                ExpectPanelFits(run.LastLayout(), "PausePanel/", shape, what + " pause panel");
            play->ResumeLevel();
            // The level's end: the final panel, then the banner above it.
            PlayScript::FinalFlag = true;
            ASSERT_TRUE(run.RunUntil([&] { return HasBanner(run.LastLayout()); })) << what;
            run.RunUntil([] { return false; }, 2);
            const json ended = run.LastLayout();
            ExpectClearOfBannerAndTappable(ended, shape, what + " final panel");
            // The panel's picture, ornaments and all, shows whole under the banner.
            for (const json& u : ended["ui"])
                if (u["name"] == "FinalPanel/Canvas/Panel")
                    for (const json& b : ended["ui"])
                        if (b["name"] == "ad:banner") {
                            EXPECT_FALSE(Overlap(BoxOf(u["rect"]), BoxOf(b["rect"])))
                                << what << ": the final panel " << Describe(BoxOf(u["rect"]))
                                << " lies under the banner " << Describe(BoxOf(b["rect"]));
                        }
            if (panels)
                ExpectPanelFits(run.LastLayout(), "FinalPanel/", shape, what + " final panel");
        }
}

TEST_P(Layout, EveryLevelShowsTheWholeBoardClearOfTheHudAndTheFinalPanelClearOfTheBanner) {
    ExpectEveryLevelInView(GetParam(), true);
}

class OtherShapeLayout : public Layout {};

TEST_P(OtherShapeLayout, EveryLevelShowsTheWholeBoardClearOfTheHud) {
    ExpectEveryLevelInView(GetParam(), false);
}

// The final panel of a level just finished, with its banner, laid out on a shape.
json FinalPanelLayout(const Shape& shape) {
    LayoutRun run(shape);
    eng::Engine& engine = run.engine();
    EXPECT_TRUE(run.RunUntil([&] { return engine.sceneName() == "Menu"; }));
    engine.LoadScene("MainGame");
    EXPECT_TRUE(run.RunUntil([&] {
        const runner::PlayView p = runner::ReadPlay(engine);
        return engine.sceneName() == "MainGame" && p.present && p.startRunFlag;
    }));
    run.RunUntil([] { return false; }, 120);  // a time long enough to be a record
    PlayScript::FinalFlag = true;
    EXPECT_TRUE(run.RunUntil([&] { return HasBanner(run.LastLayout()); }));
    run.RunUntil([] { return false; }, 40);  // "New best!" at its size
    return run.LastLayout();
}

// Where each of the panel's words stands in the panel's picture: its middle's height above the
// picture's middle, in picture heights.
std::map<std::string, float> WordsInPanel(const json& layout) {
    std::map<std::string, Box> boxes;
    for (const json& u : layout["ui"]) boxes[u["name"].get<std::string>()] = BoxOf(u["rect"]);
    std::map<std::string, float> out;
    const auto panel = boxes.find("FinalPanel/Canvas/Panel");
    if (panel == boxes.end()) return out;
    const Box& p = panel->second;
    for (const char* name : {"FinalTimeText", "FinalBestText", "NewBestText"}) {
        const auto word = boxes.find(std::string("FinalPanel/Canvas/") + name);
        if (word == boxes.end()) continue;
        const Box& b = word->second;
        out[name] = ((b.y0 + b.y1) - (p.y0 + p.y1)) / 2 / (p.y1 - p.y0);
    }
    return out;
}

// On a landscape screen the finishing time, the best time and "New best!" stand in the panel's
// card as they do on an upright phone, not crowded by a height the panel outgrows.
class LandscapeLayout : public Layout {};

TEST_P(LandscapeLayout, FinalPanelKeepsItsWordsWhereAnUprightPhoneHasThem) {
    const Shape shape = GetParam();
    const std::map<std::string, float> upright = WordsInPanel(FinalPanelLayout({1080, 2340}));
    const std::map<std::string, float> here = WordsInPanel(FinalPanelLayout(shape));
    ASSERT_EQ(upright.size(), 3u);
    for (const auto& [name, at] : upright) {
        ASSERT_TRUE(here.count(name)) << name << " not on show";
        EXPECT_NEAR(here.at(name), at, 0.01f) << name;
    }
}

// Buttons apart from each other and on the screen, texts on the screen.
void ExpectPageFits(const json& layout, const std::string& what) {
    SCOPED_TRACE(what);
    const float w = layout["screen"][0].get<float>(), h = layout["screen"][1].get<float>();
    std::vector<std::pair<std::string, Box>> buttons;
    for (const json& u : layout["ui"]) {
        const std::string kind = u["kind"], name = u["name"];
        if (kind != "button" && kind != "text") continue;
        const Box b = BoxOf(u["rect"]);
        EXPECT_TRUE(Inside(b, w, h)) << name << " " << Describe(b) << " leaves the screen";
        if (kind == "button") buttons.emplace_back(name, b);
    }
    for (size_t i = 0; i < buttons.size(); ++i)
        for (size_t j = i + 1; j < buttons.size(); ++j)
            EXPECT_FALSE(Overlap(buttons[i].second, buttons[j].second))
                << buttons[i].first << " overlaps " << buttons[j].first;
}

void ExpectMenuPagesFit(const Shape& shape) {
    LayoutRun run(shape);
    eng::Engine& engine = run.engine();
    auto menuWithBanner = [&] {
        return engine.sceneName() == "Menu" && HasBanner(run.LastLayout());
    };
    ASSERT_TRUE(run.RunUntil(menuWithBanner));
    json page = run.LastLayout();
    ExpectPageFits(page, "main page");
    ExpectClearOfBannerAndTappable(page, shape, "main page");

    runner::FindMenu(engine)->OnButtonHelp();
    run.RunUntil([] { return false; }, 1);
    page = run.LastLayout();
    ExpectClearOfBannerAndTappable(page, shape, "help page");
    for (const json& u : page["ui"])
        if (u["name"] == "MenuPanel/Canvas/HelpObject") {
            const Box help = BoxOf(u["rect"]);
            EXPECT_TRUE(Inside(help, static_cast<float>(shape.w), static_cast<float>(shape.h)))
                << "help page " << Describe(help) << " is cut off";
        }

    engine.LoadScene("Menu");
    run.RunUntil([] { return false; }, 1);
    ASSERT_TRUE(run.RunUntil(menuWithBanner));
    runner::FindMenu(engine)->OnButtonDiff(1);  // the level page with all four levels
    run.RunUntil([] { return false; }, 1);
    page = run.LastLayout();
    ExpectPageFits(page, "level page");
    ExpectClearOfBannerAndTappable(page, shape, "level page");

    // A level chosen (by a player who has finished one before): the interstitial, with a
    // close button a finger can hit.
    MenuScript::MarkLevelFinished(engine.prefs());
    run.RunUntil([] { return false; }, 12);  // past the page's input lock
    runner::FindMenu(engine)->OnButtonLevel(0);
    std::optional<Box> button;
    ASSERT_TRUE(run.RunUntil([&] {
        const json layout = run.LastLayout();
        for (const json& u : layout["ui"])
            if (u["name"] == "ad:close") button = BoxOf(u["rect"]);
        return button.has_value();
    }));
    EXPECT_TRUE(Inside(*button, static_cast<float>(shape.w), static_cast<float>(shape.h)))
        << "close button " << Describe(*button);
    if (shape.css > 0) {
        EXPECT_GE((button->x1 - button->x0) / shape.css, 44 - kSlack) << "close button too small";
    }
}

TEST_P(Layout, MenuPagesFitWithButtonsApartAndClearOfTheBanner) {
    ExpectMenuPagesFit(GetParam());
}

// The menu's pages on a square window and on shapes far beyond a phone's either way.
class OtherShapeMenu : public Layout {};
constexpr Shape kOtherMenuShapes[] = {{1024, 1024}, {300, 2000}, {2000, 300}};

TEST_P(OtherShapeMenu, PagesFitWithButtonsApartAndClearOfTheBanner) {
    ExpectMenuPagesFit(GetParam());
}

INSTANTIATE_TEST_SUITE_P(Shapes, Layout, ::testing::ValuesIn(kShapes), ShapeName);
// The shapes wider than tall (upright ones keep the scene's own places).
std::vector<Shape> LandscapeShapes() {
    std::vector<Shape> out;
    for (const Shape& s : kShapes)
        if (s.w > s.h) out.push_back(s);
    return out;
}
INSTANTIATE_TEST_SUITE_P(Shapes, LandscapeLayout, ::testing::ValuesIn(LandscapeShapes()),
                         ShapeName);

// Every text's glyphs inside its box and on the screen, and no two texts' glyphs over each
// other; with WITHIN only the texts below that element (a page drawn over the others).
void ExpectWordsFit(const runner::LayoutSnapshot& l, const std::string& what,
                    const std::string& within = {}) {
    SCOPED_TRACE(what);
    std::vector<std::pair<std::string, Box>> inks;
    for (const runner::UIBox& u : l.ui) {
        if (!u.ink || u.name.rfind(within, 0) != 0) continue;
        const Box ink{u.ink->x0, u.ink->y0, u.ink->x1, u.ink->y1};
        const Box box{u.box.x0, u.box.y0, u.box.x1, u.box.y1};
        EXPECT_TRUE(ink.x0 >= box.x0 - 1 && ink.x1 <= box.x1 + 1 && ink.y0 >= box.y0 - 1 &&
                    ink.y1 <= box.y1 + 1)
            << u.name << ": glyphs " << Describe(ink) << " overflow its box " << Describe(box);
        EXPECT_TRUE(Inside(ink, static_cast<float>(l.width), static_cast<float>(l.height)))
            << u.name << " " << Describe(ink) << " leaves the screen";
        for (const auto& [name, other] : inks)
            EXPECT_FALSE(Overlap(ink, other)) << u.name << " lies over " << name;
        inks.emplace_back(u.name, ink);
    }
}

// Every word of the help page, as drawn after shrinking to fit its box, at least 12 CSS pixels.
void ExpectHelpReadable(eng::Engine& engine, const Shape& shape) {
    const eng::SceneObject* help = engine.Find("MenuPanel/Canvas/HelpObject");
    ASSERT_NE(help, nullptr);
    int words = 0;
    for (const eng::SceneObject* word : help->transform().children()) {
        const auto* text = word->GetComponent<eng::Text>();
        if (!text) continue;
        ++words;
        const float css = text->fittedFontSize() * eng::CanvasScaleOf(*word) / shape.css;
        EXPECT_GE(css, 12) << word->name() << " is drawn " << css << " CSS pixels tall";
    }
    EXPECT_GT(words, 0);
}

class Words : public ::testing::TestWithParam<std::tuple<Shape, eng::Language>> {};

TEST_P(Words, EveryTextFitsItsBoxAndNoneOverlapsAnother) {
    const auto& [shape, language] = GetParam();
    LayoutRun run(shape, std::string(language.name));
    eng::Engine& engine = run.engine();
    auto frames = [&](int n) { run.RunUntil([] { return false; }, n); };
    ASSERT_TRUE(run.RunUntil([&] { return engine.sceneName() == "Menu"; }));
    ASSERT_EQ(engine.strings().language().code, language.code);
    frames(2);
    ExpectWordsFit(run.Now(), "main page");
    runner::FindMenu(engine)->OnButtonHelp();
    frames(1);
    ExpectWordsFit(run.Now(), "help page", "MenuPanel/Canvas/HelpObject/");
    if (shape.w > shape.h && shape.css > 0) ExpectHelpReadable(engine, shape);
    engine.LoadScene("Menu");
    frames(12);
    runner::FindMenu(engine)->OnButtonDiff(1);
    frames(1);
    ExpectWordsFit(run.Now(), "level page");

    // The longest level name, the notice of a reshuffle over the HUD, then the final panel.
    MenuScript::SelDiff = 1;
    MenuScript::SelLevel = 3;
    engine.LoadScene("MainGame");
    ASSERT_TRUE(run.RunUntil([&] {
        const runner::PlayView p = runner::ReadPlay(engine);
        return engine.sceneName() == "MainGame" && p.present && p.startRunFlag;
    }));
    PlayScript::ShuffleNoticeTime = 100;
    frames(2);
    ExpectWordsFit(run.Now(), "level in play with the notice");
    PlayScript::ShuffleNoticeTime = 0;
    PlayScript::FinalFlag = true;
    ASSERT_TRUE(run.RunUntil([&] { return HasBanner(run.LastLayout()); }));
    frames(2);
    ExpectWordsFit(run.Now(), "final panel");
}

INSTANTIATE_TEST_SUITE_P(
    Languages, Words,
    ::testing::Combine(::testing::ValuesIn(kShapes),
                       ::testing::ValuesIn(eng::Languages().begin(), eng::Languages().end())),
    [](const ::testing::TestParamInfo<std::tuple<Shape, eng::Language>>& paramInfo) {
        std::string code(std::get<1>(paramInfo.param).code);
        std::replace(code.begin(), code.end(), '-', '_');
        return code + "_" +
               ShapeName(
                   ::testing::TestParamInfo<Shape>(std::get<0>(paramInfo.param), paramInfo.index));
    });
INSTANTIATE_TEST_SUITE_P(Shapes, OtherShapeLayout, ::testing::ValuesIn(kOtherShapes), ShapeName);
INSTANTIATE_TEST_SUITE_P(Shapes, OtherShapeMenu, ::testing::ValuesIn(kOtherMenuShapes), ShapeName);

}  // namespace
