#include "platform/Audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

namespace platform {

namespace {

struct Output {
    bool open = false;
    std::uint64_t plays = 0;
    float musicVolume = 1.0f;
    float effectsVolume = 1.0f;
    // The mixer's converted copy of each clip played so far, by clip id.
    std::map<std::uint64_t, Mix_Chunk*> chunks;
};

Output& State() {
    static Output output;
    return output;
}

}  // namespace

bool Audio::Open() {
    Output& out = State();
    if (out.open) return true;
    const char* driver = SDL_getenv("SDL_AUDIODRIVER");
    if (driver && std::strcmp(driver, "dummy") == 0) return false;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    if (Mix_OpenAudio(AudioClip::kSampleRate, AUDIO_S16SYS, 2, 512) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(8);
    out.open = true;
    return true;
}

void Audio::Close() {
    Output& out = State();
    if (!out.open) return;
    Mix_HaltChannel(-1);
    for (auto& [id, chunk] : out.chunks) Mix_FreeChunk(chunk);
    out.chunks.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    out.open = false;
}

bool Audio::IsOpen() { return State().open; }

void Audio::Play(const AudioClip& clip) {
    Output& out = State();
    ++out.plays;
    if (!out.open || clip.samples().empty()) return;
    Mix_Chunk*& chunk = out.chunks[clip.id()];
    if (!chunk) {
        // Loading through the WAVE reader converts to whatever format the device opened with.
        const std::vector<std::uint8_t> wav = clip.ToWav();
        chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
        if (!chunk) {
            out.chunks.erase(clip.id());
            return;
        }
    }
    const int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel >= 0)
        Mix_Volume(channel, static_cast<int>(std::lround(out.effectsVolume * MIX_MAX_VOLUME)));
}

std::uint64_t Audio::playCount() { return State().plays; }

namespace {
float Volume(float v) { return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f); }
}  // namespace

void Audio::SetMusicVolume(float volume) { State().musicVolume = Volume(volume); }

void Audio::SetEffectsVolume(float volume) { State().effectsVolume = Volume(volume); }

float Audio::musicVolume() { return State().musicVolume; }

float Audio::effectsVolume() { return State().effectsVolume; }

}  // namespace platform
