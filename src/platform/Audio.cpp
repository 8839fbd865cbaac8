#include "platform/Audio.h"

#include <SDL.h>
#include <dlfcn.h>

#include <cstring>

#include "platform/Mixer.h"

namespace platform {

namespace {

struct Output {
    SDL_AudioDeviceID device = 0;
    std::uint64_t plays = 0;
    Mixer mixer;
};

Output& State() {
    static Output output;
    return output;
}

// Holds the device's lock (when one is open) while the main thread changes the mixer, which
// the device's thread reads.
class MixerLock {
  public:
    MixerLock() : device_(State().device) {
        if (device_) SDL_LockAudioDevice(device_);
    }
    ~MixerLock() {
        if (device_) SDL_UnlockAudioDevice(device_);
    }
    MixerLock(const MixerLock&) = delete;
    MixerLock& operator=(const MixerLock&) = delete;

  private:
    SDL_AudioDeviceID device_;
};

void Fill(void* /*user*/, Uint8* stream, int bytes) {
    State().mixer.Render(reinterpret_cast<std::int16_t*>(stream),
                         bytes / static_cast<int>(2 * sizeof(std::int16_t)));
}

void IgnoreAlsaError(const char*, int, const char*, int, const char*, ...) {}

// ALSA reports every failed guess at a device on stderr (eight lines on a machine without a
// sound card) while SDL looks for one. The library SDL loads is the one loaded here, so its
// error handler can be turned off before SDL looks; without ALSA there is nothing to quiet.
void QuietAlsa() {
    static void* alsa = dlopen("libasound.so.2", RTLD_LAZY | RTLD_LOCAL);
    if (!alsa) return;
    using Handler = void (*)(const char*, int, const char*, int, const char*, ...);
    using SetHandler = int (*)(Handler);
    if (auto set = reinterpret_cast<SetHandler>(dlsym(alsa, "snd_lib_error_set_handler"))) {
        set(&IgnoreAlsaError);
    }
}

}  // namespace

bool Audio::Open() {
    Output& out = State();
    if (out.device) return true;
    const char* driver = SDL_getenv("SDL_AUDIODRIVER");
    if (driver && std::strcmp(driver, "dummy") == 0) return false;
    QuietAlsa();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec want{};
    want.freq = AudioClip::kSampleRate;
    want.format = AUDIO_S16SYS;
    want.channels = 2;
    want.samples = 512;
    want.callback = &Fill;
    SDL_AudioSpec have{};
    // The mixer always renders this format; SDL converts for a device that wants another.
    out.device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
    if (!out.device) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    SDL_PauseAudioDevice(out.device, 0);
    return true;
}

void Audio::Close() {
    Output& out = State();
    if (!out.device) return;
    SDL_CloseAudioDevice(out.device);
    out.device = 0;
    out.mixer.StopAll();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

bool Audio::IsOpen() { return State().device != 0; }

void Audio::Play(std::shared_ptr<const AudioClip> clip) {
    Output& out = State();
    ++out.plays;
    if (!out.device || !clip) return;
    MixerLock lock;
    out.mixer.Play(std::move(clip));
}

void Audio::PlayMusic(std::shared_ptr<const AudioClip> clip) {
    Output& out = State();
    if (!out.device || !clip) return;
    MixerLock lock;
    out.mixer.PlayMusic(std::move(clip));
}

void Audio::StopMusic() {
    Output& out = State();
    if (!out.device) return;
    MixerLock lock;
    out.mixer.StopMusic();
}

void Audio::SetMusicVolume(float volume) {
    MixerLock lock;
    State().mixer.SetVolume(Mixer::Bus::MUSIC, volume);
}

void Audio::SetEffectsVolume(float volume) {
    MixerLock lock;
    State().mixer.SetVolume(Mixer::Bus::EFFECTS, volume);
}

float Audio::musicVolume() {
    MixerLock lock;
    return State().mixer.Volume(Mixer::Bus::MUSIC);
}

float Audio::effectsVolume() {
    MixerLock lock;
    return State().mixer.Volume(Mixer::Bus::EFFECTS);
}

std::uint64_t Audio::playCount() { return State().plays; }

}  // namespace platform
