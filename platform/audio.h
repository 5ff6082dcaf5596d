#pragma once
// Sound output: clips by resource path, one channel per audio source.
#include <string>

namespace eng {

class AudioOutput {
public:
    virtual ~AudioOutput() = default;
    // Loads a clip ahead of play; false when it is missing or unreadable.
    virtual bool Preload(const std::string& clipPath) = 0;
    // Plays the clip on the source's own channel, replacing whatever that channel plays.
    virtual void Play(int sourceId, const std::string& clipPath) = 0;
    virtual void Stop(int sourceId) = 0;
};

}  // namespace eng
