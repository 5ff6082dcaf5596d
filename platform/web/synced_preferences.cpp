#include "platform/web/synced_preferences.h"

#include <emscripten.h>

#include <optional>

namespace eng::web {

namespace {

SyncedPreferenceStore* live = nullptr;

// The page's read before main(): the size of the stored entry of PATH, -1 when there is none,
// -2 when it is no text, -3 when the database could not be read.
EM_JS(int, StartEntrySize, (const char* path),
      { return Module.webStoreStartSize(UTF8ToString(path)); });
EM_JS(void, CopyStartEntry, (const char* path, char* to),
      { Module.webStoreStartCopy(UTF8ToString(path), to); });
EM_JS(void, AskForTransaction, (const char* path),
      { Module.webStoreTransact(UTF8ToString(path)); });

constexpr int kNoText = -2, kUnread = -3;
constexpr const char* kNoTextError = "its entry holds no text";

std::optional<std::string> StartText(const std::string& path) {
    const int size = StartEntrySize(path.c_str());
    if (size < 0) return std::nullopt;
    std::string text(static_cast<std::size_t>(size), '\0');
    CopyStartEntry(path.c_str(), text.data());
    return text;
}

// What page_hooks.js hands in and takes out of a transaction's merge.
std::string incoming;
StorePut outgoing;

}  // namespace

SyncedPreferenceStore::SyncedPreferenceStore(std::string path)
    : TransactedPreferenceStore("the browser's saved store (" + path + ")", StartText(path),
                                StartEntrySize(path.c_str()) != kUnread,
                                StartEntrySize(path.c_str()) == kNoText ? kNoTextError : ""),
      path_(std::move(path)) {
    live = this;
}

SyncedPreferenceStore::~SyncedPreferenceStore() {
    if (live == this) live = nullptr;
}

SyncedPreferenceStore* SyncedPreferenceStore::Live() {
    return live;
}

void SyncedPreferenceStore::RequestTransaction() {
    AskForTransaction(path_.c_str());
}

}  // namespace eng::web

// page_hooks.js, inside a transaction: room for the stored entry's SIZE bytes.
extern "C" EMSCRIPTEN_KEEPALIVE char* web_store_incoming(int size) {
    eng::web::incoming.assign(static_cast<std::size_t>(size < 0 ? 0 : size), '\0');
    return eng::web::incoming.data();
}

// page_hooks.js, inside a transaction, once it has read the stored entry: KIND 0 none, 1 the
// text handed in, 2 an entry that is no text. Returns what to put: bit 0 the new text
// (web_store_put_data, web_store_put_size), bit 1 the stored entry set aside first.
extern "C" EMSCRIPTEN_KEEPALIVE int web_store_merge(int kind) {
    using eng::web::outgoing;
    auto* store = eng::web::SyncedPreferenceStore::Live();
    if (!store) return 0;
    std::optional<std::string> stored;
    if (kind == 1) stored = std::move(eng::web::incoming);
    eng::web::incoming.clear();
    outgoing = store->Merge(stored, kind == 2 ? eng::web::kNoTextError : "");
    return (outgoing.write ? 1 : 0) | (outgoing.setAside ? 2 : 0);
}

extern "C" EMSCRIPTEN_KEEPALIVE const char* web_store_put_data() {
    return eng::web::outgoing.text.data();
}

extern "C" EMSCRIPTEN_KEEPALIVE int web_store_put_size() {
    return static_cast<int>(eng::web::outgoing.text.size());
}

// page_hooks.js: the transaction has ended, COMMITTED or not (ERROR says why).
extern "C" EMSCRIPTEN_KEEPALIVE void web_store_finished(int committed, const char* error) {
    eng::web::outgoing = eng::StorePut{};
    if (auto* store = eng::web::SyncedPreferenceStore::Live())
        store->Finished(committed != 0, error ? error : "");
}
