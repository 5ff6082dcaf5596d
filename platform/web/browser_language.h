#pragma once
// The system language in the browser: the first entry of the page's language list
// (navigator.languages) that names a language, mapped as on the desktop.
#include <string>
#include <string_view>

namespace eng::web {

// Maps a comma-separated list of language tags ("zh-TW,en-US") to a named language: the first
// tag that names one, else "English".
std::string LanguageFromList(std::string_view tags);

// The page's language list, mapped by LanguageFromList.
std::string BrowserLanguage();

}  // namespace eng::web
