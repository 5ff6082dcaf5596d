#pragma once
// The system language in the browser: the first entry of the page's language list
// (navigator.languages) that the game speaks (platform/languages.h), else English.
#include <string>

namespace eng::web {

// The platform's name of that language ("ChineseSimplified").
std::string BrowserLanguage();

}  // namespace eng::web
