// A text the file store cannot hold (not UTF-8, as a key or a value) is refused with one log
// line, and the store on disk keeps everything it had.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>

#include "platform/log.h"
#include "platform/preferences.h"

namespace {

namespace fs = std::filesystem;

TEST(StoreText, NotUtf8IsRefusedAndTheStoreKeepsItsValues) {
    const fs::path file = fs::temp_directory_path() / ("store_text_" + std::to_string(::getpid()));
    std::vector<std::string> lines;
    const int sink = eng::AddLogSink([&](const std::string& l) { lines.push_back(l); });
    eng::SetLogToStderr(false);
    {
        eng::FilePreferenceStore store(file.string());
        ASSERT_TRUE(store.SetFloat("RecordTime1_2", 83.5f));
        ASSERT_TRUE(store.SetString("Name", "\xe4\xb8\xad"));  // valid UTF-8 is kept
        const struct {
            std::string key, value;
        } refused[] = {{"Name", "\xff\xfe"},
                       {"Name", "\xed\xa0\x80"},
                       {"Name", "\xc3"},
                       {std::string("K\x80", 2), "x"}};
        for (const auto& r : refused) {
            lines.clear();
            EXPECT_FALSE(store.SetString(r.key, r.value));
            EXPECT_EQ(lines.size(), 1u);
        }
        EXPECT_EQ(store.GetString("Name"), "\xe4\xb8\xad");
    }
    eng::FilePreferenceStore reopened(file.string());
    EXPECT_FLOAT_EQ(reopened.GetFloat("RecordTime1_2"), 83.5f);
    EXPECT_EQ(reopened.GetString("Name"), "\xe4\xb8\xad");
    EXPECT_EQ(reopened.All().size(), 2u);
    eng::SetLogToStderr(true);
    eng::RemoveLogSink(sink);
    fs::remove(file);
}

}  // namespace
