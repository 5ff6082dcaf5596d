// Whether a file exists, from its folder's listing: a file is, a folder and a missing name or
// folder are not, and a folder listed once is not listed again.
#include "platform/listed_files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "support/scratch_folder.h"

namespace {

TEST(ListedFilesTest, OnlyARegularFileOfAnExistingFolderIsListed) {
    ScratchFolder dir;
    std::filesystem::create_directories(dir.path() / "sub");
    const std::filesystem::path file = dir.Write("a.svg", "<svg/>");
    const struct {
        std::filesystem::path file;
        bool listed;
    } cases[] = {
        {file, true},
        {dir.path() / "a.png", false},
        {dir.path() / "sub", false},
        {dir.path() / "none" / "a.svg", false},
        {file / "x", false},
    };
    for (const auto& c : cases) EXPECT_EQ(eng::ListedFile(c.file.string()), c.listed) << c.file;
    // Content stays as it is while the game runs: the folder is read once.
    std::filesystem::remove(file);
    EXPECT_TRUE(eng::ListedFile(file.string()));
}

}  // namespace
