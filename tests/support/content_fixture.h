#pragma once
// An engine over a content folder of the test's own: the test writes the scene files that the
// code under test loads by name, so nothing from content/ is pulled in but the strings tables.
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "support/engine_fixture.h"

class ContentFixture : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        content_ = std::filesystem::temp_directory_path() /
                   ("content_" + std::to_string(::getpid()) + "_" + info->test_suite_name() + "_" +
                    info->name());
        std::filesystem::create_directories(content_ / "scenes");
        // The game's own words, as the real content has them.
        std::filesystem::copy(std::filesystem::path(GAME_CONTENT_DIR) / "strings",
                              content_ / "strings");
        RestartEngine();
    }
    // A new engine on the same content, backend and adverts: game time starts at 0 again.
    void RestartEngine() {
        engine.reset();
        eng::EngineOptions options;
        options.contentDir = content_.string();
        engine = std::make_unique<eng::Engine>(backend, ads, options);
        engine->SetOverlay(&ads);
        engine->SetObserver(&scenes_);
    }
    void TearDown() override {
        engine.reset();
        std::filesystem::remove_all(content_);
        EngineFixture::TearDown();
    }
    // Writes content/scenes/NAME.json; an empty scene holds one object named after it.
    void AddScene(const std::string& name, const std::string& json = {}) {
        std::ofstream(content_ / "scenes" / (name + ".json"))
            << (json.empty() ? R"({"objects": [{"name": ")" + name + R"(Marker"}]})" : json);
    }
    // Writes any file below the content folder (pictures, templates).
    void AddFile(const std::string& relativePath, const std::string& text) {
        std::filesystem::path path = content_ / relativePath;
        std::filesystem::create_directories(path.parent_path());
        std::ofstream(path) << text;
    }
    // Scenes loaded so far, in order.
    const std::vector<std::string>& loadedScenes() const { return scenes_.loaded; }
    long Loads(const std::string& name) const {
        return std::count(scenes_.loaded.begin(), scenes_.loaded.end(), name);
    }

private:
    class SceneRecorder : public eng::EngineObserver {
    public:
        void OnSceneLoaded(const std::string& name) override { loaded.push_back(name); }
        std::vector<std::string> loaded;
    };
    std::filesystem::path content_;
    SceneRecorder scenes_;
};
