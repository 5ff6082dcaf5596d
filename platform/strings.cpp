#include "platform/strings.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/log.h"

namespace eng {

Strings::Strings(std::string contentDir)
    : contentDir_(std::move(contentDir)), language_(&English()) {
    TableOf(English());
}

bool Strings::Parse(const std::string& json, Table& out, std::string& error) {
    const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
    if (doc.is_discarded()) {
        error = "not JSON";
        return false;
    }
    if (!doc.is_object()) {
        error = "not an object of ids";
        return false;
    }
    Table table;
    for (const auto& [id, text] : doc.items()) {
        if (!text.is_string()) {
            error = "\"" + id + "\" is not a text";
            return false;
        }
        table.emplace(id, text.get<std::string>());
    }
    out = std::move(table);
    return true;
}

const Strings::Table& Strings::TableOf(const Language& l) {
    auto it = tables_.find(l.code);
    if (it != tables_.end()) return it->second;
    Table& table = tables_[std::string(l.code)];
    const std::string path = contentDir_ + "/strings/" + std::string(l.code) + ".json";
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log("Strings: no table \"" + path + "\"; English is used");
        return table;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    if (!Parse(text.str(), table, error))
        Log("Strings: \"" + path + "\" refused (" + error + "); English is used");
    return table;
}

bool Strings::Choose(std::string_view code) {
    for (const Language& l : Languages()) {
        if (l.code != code) continue;
        TableOf(l);
        if (language_ != &l) ++generation_;
        language_ = &l;
        return true;
    }
    return false;
}

const std::string& Strings::Text(std::string_view id) const {
    auto find = [&](std::string_view code) -> const std::string* {
        auto table = tables_.find(code);
        if (table == tables_.end()) return nullptr;
        auto it = table->second.find(id);
        return it == table->second.end() ? nullptr : &it->second;
    };
    if (const std::string* s = find(language_->code)) return *s;
    auto report = [&](std::string_view code, const std::string& line) {
        if (reported_.insert(std::string(code) + ":" + std::string(id)).second) Log(line);
    };
    const std::string name(id);
    if (const std::string* s = find(English().code)) {
        // A table that failed to read was reported once already.
        const auto& chosen = tables_.find(language_->code)->second;
        if (!chosen.empty())
            report(language_->code, "Strings: no \"" + name + "\" in " +
                                        std::string(language_->code) + "; English is used");
        return *s;
    }
    report("", "Strings: no text for \"" + name + "\"");
    auto [it, added] = missing_.emplace(name);
    return *it;
}

std::string FillPlaces(std::string line, std::initializer_list<std::string> parts) {
    int k = 0;
    for (const std::string& part : parts) {
        const std::string place = "{" + std::to_string(k++) + "}";
        const std::size_t at = line.find(place);
        if (at == std::string::npos)
            line += " " + part;
        else
            line.replace(at, place.size(), part);
    }
    return line;
}

}  // namespace eng
