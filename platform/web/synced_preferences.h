#pragma once
// The browser's preference store: the engine's file store on the page's IndexedDB-backed folder
// (mounted and read by page_hooks.js before the game starts). Every write that reaches the file
// asks the page to copy the folder to IndexedDB at once, so a closed tab keeps it. When the
// page could not read its copy, nothing is written or copied over it: values live in memory,
// and every write asks the page to read it again; once it has (the page then tells the store
// at once), they go to the file (a record by the record rule, never over a better one).
#include <optional>
#include <string>

#include "platform/preferences.h"

namespace eng::web {

// The folder page_hooks.js mounts and reads before main(), and the store's file in it.
inline constexpr const char* kStoreFolder = "/store";
inline constexpr const char* kStoreFile = "/store/prefs.txt";

class SyncedPreferenceStore : public PreferenceStore {
public:
    explicit SyncedPreferenceStore(std::string path);
    ~SyncedPreferenceStore() override;
    SyncedPreferenceStore(const SyncedPreferenceStore&) = delete;
    SyncedPreferenceStore& operator=(const SyncedPreferenceStore&) = delete;
    // The page has read its copy after all: the values of the session go to it now.
    static void PageReadAgain();
    std::optional<PrefValue> Get(const std::string& key) const override;
    bool Set(const std::string& key, const PrefValue& value) override;
    bool SetMany(const PrefEntries& entries) override;
    RecordResult OfferRecord(const RecordOffer& offer) override;
    std::map<std::string, PrefValue> All() const override;
    [[nodiscard]] bool Readable() const override { return file_ && file_->Readable(); }

private:
    // Opens the file once the page has read its copy; false while it could not.
    bool Attach();
    // Asks the page to copy the folder to IndexedDB.
    static void Flush();

    std::string path_;
    std::optional<FilePreferenceStore> file_;
    MemoryPreferenceStore waiting_;  // settings written while the page's copy could not be read
    HeldRecords held_;               // records offered meanwhile
    bool told_ = false;
};

}  // namespace eng::web
