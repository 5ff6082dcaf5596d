#pragma once
// The headless backend: no window, no sound device. A fixed or scripted frame time, scripted
// input, an in-memory (or file) preference store and recorders for what tests assert on.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend.h"

namespace eng {

struct SoundRecord {
    int sourceId;
    std::string clip;
};

// Records the clips started (the most recent kKept of them); plays nothing.
class RecordingAudio : public AudioOutput {
public:
    static constexpr size_t kKept = 4096;
    bool Preload(const std::string&) override { return true; }
    void Play(int sourceId, const std::string& clip) override {
        played.push_back({sourceId, clip});
        if (played.size() > kKept) played.pop_front();  // a long run keeps no history
    }
    void Stop(int) override {}
    std::deque<SoundRecord> played;
};

struct HeadlessOptions {
    int width = 1080, height = 2340;
    float fps = 60;
    std::string language = "English";
    std::string prefsPath;  // empty: in memory
    // Takes the frames of rehearsed scenes as a drawing backend does (and keeps them), so that
    // the engine rehearses the scenes to come.
    bool rehearses = false;
    // The glyph metrics text is laid out with (a drawing program's real fonts); none: every
    // glyph a fixed share of its size.
    std::shared_ptr<const FontMetrics> fonts;
};

class HeadlessBackend : public Backend {
public:
    explicit HeadlessBackend(HeadlessOptions options = {});

    bool BeginFrame(InputState& input, float& dt) override;
    void Render(const DrawList& list) override;
    bool MakesPicturesAhead() const override { return options_.rehearses; }
    void MakePicturesAhead(const std::vector<DrawList>& frames) override { ahead_ = frames; }
    // The frames of the last rehearsal handed over.
    const std::vector<DrawList>& framesAhead() const { return ahead_; }
    ScreenSize screenSize() const override { return {options_.width, options_.height}; }
    PreferenceStore& prefs() override { return *prefs_; }
    AudioOutput& audio() override { return audio_; }
    const FontMetrics& fonts() const override {
        return options_.fonts ? *options_.fonts : fixedFonts_;
    }
    std::string systemLanguage() const override { return options_.language; }

    // Input for the frame that begins next.
    InputCollector& input() { return collector_; }
    InputCollector* injectedInput() override { return &collector_; }
    // Frame times: the next frames take these, then the fixed 1 / fps again.
    void QueueFrameTimes(const std::vector<float>& times);
    void SetScreen(int width, int height);
    void SetLanguage(std::string language) { options_.language = std::move(language); }
    // Called at the start of every frame with its number, to feed scripted input.
    std::function<void(long long frame, InputCollector& input)> beforeFrame;
    // Draws nothing itself: a screenshot is the last draw list handed to this writer (set by
    // a program that has a rasteriser); without one SaveScreenshot says so and fails.
    std::function<bool(const DrawList& list, const std::string& path)> screenshotWriter;
    bool SaveScreenshot(const std::string& path) override;

    RecordingAudio& recordedAudio() { return audio_; }
    const DrawList& lastDrawList() const { return last_; }
    long long framesRun() const { return frames_; }

private:
    HeadlessOptions options_;
    std::unique_ptr<PreferenceStore> prefs_;
    RecordingAudio audio_;
    FixedFontMetrics fixedFonts_;
    InputCollector collector_;
    std::vector<float> queuedTimes_;
    size_t queuedAt_ = 0;
    DrawList last_;
    std::vector<DrawList> ahead_;
    long long frames_ = 0;
};

}  // namespace eng
