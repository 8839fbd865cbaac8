// Plays a replay back on a game made from its seed and its starting save: gives every frame
// the input recorded for it, and compares the state hash at each check point. The first
// difference ends the run, named by its frame and by the first part of the state that differs
// (or by the input that could no longer be given). Every part is compared at every check point.
#pragma once

#include <cstdint>
#include <string>

#include "app/ReplayFile.h"

namespace game {

class Game;

class ReplayPlayer {
  public:
    struct Outcome {
        bool matched = false;
        std::int64_t frame = 0;  // the last frame run; the differing one when not matched
        int checks = 0;          // check points that matched
        // The part of the state that differs first, "input" when an input can no longer be
        // given, "stopped" when the game quit early; empty when the check point's own hash
        // disagrees with its parts.
        std::string part;
        std::string detail;  // what differs, in words
    };

    // `game` is made but not started, and its clock stands at the replay's start frame.
    static Outcome Play(Game& game, const ReplayFile::Contents& replay);
};

}  // namespace game
