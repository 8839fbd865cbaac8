// The built-in player at its sharpest: the dearest affordable card as soon as energy allows,
// the skill AutoPlayer::ChooseSkill picks, and the home screen as HomeScreenPlayer plays it
// (merges, the strongest deck, level-ups and packs).
#pragma once

#include "app/PlayStyle.h"

namespace game {

class ExpertStyle : public PlayStyle {
  public:
    Kind kind() const override { return Kind::EXPERT; }
    int CardToPlay(const BattleLook& look, platform::Random& random) override;
    int SkillToTake(const BattleLook& look, const std::map<std::string, int>& plays) override;
    std::optional<HomeScreenPlayer::Tap> HomeTap(const HomeLook& look,
                                                 HomeScreenPlayer& home) override;
};

}  // namespace game
