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
};

}  // namespace platform
