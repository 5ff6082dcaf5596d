#include "app/runner/next_scenes.h"

#include "app/runner/game_view.h"
#include "common/scene_names.h"
#include "game/play_script.h"
#include "menu/menu_script.h"
#include "platform/strings.h"
#include "startup/start_script.h"

namespace runner {
namespace {

// Levels a difficulty offers (the fourth only with difficulty 1).
int LevelsOf(int difficulty) {
    return difficulty == 1 ? 4 : 3;
}

eng::RehearsedScene GameAtLevel(int difficulty, int level) {
    return {eng::SceneName(eng::GameSceneFor(difficulty)),
            [level] { MenuScript::SelLevel = level; },
            {}};
}

// The same, then at its end: the last pair gone once play has started (the final panel).
eng::RehearsedScene GameAtLevelAndItsEnd(int difficulty, int level) {
    eng::RehearsedScene scene = GameAtLevel(difficulty, level);
    scene.later = [](eng::Engine& engine) {
        if (PlayScript* play = FindController(engine)) {
            play->StartRunFlag = true;
            PlayScript::FinalFlag = true;
        }
    };
    return scene;
}

}  // namespace

eng::Engine::NextScenes GuessNextScenes(const eng::Engine& engine) {
    const std::string& now = engine.sceneName();
    const int difficulty = MenuScript::SelDiff, level = MenuScript::SelLevel;
    eng::Engine::NextScenes next;
    const eng::RehearsedScene menu{eng::SceneName(eng::Scene::Menu), {}, {}};
    if (now == eng::SceneName(eng::Scene::Menu)) {
        next.scenes.push_back(GameAtLevel(difficulty, level));
        for (int other = 0; other < LevelsOf(difficulty); ++other)
            if (other != level) next.scenes.push_back(GameAtLevel(difficulty, other));
    } else if (eng::IsGameScene(now)) {
        // The menu's background would be kept beside the level's through the whole level,
        // where memory peaks (the final panel): it is made when the menu loads, as without.
        next.scenes = {GameAtLevelAndItsEnd(difficulty, level)};
    } else {
        next.scenes = {menu, GameAtLevel(difficulty, level)};
    }
    // A best time stored at a level's end shows (with its crown) when the level starts again.
    const PlayScript* play = FindController(engine);
    next.key = now + " difficulty " + std::to_string(difficulty) + " level " +
               std::to_string(level) + " fruit " + std::to_string(MenuScript::SelFruit) +
               " sound " + std::to_string(MenuScript::SelSound) + " zh " +
               std::to_string(StartScript::LangZhFlag) + " words " +
               std::string(engine.strings().language().code) + " record " +
               std::to_string(play != nullptr && play->RecordStored);
    return next;
}

}  // namespace runner
