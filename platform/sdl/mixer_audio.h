#pragma once
// Sound through SDL_mixer: clips loaded once per resource path, one mixer channel per audio
// source, so a new sound on a source replaces the one it plays. Without a sound device it logs
// one line and plays nothing.
#include <map>
#include <set>
#include <string>

#include "platform/audio.h"

struct Mix_Chunk;

namespace eng::sdl {

class MixerAudio : public AudioOutput {
public:
    explicit MixerAudio(std::string contentDir);
    ~MixerAudio() override;
    MixerAudio(const MixerAudio&) = delete;
    MixerAudio& operator=(const MixerAudio&) = delete;

    bool Preload(const std::string& clipPath) override;
    void Play(int sourceId, const std::string& clipPath) override;
    void Stop(int sourceId) override;

    [[nodiscard]] bool open() const { return open_; }
    // The mixer channel of a source (assigned on first use), for tests.
    int ChannelOf(int sourceId);

private:
    Mix_Chunk* Clip(const std::string& clipPath);

    std::string contentDir_;
    bool open_ = false;
    std::map<std::string, Mix_Chunk*> clips_;
    std::set<std::string> missing_;
    std::map<int, int> channels_;
    int allocated_ = 0;
};

}  // namespace eng::sdl
