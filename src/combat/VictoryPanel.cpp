#include "combat/VictoryPanel.h"

#include <cmath>
#include <limits>
#include <string>

#include "core/SavedKeys.h"
#include "economy/EconomyManager.h"
#include "platform/Format.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "ui/SoundBank.h"

namespace game {

namespace {

// Towards zero, and inside the integer range even for absurd amounts.
int TruncateCoins(float coins) {
    if (!std::isfinite(coins)) return 0;
    const double t = std::trunc(static_cast<double>(coins));
    if (t >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
    if (t <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
    return static_cast<int>(t);
}

}  // namespace

void VictoryPanel::OnEnable() {
    if (paid_) return;
    paid_ = true;
    EconomyManager* economy = EconomyManager::Instance();
    valueCoin_ = economy ? TruncateCoins(economy->money.Currency()) : 0;
    const int levelIndex = scene().prefs().GetInt(SavedKeys::LevelIndex, 0);
    baseGemGained += levelIndex * kBonusGemsPerLevel;
    if (economy) {
        economy->gem.AddCurrency(static_cast<float>(valueCoin_) / howMuchCoinConvertToGem +
                                 static_cast<float>(baseGemGained));
    }
    // The player may leave the app from the panel; the reward must not go with it.
    scene().prefs().SaveNow();
    if (bonusGemText) bonusGemText->text = platform::FormatF0(baseGemGained);
}

void VictoryPanel::OnUpdate() {
    timer_ += platform::Time::deltaTime();
    if (timer_ >= updateInterval) {
        CountingStep();
        timer_ = 0.0f;
    }
}

void VictoryPanel::CountingStep() {
    if (valueCoin_ < kCoinsPerCountingStep) {
        valueCoin_ = 0;
        if (textCoin) textCoin->text = std::to_string(valueCoin_);
        return;
    }
    valueCoin_ -= kCoinsPerCountingStep;
    valueGem_ += 1;
    // The gems are heard rising; the coin's crowd limit turns a step a frame into a patter.
    SoundBank::Play(SoundBank::kCoin);
    if (textCoin) textCoin->text = std::to_string(valueCoin_);
    if (textGem) textGem->text = std::to_string(valueGem_);
}

}  // namespace game
