#include "platform/sdl/mixer_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "platform/log.h"
#include "platform/sdl/resource_files.h"

namespace eng::sdl {

namespace {
constexpr int kReuseAfter = 32;
}

MixerAudio::MixerAudio(std::string contentDir) : contentDir_(std::move(contentDir)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        Log(std::string("Audio: no sound device (") + SDL_GetError() + "); playing no sound");
        return;
    }
    if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        Log(std::string("Audio: cannot open the mixer (") + Mix_GetError() + "); playing no sound");
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return;
    }
    Mix_Init(MIX_INIT_OGG);
    allocated_ = Mix_AllocateChannels(16);
    open_ = true;
}

MixerAudio::~MixerAudio() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    for (auto& [path, chunk] : clips_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Chunk* MixerAudio::Clip(const std::string& clipPath) {
    auto it = clips_.find(clipPath);
    if (it != clips_.end()) return it->second;
    if (missing_.count(clipPath)) return nullptr;
    auto file = FindResourceFile(contentDir_, clipPath, {".wav", ".ogg"});
    Mix_Chunk* chunk = file ? Mix_LoadWAV(file->c_str()) : nullptr;
    if (!chunk) {
        missing_.insert(clipPath);
        Log("Audio: sound \"" + clipPath + "\" " +
            (file ? std::string("unreadable: ") + Mix_GetError() : std::string("not found")));
        return nullptr;
    }
    clips_[clipPath] = chunk;
    return chunk;
}

bool MixerAudio::Preload(const std::string& clipPath) {
    if (!open_) return FindResourceFile(contentDir_, clipPath, {".wav", ".ogg"}).has_value();
    return Clip(clipPath) != nullptr;
}

int MixerAudio::ChannelOf(int sourceId) {
    auto it = channels_.find(sourceId);
    if (it != channels_.end()) return it->second;
    // Sources come and go with their objects: past a few dozen, an idle channel is reused.
    if (open_ && static_cast<int>(channels_.size()) >= kReuseAfter) {
        for (auto old = channels_.begin(); old != channels_.end(); ++old) {
            if (Mix_Playing(old->second)) continue;
            int channel = old->second;
            channels_.erase(old);
            channels_[sourceId] = channel;
            return channel;
        }
    }
    int channel = static_cast<int>(channels_.size());
    if (open_ && channel >= allocated_) allocated_ = Mix_AllocateChannels(allocated_ * 2);
    channels_[sourceId] = channel;
    return channel;
}

void MixerAudio::Play(int sourceId, const std::string& clipPath) {
    if (!open_) return;
    Mix_Chunk* chunk = Clip(clipPath);
    if (!chunk) return;
    // Playing on a busy channel stops what it played.
    if (Mix_PlayChannel(ChannelOf(sourceId), chunk, 0) < 0)
        Log("Audio: cannot play \"" + clipPath + "\": " + Mix_GetError());
}

void MixerAudio::Stop(int sourceId) {
    if (!open_) return;
    auto it = channels_.find(sourceId);
    if (it != channels_.end()) Mix_HaltChannel(it->second);
}

}  // namespace eng::sdl
