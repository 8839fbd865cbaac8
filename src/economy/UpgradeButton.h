// One battle upgrade on the upgrade panel: its level lives in the preference store under
// its own key, the next level costs a linearly rising number of gems, and the button greys
// out while the gems fall short.
#pragma once

#include <string>

#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Text.h"

namespace game {

class UpgradeButton : public platform::Component {
  public:
    std::string valueString;  // preference key: "energy", "startGold", "income", "movement"
    platform::Ref<platform::Text> levelText;
    platform::Ref<platform::Text> gemCostText;
    platform::Ref<platform::Button> buyButton;  // carries a UIGreyscale
    int upgradeStartingCost = 0;
    int upgradeIncreaseCost = 0;

    // Re-reads the level, recomputes the price, refreshes the labels and the grey look.
    void ButtonInit();
    // One level, if the gems pay for it.
    void BuyUpgrade();
    // Whether the next level is affordable now, at the last computed price.
    bool ExclamationInit();

    int ButtonLevel() const { return buttonLevel; }
    int GemCost() const { return gemCost; }

    void OnEnable() override;
    void OnStart() override;

  private:
    int buttonLevel = 0;
    int gemCost = 0;
};

}  // namespace game
