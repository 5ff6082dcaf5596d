#include "platform/web/browser_language.h"

#include <emscripten.h>

#include "platform/languages.h"

namespace eng::web {

std::string BrowserLanguage() {
    const char* tags = emscripten_run_script_string(
        "(navigator.languages && navigator.languages.length ? navigator.languages"
        " : [navigator.language || '']).join(',')");
    return std::string(FirstSpoken(tags ? tags : "").name);
}

}  // namespace eng::web
