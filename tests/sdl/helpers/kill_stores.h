#pragma once
// The stores the kill tests stop a save in: the desktop's SQLite store and the headless (and
// browser) file store. The savers open the one named on their command line; the tests reopen
// it after every kill.
#include <cstdio>
#include <memory>
#include <string>

#include "platform/headless/headless_backend.h"
#include "platform/sdl/sqlite_prefs.h"

namespace kill_test {

struct StoreKind {
    const char* name;  // the saver's argument
    const char* file;
    std::unique_ptr<eng::PreferenceStore> (*open)(const std::string&);
};

inline const StoreKind kStores[] = {
    {"desktop", "prefs.sqlite",
     [](const std::string& p) -> std::unique_ptr<eng::PreferenceStore> {
         return std::make_unique<eng::sdl::SqlitePreferenceStore>(p);
     }},
    {"headless", "prefs.json",
     [](const std::string& p) -> std::unique_ptr<eng::PreferenceStore> {
         return std::make_unique<eng::FilePreferenceStore>(p);
     }},
};

// The headless backend with the desktop's store.
class DesktopStoreBackend : public eng::HeadlessBackend {
public:
    explicit DesktopStoreBackend(const std::string& path) : store_(path) {}
    eng::PreferenceStore& prefs() override { return store_; }

private:
    eng::sdl::SqlitePreferenceStore store_;
};

// A saver's backend from "desktop|headless STORE" on its command line; nullptr (with the usage
// line) for anything else.
inline std::unique_ptr<eng::HeadlessBackend> SaverBackend(int argc, char** argv,
                                                          const char* program) {
    const std::string kind = argc == 3 ? argv[1] : "";
    if (kind == "desktop") return std::make_unique<DesktopStoreBackend>(argv[2]);
    if (kind == "headless") {
        eng::HeadlessOptions ho;
        ho.prefsPath = argv[2];
        return std::make_unique<eng::HeadlessBackend>(ho);
    }
    std::fprintf(stderr, "usage: %s desktop|headless STORE\n", program);
    return nullptr;
}

}  // namespace kill_test
