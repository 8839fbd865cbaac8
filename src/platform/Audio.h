// The sound output: one device, fed by the game's mixer. It stays silent unless the windowed
// game opens it, and stays silent, without a word on the console, when the driver is "dummy"
// or no device opens: sound is a nicety, never a reason for the game to stop or to complain.
// The volumes hold whether or not a device is open. Plays are counted either way.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/AudioClip.h"

namespace platform {

class Audio {
  public:
    // Opens the default device; false (and silent) when it cannot.
    static bool Open();
    static void Close();
    static bool IsOpen();

    // Plays the clip once on the effects bus; nothing is heard while the output is closed.
    static void Play(std::shared_ptr<const AudioClip> clip);
    // Loops the clip as the music, fading over from the music before; the same clip again
    // goes on where it is.
    static void PlayMusic(std::shared_ptr<const AudioClip> clip);
    static void StopMusic();

    // The player's volumes, 0 (silent) to 1 (full): clamped, not a number counts as 0. They
    // apply at once to what is playing, gliding over a few milliseconds.
    static void SetMusicVolume(float volume);
    static void SetEffectsVolume(float volume);
    static float musicVolume();
    static float effectsVolume();

    // Plays asked for since the start, heard or not.
    static std::uint64_t playCount();
};

}  // namespace platform
