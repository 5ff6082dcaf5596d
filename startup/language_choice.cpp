#include "startup/language_choice.h"

#include "platform/log.h"
#include "platform/strings.h"

namespace startup {

void ApplyStoredLanguage(eng::Engine& engine) {
    const eng::PreferenceStore& prefs = engine.prefs();
    if (!prefs.HasKey(kLanguageKey)) return;
    const std::string code = prefs.GetString(kLanguageKey);
    if (!engine.strings().Choose(code))
        eng::Log(std::string("Language: stored \"") + kLanguageKey + "\" = \"" + code +
                 "\" is no language the game speaks; the system's is used");
}

const eng::Language& ChooseNextLanguage(eng::Engine& engine) {
    const auto all = eng::Languages();
    const eng::Language& now = engine.strings().language();
    size_t next = 0;
    for (size_t i = 0; i < all.size(); ++i)
        if (all[i].code == now.code) next = (i + 1) % all.size();
    engine.strings().Choose(all[next].code);
    engine.prefs().SetString(kLanguageKey, std::string(all[next].code));
    return all[next];
}

}  // namespace startup
