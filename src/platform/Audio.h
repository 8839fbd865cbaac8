// The sound output. It stays silent unless the windowed game opens it, and it stays silent
// when the audio driver is "dummy" or no device can be opened: sound is a nicety, never a
// reason for the game to stop. Plays are counted either way, so tests can see them.
#pragma once

#include <cstdint>

#include "platform/AudioClip.h"

namespace platform {

class Audio {
  public:
    // Opens the default device through the mixer; false (and silent) when it cannot.
    static bool Open();
    static void Close();
    static bool IsOpen();

    // Plays the clip once on a free channel; nothing is heard while the output is closed.
    static void Play(const AudioClip& clip);
    // Plays asked for since the start, heard or not.
    static std::uint64_t playCount();

    // The player's volumes, 0..1 (clamped; not a number counts as 0). Effects are played at
    // their volume; the music's is kept for the music to come.
    static void SetMusicVolume(float volume);
    static void SetEffectsVolume(float volume);
    static float musicVolume();
    static float effectsVolume();
};

}  // namespace platform
