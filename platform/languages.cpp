#include "platform/languages.h"

#include <algorithm>
#include <cctype>
#include <vector>

namespace eng {

namespace {

constexpr Language kLanguages[] = {
    {"en", "English", false},
    {"zh-Hans", "ChineseSimplified", true},
    {"zh-Hant", "ChineseTraditional", true},
    {"es", "Spanish", false},
    {"pt-BR", "Portuguese", false},
    {"fr", "French", false},
    {"de", "German", false},
    {"ja", "Japanese", true},
    {"ko", "Korean", true},
    {"ru", "Russian", false},
};

std::string Lower(std::string_view s) {
    std::string out(s);
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

const Language* ByCode(std::string_view code) {
    for (const Language& l : kLanguages)
        if (l.code == code) return &l;
    return nullptr;
}

const Language* Chinese(const std::vector<std::string>& tags) {
    for (size_t i = 1; i < tags.size(); ++i) {
        if (tags[i] == "hant") return ByCode("zh-Hant");
        if (tags[i] == "hans") return ByCode("zh-Hans");
    }
    for (size_t i = 1; i < tags.size(); ++i)
        if (tags[i] == "tw" || tags[i] == "hk" || tags[i] == "mo") return ByCode("zh-Hant");
    return ByCode("zh-Hans");
}

}  // namespace

std::vector<std::string> LanguageSubtags(std::string_view tag) {
    tag = tag.substr(0, tag.find_first_of(".@"));
    std::vector<std::string> parts;
    size_t start = 0;
    while (start < tag.size()) {
        size_t end = tag.find_first_of("-_", start);
        if (end == std::string_view::npos) end = tag.size();
        if (end > start) parts.push_back(Lower(tag.substr(start, end - start)));
        start = end + 1;
    }
    return parts;
}

std::span<const Language> Languages() {
    return kLanguages;
}

const Language& English() {
    return kLanguages[0];
}

const Language* FindLanguage(std::string_view nameOrTag) {
    const std::string lower = Lower(nameOrTag);
    for (const Language& l : kLanguages)
        if (Lower(l.name) == lower) return &l;
    const std::vector<std::string> tags = LanguageSubtags(nameOrTag);
    if (tags.empty()) return nullptr;
    const std::string& primary = tags[0];
    if (primary == "zh" || primary == "chinese") return Chinese(tags);
    if (primary == "pt") return ByCode("pt-BR");  // the one Portuguese table
    for (const Language& l : kLanguages)
        if (Lower(l.code.substr(0, l.code.find('-'))) == primary) return &l;
    return nullptr;
}

const Language& FirstSpoken(std::string_view tags) {
    while (!tags.empty()) {
        const size_t comma = tags.find(',');
        if (const Language* l = FindLanguage(tags.substr(0, comma))) return *l;
        if (comma == std::string_view::npos) break;
        tags.remove_prefix(comma + 1);
    }
    return English();
}

std::string AcceptedLanguages() {
    std::string out;
    for (const Language& l : kLanguages) {
        if (!out.empty()) out += ", ";
        out += std::string(l.name) + " (" + std::string(l.code) + ")";
    }
    return out;
}

}  // namespace eng
