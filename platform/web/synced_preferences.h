#pragma once
// The browser's preference store: one text in the file format under the store file's name in
// the page's IndexedDB database, read by page_hooks.js before the game starts. Every write is
// one readwrite transaction on that database that reads the text as it is now and puts the
// merged one (settings last writer wins, records by the record rule), so two tabs of one site
// never write a worse time over a better one or drop each other's keys. A database that could
// not be read at start, or is cleared while the game runs, is read (or made afresh) by the
// next write's transaction.
#include <string>

#include "platform/transacted_preferences.h"

namespace eng::web {

// The store's name in the database when the page's address names none.
inline constexpr const char* kStoreFile = "/store/prefs.txt";

class SyncedPreferenceStore : public TransactedPreferenceStore {
public:
    explicit SyncedPreferenceStore(std::string path);
    ~SyncedPreferenceStore() override;
    SyncedPreferenceStore(const SyncedPreferenceStore&) = delete;
    SyncedPreferenceStore& operator=(const SyncedPreferenceStore&) = delete;

    // The page's store, for page_hooks.js's transactions; null when there is none.
    static SyncedPreferenceStore* Live();

protected:
    void RequestTransaction() override;

private:
    std::string path_;
};

}  // namespace eng::web
