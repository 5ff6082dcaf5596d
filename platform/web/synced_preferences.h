#pragma once
// The browser's preference store: the engine's file store on the page's IndexedDB-backed folder
// (mounted and read by page_hooks.js before the game starts). Every write that reaches the file
// asks the page to copy the folder to IndexedDB at once, so a closed tab keeps it.
#include <string>

#include "platform/preferences.h"

namespace eng::web {

// The folder page_hooks.js mounts and reads before main(), and the store's file in it.
inline constexpr const char* kStoreFolder = "/store";
inline constexpr const char* kStoreFile = "/store/prefs.txt";

class SyncedPreferenceStore : public PreferenceStore {
public:
    explicit SyncedPreferenceStore(std::string path) : file_(std::move(path)) {}
    std::optional<PrefValue> Get(const std::string& key) const override { return file_.Get(key); }
    bool Set(const std::string& key, const PrefValue& value) override;
    std::map<std::string, PrefValue> All() const override { return file_.All(); }

private:
    FilePreferenceStore file_;
};

}  // namespace eng::web
