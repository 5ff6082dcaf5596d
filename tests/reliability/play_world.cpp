#include "reliability/play_world.h"

#include <unistd.h>

#include <fstream>
#include <sstream>

#include "app/runner/game_view.h"
#include "app/runner/invariants.h"
#include "board/make_cube.h"
#include "game/play_script.h"
#include "menu/menu_script.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/type_registry.h"

namespace reliability {

namespace fs = std::filesystem;

ContentCopy::ContentCopy(const std::string& tag) {
    dir_ = fs::temp_directory_path() / ("reliability_" + std::to_string(::getpid()) + "_" + tag);
    fs::remove_all(dir_);
    const fs::path source = GAME_CONTENT_DIR;
    for (const auto& entry : fs::recursive_directory_iterator(source)) {
        const fs::path target = dir_ / fs::relative(entry.path(), source);
        if (entry.is_directory())
            fs::create_directories(target);
        else
            fs::create_symlink(entry.path(), target);
    }
}

ContentCopy::~ContentCopy() {
    std::error_code ec;
    fs::remove_all(dir_, ec);
}

void ContentCopy::Remove(const std::string& relative) {
    ASSERT_TRUE(fs::remove(dir_ / relative)) << relative;
}

void ContentCopy::Replace(const std::string& relative, const std::string& text) {
    fs::remove(dir_ / relative);
    std::ofstream(dir_ / relative) << text;
}

std::string ContentCopy::Read(const std::string& relative) const {
    std::ifstream in(dir_ / relative);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

namespace {
eng::HeadlessOptions PhoneScreen() {
    eng::HeadlessOptions o;
    o.width = 1080;
    o.height = 2340;
    o.fps = 30;
    return o;
}
}  // namespace

PlayWorld::PlayWorld(std::string contentDir) : backend(PhoneScreen()) {
    eng::TypeRegistry::Instance().ResetAllStatics();
    eng::random::Seed(4242);
    eng::SetLogToStderr(false);
    sink_ = eng::AddLogSink([this](const std::string& line) { log.push_back(line); });
    eng::EngineOptions options;
    options.contentDir = std::move(contentDir);
    engine = std::make_unique<eng::Engine>(backend, ads, options);
    engine->SetOverlay(&ads);
}

PlayWorld::~PlayWorld() {
    engine.reset();
    eng::RemoveLogSink(sink_);
    eng::SetLogToStderr(true);
    eng::TypeRegistry::Instance().ResetAllStatics();
}

bool PlayWorld::Open(int diff, int level) {
    MenuScript::SelDiff = diff;
    MenuScript::SelLevel = level;
    MenuScript::SelSound = true;
    return engine->LoadScene(diff == 10 ? "MainGame1" : "MainGame");
}

void PlayWorld::Frame(float dt) {
    backend.QueueFrameTimes({dt});
    engine->RunOneFrame();
    if (!checkInvariants) return;
    if (auto broken = runner::CheckInvariants(*engine))
        ADD_FAILURE() << "frame " << engine->frameCount() - 1 << ": " << *broken;
}

MakeCube* PlayWorld::board() const {
    return runner::FindBoard(*engine);
}

PlayScript* PlayWorld::controller() const {
    return runner::FindController(*engine);
}

bool PlayWorld::WaitForPlay(float dt, int limit) {
    for (int i = 0; i < limit; ++i) {
        if (PlayScript* p = controller(); p && p->StartRunFlag) return true;
        Frame(dt);
    }
    return false;
}

bool PlayWorld::RemoveOnePair() {
    eng::SceneObject* scripts = engine->Find("Scripts");
    if (!scripts) return false;
    const std::vector<runner::TileView> tiles = runner::ReadTiles(*engine);
    for (std::size_t i = 0; i < tiles.size(); ++i)
        for (std::size_t j = i + 1; j < tiles.size(); ++j)
            if (tiles[i].type == tiles[j].type &&
                runner::LinkResult(*engine, tiles[i].x, tiles[i].y, tiles[j].x, tiles[j].y) > 0) {
                const int before = PlayScript::CardAmount;
                scripts->Send("SeledObject", tiles[i].object->name());
                scripts->Send("SeledObject", tiles[j].object->name());
                return PlayScript::CardAmount == before - 2;
            }
    return false;
}

bool PlayWorld::LevelOver() const {
    PlayScript* p = controller();
    return p && p->RunStep == PlayScript::kStepOver && p->GameOverType == PlayScript::kGameOver;
}

bool PlayWorld::PlayToEnd(float dt, const std::function<float(int)>& after) {
    for (int frames = 0; frames < 20000 && !LevelOver(); ++frames) {
        MakeCube* b = board();
        const bool locked = !b || b->BusyTime > 0 || b->RepTime > 0 || b->MoveTime > 0;
        if (!PlayScript::FinalFlag && !locked && RemoveOnePair()) {
            Frame(after ? after(PlayScript::CardAmount) : dt);
            continue;
        }
        Frame(dt);
    }
    return LevelOver();
}

int PlayWorld::LogCount(const std::string& needle) const {
    int n = 0;
    for (const auto& line : log) n += line.find(needle) != std::string::npos;
    return n;
}

}  // namespace reliability
