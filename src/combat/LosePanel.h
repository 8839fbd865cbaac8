// The defeat panel: when it opens it pays a consolation in gems that grows with the level,
// with every defeat so far and with this battle's kills, and counts the defeat. The first
// defeat ever also arms the deck tutorial.
#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Text.h"

namespace game {

class WaveManager;

class LosePanel : public platform::Component {
  public:
    static constexpr int kGemsPerLevel = 50;
    static constexpr int kGemsPerTry = 10;
    static constexpr int kGemsPerKill = 3;

    platform::Ref<platform::Text> textGem;
    int baseGemGained = 0;
    // Source of this battle's kill count.
    platform::Ref<WaveManager> waveManager;

    void OnEnable() override;

    // The gems this defeat awarded.
    int valueCoin() const { return valueCoin_; }

  private:
    int valueCoin_ = 0;
    // One defeat pays and counts once, however often the panel is shown again.
    bool paid_ = false;
};

}  // namespace game
