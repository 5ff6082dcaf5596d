#pragma once
// The UI's own words: one table per language, content/strings/CODE.json, a JSON object of
// stable ids to UTF-8 texts. English is always read and is the fallback: an id the chosen
// table lacks, or a table that is missing or malformed, gives English and one log line
// naming it. Tables are read once, when a language is first chosen.
#include <initializer_list>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "platform/languages.h"

namespace eng {

// An id of the strings table named in code (the test of ids in use finds them by this type's
// name), e.g. a constant eng::TextId holding "hud.no_pairs".
struct TextId {
    std::string_view id;
};

class Strings {
public:
    using Table = std::map<std::string, std::string, std::less<>>;

    // Reads the English table from CONTENT_DIR/strings/en.json and chooses English.
    explicit Strings(std::string contentDir);

    // Chooses LANGUAGE (its table read now if it has not been). Returns false, keeping the
    // language, for a code the game does not speak.
    bool Choose(std::string_view code);
    [[nodiscard]] const Language& language() const { return *language_; }
    // Counts the choices, so that texts can tell when to look their words up again.
    [[nodiscard]] int generation() const { return generation_; }

    // The text of ID in the chosen language, else in English, else the id itself.
    const std::string& Text(std::string_view id) const;
    const std::string& Text(TextId id) const { return Text(id.id); }

    // A table parsed from JSON text: false with the reason in ERROR for text that is not an
    // object of strings.
    static bool Parse(const std::string& json, Table& out, std::string& error);

private:
    const Table& TableOf(const Language& l);

    std::string contentDir_;
    std::map<std::string, Table, std::less<>> tables_;  // by code; a failed read stays empty
    const Language* language_;
    int generation_ = 0;
    mutable std::set<std::string, std::less<>> reported_;  // "code:id" already logged
    mutable std::set<std::string, std::less<>> missing_;   // ids no table has, as their text
};

// LINE of a table with each "{k}" replaced by PARTS[k]; a part whose place the line lacks is
// added at its end.
std::string FillPlaces(std::string line, std::initializer_list<std::string> parts);

}  // namespace eng
