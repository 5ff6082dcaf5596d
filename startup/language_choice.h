#pragma once
// The language the UI speaks: the system's (the engine chooses it), unless the player picked
// one with the menu's language button; that choice is stored under "Language" as its strings
// table's code and wins at every later start.
#include "platform/engine.h"
#include "platform/languages.h"

namespace startup {

inline constexpr const char* kLanguageKey = "Language";

// At start-up: the stored choice, if it names a language the game speaks (else it is left
// alone, and one log line names it).
void ApplyStoredLanguage(eng::Engine& engine);

// The menu's button: the language after the one in use (English after the last), chosen and
// stored at once.
const eng::Language& ChooseNextLanguage(eng::Engine& engine);

}  // namespace startup
