#pragma once
// The system language as a named language ("ChineseSimplified", "English", ...).
#include <string>
#include <string_view>

namespace eng::sdl {

// Maps one locale ("zh_CN.UTF-8", "zh-Hant-HK", "en-US", "ja") to a named language. Empty for
// no language at all ("", "C", "POSIX"); "Unknown" for a language this table does not name.
std::string LanguageFromLocale(std::string_view locale);

// The first named language of SDL's preferred locales, then of LANG, else "English".
std::string SystemLanguage();

}  // namespace eng::sdl
