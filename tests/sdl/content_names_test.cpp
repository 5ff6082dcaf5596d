// The pictures and sounds the content names, found at any depth of its scene and template
// files: the named scenes' pictures first, every name once, empty names and broken files passed
// over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sdl/content_pictures.h"
#include "support/scratch_folder.h"

namespace {

TEST(ContentNamesTest, PicturesAndSoundsAreFoundAtAnyDepthOnceEach) {
    ScratchFolder content;
    content.Write(
        "scenes/B.json",
        R"({"objects": [{"sprite": "P/z", "audio_Start": "Sounds/start",)"
        R"( "parts": [{"audioClip": "Sounds/pair", "audio_None": "", "sprite": "P/a"}]}]})");
    content.Write("scenes/A.json", R"({"sprite": "P/m", "audio": "Sounds/start"})");
    content.Write("resources/T/t.json",
                  R"({"sprites": ["P/b", "P/m"], "audio_Click": "Sounds/click"})");
    content.Write("resources/T/broken.json", R"({"sprite": "P/x")");
    const eng::sdl::ContentNames names = eng::sdl::NamesInContent(content.path().string(), {"B"});
    EXPECT_EQ(names.pictures, (std::vector<std::string>{"P/a", "P/z", "P/b", "P/m"}));
    EXPECT_EQ(names.sounds,
              (std::vector<std::string>{"Sounds/click", "Sounds/pair", "Sounds/start"}));
}

}  // namespace
