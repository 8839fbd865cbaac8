// The built-in player as a new player plays: it glances at the cards every few seconds (4 to 6,
// drawn from the player's own engine) and taps the first one it can play, takes the first skill its
// coins reach, and on the home screen does only what the tutorial's hands show it before it
// starts the next battle: it never merges, equips or spends gems on its own.
#pragma once

#include "app/PlayStyle.h"

namespace game {

class CasualStyle : public PlayStyle {
  public:
    // The glances at the cards come this far apart, in game seconds.
    static constexpr float kLookMinSeconds = 4.0f;
    static constexpr float kLookMaxSeconds = 6.0f;

    Kind kind() const override { return Kind::CASUAL; }
    void BattleStarted() override { nextLook_ = -1.0; }
    int CardToPlay(const BattleLook& look, platform::Random& random) override;
    int SkillToTake(const BattleLook& look, const std::map<std::string, int>& plays) override;
    std::optional<HomeScreenPlayer::Tap> HomeTap(const HomeLook& look,
                                                 HomeScreenPlayer& home) override;

    // The first slot whose price the coins reach (a free skill always); when none, the
    // cheapest, as a player taps something to get on with the battle. -1 for no offer.
    static int FirstAffordable(const nlohmann::json& offer, double coins);

  private:
    // Game time of the next glance; -1 until the battle's first one is drawn.
    double nextLook_ = -1.0;
};

}  // namespace game
