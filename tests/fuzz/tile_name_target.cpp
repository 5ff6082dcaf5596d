// The tile-name reader and the "SeledObject" handler on a real board. The text is read as one
// name, then line by line as a run of commands on a dealt board:
//   "=N"  (first line only) play board N of the table instead of the first
//   "@N"  tap the N-th tile object (by name)   "!N"  tap the N-th scene object of any kind
//   "?h"  the hint button's message              "?r" the reshuffle button's message
//   "?s"  a frame of 10 s                        any other line: "SeledObject" with that text
// After every frame the runner's invariants must hold. Every input starts from the board as
// it was dealt (TileNameTable).
#include <cstdlib>
#include <string>
#include <vector>

#include "app/runner/game_view.h"
#include "app/runner/invariants.h"
#include "board/make_cube.h"
#include "fuzz/fuzz_targets.h"
#include "fuzz/tile_name_table.h"

namespace fuzz {
namespace {

void CheckReading(MakeCube& board, const std::string& name) {
    const int oldX = board.TouchLocXR, oldY = board.TouchLocYR;
    if (board.GetTouchedIndexXY(name)) {
        if (board.TouchLocXR < 0 || board.TouchLocXR > board.ScanMaxX() || board.TouchLocYR < 0 ||
            board.TouchLocYR > board.ScanMaxY())
            Broken("tile name \"" + name + "\" read as a cell outside the search area");
    } else if (board.TouchLocXR != oldX || board.TouchLocYR != oldY) {
        Broken("a refused tile name \"" + name + "\" changed the touched cell");
    }
    // Reading is the harness's own look: the board is left as the game would have it.
    board.TouchLocXR = oldX;
    board.TouchLocYR = oldY;
}

void CheckInvariants(const eng::Engine& engine, const std::string& after) {
    if (auto broken = runner::CheckInvariants(engine))
        Broken("after \"" + after + "\": " + *broken);
}

// "MJ:" or "MI:" first, compared a character at a time (a string compare here would feed the
// fuzzer's table of compared values with every object's name).
bool IsTileName(const std::string& s) {
    return s.size() >= 3 && s[0] == 'M' && (s[1] == 'J' || s[1] == 'I') && s[2] == ':';
}

std::string NthObjectName(const eng::Engine& engine, unsigned long n, bool tilesOnly) {
    const std::vector<eng::SceneObject*> objects = engine.Objects();
    std::size_t count = 0;
    for (const eng::SceneObject* o : objects) count += !tilesOnly || IsTileName(o->name());
    if (count == 0) return {};
    std::size_t left = n % count;
    for (const eng::SceneObject* o : objects)
        if ((!tilesOnly || IsTileName(o->name())) && left-- == 0) return o->name();
    return {};
}

}  // namespace

void PlayTileNameInput(TileNameTable& table, std::string_view input) {
    const std::string text(input);
    const bool picked = text.size() > 1 && text[0] == '=';
    const std::size_t pick =
        picked ? std::strtoul(text.c_str() + 1, nullptr, 10) % TileNameTable::kBoards.size() : 0;
    eng::Engine& engine = table.Board(pick);
    MakeCube* board = runner::FindBoard(engine);
    eng::SceneObject* scripts = engine.Find("Scripts");
    if (!board || !scripts) Broken("the game scene has no board");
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
            // No such object: the board takes the tap; no time needs to pass for it.
            CheckReading(*board, line);
            table.Touched();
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
}

}  // namespace fuzz

int FuzzTileName(const std::uint8_t* data, std::size_t size) {
    eng::EngineOptions options;
    options.draws = false;  // nothing here looks at a picture
    static fuzz::TileNameTable& table = *new fuzz::TileNameTable(options);  // outlives statics
    fuzz::PlayTileNameInput(table, fuzz::Text(data, size));
    return 0;
}
