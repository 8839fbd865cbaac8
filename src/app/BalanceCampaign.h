// One campaign of a balance run: the built-in player plays the whole loop (home screen, gems,
// battles, retries) from a fresh save in a save folder of its own, from the first level until
// it clears the last level asked for, or gives a level up after kMaxTries defeats there.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "app/BalanceTable.h"
#include "app/PlayStyle.h"
#include "data/GameData.h"

namespace game {

class BalanceCampaign {
  public:
    // Defeats at one level after which a campaign stops: the level counts as not cleared. The
    // gems of each defeat buy level-ups, so a fair level falls well before this.
    static constexpr int kMaxTries = 30;

    struct Plan {
        std::uint64_t seed = 1;
        int firstLevel = 0;  // battles below it are played (the campaign needs their gems) but
        int lastLevel = 0;   // not reported; the campaign ends once it has cleared lastLevel
        std::filesystem::path saveFolder;  // must not exist yet or be empty
        PlayStyle::Kind player = PlayStyle::Kind::EXPERT;
    };

    // Frames between two calls of `onFrames`: a second of game time, a small fraction of a
    // second of the machine's.
    static constexpr int kFramesPerBeat = 60;

    // Plays the campaign; every reported battle goes to `onBattle` as it ends, and `onFrames`
    // is called every kFramesPerBeat frames, so that whoever waits can tell a long battle from
    // a hung one. False, with `error` saying why, when the campaign could not be played to its
    // end.
    static bool Play(std::shared_ptr<const GameData> data, const Plan& plan,
                     const std::function<void(const BattleRow&)>& onBattle,
                     const std::function<void()>& onFrames, std::string& error);
};

}  // namespace game
