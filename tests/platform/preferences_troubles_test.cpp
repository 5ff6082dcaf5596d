// The headless file store in trouble: only "no such file" is an empty store and only proven
// damage sets a file aside; every other trouble keeps the file, is told once, and play goes on.
#include <gtest/gtest.h>

#include "platform/preferences.h"
#include "support/store_troubles.h"

namespace {

store_troubles::Runner FileStoreRunner(const store_troubles::TestFolder& folder) {
    return {folder.path(), "prefs.json", [](const std::string& path) {
                return std::make_unique<eng::FilePreferenceStore>(path);
            }};
}

TEST(FileStoreTroubles, KeepTheFileTellOnceAndPlayOn) {
    store_troubles::TestFolder folder("file_troubles");
    const auto runner = FileStoreRunner(folder);
    for (const auto& t : store_troubles::CommonTroubles()) runner.Check(t);
}

TEST(FileStoreTroubles, EverySetAsideFileKeepsItsOwnName) {
    store_troubles::TestFolder folder("file_troubles");
    FileStoreRunner(folder).CheckSetAsideTwice("{\"values\": not json");
}

}  // namespace
