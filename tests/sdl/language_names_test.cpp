#include "platform/sdl/language_names.h"

#include <gtest/gtest.h>

namespace {

struct Case {
    const char* locale;
    const char* name;
};

TEST(LanguageFromLocale, MapsLocalesToNamedLanguages) {
    const Case cases[] = {
        {"zh-CN", "ChineseSimplified"},
        {"zh_CN.UTF-8", "ChineseSimplified"},
        {"zh_SG", "ChineseSimplified"},
        {"zh-Hans", "ChineseSimplified"},
        {"zh-Hans-HK", "ChineseSimplified"},  // the script decides, not the region
        {"zh-TW", "ChineseTraditional"},
        {"zh_HK.UTF-8", "ChineseTraditional"},
        {"zh-MO", "ChineseTraditional"},
        {"zh-Hant", "ChineseTraditional"},
        {"zh-Hant-CN", "ChineseTraditional"},
        {"ZH_tw", "ChineseTraditional"},
        {"zh", "Chinese"},
        {"zh.UTF-8", "Chinese"},
        {"en", "English"},
        {"en_US.UTF-8", "English"},
        {"en-GB", "English"},
        {"ja_JP", "Japanese"},
        {"fr_CA@euro", "French"},
        {"de", "German"},
        {"pt-BR", "Portuguese"},
        {"nb_NO", "Norwegian"},
        {"ko-KR", "Korean"},
        {"ru", "Russian"},
        {"xx-YY", "Unknown"},
        {"tlh", "Unknown"},
        {"", ""},
        {"C", ""},
        {"C.UTF-8", ""},
        {"POSIX", ""},
        {"_", ""},
        {"..@", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(eng::sdl::LanguageFromLocale(c.locale), c.name) << c.locale;
}

}  // namespace
