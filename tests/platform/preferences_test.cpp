// The file preference store: values survive a reopen, a damaged file is set aside and
// reported, and nothing half-written is ever read.
#include "platform/preferences.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "platform/log.h"
#include "support/case_name.h"

namespace {

namespace fs = std::filesystem;

class FileStore : public ::testing::Test {
protected:
    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("prefs_test_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
               "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "prefs.json").string();
        eng::SetLogToStderr(false);
        sink = eng::AddLogSink([this](const std::string& l) { log.push_back(l); });
    }
    void TearDown() override {
        eng::RemoveLogSink(sink);
        eng::SetLogToStderr(true);
        fs::remove_all(dir);
    }
    void Write(const std::string& text) { std::ofstream(path, std::ios::binary) << text; }
    fs::path dir;
    std::string path;
    std::vector<std::string> log;
    int sink = 0;
};

TEST_F(FileStore, ValuesOfEveryKindSurviveAReopen) {
    {
        eng::FilePreferenceStore s(path);
        EXPECT_TRUE(s.SetInt("SelSound", 1));
        EXPECT_TRUE(s.SetFloat("RecordTime10_2", 79.5f));
        EXPECT_TRUE(s.SetString("Name", "quote \" and ünïcode"));
    }
    eng::FilePreferenceStore s(path);
    EXPECT_EQ(s.GetInt("SelSound"), 1);
    EXPECT_FLOAT_EQ(s.GetFloat("RecordTime10_2"), 79.5f);
    EXPECT_EQ(s.GetString("Name"), "quote \" and ünïcode");
    EXPECT_FALSE(fs::exists(path + ".tmp"));
}

TEST_F(FileStore, MissingKeysAndKeysOfAnotherKindReadAsTheFallback) {
    eng::FilePreferenceStore s(path);
    s.SetFloat("RecordTime0_0", 12.5f);
    EXPECT_EQ(s.GetInt("RecordTime0_0", -1), -1);
    EXPECT_EQ(s.GetInt("Nothing"), 0);
    EXPECT_EQ(s.GetFloat("Nothing", 3.0f), 3.0f);
}

class DamagedFile : public FileStore, public ::testing::WithParamInterface<const char*> {};

TEST_P(DamagedFile, IsSetAsideReportedAndReplacedByAnEmptyStore) {
    Write(GetParam());
    eng::FilePreferenceStore s(path);
    EXPECT_TRUE(s.All().empty());
    EXPECT_TRUE(fs::exists(path + ".damaged"));
    ASSERT_FALSE(log.empty());
    EXPECT_NE(log[0].find("damaged store"), std::string::npos);
    EXPECT_TRUE(s.SetInt("SelFruit", 2));
    EXPECT_EQ(eng::FilePreferenceStore(path).GetInt("SelFruit"), 2);
}

INSTANTIATE_TEST_SUITE_P(Table, DamagedFile,
                         ::testing::Values("", "garbage\x01\x02", "[1,2,3]", "{\"values\": 5}",
                                           "{\"values\": {\"a\": 5}}",
                                           "{\"values\": {\"a\": {\"i\": 99999999999}}}",
                                           "{\"values\": {\"a\": {\"x\": 1}}}",
                                           "{\"values\": {\"a\": {\"i\": 1, \"f\": 2}}}",
                                           "{\"version\":1,\"values\":{\"a\":{\"i\":1}"),
                         [](const auto& paramInfo) {
                             return case_name::Numbered(paramInfo.index, paramInfo.param);
                         });

TEST_F(FileStore, AWriteThatCannotBeStoredReportsFailureAndPlaysOnWithTheValue) {
    eng::FilePreferenceStore s((dir / "no_such_dir" / "prefs.json").string());
    EXPECT_FALSE(s.SetInt("SelSound", 2));
    EXPECT_EQ(s.GetInt("SelSound"), 2);
    EXPECT_FALSE(s.SetInt("SelFruit", 1));
    EXPECT_EQ(log.size(), 1u);  // told once
    fs::create_directories(dir / "no_such_dir");
    EXPECT_TRUE(s.SetInt("SelFruit", 2));  // tried again, with what was kept meanwhile
    eng::FilePreferenceStore again((dir / "no_such_dir" / "prefs.json").string());
    EXPECT_EQ(again.GetInt("SelSound"), 2);
    EXPECT_EQ(again.GetInt("SelFruit"), 2);
}

}  // namespace
