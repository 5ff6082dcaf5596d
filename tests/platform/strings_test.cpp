// The strings table: the chosen language's words, English where it has none, and one log line
// for each thing missing or refused.
#include "platform/strings.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/languages.h"
#include "platform/log.h"

namespace {

namespace fs = std::filesystem;

// Gives each test a scratch folder with an English table and collects the log lines. A test writes
// any further tables, opens a Strings on the folder, chooses a language and asks for texts, then
// checks both the words and how many lines were logged. Tables are written before the language is
// chosen, so that the choice can find them. The language name test at the end needs no folder and
// stands outside the fixture.
class StringsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Process id and test name together keep tests that run at the same time out of each
        // other's folders.
        dir_ = fs::temp_directory_path() /
               ("strings_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_ / "strings");
        Write("en", R"({"menu.back": "Back", "menu.help": "Help"})");
        eng::SetLogToStderr(false);
        sink_ = eng::AddLogSink([this](const std::string& l) { lines.push_back(l); });
    }
    void TearDown() override {
        // The sink writes into this fixture's lines, so it must be gone before the fixture is.
        eng::RemoveLogSink(sink_);
        eng::SetLogToStderr(true);
        fs::remove_all(dir_);
    }
    void Write(const std::string& code, const std::string& json) {
        // The stream is a temporary and closes at the end of the statement, so the table is
        // complete on disk when Write returns. Writing the same code again replaces the table.
        std::ofstream(dir_ / "strings" / (code + ".json")) << json;
    }
    std::string dir() const { return dir_.string(); }
    std::vector<std::string> lines;

private:
    fs::path dir_;
    int sink_ = 0;
};

TEST_F(StringsTest, AnIdTheChosenTableLacksIsEnglishWithOneLineNamingIt) {
    Write("de", R"({"menu.back": "Zurück"})");
    eng::Strings s(dir());
    ASSERT_TRUE(s.Choose("de"));
    EXPECT_EQ(s.Text("menu.back"), "Zurück");
    EXPECT_EQ(s.Text("menu.help"), "Help");
    // Asked twice on purpose: the second answer must be the same and add no line.
    EXPECT_EQ(s.Text("menu.help"), "Help");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("\"menu.help\""), std::string::npos) << lines[0];
    EXPECT_NE(lines[0].find("de"), std::string::npos) << lines[0];
}

// A table that cannot be used gives English for every id and one line naming the file.
TEST_F(StringsTest, AMissingOrMalformedTableIsRefusedWithOneLineAndEnglishIsUsed) {
    struct Case {
        const char* what;
        const char* json;  // nullptr: no file
        const char* logged;
    };
    const Case cases[] = {
        {"missing", nullptr, "no table"},
        {"not JSON", R"({"menu.back": "Zur)", "not JSON"},
        {"a list", R"(["Zurück"])", "not an object"},
        {"a number for a text", R"({"menu.back": 3})", "\"menu.back\" is not a text"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Lines of the previous case would spoil the count of one below.
        lines.clear();
        std::error_code ec;
        // Takes away the previous case's table, so that a case without JSON really has no file.
        // The error code form does not throw if that fails.
        fs::remove(fs::path(dir()) / "strings" / "fr.json", ec);
        if (c.json) Write("fr", c.json);
        eng::Strings s(dir());
        // The choice succeeds even with an unusable table: the result says whether the game speaks
        // the language, not whether its file could be read.
        ASSERT_TRUE(s.Choose("fr"));
        EXPECT_EQ(s.Text("menu.back"), "Back");
        EXPECT_EQ(s.Text("menu.help"), "Help");
        // Two ids fell back to English, yet there is one line: a refused table is reported as a
        // whole, not id by id.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_NE(lines[0].find("fr.json"), std::string::npos) << lines[0];
        EXPECT_NE(lines[0].find(c.logged), std::string::npos) << lines[0];
    }
}

TEST_F(StringsTest, AnIdNoTableHasShowsItselfAndIsLoggedOnce) {
    eng::Strings s(dir());
    // No language was chosen, and the id is in no table, so the id itself is the text.
    EXPECT_EQ(s.Text("menu.nothing"), "menu.nothing");
    EXPECT_EQ(s.Text("menu.nothing"), "menu.nothing");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("\"menu.nothing\""), std::string::npos);
}

TEST_F(StringsTest, ALanguageTheGameDoesNotSpeakIsRefusedAndTheChoiceKept) {
    Write("ja", R"({"menu.back": "戻る"})");
    eng::Strings s(dir());
    ASSERT_TRUE(s.Choose("ja"));
    // A refused choice must leave this number alone as well as the language, so nothing that
    // watches it sees a change.
    const int generation = s.generation();
    EXPECT_FALSE(s.Choose("it"));
    // Text shaped like a path is no language either, even though it ends in a known code.
    EXPECT_FALSE(s.Choose("../en"));
    EXPECT_EQ(s.language().code, "ja");
    EXPECT_EQ(s.generation(), generation);
    EXPECT_EQ(s.Text("menu.back"), "戻る");
}

TEST(Languages, NamesAndTagsMapToTheTablesTheGameHas) {
    struct Case {
        const char* given;
        const char* code;  // nullptr: not spoken
    };
    // A region falls back to the table there is, so pt-PT gives pt-BR. For Chinese a written
    // script outweighs the region: zh-HK is Hant, but zh-Hans-HK stays Hans, and zh alone is Hans.
    // Full names must match whole, so "english-ish" finds nothing.
    const Case cases[] = {
        {"English", "en"},
        {"english", "en"},
        {"en-GB", "en"},
        {"ChineseSimplified", "zh-Hans"},
        {"ChineseTraditional", "zh-Hant"},
        {"Chinese", "zh-Hans"},
        {"zh-Hans", "zh-Hans"},
        {"zh-Hans-HK", "zh-Hans"},
        {"zh-Hant", "zh-Hant"},
        {"zh-TW", "zh-Hant"},
        {"zh_HK.UTF-8", "zh-Hant"},
        {"zh-CN", "zh-Hans"},
        {"zh", "zh-Hans"},
        {"pt-BR", "pt-BR"},
        {"pt-PT", "pt-BR"},
        {"Portuguese", "pt-BR"},
        {"es-419", "es"},
        {"es", "es"},
        {"fr-CA", "fr"},
        {"de-DE", "de"},
        {"German", "de"},
        {"ja", "ja"},
        {"ja-JP", "ja"},
        {"ko-KR", "ko"},
        {"Korean", "ko"},
        {"ru", "ru"},
        {"it", nullptr},
        {"Italian", nullptr},
        {"", nullptr},
        {"-", nullptr},
        {"english-ish", nullptr},
    };
    for (const Case& c : cases) {
        const eng::Language* l = eng::FindLanguage(c.given);
        if (!c.code) {
            EXPECT_EQ(l, nullptr) << c.given;
            continue;
        }
        // Stops here on null, because the next line reads through the pointer.
        ASSERT_NE(l, nullptr) << c.given;
        EXPECT_EQ(l->code, c.code) << c.given;
    }
}

}  // namespace
