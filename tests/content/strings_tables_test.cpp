// Every id the scenes and the code name is in every language's strings table, and no table
// holds an id nobody names.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <string>

#include "platform/languages.h"
#include "platform/strings.h"

namespace {

namespace fs = std::filesystem;
const fs::path kRoot = SOURCE_ROOT;

std::string Read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

void CollectTextIds(const nlohmann::json& j, std::set<std::string>& out) {
    if (j.is_object()) {
        if (auto it = j.find("textId"); it != j.end() && it->is_string())
            out.insert(it->get<std::string>());
        for (const auto& [key, value] : j.items()) CollectTextIds(value, out);
    } else if (j.is_array()) {
        for (const auto& value : j) CollectTextIds(value, out);
    }
}

// The ids CODE names as `TextId{"id"}` or `TextId name{"id"}`. A scan by hand: GCC's regex
// trips its own uninitialised-use warning in the sanitizer build.
void CollectCodeIds(const std::string& code, std::set<std::string>& out) {
    const auto skipSpace = [&](size_t i) {
        while (i < code.size() && std::isspace(static_cast<unsigned char>(code[i]))) ++i;
        return i;
    };
    for (size_t at = code.find("TextId"); at != std::string::npos;
         at = code.find("TextId", at + 1)) {
        size_t i = skipSpace(at + 6);
        if (i > at + 6)
            while (i < code.size() &&
                   (std::isalnum(static_cast<unsigned char>(code[i])) || code[i] == '_'))
                ++i;
        i = skipSpace(i);
        if (i >= code.size() || code[i] != '{') continue;
        i = skipSpace(i + 1);
        if (i >= code.size() || code[i] != '"') continue;
        const size_t close = code.find('"', i + 1);
        if (close == std::string::npos) continue;
        if (const size_t end = skipSpace(close + 1);
            close > i + 1 && end < code.size() && code[end] == '}')
            out.insert(code.substr(i + 1, close - i - 1));
    }
}

// The ids the scene and template files name ("textId") and the code names (eng::TextId).
std::set<std::string> IdsInUse() {
    std::set<std::string> ids;
    for (const auto& e : fs::recursive_directory_iterator(kRoot / "content"))
        if (e.is_regular_file() && e.path().extension() == ".json" &&
            e.path().parent_path().filename() != "strings")
            CollectTextIds(nlohmann::json::parse(Read(e.path()), nullptr, false), ids);
    for (const char* folder : {"board", "game", "menu", "startup", "ui", "app", "platform"})
        for (const auto& e : fs::recursive_directory_iterator(kRoot / folder)) {
            const std::string ext = e.path().extension().string();
            if (!e.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
            CollectCodeIds(Read(e.path()), ids);
        }
    return ids;
}

TEST(StringsTables, EveryLanguageHasEveryIdInUseAndNoOther) {
    const std::set<std::string> used = IdsInUse();
    ASSERT_FALSE(used.empty());
    for (const eng::Language& l : eng::Languages()) {
        SCOPED_TRACE(std::string(l.code));
        const fs::path file = kRoot / "content" / "strings" / (std::string(l.code) + ".json");
        eng::Strings::Table table;
        std::string error;
        ASSERT_TRUE(eng::Strings::Parse(Read(file), table, error)) << file << ": " << error;
        for (const std::string& id : used)
            EXPECT_TRUE(table.count(id)) << "\"" << id << "\" is missing";
        for (const auto& [id, text] : table) {
            EXPECT_TRUE(used.count(id)) << "\"" << id << "\" is named by no scene and no code";
            EXPECT_FALSE(text.empty()) << "\"" << id << "\" is empty";
        }
    }
}

}  // namespace
