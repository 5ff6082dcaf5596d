// The tile-name target's reused boards: an input plays the same whatever came before it in
// the process, as it would on a board dealt fresh for it.
#include "fuzz/tile_name_table.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "app/runner/game_view.h"
#include "board/make_cube.h"
#include "game/play_script.h"
#include "platform/draw_list_digest.h"

namespace {

namespace fs = std::filesystem;

// What an input did, frame by frame: every message, log line, sound and preference write, and
// at each frame's end the picture drawn, every object and the board's and level's state.
class Trace : public eng::EngineObserver {
public:
    void OnSceneLoaded(const std::string& name) override { text << "scene " << name << '\n'; }
    void OnLog(const std::string& line) override { text << "log " << line << '\n'; }
    void OnMessage(const eng::SceneObject& to, std::string_view name,
                   const eng::MessageArg&) override {
        text << "message " << to.name() << ' ' << name << '\n';
    }
    void OnSound(int source, const std::string& clip) override {
        text << "sound " << source << ' ' << clip << '\n';
    }
    void OnPrefWrite(const std::string& key, const eng::PrefValue&) override {
        text << "pref " << key << '\n';
    }
    void OnFrameEnd() override {
        if (!table) return;
        const eng::Engine& e = *table->Playing();
        text << "frame " << e.frameCount() << " t " << e.time() << " drawn "
             << eng::DrawListDigest(e.drawList()) << '\n';
        for (const eng::SceneObject* o : e.Objects()) {
            const eng::Vector3 p = o->transform().position();
            text << ' ' << o->id() << ' ' << o->name() << (o->activeSelf() ? "" : " off")
                 << (o->destroyPending() ? " going" : "") << ' ' << p.x << ',' << p.y << ',' << p.z;
            if (const auto* b = o->GetComponent<MakeCube>()) {
                text << " cells";
                for (const auto& column : b->Cells)
                    for (const auto& c : column) text << ' ' << c.Idx;
                text << " sel " << b->SeledName0 << '|' << b->SeledName1 << " busy " << b->BusyTime
                     << ' ' << b->FunctionKeyBusyTime << " hint " << b->ShowHintTime;
            }
            text << '\n';
        }
        text << " pairs " << MakeCube::enPairAmounmt << " selected " << MakeCube::SeledCount
             << " hints " << PlayScript::HintCount << " reshuffles " << PlayScript::ReshuffleCount
             << " tiles " << PlayScript::CardAmount << " over " << PlayScript::FinalFlag << '\n';
    }

    fuzz::TileNameTable* table = nullptr;
    std::ostringstream text;
};

// The board's table, drawing (so that the trace sees the picture) and traced.
struct TracedTable {
    TracedTable() : table(Drawing(), &trace) { trace.table = &table; }
    static eng::EngineOptions Drawing() {
        eng::EngineOptions options;
        options.draws = true;
        return options;
    }
    std::string Play(const std::string& input) {
        trace.text.str({});
        fuzz::PlayTileNameInput(table, input);
        return trace.text.str();
    }
    Trace trace;
    fuzz::TileNameTable table;
};

std::string Repeat(const std::string& line, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += line + "\n";
    return out;
}

// Board PICK after a wait of 10 s, then a removal of two of its tiles.
std::string PairRemoval(int pick) {
    std::string wait = "=" + std::to_string(pick) + "\n?s\n";
    fuzz::TileNameTable table;
    fuzz::PlayTileNameInput(table, wait);
    const eng::Engine& engine = *table.Playing();
    MakeCube& board = *runner::FindBoard(engine);
    struct Tile {
        std::string name;
        int x, y;
    };
    std::vector<Tile> tiles;
    for (const eng::SceneObject* o : engine.Objects())
        if ((o->name().rfind("MJ:", 0) == 0 || o->name().rfind("MI:", 0) == 0) &&
            board.GetTouchedIndexXY(o->name()))
            tiles.push_back({o->name(), board.TouchLocXR, board.TouchLocYR});
    const auto type = [&](const Tile& t) {
        return board.Cells[static_cast<std::size_t>(t.x)][static_cast<std::size_t>(t.y)].Type;
    };
    for (const Tile& a : tiles)
        for (const Tile& b : tiles)
            if (&a != &b && type(a) == type(b) && board.CaleMatch(b.y, b.x, a.y, a.x) != 0)
                return wait + a.name + "\n" + b.name;
    ADD_FAILURE() << "board " << pick << " has no pair to remove";
    return wait;
}

// The committed corpus and inputs that reach what it does not: removals, long waits, hints
// and a reshuffle on other boards, a tile left selected.
std::vector<std::string> Inputs() {
    std::vector<std::string> inputs;
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(fs::path(GAME_FUZZ_CORPUS_DIR) / "tile_name"))
        files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
        std::ifstream in(file, std::ios::binary);
        std::stringstream ss;
        ss << in.rdbuf();
        inputs.push_back(ss.str());
    }
    inputs.push_back(Repeat("?s", 48));
    inputs.push_back("=5\n" + Repeat("?s", 30));
    inputs.push_back("@7");
    inputs.push_back(PairRemoval(0));  // ends while the removal's effects run
    inputs.push_back(PairRemoval(4) + "\n?s\n?h\n@3");
    inputs.push_back("?s\n?h");  // ends with the hint shown
    inputs.push_back("=2\n?h\n@4\n?r\n?h");
    return inputs;
}

TEST(TileNameTable, AnInputPlaysAsOnABoardDealtForIt) {
    const std::vector<std::string> inputs = Inputs();
    std::vector<std::string> fresh;
    for (const std::string& input : inputs) {
        TracedTable alone;
        fresh.push_back(alone.Play(input));
        ASSERT_FALSE(fresh.back().empty()) << input;
    }
    // Forwards, backwards and each one twice, all on one table.
    std::vector<std::size_t> order;
    for (std::size_t i = 0; i < inputs.size(); ++i) order.push_back(i);
    for (std::size_t i = inputs.size(); i-- > 0;) order.insert(order.end(), {i, i});
    TracedTable shared;
    for (std::size_t i : order) {
        SCOPED_TRACE("input " + std::to_string(i) + ": " + inputs[i].substr(0, 40));
        EXPECT_EQ(shared.Play(inputs[i]), fresh[i]);
    }
}

}  // namespace
