#include "platform/scene_rehearsal.h"

#include <map>
#include <optional>
#include <utility>

#include "platform/engine.h"
#include "platform/house_ads.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/type_registry.h"

namespace eng {
namespace {

// Reads the real store; what is written stays here.
class UnwrittenPreferences : public PreferenceStore {
public:
    explicit UnwrittenPreferences(const PreferenceStore& real) : real_(real) {}
    std::optional<PrefValue> Get(const std::string& key) const override {
        auto it = written_.find(key);
        return it != written_.end() ? std::optional<PrefValue>(it->second) : real_.Get(key);
    }
    bool Set(const std::string& key, const PrefValue& value) override {
        written_[key] = value;
        return true;
    }
    std::map<std::string, PrefValue> All() const override {
        std::map<std::string, PrefValue> all = real_.All();
        for (const auto& [key, value] : written_) all[key] = value;
        return all;
    }
    [[nodiscard]] bool Readable() const override { return real_.Readable(); }

private:
    const PreferenceStore& real_;
    std::map<std::string, PrefValue> written_;
};

class SilentAudio : public AudioOutput {
public:
    bool Preload(const std::string&) override { return true; }
    void Play(int, const std::string&) override {}
    void Stop(int) override {}
};

// The real backend's screen, fonts and language; no input, a 60 Hz step, frames kept.
class QuietBackend : public Backend {
public:
    QuietBackend(Backend& real, std::vector<DrawList>& drawn)
        : real_(real), prefs_(real.prefs()), drawn_(drawn) {}
    bool BeginFrame(InputState& input, float& dt) override {
        input = {};
        dt = 1.0f / 60;
        return true;
    }
    void Render(const DrawList& list) override { drawn_.push_back(list); }
    ScreenSize screenSize() const override { return real_.screenSize(); }
    PreferenceStore& prefs() override { return prefs_; }
    AudioOutput& audio() override { return audio_; }
    const FontMetrics& fonts() const override { return real_.fonts(); }
    std::string systemLanguage() const override { return real_.systemLanguage(); }

private:
    Backend& real_;
    UnwrittenPreferences prefs_;
    SilentAudio audio_;
    std::vector<DrawList>& drawn_;
};

// Covers a strip along the top, as the real overlay will; takes no input and draws nothing.
class ReservedStrip : public Engine::Overlay {
public:
    explicit ReservedStrip(float top) : top_(top) {}
    bool HandleInput(const InputState&, ScreenSize) override { return false; }
    void Draw(DrawList&, ScreenSize) override {}
    void Tick(float) override {}
    [[nodiscard]] float ReservedTop(ScreenSize) const override { return top_; }

private:
    float top_;
};

}  // namespace

std::vector<DrawList> RehearseScenes(Backend& real, const std::vector<RehearsedScene>& scenes,
                                     const std::string& contentDir, int framesEach,
                                     float reservedTop, std::shared_ptr<Strings> strings) {
    std::vector<DrawList> drawn;
    if (scenes.empty()) return drawn;
    LogMuted muted;
    std::function<void()> putStaticsBack = TypeRegistry::Instance().KeepAllStatics();
    const random::Sources randomWas = random::KeepSources();
    {
        QuietBackend quiet(real, drawn);
        HouseAdService ads;
        EngineOptions options;
        options.contentDir = contentDir;
        options.strings = std::move(strings);  // the same words as the game shows
        Engine engine(quiet, ads, options);
        ReservedStrip strip(reservedTop);
        engine.SetOverlay(&strip);
        for (const RehearsedScene& scene : scenes) {
            if (scene.setUp) scene.setUp();
            if (!engine.LoadScene(scene.name)) break;
            for (int i = 0; i < framesEach; ++i) (void)engine.RunOneFrame();
            if (!scene.later) continue;
            scene.later(engine);
            for (int i = 0; i < kLaterFrames; ++i) (void)engine.RunOneFrame();
        }
    }  // its components end before the fields they may touch go back
    putStaticsBack();
    random::PutSourcesBack(randomWas);
    return drawn;
}

}  // namespace eng
