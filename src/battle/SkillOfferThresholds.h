// The kill counts at which the battle offers a skill: derived from the level's wave sizes on
// the spawner's first frame, used one after the other, with the kills counted since the last
// offer. The spawner feeds it kills and opens the offer when a threshold is reached.
#pragma once

#include <optional>
#include <vector>

#include "battle/WaveConfig.h"

namespace game {

class SkillOfferThresholds {
  public:
    static constexpr int kLastWaveExtraKills = 10;
    static constexpr int kFinalThreshold = 100;

    // Kill thresholds of the skill offers, used in order: designer presets first, then the
    // ones DeriveFromWaves appends.
    std::vector<int> skillPanelOpenDeaths;

    // Appends one threshold per wave (its enemy count), raises the last of them by 10 and
    // appends the final 100.
    void DeriveFromWaves(const std::vector<WaveConfig>& waves);
    void CountKill() { deathEnemyCount_ += 1; }
    // The kills since the last offer reach the next threshold.
    bool Reached() const;
    // An offer opens: its threshold is used up and the count starts again.
    void Use();

    int deathEnemyCount() const { return deathEnemyCount_; }
    int skillPanelIndex() const { return skillPanelIndex_; }
    // The threshold the count is heading for; none once every threshold is used.
    std::optional<int> NextThreshold() const;

  private:
    int deathEnemyCount_ = 0;
    int skillPanelIndex_ = 0;
};

}  // namespace game
