#include "battle/SkillOfferThresholds.h"

namespace game {

void SkillOfferThresholds::DeriveFromWaves(const std::vector<WaveConfig>& waves) {
    deathEnemyCount_ = 0;
    for (const WaveConfig& wave : waves) skillPanelOpenDeaths.push_back(wave.GetTotalEnemyCount());
    // A level without waves has no last wave to raise; only the final threshold is added.
    if (!waves.empty()) skillPanelOpenDeaths.back() += kLastWaveExtraKills;
    skillPanelOpenDeaths.push_back(kFinalThreshold);
}

std::optional<int> SkillOfferThresholds::NextThreshold() const {
    if (skillPanelIndex_ >= static_cast<int>(skillPanelOpenDeaths.size())) return std::nullopt;
    return skillPanelOpenDeaths[static_cast<std::size_t>(skillPanelIndex_)];
}

bool SkillOfferThresholds::Reached() const {
    // Once every threshold is used no further offer comes.
    const std::optional<int> next = NextThreshold();
    return next && deathEnemyCount_ >= *next;
}

void SkillOfferThresholds::Use() {
    skillPanelIndex_ += 1;
    deathEnemyCount_ = 0;
}

}  // namespace game
