// The shop's pack button: sells a random monster pack for a price that rises with every pack
// ever bought ("NewMonster"), follows every gem change (not interactable, with an overlay,
// while the gems fall short) and opens the reward panel. The pack it opens pays the price in
// the same step that grants the monster, so gems and collection never part company.
#pragma once

#include "platform/Button.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"

namespace game {

class BuyMonsterButton : public platform::Component {
  public:
    platform::Ref<platform::Button> myButton;  // its click calls ClickButton
    // Shown exactly while the price is not affordable.
    platform::Ref<platform::SceneObject> deactivatedImage;
    int newMonsterStartingPrice = 50;
    int newMonsterPriceIncreaseValue = 0;
    platform::Ref<platform::Text> newMonsterText;  // the current price
    int newMonsterPrice = 0;                       // computed by the price rule

    // Affordability, the overlay and the price label, from the gems as the store holds them.
    void ButtonInit();
    // Opens a pack when the price is affordable and no reveal is on the screen.
    void ClickButton();

    // Called by the opened pack in the step that grants its monster: takes the price, counts
    // the pack and moves the price on. False, taking nothing, when no pack was ordered here
    // or the gems no longer reach the price.
    bool TakePayment();
    // The ordered pack could not be served; nothing was taken.
    void CancelOrder() { orderOpen_ = false; }
    // A pack has been ordered and not yet paid for.
    bool orderOpen() const { return orderOpen_; }

    // Starting price + packs bought × increase, held within the range of the price.
    int PriceFor(int packsBought) const;

    void OnEnable() override;
    void OnStart() override;

  private:
    bool orderOpen_ = false;
};

}  // namespace game
