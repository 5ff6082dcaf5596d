// Whether a file exists, from its folder's listing: a file is, a folder and a missing name or
// folder are not, and a folder listed once is not listed again.
#include "platform/listed_files.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

TEST(ListedFilesTest, OnlyARegularFileOfAnExistingFolderIsListed) {
    const fs::path dir = fs::path(testing::TempDir()) / "listed_files_test";
    fs::remove_all(dir);
    fs::create_directories(dir / "sub");
    std::ofstream(dir / "a.svg") << "<svg/>";
    const struct {
        fs::path file;
        bool listed;
    } cases[] = {
        {dir / "a.svg", true},           {dir / "a.png", false},       {dir / "sub", false},
        {dir / "none" / "a.svg", false}, {dir / "a.svg" / "x", false},
    };
    for (const auto& c : cases) EXPECT_EQ(eng::ListedFile(c.file.string()), c.listed) << c.file;
    // Content stays as it is while the game runs: the folder is read once.
    fs::remove(dir / "a.svg");
    EXPECT_TRUE(eng::ListedFile((dir / "a.svg").string()));
    fs::remove_all(dir);
}

}  // namespace
