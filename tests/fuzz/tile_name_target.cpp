// The tile-name reader and the "SeledObject" handler on a real board. The text is read as one
// name, then line by line as a run of commands on a freshly dealt board:
//   "@N"  tap the N-th tile object (by name)   "!N"  tap the N-th scene object of any kind
//   "?h"  the hint button's message              "?r" the reshuffle button's message
//   "?s"  a frame of 10 s                        any other line: "SeledObject" with that text
// After every frame the runner's invariants must hold.
#include <functional>
#include <string>
#include <vector>

#include "app/runner/game_view.h"
#include "app/runner/invariants.h"
#include "board/make_cube.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/fuzz_world.h"
#include "menu/menu_script.h"

namespace {

struct Board {
    int diff, level, fruit;
};
constexpr Board kBoards[] = {{0, 0, 0},  {0, 2, 1},  {1, 0, 2}, {1, 3, 0},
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
}

void CheckInvariants(const eng::Engine& engine, const std::string& after) {
    if (auto broken = game::CheckInvariants(engine))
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

}  // namespace

int FuzzTileName(const std::uint8_t* data, std::size_t size) {
    const std::string text = fuzz::Text(data, size);
    const Board& pick = kBoards[std::hash<std::string>{}(text) % std::size(kBoards)];
    fuzz::World world;
    MenuScript::SelDiff = pick.diff;
    MenuScript::SelLevel = pick.level;
    MenuScript::SelFruit = pick.fruit;
    world.engine->LoadScene(pick.diff == 10 ? "MainGame1" : "MainGame");
    world.Frame(1.0f / 60);
    MakeCube* board = game::FindBoard(*world.engine);
    eng::SceneObject* scripts = world.engine->Find("Scripts");
    if (!board || !scripts) fuzz::Broken("the game scene has no board");
    CheckReading(*board, text);

    std::size_t start = 0;
    for (int commands = 0; start <= text.size() && commands < 48; ++commands) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string line = text.substr(start, end - start);
        start = end + 1;
        float dt = 0.25f;  // past the lock after a removal
        if (line.size() > 1 && (line[0] == '@' || line[0] == '!')) {
            line = NthObjectName(*world.engine, std::strtoul(line.c_str() + 1, nullptr, 10),
                                 line[0] == '@');
        } else if (line == "?h") {
            scripts->Send("SetHint", 0);
            line.clear();
        } else if (line == "?r") {
            scripts->Send("SetReshuffle", 0);
            line.clear();
        } else if (line == "?s") {
            dt = 10.0f;
            line.clear();
        }
        if (!line.empty()) {
            CheckReading(*board, line);
            scripts->Send("SeledObject", line);
        }
        world.Frame(dt);
        board = game::FindBoard(*world.engine);
        scripts = world.engine->Find("Scripts");
        if (!board || !scripts) break;  // the level ended and something left the scene
        CheckInvariants(*world.engine, line);
    }
    return 0;
}
