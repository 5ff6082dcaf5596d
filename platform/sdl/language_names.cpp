#include "platform/sdl/language_names.h"

#include <SDL.h>

#include <cstdlib>
#include <vector>

#include "platform/languages.h"

namespace eng::sdl {

namespace {

struct Named {
    std::string_view code, name;
};

// ISO 639-1 codes -> names.
constexpr Named kLanguages[] = {
    {"af", "Afrikaans"},     {"ar", "Arabic"},        {"eu", "Basque"},
    {"be", "Belarusian"},    {"bg", "Bulgarian"},     {"ca", "Catalan"},
    {"cs", "Czech"},         {"da", "Danish"},        {"nl", "Dutch"},
    {"en", "English"},       {"et", "Estonian"},      {"fo", "Faroese"},
    {"fi", "Finnish"},       {"fr", "French"},        {"de", "German"},
    {"el", "Greek"},         {"he", "Hebrew"},        {"iw", "Hebrew"},
    {"hu", "Hungarian"},     {"is", "Icelandic"},     {"id", "Indonesian"},
    {"in", "Indonesian"},    {"it", "Italian"},       {"ja", "Japanese"},
    {"ko", "Korean"},        {"lv", "Latvian"},       {"lt", "Lithuanian"},
    {"nb", "Norwegian"},     {"nn", "Norwegian"},     {"no", "Norwegian"},
    {"pl", "Polish"},        {"pt", "Portuguese"},    {"ro", "Romanian"},
    {"ru", "Russian"},       {"sh", "SerboCroatian"}, {"sr", "SerboCroatian"},
    {"hr", "SerboCroatian"}, {"bs", "SerboCroatian"}, {"sk", "Slovak"},
    {"sl", "Slovenian"},     {"es", "Spanish"},       {"sv", "Swedish"},
    {"th", "Thai"},          {"tr", "Turkish"},       {"uk", "Ukrainian"},
    {"vi", "Vietnamese"},
};

std::string ChineseVariant(const std::vector<std::string>& tags) {
    for (size_t i = 1; i < tags.size(); ++i) {
        const std::string& t = tags[i];
        if (t == "hans") return "ChineseSimplified";
        if (t == "hant") return "ChineseTraditional";
    }
    for (size_t i = 1; i < tags.size(); ++i) {
        const std::string& t = tags[i];
        if (t == "cn" || t == "sg" || t == "my") return "ChineseSimplified";
        if (t == "tw" || t == "hk" || t == "mo") return "ChineseTraditional";
    }
    return "Chinese";
}

}  // namespace

std::string LanguageFromLocale(std::string_view locale) {
    const std::vector<std::string> tags = LanguageSubtags(locale);
    if (tags.empty() || tags[0] == "c" || tags[0] == "posix") return {};
    const std::string& lang = tags[0];
    if (lang == "zh") return ChineseVariant(tags);
    for (const Named& n : kLanguages)
        if (n.code == lang) return std::string(n.name);
    return "Unknown";
}

std::string SystemLanguage() {
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        std::string found;
        for (SDL_Locale* l = locales; l->language && found.empty(); ++l) {
            std::string tag = l->language;
            if (l->country) tag += std::string("-") + l->country;
            found = LanguageFromLocale(tag);
        }
        SDL_free(locales);
        if (!found.empty()) return found;
    }
    if (const char* lang = std::getenv("LANG")) {
        std::string found = LanguageFromLocale(lang);
        if (!found.empty()) return found;
    }
    return "English";
}

}  // namespace eng::sdl
