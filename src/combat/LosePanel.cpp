/*
 * Settles a defeat when the panel is enabled: reads the saved counters, works out the gems,
 * credits and shows them, then stores the raised defeat count.
 */
#include "combat/LosePanel.h"

#include "battle/WaveManager.h"
#include "core/SavedKeys.h"
#include "economy/EconomyManager.h"
#include "platform/Format.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"

namespace game {

void LosePanel::OnEnable() {
    if (paid_) return;
    paid_ = true;
    auto& prefs = scene().prefs();
    if (!prefs.HasKey(SavedKeys::TryCount)) prefs.SetInt(SavedKeys::TryCount, 0);
    // Written only while the key is absent, so later defeats leave the stored value alone.
    if (!prefs.HasKey(SavedKeys::TutDeck)) prefs.SetInt(SavedKeys::TutDeck, 1);

    const int tries = prefs.GetInt(SavedKeys::TryCount, 0);
    const int levelIndex = prefs.GetInt(SavedKeys::LevelIndex, 0);
    const int kills = waveManager ? waveManager->enemyDieCountForReward : 0;
    // With a base of 100, level index 2, one earlier defeat and 10 kills: 100 + 100 + 10 + 30 =
    // 240.
    valueCoin_ =
        baseGemGained + levelIndex * kGemsPerLevel + tries * kGemsPerTry + kills * kGemsPerKill;
    if (EconomyManager* economy = EconomyManager::Instance()) {
        economy->gem.AddCurrency(static_cast<float>(valueCoin_));
    }
    if (textGem) textGem->text = platform::FormatF0(valueCoin_);
    // Raised after the sum, so the first defeat is paid for zero tries.
    prefs.SetInt(SavedKeys::TryCount, tries + 1);
    // The player may leave the app from the panel; the reward must not go with it.
    prefs.SaveNow();
}

}  // namespace game
