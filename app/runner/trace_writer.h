#pragma once
// The runner's trace: JSON Lines, one event per line, each with "f" (frame from 0) and "ev".
// An interface read by outside tools; its events and fields are described in
// docs/ARCHITECTURE.md ("The trace"): change that table with them.
#include <fstream>
#include <optional>
#include <string>

#include "app/runner/game_view.h"
#include "platform/engine.h"
#include "platform/house_ads.h"

namespace runner {

class TraceWriter : public eng::EngineObserver {
public:
    // False (with a log line) when the file cannot be written.
    bool Open(const std::string& path);
    // Why a write to the file failed (a full disk, ...), naming it; nullopt while all went in.
    [[nodiscard]] const std::optional<std::string>& failure() const { return failure_; }
    // Writes out what is buffered and closes the file; the failure, if any.
    std::optional<std::string> Close();
    void Attach(eng::Engine& engine, eng::HouseAdService& ads);

    void OnSceneLoaded(const std::string& name) override;
    void OnLog(const std::string& line) override;
    void OnMessage(const eng::SceneObject& to, std::string_view name,
                   const eng::MessageArg& arg) override;
    void OnSound(int sourceId, const std::string& clip) override;
    void OnPrefWrite(const std::string& key, const eng::PrefValue& value) override;
    void OnGoingAway(eng::AwayReason why) override;
    void OnFrameEnd() override;
    void OnAdCall(const eng::AdCall& call);

    // The sound index of a clip path (1..6 the game's six, 7 the "no" of a refused pair), 0 for
    // any other clip.
    static int SoundIndex(const std::string& clip);

private:
    template <class J>
    void Write(J&& event);
    long long Frame() const;

    void WriteLayoutIfChanged();
    // Notes a failed write, once.
    void CheckStream();
    // The guidance's phase, a refused pair and the pause panel, each when it changes.
    void WriteFeedbackIfChanged();

    eng::Engine* engine_ = nullptr;
    const eng::HouseAdService* ads_ = nullptr;
    std::ofstream out_;
    std::string path_;
    std::optional<std::string> failure_;
    std::optional<LayoutSnapshot> lastLayout_;
    bool layoutDirty_ = false;
    std::optional<BoardSnapshot> lastBoard_;
    std::optional<StateSnapshot> lastState_;
    GuideView lastGuide_;
    int lastWrongPairs_ = 0;
    PauseView lastPause_;
    bool boardDirty_ = false;
    bool resumeDue_ = false;  // a scene loaded: a resumed level is told at its frame's end
    bool writing_ = false;    // a log line while writing must not recurse
};

}  // namespace runner
