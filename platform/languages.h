#pragma once
// The languages the game speaks: each one's strings table (content/strings/CODE.json), its
// BCP-47 tag and the platform's name for it. English is the first and the fallback.
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace eng {

struct Language {
    std::string_view code;  // BCP-47 tag, also the strings table's file name: "zh-Hans"
    std::string_view name;  // the platform's named language: "ChineseSimplified"
    bool cjk;               // drawn with the CJK font
};

// Every language, English first, in the order the menu's language button cycles through.
std::span<const Language> Languages();
const Language& English();

// The language of a platform name ("German"; case ignored) or a BCP-47 tag ("de-DE", "zh-TW",
// "pt-BR", "es-419"; also with "_" as in locales): nullptr for one the game does not speak.
// Chinese without a script or region reads as Simplified.
const Language* FindLanguage(std::string_view nameOrTag);

// The first language of a comma-separated list of tags ("it-IT,zh-TW,en") that the game
// speaks, else English.
const Language& FirstSpoken(std::string_view tags);

// A locale or BCP-47 tag split into its lower-case subtags, without an encoding or modifier:
// "zh_Hant_TW.UTF-8@euro" -> {"zh", "hant", "tw"}; empty subtags are dropped.
std::vector<std::string> LanguageSubtags(std::string_view tag);

// "English (en), ChineseSimplified (zh-Hans), ...": for error lines.
std::string AcceptedLanguages();

}  // namespace eng
