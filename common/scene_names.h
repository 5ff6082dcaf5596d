#pragma once
// The game's scenes by name, each the file content/scenes/NAME.json: every scene change and
// every reader of the current scene's name takes the name from here.
#include <array>
#include <cstddef>
#include <string_view>

namespace eng {

enum class Scene {
    Startup,  // the first scene: the start-up screen and the first advert
    Menu,
    Game,     // the game scene of difficulties 0 and 1
    PanGame,  // the game scene of difficulty 10: a larger board to pan and zoom
};
inline constexpr std::array<const char*, 4> kSceneNames = {"Startup", "Menu", "MainGame",
                                                           "MainGame1"};

constexpr const char* SceneName(Scene scene) {
    return kSceneNames[static_cast<std::size_t>(scene)];
}

constexpr Scene GameSceneFor(int difficulty) {
    return difficulty == 10 ? Scene::PanGame : Scene::Game;
}

constexpr bool IsGameScene(std::string_view name) {
    return name == SceneName(Scene::Game) || name == SceneName(Scene::PanGame);
}

}  // namespace eng
