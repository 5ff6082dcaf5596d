#include "platform/sdl/content_pictures.h"

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>

namespace eng::sdl {

namespace {

void Collect(const nlohmann::json& node, std::set<std::string>& out) {
    if (node.is_array()) {
        for (const auto& item : node) Collect(item, out);
        return;
    }
    if (!node.is_object()) return;
    for (const auto& [key, value] : node.items()) {
        if (key == "sprite" && value.is_string() && !value.get<std::string>().empty())
            out.insert(value.get<std::string>());
        else if (key == "sprites" && value.is_array())
            for (const auto& s : value)
                if (s.is_string() && !s.get<std::string>().empty())
                    out.insert(s.get<std::string>());
        Collect(value, out);
    }
}

}  // namespace

std::vector<std::string> PicturesInContent(const std::string& contentDir,
                                           const std::vector<std::string>& sceneOrder) {
    namespace fs = std::filesystem;
    auto read = [](const fs::path& file, std::set<std::string>& into) {
        std::ifstream in(file);
        nlohmann::json doc = nlohmann::json::parse(in, nullptr, false);
        if (!doc.is_discarded()) Collect(doc, into);
    };
    // The named scenes' pictures in their order, each scene's sorted.
    std::vector<std::string> ordered;
    std::set<std::string> listed;
    for (const std::string& scene : sceneOrder) {
        std::set<std::string> found;
        read(fs::path(contentDir) / "scenes" / (scene + ".json"), found);
        for (const std::string& picture : found)
            if (listed.insert(picture).second) ordered.push_back(picture);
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
        if (listed.insert(picture).second) ordered.push_back(picture);
    return ordered;
}

}  // namespace eng::sdl
