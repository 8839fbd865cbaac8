// The saved counts as a scene load finds them: the level index, the try count and the
// battle-upgrade levels. A count outside 0 ... kMaxCount can only come from a damaged or
// hand-edited save, and the labels, rewards and prices made from it would overflow.
#pragma once

namespace platform {
class PreferenceStore;
}

namespace game {

class SavedProgress {
  public:
    // A million won battles, defeats or upgrade levels: far beyond any play, and small
    // enough that every sum and product the game makes of a count stays a 32-bit integer.
    static constexpr int kMaxCount = 1'000'000;

    // Clamps each count into range in the store and says so on stderr.
    static void ClampCounts(platform::PreferenceStore& prefs);
};

}  // namespace game
