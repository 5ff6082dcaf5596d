#pragma once
// The persistent start-up object: language detection, the advertising service, the switch to
// the menu and the advert scheduler.
#include <string>

#include "platform/component.h"
#include "platform/type_registry.h"

class StartScript : public eng::Component {
public:
    static inline bool LangZhFlag = false;
    // Advert requests: set to true by requesters, cleared by the scheduler.
    static inline bool InterstitialShowFlag = false;
    static inline bool InterstitialReloadFlag = false;
    static inline bool BannerViewReloadFlag = false;
    static inline bool BannerViewCloseFlag = false;

    static void ResetStatics() {
        LangZhFlag = false;
        InterstitialShowFlag = false;
        InterstitialReloadFlag = false;
        BannerViewReloadFlag = false;
        BannerViewCloseFlag = false;
    }

    static void Describe(eng::TypeBuilder<StartScript>& t) { t.Statics(&StartScript::ResetStatics); }
};
