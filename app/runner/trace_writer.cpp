#include "app/runner/trace_writer.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <nlohmann/json.hpp>

#include "common/calendar.h"
#include "common/scene_names.h"
#include "menu/chosen_deal.h"
#include "menu/menu_script.h"
#include "menu/saved_level.h"
#include "platform/log.h"
#include "platform/strings.h"

namespace runner {
namespace {

// Floats as the shortest decimal that reads back as the same float.
double Num(float v) {
    char buf[32];
    for (int digits = 6; digits <= 9; ++digits) {
        std::snprintf(buf, sizeof buf, "%.*g", digits, static_cast<double>(v));
        if (std::strtof(buf, nullptr) == v) break;
    }
    return std::strtod(buf, nullptr);
}

nlohmann::ordered_json ArgJson(const eng::MessageArg& arg) {
    if (auto* i = std::get_if<int>(&arg)) return *i;
    if (auto* f = std::get_if<float>(&arg)) return Num(*f);
    if (auto* b = std::get_if<bool>(&arg)) return *b;
    if (auto* s = std::get_if<std::string>(&arg)) return *s;
    if (auto* v = std::get_if<eng::Vector3>(&arg)) return {Num(v->x), Num(v->y), Num(v->z)};
    return nullptr;
}

}  // namespace

bool TraceWriter::Open(const std::string& path) {
    path_ = path;
    out_.open(path, std::ios::out | std::ios::trunc);
    if (!out_) {
        eng::Log("Trace: cannot write " + path);
        return false;
    }
    return true;
}

void TraceWriter::CheckStream() {
    if (out_ || failure_ || path_.empty()) return;
    const int code = errno;
    failure_ = "cannot write the trace file " + path_ + " (" +
               (code ? std::strerror(code) : "write failed") + ")";
}

std::optional<std::string> TraceWriter::Close() {
    if (out_.is_open()) {
        out_.flush();
        CheckStream();
        out_.close();
        CheckStream();
    }
    return failure_;
}

void TraceWriter::Attach(eng::Engine& engine, eng::HouseAdService& ads) {
    engine_ = &engine;
    ads_ = &ads;
    engine.SetObserver(this);
    ads.onCall = [this](const eng::AdCall& c) { OnAdCall(c); };
}

long long TraceWriter::Frame() const {
    return engine_ ? engine_->frameCount() : 0;
}

template <class J>
void TraceWriter::Write(J&& event) {
    if (!out_ || writing_) return;
    writing_ = true;
    out_ << event.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << '\n';
    writing_ = false;
}

int TraceWriter::SoundIndex(const std::string& clip) {
    static const char* kClips[] = {"Sounds/start",     "Sounds/click", "Sounds/pair", "Sounds/hint",
                                   "Sounds/reshuffle", "Sounds/final", "Sounds/no"};
    for (int i = 0; i < static_cast<int>(std::size(kClips)); ++i)
        if (clip == kClips[i]) return i + 1;
    return 0;
}

void TraceWriter::OnSceneLoaded(const std::string& name) {
    nlohmann::ordered_json event{{"f", Frame()}, {"ev", "scene"}, {"name", name}};
    if (engine_) event["lang"] = std::string(engine_->strings().language().code);
    // A level of a deal code names it, the daily board its day, a link its claimed time.
    if (const auto code = menu::ChosenDeal(); code && eng::IsGameScene(name)) {
        event["deal"] = common::FormatDealCode(*code);
        if (MenuScript::SelDailyDay != 0)
            event["daily"] = common::FormatDate(common::DateOfDay(MenuScript::SelDailyDay));
        if (MenuScript::SelBeatTime > 0) event["beat"] = Num(MenuScript::SelBeatTime);
    }
    Write(event);
    lastBoard_.reset();
    boardDirty_ = true;
    resumeDue_ = true;
    layoutDirty_ = true;
}

void TraceWriter::OnLog(const std::string& line) {
    Write(nlohmann::ordered_json{{"f", Frame()}, {"ev", "log"}, {"line", line}});
}

void TraceWriter::OnMessage(const eng::SceneObject& to, std::string_view name,
                            const eng::MessageArg& arg) {
    Write(nlohmann::ordered_json{{"f", Frame()},
                                 {"ev", "msg"},
                                 {"to", to.name()},
                                 {"name", std::string(name)},
                                 {"arg", ArgJson(arg)}});
}

void TraceWriter::OnSound(int, const std::string& clip) {
    Write(nlohmann::ordered_json{
        {"f", Frame()}, {"ev", "sound"}, {"idx", SoundIndex(clip)}, {"clip", clip}});
}

void TraceWriter::OnPrefWrite(const std::string& key, const eng::PrefValue& value) {
    nlohmann::ordered_json v;
    if (auto* i = std::get_if<int>(&value))
        v = *i;
    else if (auto* f = std::get_if<float>(&value))
        v = Num(*f);
    else
        v = std::get<std::string>(value);
    Write(nlohmann::ordered_json{{"f", Frame()}, {"ev", "pref"}, {"key", key}, {"value", v}});
    if (key != menu::kSavedLevelKey) return;
    // The saved level: what it holds, or that it was dropped.
    const std::string* text = std::get_if<std::string>(&value);
    const menu::SavedLevelRead read = text ? menu::DecodeSavedLevel(*text) : menu::SavedLevelRead{};
    nlohmann::ordered_json save{{"f", Frame()}, {"ev", "save"}, {"cleared", !read.level}};
    if (const auto& s = read.level) {
        save["tiles"] = s->TilesLeft();
        save["time"] = Num(s->time);
        save["HintCount"] = s->hints;
        save["ReshuffleCount"] = s->reshuffles;
    }
    Write(save);
}

void TraceWriter::OnGoingAway(eng::AwayReason why) {
    Write(
        nlohmann::ordered_json{{"f", Frame()},
                               {"ev", "away"},
                               {"reason", why == eng::AwayReason::Close ? "close" : "background"}});
}

void TraceWriter::OnAdCall(const eng::AdCall& call) {
    Write(nlohmann::ordered_json{
        {"f", Frame()}, {"ev", "ad"}, {"call", call.call}, {"detail", call.detail}});
}

void TraceWriter::WriteLayoutIfChanged() {
    LayoutSnapshot l = ReadLayout(*engine_, ads_);
    if (!layoutDirty_ && lastLayout_ && l.SameView(*lastLayout_)) return;
    auto box = [](const ScreenBox& b) {
        return nlohmann::ordered_json{Num(b.x0), Num(b.y0), Num(b.x1), Num(b.y1)};
    };
    nlohmann::ordered_json tiles = nlohmann::ordered_json::array();
    for (const TileBox& t : l.tiles) {
        nlohmann::ordered_json corners = nlohmann::ordered_json::array();
        for (const eng::Vector2& c : t.corners) corners.push_back({Num(c.x), Num(c.y)});
        tiles.push_back({t.x, t.y, corners});
    }
    nlohmann::ordered_json ui = nlohmann::ordered_json::array();
    for (const UIBox& u : l.ui) {
        nlohmann::ordered_json element{{"name", u.name}, {"kind", u.kind}, {"rect", box(u.box)}};
        if (u.ink) element["ink"] = box(*u.ink);
        ui.push_back(std::move(element));
    }
    const eng::Vector3 c = l.cameraPosition;
    Write(nlohmann::ordered_json{{"f", Frame()},
                                 {"ev", "layout"},
                                 {"screen", {l.width, l.height}},
                                 {"fov", Num(l.fieldOfView)},
                                 {"camera", {Num(c.x), Num(c.y), Num(c.z)}},
                                 {"tiles", tiles},
                                 {"ring", l.ring ? box(*l.ring) : nlohmann::ordered_json()},
                                 {"ui", ui}});
    lastLayout_ = std::move(l);
    layoutDirty_ = false;
}

void TraceWriter::WriteFeedbackIfChanged() {
    const GuideView guide = ReadGuide(*engine_);
    if (!(guide == lastGuide_) && (guide.phase == "showing" || guide.phase == "ended")) {
        Write(nlohmann::ordered_json{
            {"f", Frame()},
            {"ev", "guide"},
            {"phase", guide.phase},
            {"pair", {guide.pair[0], guide.pair[1], guide.pair[2], guide.pair[3]}}});
    }
    lastGuide_ = guide;
    const WrongPairView wrong = ReadWrongPair(*engine_);
    if (wrong.count > lastWrongPairs_)
        Write(nlohmann::ordered_json{{"f", Frame()},
                                     {"ev", "wrong_pair"},
                                     {"cell", {wrong.x, wrong.y}},
                                     {"reason", wrong.reason}});
    lastWrongPairs_ = wrong.count;
    const PauseView pause = ReadPause(*engine_);
    if (pause.open != lastPause_.open)
        Write(nlohmann::ordered_json{
            {"f", Frame()}, {"ev", "pause"}, {"open", pause.open}, {"count", pause.count}});
    lastPause_ = pause;
}

void TraceWriter::OnFrameEnd() {
    if (!engine_) return;
    WriteLayoutIfChanged();
    WriteFeedbackIfChanged();
    auto board = ReadBoard(*engine_);
    if (board && (boardDirty_ || !lastBoard_ || board->cells != lastBoard_->cells)) {
        nlohmann::ordered_json cells = nlohmann::ordered_json::array();
        for (const CellView& c : board->cells) cells.push_back({c.x, c.y, c.idx, c.type});
        Write(nlohmann::ordered_json{
            {"f", Frame()},
            {"ev", "board"},
            {"DefMaxX", board->defMaxX},
            {"DefMaxY", board->defMaxY},
            {"ExtDefMaxY", board->extDefMaxY},
            {"MastStep", {Num(board->mastStep.x), Num(board->mastStep.y), Num(board->mastStep.z)}},
            {"ScrOffsetY", Num(board->scrOffsetY)},
            {"cells", cells}});
        nlohmann::ordered_json tiles = nlohmann::ordered_json::array();
        for (const TileView& t : ReadTiles(*engine_))
            tiles.push_back({t.x, t.y, Num(t.screen.x), Num(t.screen.y), t.type});
        Write(nlohmann::ordered_json{{"f", Frame()}, {"ev", "tiles"}, {"tiles", tiles}});
        boardDirty_ = false;
    }
    if (board) lastBoard_ = std::move(board);
    if (resumeDue_) {
        resumeDue_ = false;
        const PlayView play = ReadPlay(*engine_);
        if (play.present && play.resumed) {
            const StateSnapshot now = ReadState(*engine_);
            Write(nlohmann::ordered_json{{"f", Frame()},
                                         {"ev", "resume"},
                                         {"difficulty", play.selDiff},
                                         {"level", play.selLevel},
                                         {"tiles", now.cardAmount},
                                         {"time", Num(play.resumedRunTime)},
                                         {"HintCount", now.hintCount},
                                         {"ReshuffleCount", now.reshuffleCount}});
        }
    }
    StateSnapshot s = ReadState(*engine_);
    if (!lastState_ || !(s == *lastState_)) {
        Write(nlohmann::ordered_json{{"f", Frame()},
                                     {"ev", "state"},
                                     {"CardAmount", s.cardAmount},
                                     {"enPairAmounmt", s.enPairAmounmt},
                                     {"HintCount", s.hintCount},
                                     {"ReshuffleCount", s.reshuffleCount},
                                     {"FinalFlag", s.finalFlag},
                                     {"RunStep", s.runStep},
                                     {"SeledCount", s.seledCount},
                                     {"enPairHit", {s.hit[0], s.hit[1], s.hit[2], s.hit[3]}}});
        lastState_ = s;
    }
    out_.flush();
    CheckStream();
}

}  // namespace runner
