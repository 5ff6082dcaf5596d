#include "platform/web/synced_preferences.h"

#include <emscripten.h>

#include "platform/log.h"

namespace eng::web {

namespace {
// The store the page's later read is told to (one per page).
SyncedPreferenceStore* live = nullptr;
}  // namespace

SyncedPreferenceStore::SyncedPreferenceStore(std::string path) : path_(std::move(path)) {
    live = this;
    Attach();
}

SyncedPreferenceStore::~SyncedPreferenceStore() {
    if (live == this) live = nullptr;
}

void SyncedPreferenceStore::PageReadAgain() {
    if (live) live->Attach();
}

bool SyncedPreferenceStore::Attach() {
    if (file_) return true;
    const bool read = EM_ASM_INT({ return Module.webStoreReadFailed ? 0 : 1; }) != 0;
    if (!read) {
        if (!told_)
            Log("Preferences: the browser's saved store could not be read; it is kept as it is, "
                "values are kept in memory and it is read again at the next write");
        told_ = true;
        return false;
    }
    file_.emplace(path_);
    bool wrote = false;
    if (const auto waiting = waiting_.All(); !waiting.empty()) {
        PrefEntries entries(waiting.begin(), waiting.end());
        waiting_ = MemoryPreferenceStore();
        wrote = file_->SetMany(entries);
    }
    for (const auto& offer : held_.offers())
        wrote = file_->OfferRecord(offer).outcome == RecordOutcome::Stored || wrote;
    held_.Clear();
    if (wrote) Flush();
    return true;
}

void SyncedPreferenceStore::Flush() {
    // page_hooks.js runs one copy at a time and queues one more for writes made meanwhile.
    EM_ASM({
        if (Module.webFlushStore) Module.webFlushStore();
    });
}

RecordResult SyncedPreferenceStore::OfferRecord(const RecordOffer& offer) {
    if (!Attach()) {
        RecordResult result;
        PrefMap known = waiting_.All();
        for (const auto& held : held_.offers()) MergeRecord(known, held);
        if (MergeRecord(known, offer, &result.count)) {
            held_.Add(offer);
            result.outcome = RecordOutcome::Held;
        }
        EM_ASM({
            if (Module.webRetryStoreRead) Module.webRetryStoreRead();
        });
        return result;
    }
    RecordResult result = file_->OfferRecord(offer);
    if (result.outcome == RecordOutcome::Stored) Flush();
    return result;
}

std::optional<PrefValue> SyncedPreferenceStore::Get(const std::string& key) const {
    return file_ ? file_->Get(key) : waiting_.Get(key);
}

std::map<std::string, PrefValue> SyncedPreferenceStore::All() const {
    return file_ ? file_->All() : waiting_.All();
}

bool SyncedPreferenceStore::Set(const std::string& key, const PrefValue& value) {
    return SetMany({{key, value}});
}

bool SyncedPreferenceStore::SetMany(const PrefEntries& entries) {
    if (!Attach()) {
        waiting_.SetMany(entries);
        EM_ASM({
            if (Module.webRetryStoreRead) Module.webRetryStoreRead();
        });
        return false;
    }
    if (!file_->SetMany(entries)) return false;
    Flush();
    return true;
}

}  // namespace eng::web

// page_hooks.js: a read of the saved store that failed at start has now worked.
extern "C" EMSCRIPTEN_KEEPALIVE void web_store_read_again() {
    eng::web::SyncedPreferenceStore::PageReadAgain();
}
