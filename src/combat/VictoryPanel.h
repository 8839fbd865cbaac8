// The victory panel: when it opens it converts the coins still held into gems at the
// designer's rate and adds a bonus that grows with the level, then plays a counting
// animation in which the coin figure runs down while the gem figure runs up.
#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Text.h"

namespace game {

class VictoryPanel : public platform::Component {
  public:
    // The counting animation always trades this many coins for one gem, whatever the rate.
    static constexpr int kCoinsPerCountingStep = 3;
    static constexpr int kBonusGemsPerLevel = 100;

    platform::Ref<platform::Text> textCoin;
    platform::Ref<platform::Text> textGem;
    platform::Ref<platform::Text> bonusGemText;
    float updateInterval = 0.005f;
    // Raised by the level bonus when the panel opens.
    int baseGemGained = 0;
    // Coins per gem in the credited conversion; must be positive.
    float howMuchCoinConvertToGem = 0.0f;

    void OnEnable() override;
    void OnUpdate() override;

    int valueCoin() const { return valueCoin_; }
    int valueGem() const { return valueGem_; }

  private:
    void CountingStep();

    int valueCoin_ = 0;
    int valueGem_ = 0;
    float timer_ = 0.0f;
    // One victory pays once, however often the panel is shown again.
    bool paid_ = false;
};

}  // namespace game
