// The shop's pack button: sells a random monster pack for a price that rises with every pack
// ever bought ("NewMonster"), follows every gem change (not interactable, with an overlay,
// while the gems fall short) and opens the reward panel, which creates the pack.
//
// A press takes the price, counts the pack and moves the price on at once, so the player sees
// the gems go as they press. The pack grants its monster on its first frame, and that is the
// press's own frame: the click comes in the frame's input step, and a component created there
// starts in the same frame. The store writes once, at the end of the frame, so the price and
// the monster reach the disk together or not at all. The one way they could still part is a
// pack that does not serve its order in that frame (no monster of any pack tier, a pack that
// never started); this button's update, which runs after every first frame, gives such an
// order back before the write.
#pragma once

#include <vector>

#include "collection/TierType.h"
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
    // The mark on the shop's tab: shown exactly while the price is affordable.
    platform::Ref<platform::SceneObject> exclamationImage;
    // The printed chance of each tier on the player's level ("75%"), from the table the
    // roll uses.
    struct OddsLabel {
        TierType tier;
        platform::Ref<platform::Text> text;
    };
    std::vector<OddsLabel> oddsTexts;

    // Affordability, the overlay, the tab's mark and the price label, from the gems as the
    // store holds them, and the odds of the stored level.
    void ButtonInit();
    // Opens a pack and takes its price when the price is affordable and no reveal is on the
    // screen. Bound to the button's click, so it runs in a frame's input step.
    void ClickButton();

    // A pack has been paid for and not yet granted.
    bool orderOpen() const { return orderOpen_; }
    // Called by the pack in the step that grants its monster; false when nothing was paid
    // for here, and then the pack grants nothing.
    bool ServeOrder();

    // Starting price + packs bought × increase, held within the range of the price.
    int PriceFor(int packsBought) const;

    void OnEnable() override;
    void OnStart() override;
    // Gives back an order that its pack did not serve in the frame of the press.
    void OnUpdate() override;

  private:
    // The price taken goes back, the pack is no longer counted and the reward panel closes,
    // so the player is not left before a pack that never opens.
    void GiveBack();

    bool orderOpen_ = false;
    int pricePaid_ = 0;
};

}  // namespace game
