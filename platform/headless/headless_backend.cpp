/*
 * Runs the engine without a window: BeginFrame hands out the collected input and a frame time,
 * Render keeps the last draw list, and SaveScreenshot passes that list to a writer if one is set.
 */
#include "platform/headless/headless_backend.h"

namespace eng {

HeadlessBackend::HeadlessBackend(HeadlessOptions options) : options_(std::move(options)) {
    if (options_.prefsPath.empty())
        prefs_ = std::make_unique<MemoryPreferenceStore>();
    else
        prefs_ = std::make_unique<FilePreferenceStore>(options_.prefsPath);
    // BeginFrame divides by this, so zero or less must not get through.
    if (options_.fps <= 0) options_.fps = 60;
}

bool HeadlessBackend::BeginFrame(InputState& input, float& dt) {
    // Runs before the collector is read, so scripted input can count in this very frame.
    if (beforeFrame) beforeFrame(frames_, collector_);
    if (collector_.TakeBackground()) GoingAway(AwayReason::Background);
    if (collector_.closeAsked()) {
        GoingAway(AwayReason::Close);
        return false;
    }
    input = collector_.TakeFrame();
    // With 0.1 and 0.2 queued at 60 fps, three frames get 0.1, 0.2 and 1/60.
    if (queuedAt_ < queuedTimes_.size())
        dt = queuedTimes_[queuedAt_++];
    else
        dt = 1.0f / options_.fps;
    ++frames_;
    return true;
}

void HeadlessBackend::Render(const DrawList& list) {
    last_ = list;
}

bool HeadlessBackend::SaveScreenshot(const std::string& path) {
    if (!screenshotWriter) return Backend::SaveScreenshot(path);
    return screenshotWriter(last_, path);
}

void HeadlessBackend::QueueFrameTimes(const std::vector<float>& times) {
    queuedTimes_.assign(times.begin() + 0, times.end());
    queuedAt_ = 0;
}

void HeadlessBackend::SetScreen(int width, int height) {
    options_.width = width;
    options_.height = height;
}

}  // namespace eng
