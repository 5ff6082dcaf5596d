#include "platform/web/synced_preferences.h"

#include <emscripten.h>

namespace eng::web {

bool SyncedPreferenceStore::Set(const std::string& key, const PrefValue& value) {
    if (!file_.Set(key, value)) return false;
    // page_hooks.js runs one copy at a time and queues one more for writes made meanwhile.
    EM_ASM({
        if (Module.webFlushStore) Module.webFlushStore();
    });
    return true;
}

}  // namespace eng::web
