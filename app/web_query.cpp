#include "app/web_query.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <variant>

#include "app/runner/game_view.h"
#include "app/runner/session.h"
#include "common/deal_code.h"
#include "game/play_script.h"
#include "menu/chosen_deal.h"
#include "platform/builtins.h"
#include "platform/engine.h"
#include "platform/strings.h"
#include "platform/ui_layout.h"

namespace runner {

namespace {

Session* current = nullptr;

// Engine pixels (origin bottom-left, y up) -> CSS pixels of the canvas (origin top-left).
struct CssMapping {
    double sx = 1, sy = 1, height = 0;

    explicit CssMapping(const eng::Engine& engine) {
        double cssWidth = 0, cssHeight = 0;
        emscripten_get_element_css_size("#canvas", &cssWidth, &cssHeight);
        const eng::ScreenSize screen = engine.screen();
        if (screen.width > 0) sx = cssWidth / screen.width;
        if (screen.height > 0) sy = cssHeight / screen.height;
        height = screen.height;
    }
    [[nodiscard]] double X(double x) const { return x * sx; }
    [[nodiscard]] double Y(double y) const { return (height - y) * sy; }
};

std::string PathOf(const eng::SceneObject& object) {
    std::string path = object.name();
    for (const eng::SceneObject* p = object.transform().parent(); p; p = p->transform().parent())
        path = p->name() + "/" + path;
    return path;
}

nlohmann::json ArgOf(const eng::MessageArg& arg) {
    return std::visit(
        [](const auto& v) -> nlohmann::json {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                return nullptr;
            } else if constexpr (std::is_same_v<T, eng::Vector3>) {
                return {v.x, v.y, v.z};
            } else {
                return v;
            }
        },
        arg);
}

nlohmann::json Buttons(eng::Engine& engine) {
    const CssMapping css(engine);
    nlohmann::json out = nlohmann::json::array();
    for (eng::SceneObject* o : engine.Objects()) {
        auto* button = o->GetComponent<eng::Button>();
        if (!button || !o->activeInHierarchy() || o->destroyPending()) continue;
        const eng::UIRect r = eng::RectOf(*o);
        nlohmann::json item = {{"path", PathOf(*o)},        {"interactable", button->interactable},
                               {"x", css.X(r.cx)},          {"y", css.Y(r.cy)},
                               {"width", r.width * css.sx}, {"height", r.height * css.sy}};
        if (!button->onClick.bindings.empty()) {
            item["handler"] = button->onClick.bindings.front().handler;
            item["arg"] = ArgOf(button->onClick.bindings.front().arg);
        }
        out.push_back(std::move(item));
    }
    return out;
}

// The full-screen advert, when it shows, and its close button.
nlohmann::json Advert(const eng::Engine& engine, const eng::HouseAdService& ads) {
    if (!ads.interstitialShowing()) return nullptr;
    const CssMapping css(engine);
    const eng::Vector2 close = ads.closeButtonCentre(engine.screen());
    return {{"closeX", css.X(close.x)}, {"closeY", css.Y(close.y)}};
}

nlohmann::json Tiles(const eng::Engine& engine) {
    const CssMapping css(engine);
    nlohmann::json out = nlohmann::json::array();
    for (const TileView& t : ReadTiles(engine)) {
        out.push_back({{"x", t.x},
                       {"y", t.y},
                       {"type", t.type},
                       {"sx", css.X(t.screen.x)},
                       {"sy", css.Y(t.screen.y)},
                       {"onScreen", t.onScreen}});
    }
    return out;
}

nlohmann::json Prefs(eng::Engine& engine) {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& entry : engine.prefs().All())
        std::visit([&](const auto& v) { out[entry.first] = v; }, entry.second);
    return out;
}

nlohmann::json State(eng::Engine& engine) {
    const eng::SceneObject* hud = engine.Find("MenuPanel/Canvas/TileText");
    const eng::Text* text = hud ? hud->GetComponent<eng::Text>() : nullptr;
    const MenuView menu = ReadMenu(engine);
    const PlayScript* play = FindController(engine);
    return {{"tileText", text ? nlohmann::json(text->text) : nlohmann::json(nullptr)},
            {"language", engine.systemLanguage()},
            {"words", std::string(engine.strings().language().code)},
            {"time", engine.time()},
            {"frame", engine.frameCount()},
            {"screen", {engine.screen().width, engine.screen().height}},
            {"menu", menu.present},
            {"mainPage", menu.mainPage},
            {"playing", play && play->StartRunFlag},  // the deal has settled: tiles take taps
            {"selSound", menu.selSound},
            {"selFruit", menu.selFruit},
            {"menuBusy", menu.keyBusyTime > 0},
            {"prefs", Prefs(engine)}};
}

// A level's deal and the texts that name it: the deal code (null for an ordinary deal), the
// dealt faces by cell, the HUD's level and best lines, the final panel's times and Share.
nlohmann::json Deal(const eng::Engine& engine) {
    auto textOf = [&engine](const char* path) -> nlohmann::json {
        const eng::SceneObject* o = engine.Find(path);
        const eng::Text* t = o ? o->GetComponent<eng::Text>() : nullptr;
        return t ? nlohmann::json(t->text) : nlohmann::json(nullptr);
    };
    const std::optional<common::DealCode> code = menu::ChosenDeal();
    nlohmann::json cells = nlohmann::json::array();
    if (const std::optional<BoardSnapshot> board = ReadBoard(engine))
        for (const CellView& c : board->cells) cells.push_back({c.x, c.y, c.idx, c.type});
    return {{"scene", engine.sceneName()},
            {"deal", code ? nlohmann::json(common::FormatDealCode(*code)) : nlohmann::json()},
            {"cells", cells},
            {"hudLevel", textOf("MenuPanel/Canvas/LevelText")},
            {"hudBest", textOf("MenuPanel/Canvas/BestText")},
            {"finalTime", textOf("FinalPanel/Canvas/FinalTimeText")},
            {"finalBest", textOf("FinalPanel/Canvas/FinalBestText")},
            {"share", engine.Find("FinalPanel/Canvas/PbShare") != nullptr}};
}

// Cheap enough to ask after every frame: the frame counter and what a tap changes.
nlohmann::json Board(const eng::Engine& engine) {
    const StateSnapshot state = ReadState(engine);
    const GuideView guide = ReadGuide(engine);
    const WrongPairView wrong = ReadWrongPair(engine);
    const PauseView pause = ReadPause(engine);
    const BoardLocks locks = ReadLocks(engine);
    return {{"frame", engine.frameCount()},
            {"seledCount", state.seledCount},
            {"cardAmount", state.cardAmount},
            {"busy", locks.busyTime > 0},    // a removal's lock: no taps taken
            {"tapLocked", locks.tapLocked},  // a release now would not count
            {"guide", guide.phase},
            {"guidePair", {guide.pair[0], guide.pair[1], guide.pair[2], guide.pair[3]}},
            {"wrongPairs", wrong.count},
            {"wrongPairReason", wrong.reason},
            {"paused", pause.open},
            {"pauses", pause.count}};
}

// Where a level is, for a harness that times its phases after every frame: the start sequence's
// step, whether the clock runs, the end (2: the final panel), tiles left, the full-screen advert.
nlohmann::json Play(const eng::Engine& engine, const eng::HouseAdService& ads) {
    const StateSnapshot state = ReadState(engine);
    const PlayView play = ReadPlay(engine);
    return {{"frame", engine.frameCount()},       {"present", play.present},
            {"runStep", state.runStep},           {"startRunFlag", play.startRunFlag},
            {"gameOverType", play.gameOverType},  {"finalFlag", state.finalFlag},
            {"cardAmount", state.cardAmount},     {"keyBusyTime", play.keyBusyTime},
            {"advert", ads.interstitialShowing()}};
}

// The first two tiles of one face on screen that the board's own search joins, or null: one
// call instead of a link query per pair.
nlohmann::json Pair(const eng::Engine& engine) {
    const CssMapping css(engine);
    std::vector<TileView> tiles = ReadTiles(engine);
    for (size_t i = 0; i < tiles.size(); ++i) {
        for (size_t j = i + 1; j < tiles.size(); ++j) {
            const TileView& a = tiles[i];
            const TileView& b = tiles[j];
            if (!a.onScreen || !b.onScreen || a.type != b.type) continue;
            if (LinkResult(engine, a.x, a.y, b.x, b.y) <= 0) continue;
            auto tile = [&css](const TileView& t) {
                return nlohmann::json{{"x", t.x},
                                      {"y", t.y},
                                      {"type", t.type},
                                      {"sx", css.X(t.screen.x)},
                                      {"sy", css.Y(t.screen.y)}};
            };
            return {{"pair", {tile(a), tile(b)}}};
        }
    }
    return {{"pair", nullptr}};
}

// The board's margin ring and every visible UI element, as the trace's layout event has them,
// in CSS pixels of the canvas: [left, top, right, bottom].
nlohmann::json Layout(const eng::Engine& engine, const eng::HouseAdService& ads) {
    const CssMapping css(engine);
    const LayoutSnapshot l = ReadLayout(engine, &ads);
    auto box = [&css](const ScreenBox& b) {
        return nlohmann::json{css.X(b.x0), css.Y(b.y1), css.X(b.x1), css.Y(b.y0)};
    };
    nlohmann::json ui = nlohmann::json::array();
    for (const UIBox& u : l.ui)
        ui.push_back({{"name", u.name}, {"kind", u.kind}, {"rect", box(u.box)}});
    return {{"ring", l.ring ? box(*l.ring) : nlohmann::json(nullptr)},
            {"fov", l.fieldOfView},
            {"ui", std::move(ui)}};
}

nlohmann::json Link(const eng::Engine& engine, const std::string& what) {
    std::istringstream in(what.substr(4));
    int ax = 0, ay = 0, bx = 0, by = 0;
    if (!(in >> ax >> ay >> bx >> by)) return {{"error", "link needs AX AY BX BY"}};
    return {{"result", LinkResult(engine, ax, ay, bx, by)}};
}

nlohmann::json Answer(const std::string& what) {
    if (!current) return {{"error", "the game is not running"}};
    eng::Engine& engine = current->engine();
    nlohmann::json out;
    if (what == "ui") {
        out = {{"buttons", Buttons(engine)}, {"advert", Advert(engine, current->ads())}};
    } else if (what == "tiles") {
        out = {{"tiles", Tiles(engine)}};
    } else if (what == "state") {
        out = State(engine);
    } else if (what == "board") {
        out = Board(engine);
    } else if (what == "play") {
        out = Play(engine, current->ads());
    } else if (what == "pair") {
        out = Pair(engine);
    } else if (what == "deal") {
        out = Deal(engine);
    } else if (what == "layout") {
        out = Layout(engine, current->ads());
    } else if (what.rfind("link ", 0) == 0) {
        out = Link(engine, what);
    } else {
        return {{"error",
                 "unknown query \"" + what +
                     "\" (ui, tiles, state, board, play, pair, deal, layout, link AX AY BX BY)"}};
    }
    out["scene"] = engine.sceneName();
    return out;
}

}  // namespace

void SetQuerySession(Session* session) {
    current = session;
}

}  // namespace runner

// The text stays valid until the next query.
extern "C" EMSCRIPTEN_KEEPALIVE const char* web_query(const char* what) {
    static std::string answer;
    answer = runner::Answer(what ? what : "")
                 .dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
    return answer.c_str();
}
