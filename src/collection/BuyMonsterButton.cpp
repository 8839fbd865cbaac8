/*
 * Sells monster packs for gems at a price that rises with the number bought, and shows that price,
 * whether it can be paid, and the odds of each tier. A press opens the reward panel, takes the
 * gems and leaves an order open. ServeOrder must claim the order before this component's next
 * update; otherwise OnUpdate undoes the purchase through GiveBack. The pack count in the
 * preferences is the basis of the price, so each change to it is followed by a new PriceFor.
 */
#include "collection/BuyMonsterButton.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "collection/PackOdds.h"
#include "core/SavedKeys.h"
#include "economy/EconomyManager.h"
#include "platform/Format.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "ui/UIManager.h"

namespace game {

int BuyMonsterButton::PriceFor(int packsBought) const {
    // Worked out in 64 bits and then clamped, so a large count cannot overflow int. A starting
    // price of 100 and an increase of 50 give 250 after three packs; a negative count is priced as
    // zero.
    const std::int64_t price = static_cast<std::int64_t>(newMonsterStartingPrice) +
                               static_cast<std::int64_t>(std::max(packsBought, 0)) *
                                   static_cast<std::int64_t>(newMonsterPriceIncreaseValue);
    return static_cast<int>(std::clamp<std::int64_t>(price, std::numeric_limits<int>::min(),
                                                     std::numeric_limits<int>::max()));
}

void BuyMonsterButton::ButtonInit() {
    CurrencyInfo* gems = EconomyManager::Gems();
    // With no gem currency available the pack counts as unaffordable.
    const bool affordable = gems && gems->CanIBuy(static_cast<float>(newMonsterPrice));
    if (myButton) myButton->interactable = affordable;
    if (deactivatedImage) deactivatedImage->SetActive(!affordable);
    if (exclamationImage) exclamationImage->SetActive(affordable);
    if (newMonsterText) newMonsterText->text = platform::FormatF0(newMonsterPrice);
    const int level = scene().prefs().GetInt(SavedKeys::LevelIndex, 0);
    for (const OddsLabel& odds : oddsTexts) {
        if (odds.text) odds.text->text = std::to_string(PackOdds::Percent(odds.tier, level)) + "%";
    }
}

void BuyMonsterButton::ClickButton() {
    CurrencyInfo* gems = EconomyManager::Gems();
    if (!gems || !gems->CanIBuy(static_cast<float>(newMonsterPrice))) return;
    // One pack at a time: while the reward panel is up, a second press (in the same frame,
    // or while the pack opens) would stack a second pack over the first.
    UIManager* ui = UIManager::Instance();
    if (!ui || !ui->rewardPanel || ui->rewardPanel->activeSelf()) return;
    ui->NewMonsterPanel();
    // Paid as the player presses; the pack grants in this same frame, before its one write.
    platform::PreferenceStore& prefs = scene().prefs();
    // Kept apart because newMonsterPrice moves on to the next pack's price below, while a refund
    // must return what was actually paid.
    pricePaid_ = newMonsterPrice;
    orderOpen_ = true;
    gems->AddCurrency(-static_cast<float>(pricePaid_));
    const int bought = prefs.GetInt(SavedKeys::NewMonster, 0) + 1;
    prefs.SetInt(SavedKeys::NewMonster, bought);
    newMonsterPrice = PriceFor(bought);
    ButtonInit();
}

// Answers true once per order; closing it here is what stops OnUpdate from refunding a granted
// pack.
bool BuyMonsterButton::ServeOrder() {
    if (!orderOpen_) return false;
    orderOpen_ = false;
    return true;
}

void BuyMonsterButton::GiveBack() {
    // Closed first, so one order is refunded no more than once.
    orderOpen_ = false;
    platform::PreferenceStore& prefs = scene().prefs();
    const int bought = std::max(prefs.GetInt(SavedKeys::NewMonster, 0) - 1, 0);
    prefs.SetInt(SavedKeys::NewMonster, bought);
    newMonsterPrice = PriceFor(bought);
    // Gems below 2^24 and a whole price: taking and giving back is exact.
    if (CurrencyInfo* gems = EconomyManager::Gems())
        gems->AddCurrency(static_cast<float>(pricePaid_));
    ButtonInit();
    UIManager* ui = UIManager::Instance();
    // Hiding the panel also lets ClickButton accept a press again, since it refuses while the
    // panel is up.
    if (ui && ui->rewardPanel) ui->rewardPanel->SetActive(false);
}

void BuyMonsterButton::OnEnable() { ButtonInit(); }

void BuyMonsterButton::OnStart() {
    platform::PreferenceStore& prefs = scene().prefs();
    if (!prefs.HasKey(SavedKeys::NewMonster)) prefs.SetInt(SavedKeys::NewMonster, 0);
    if (CurrencyInfo* gems = EconomyManager::Gems())
        gems->OnChangeCurrency.Subscribe(this, &BuyMonsterButton::ButtonInit);
    // The price has to be derived from the stored count before the refresh; OnEnable shows
    // newMonsterPrice as it stands.
    newMonsterPrice = PriceFor(prefs.GetInt(SavedKeys::NewMonster, 0));
    ButtonInit();
}

void BuyMonsterButton::OnUpdate() {
    if (orderOpen_) GiveBack();
}

}  // namespace game
