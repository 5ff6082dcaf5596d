// The tile-name reader and the "SeledObject" handler on a real board. The text is read as one
// name, then line by line as a run of commands on a dealt board:
//   "=N"  (first line only) deal board N of the table below instead of the first
//   "@N"  tap the N-th tile object (by name)   "!N"  tap the N-th scene object of any kind
//   "?h"  the hint button's message              "?r" the reshuffle button's message
//   "?s"  a frame of 10 s                        any other line: "SeledObject" with that text
// After every frame the runner's invariants must hold.
//
// One world per process, and one dealt board in it at a time: every input starts from the
// board as it was dealt (its first frame run). An input that only reads names leaves it as it
// is; one that taps, asks or lets time pass has the board dealt again before the next input.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/runner/game_view.h"
#include "app/runner/invariants.h"
#include "board/make_cube.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/fuzz_world.h"
#include "menu/menu_script.h"
#include "platform/random.h"
#include "platform/type_registry.h"

namespace {

struct Pick {
    int diff, level, fruit;
};
constexpr Pick kBoards[] = {{0, 0, 0},  {0, 2, 1},  {1, 0, 2}, {1, 3, 0},
                            {10, 0, 1}, {10, 1, 2}, {10, 2, 0}};

void CheckReading(MakeCube& board, const std::string& name) {
    const int oldX = board.TouchLocXR, oldY = board.TouchLocYR;
    if (board.GetTouchedIndexXY(name)) {
        if (board.TouchLocXR < 0 || board.TouchLocXR > board.ScanMaxX() || board.TouchLocYR < 0 ||
            board.TouchLocYR > board.ScanMaxY())
            fuzz::Broken("tile name \"" + name + "\" read as a cell outside the search area");
    } else if (board.TouchLocXR != oldX || board.TouchLocYR != oldY) {
        fuzz::Broken("a refused tile name \"" + name + "\" changed the touched cell");
    }
    // Reading is the harness's own look: the board is left as the game would have it.
    board.TouchLocXR = oldX;
    board.TouchLocYR = oldY;
}

void CheckInvariants(const eng::Engine& engine, const std::string& after) {
    if (auto broken = runner::CheckInvariants(engine))
        fuzz::Broken("after \"" + after + "\": " + *broken);
}

std::string NthObjectName(const eng::Engine& engine, unsigned long n, bool tilesOnly) {
    std::vector<std::string> names;
    for (eng::SceneObject* o : engine.Objects()) {
        const std::string& s = o->name();
        if (!tilesOnly || s.rfind("MJ:", 0) == 0 || s.rfind("MI:", 0) == 0) names.push_back(s);
    }
    return names.empty() ? std::string() : names[n % names.size()];
}

// The world and the board dealt in it, kept from one input to the next.
class Table {
public:
    // The board of PICK as dealt, dealing it again when the last input touched it.
    eng::Engine& Board(const Pick& pick) {
        if (!world_) {
            eng::EngineOptions options;
            options.draws = false;  // nothing here looks at a picture
            world_ = std::make_unique<fuzz::World>(options);
        }
        if (touched_ || &pick != dealt_) {
            eng::TypeRegistry::Instance().ResetAllStatics();
            eng::random::Seed(20261223);
            MenuScript::SelDiff = pick.diff;
            MenuScript::SelLevel = pick.level;
            MenuScript::SelFruit = pick.fruit;
            world_->engine->LoadScene(pick.diff == 10 ? "MainGame1" : "MainGame");
            world_->Frame(1.0f / 60);
            dealt_ = &pick;
            touched_ = false;
        }
        return *world_->engine;
    }
    void Touched() { touched_ = true; }
    void Frame(float dt) {
        touched_ = true;
        world_->Frame(dt);
    }

private:
    std::unique_ptr<fuzz::World> world_;
    const Pick* dealt_ = nullptr;
    bool touched_ = true;
};

}  // namespace

int FuzzTileName(const std::uint8_t* data, std::size_t size) {
    static Table& table = *new Table;  // lives to the end of the process, past other statics
    const std::string text = fuzz::Text(data, size);
    const bool picked = size > 1 && text[0] == '=';
    const Pick& pick =
        kBoards[picked ? std::strtoul(text.c_str() + 1, nullptr, 10) % std::size(kBoards) : 0];
    eng::Engine& engine = table.Board(pick);
    MakeCube* board = runner::FindBoard(engine);
    eng::SceneObject* scripts = engine.Find("Scripts");
    if (!board || !scripts) fuzz::Broken("the game scene has no board");
    CheckReading(*board, text);

    std::size_t start = picked ? std::min(text.find('\n'), text.size()) + 1 : 0;
    for (int commands = 0; start <= text.size() && commands < 48; ++commands) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        float dt = 0.25f;  // past the lock after a removal
        if (line.size() > 1 && (line[0] == '@' || line[0] == '!')) {
            line =
                NthObjectName(engine, std::strtoul(line.c_str() + 1, nullptr, 10), line[0] == '@');
        } else if (line == "?h") {
            table.Touched();
            scripts->Send("SetHint", 0);
            line.clear();
        } else if (line == "?r") {
            table.Touched();
            scripts->Send("SetReshuffle", 0);
            line.clear();
        } else if (line == "?s") {
            dt = 10.0f;
            line.clear();
        } else if (!engine.Find(line)) {
            // No such object: the board takes the tap and does nothing, as on the board as
            // dealt; no time needs to pass for it.
            CheckReading(*board, line);
            scripts->Send("SeledObject", line);
            continue;
        }
        if (!line.empty()) {
            CheckReading(*board, line);
            table.Touched();
            scripts->Send("SeledObject", line);
        }
        table.Frame(dt);
        board = runner::FindBoard(engine);
        scripts = engine.Find("Scripts");
        if (!board || !scripts) break;  // the level ended and something left the scene
        CheckInvariants(engine, line);
    }
    return 0;
}
