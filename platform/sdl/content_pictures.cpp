#include "platform/sdl/content_pictures.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

namespace eng::sdl {

namespace {

// The names NODE's fields give, at any depth: pictures ("sprite", "sprites") and sounds (any
// field whose name begins with "audio").
void Collect(const nlohmann::json& node, std::set<std::string>& pictures,
             std::set<std::string>& sounds) {
    if (node.is_array()) {
        for (const auto& item : node) Collect(item, pictures, sounds);
        return;
    }
    if (!node.is_object()) return;
    auto name = [](const nlohmann::json& v, std::set<std::string>& into) {
        if (v.is_string() && !v.get<std::string>().empty()) into.insert(v.get<std::string>());
    };
    for (const auto& [key, value] : node.items()) {
        if (key == "sprite") name(value, pictures);
        if (key == "sprites" && value.is_array())
            for (const auto& s : value) name(s, pictures);
        if (key.starts_with("audio")) name(value, sounds);
        Collect(value, pictures, sounds);
    }
}

}  // namespace

ContentNames NamesInContent(const std::string& contentDir,
                            const std::vector<std::string>& sceneOrder) {
    namespace fs = std::filesystem;
    std::set<std::string> sounds;
    auto read = [&sounds](const fs::path& file, std::set<std::string>& pictures) {
        std::ifstream in(file);
        nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
        if (!doc.is_discarded()) Collect(doc, pictures, sounds);
    };
    // The named scenes' pictures in their order, each scene's sorted.
    ContentNames names;
    std::set<std::string> listed;
    for (const std::string& scene : sceneOrder) {
        std::set<std::string> found;
        read(fs::path(contentDir) / "scenes" / (scene + ".json"), found);
        for (const std::string& picture : found)
            if (listed.insert(picture).second) names.pictures.push_back(picture);
    }
    std::set<std::string> found;
    std::error_code ec;
    for (const char* folder : {"scenes", "resources"}) {
        fs::recursive_directory_iterator it(fs::path(contentDir) / folder, ec), end;
        for (; !ec && it != end; it.increment(ec))
            if (it->is_regular_file(ec) && it->path().extension() == ".json")
                read(it->path(), found);
    }
    for (const std::string& picture : found)
        if (listed.insert(picture).second) names.pictures.push_back(picture);
    names.sounds.assign(sounds.begin(), sounds.end());
    return names;
}

}  // namespace eng::sdl
