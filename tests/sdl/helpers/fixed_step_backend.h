#pragma once
// A backend as it is, but with a fixed frame time, so a run takes the same game time however
// fast its frames are drawn (benchmarks, screenshot runs).
#include "platform/backend.h"

class FixedStepBackend : public eng::Backend {
public:
    explicit FixedStepBackend(eng::Backend& inner, float dt = 1.0f / 60) : inner_(inner), dt_(dt) {}
    bool BeginFrame(eng::InputState& input, float& dt) override {
        bool ok = inner_.BeginFrame(input, dt);
        dt = dt_;
        return ok;
    }
    void Render(const eng::DrawList& list) override { inner_.Render(list); }
    bool FrameIsStale() const override { return inner_.FrameIsStale(); }
    void AwaitNextFrame(bool presented) override { inner_.AwaitNextFrame(presented); }
    bool MakesPicturesAhead() const override { return inner_.MakesPicturesAhead(); }
    void MakePicturesAhead(const std::vector<eng::DrawList>& frames) override {
        inner_.MakePicturesAhead(frames);
    }
    eng::ScreenSize screenSize() const override { return inner_.screenSize(); }
    eng::PreferenceStore& prefs() override { return inner_.prefs(); }
    eng::AudioOutput& audio() override { return inner_.audio(); }
    const eng::FontMetrics& fonts() const override { return inner_.fonts(); }
    std::string systemLanguage() const override { return inner_.systemLanguage(); }
    bool SaveScreenshot(const std::string& path) override { return inner_.SaveScreenshot(path); }
    eng::InputCollector* injectedInput() override { return inner_.injectedInput(); }

private:
    eng::Backend& inner_;
    float dt_;
};
