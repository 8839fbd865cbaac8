/*
 * Plain choices on a battle or home snapshot: the card pick is worked out here, while skills and
 * home taps are handed on to AutoPlayer and HomeScreenPlayer.
 */
#include "app/ExpertStyle.h"

#include "app/AutoPlayer.h"

namespace game {

int ExpertStyle::CardToPlay(const BattleLook& look, platform::Random&) {
    int best = -1;
    int bestCost = -1;
    for (std::size_t i = 0; i < look.cards.size(); ++i) {
        const BattleLook::Card& c = look.cards[i];
        if (!Playable(c)) continue;
        // The strict comparison keeps the first of equally dear cards: playable costs 2, 4, 4 give
        // index 1. Starting from -1 lets a card of cost 0 win too.
        if (c.cost > bestCost) {
            best = static_cast<int>(i);
            bestCost = c.cost;
        }
    }
    return best;
}

int ExpertStyle::SkillToTake(const BattleLook& look, const std::map<std::string, int>& plays) {
    return AutoPlayer::ChooseSkill(look.skillOffer, look.coins, plays, look.CardsAsState());
}

std::optional<HomeScreenPlayer::Tap> ExpertStyle::HomeTap(const HomeLook& look,
                                                          HomeScreenPlayer& home) {
    return home.Next(look);
}

}  // namespace game
