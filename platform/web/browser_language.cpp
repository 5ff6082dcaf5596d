#include "platform/web/browser_language.h"

#include <emscripten.h>

#include "platform/sdl/language_names.h"

namespace eng::web {

std::string LanguageFromList(std::string_view tags) {
    while (!tags.empty()) {
        const size_t comma = tags.find(',');
        std::string_view tag = tags.substr(0, comma);
        std::string name = sdl::LanguageFromLocale(tag);
        if (!name.empty()) return name;
        if (comma == std::string_view::npos) break;
        tags.remove_prefix(comma + 1);
    }
    return "English";
}

std::string BrowserLanguage() {
    const char* tags = emscripten_run_script_string(
        "(navigator.languages && navigator.languages.length ? navigator.languages"
        " : [navigator.language || '']).join(',')");
    return LanguageFromList(tags ? tags : "");
}

}  // namespace eng::web
