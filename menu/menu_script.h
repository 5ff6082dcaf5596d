#pragma once
// The menu controller: difficulty, level, sound and fruit style, help page.
#include "platform/component.h"
#include "platform/type_registry.h"

class MenuScript : public eng::Component {
public:
    // Class-wide selections read by the game scene and the board when they start.
    static inline int SelDiff = 0;
    static inline int SelLevel = 0;
    static inline int SelFruit = 0;
    static inline bool SelSound = false;

    static void ResetStatics() {
        SelDiff = 0;
        SelLevel = 0;
        SelFruit = 0;
        SelSound = false;
    }

    static void Describe(eng::TypeBuilder<MenuScript>& t) { t.Statics(&MenuScript::ResetStatics); }
};
