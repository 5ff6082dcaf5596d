#pragma once
// What a player is likely to see next from where the game stands, for making its pictures
// ahead (eng::Engine::SetNextScenes): from the start-up screen the menu, then the game scene of
// the selected difficulty and level; from the menu the game scene at each level of the
// selected difficulty, the selected level first; from a game scene the same level again, and
// its end (the final panel).
#include "platform/engine.h"

namespace runner {

eng::Engine::NextScenes GuessNextScenes(const eng::Engine& engine);

}  // namespace runner
