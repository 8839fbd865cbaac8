/*
 * Plays the first playable card at randomly spaced glances, takes the first skill the coins cover,
 * and taps its way from the home screen into the next battle. Card choices depend on the planned
 * glance time kept between calls.
 */
#include "app/CasualStyle.h"

#include "app/StateFields.h"
#include "platform/Random.h"
#include "platform/Time.h"

namespace game {

using nlohmann::json;
using namespace state_fields;

int CasualStyle::CardToPlay(const BattleLook& look, platform::Random& random) {
    const double now = platform::Time::time();
    // Negative means no glance is planned yet. Random numbers are drawn only to plan a glance, so
    // calls in between use none.
    if (nextLook_ < 0) nextLook_ = now + random.Range(kLookMinSeconds, kLookMaxSeconds);
    if (now < nextLook_) return -1;
    nextLook_ = now + random.Range(kLookMinSeconds, kLookMaxSeconds);
    // A glance that finds no card it can play is a glance spent: the next one comes later.
    for (std::size_t i = 0; i < look.cards.size(); ++i) {
        if (Playable(look.cards[i])) return static_cast<int>(i);
    }
    return -1;
}

int CasualStyle::SkillToTake(const BattleLook& look, const std::map<std::string, int>&) {
    return FirstAffordable(look.skillOffer, look.coins);
}

// With costs 50, 30, 40 and 35 coins the result is 1; with 20 coins it is 1 again, as the
// cheapest. -1 means no offer.
int CasualStyle::FirstAffordable(const json& offer, double coins) {
    if (!offer.is_array() || offer.empty()) return -1;
    int cheapest = 0;
    for (std::size_t i = 0; i < offer.size(); ++i) {
        const double cost = CostOf(offer[i]);
        if (cost <= coins) return static_cast<int>(i);
        if (cost < CostOf(offer[static_cast<std::size_t>(cheapest)]))
            cheapest = static_cast<int>(i);
    }
    return cheapest;
}

std::optional<HomeScreenPlayer::Tap> CasualStyle::HomeTap(const HomeLook& look,
                                                          HomeScreenPlayer& home) {
    home.Observe(look);  // for the run's summary of what it did
    // An open reward blocks every other tap, even while its close button is not shown yet.
    if (look.reward.open) {
        if (look.reward.closeShown) return HomeScreenPlayer::Tap{"RewardCloseButton"};
        return std::nullopt;
    }
    if (look.detail.open) return HomeScreenPlayer::Tap{"CloseDetailButton"};
    if (look.ui.tab != "Home") return HomeScreenPlayer::Tap{"MenuButton_Home"};
    if (look.ui.battleButtonInteractable) return HomeScreenPlayer::Tap{"BattleButton"};
    return std::nullopt;
}

}  // namespace game
