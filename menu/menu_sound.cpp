// The menu's one sound: a light tap for every press it accepts, with sound on.
#include "menu/menu_script.h"
#include "platform/builtins.h"

void MenuScript::PlayClick() {
    if (!SelSound || audio_Clicked.empty()) return;
    // A menu without an audio source stays silent.
    if (auto* source = sceneObject().GetComponent<eng::AudioSource>())
        source->PlayClip(audio_Clicked);
}
