#include "app/HomeScreenPlayer.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "collection/TierType.h"

namespace game {

namespace {

constexpr int kDeckSize = 4;
constexpr int kLegendary = static_cast<int>(TierType::LEGENDARY);  // merges no further

// One owned monster as the screen lists it; `position` is its place in the collection.
struct Owned {
    int position = 0;
    int id = 0;
    std::string name;
    int tier = 0;
    int level = 0;
    bool equipped = false;
    int listIndex = -1;  // its InventoryCard index; -1 while the list does not show it
};

std::vector<Owned> Collection(const HomeLook& look) {
    std::vector<Owned> owned;
    for (const HomeLook::Owned& m : look.inventory) {
        Owned o;
        o.position = static_cast<int>(owned.size());
        o.id = m.id;
        o.name = m.name;
        o.tier = static_cast<int>(m.tier);
        o.level = m.shownLevel;  // what its labels say, a stored 50 too
        o.equipped = m.equipped;
        o.listIndex = m.index.value_or(-1);
        owned.push_back(o);
    }
    return owned;
}

// The collection position of the monster in each deck slot; -1 where none matches.
std::vector<int> DeckPositions(const HomeLook& look, const std::vector<Owned>& owned) {
    std::vector<int> positions;
    std::vector<bool> taken(owned.size(), false);
    for (int id : look.deck) {
        int found = -1;
        for (const Owned& o : owned) {
            if (!taken[o.position] && o.equipped && o.id == id) {
                found = o.position;
                taken[o.position] = true;
                break;
            }
        }
        positions.push_back(found);
    }
    return positions;
}

// Tier, then level; what is already equipped wins a tie.
bool Stronger(const Owned& a, const Owned& b) {
    if (a.tier != b.tier) return a.tier > b.tier;
    if (a.level != b.level) return a.level > b.level;
    // Without this tie-break an equal copy could push out the one in the deck, and the player
    // would spend taps on a swap that gains nothing.
    return a.equipped && !b.equipped;
}

// The deck the player wants: the strongest of each name, the four strongest names.
std::vector<int> PlannedDeck(const std::vector<Owned>& owned) {
    std::vector<int> best;  // positions, one per name
    for (const Owned& o : owned) {
        auto same =
            std::find_if(best.begin(), best.end(), [&](int p) { return owned[p].name == o.name; });
        if (same == best.end()) {
            best.push_back(o.position);
        } else if (Stronger(o, owned[*same])) {
            *same = o.position;
        }
    }
    // Equals keep their collection order, so the same collection gives the same plan at every
    // call.
    std::stable_sort(best.begin(), best.end(),
                     [&](int a, int b) { return Stronger(owned[a], owned[b]); });
    if (best.size() > kDeckSize) best.resize(kDeckSize);
    return best;
}

// "Lvl 3" -> 2, the 0-based level.
int LevelOfText(const std::string& text) {
    int shown = 0;
    return std::sscanf(text.c_str(), "Lvl %d", &shown) == 1 ? shown - 1 : -1;
}

// "<color=red>12</color>/20" -> 20; the highest level, or anything unreadable, -1.
double PriceOfText(const std::string& text) {
    static const std::string kAfter = "</color>/";
    const std::size_t at = text.find(kAfter);
    if (at == std::string::npos) return -1.0;
    double price = -1.0;
    return std::sscanf(text.c_str() + at + kAfter.size(), "%lf", &price) == 1 ? price : -1.0;
}

using Tap = HomeScreenPlayer::Tap;

}  // namespace

std::optional<Tap> HomeScreenPlayer::Next(const HomeLook& look) {
    Observe(look);
    std::optional<Tap> tap = Decide(look);
    if (tap) ++taps_;
    return tap;
}

// Forgets what belongs to one visit. The learned prices, the lines that would not merge and the
// totals stay for the next one.
void HomeScreenPlayer::BattleStarted() {
    taps_ = 0;
    unequippable_.clear();
    lastGems_ = -1;
    rewardWasOpen_ = false;
    detailId_ = -1;
}

void HomeScreenPlayer::Observe(const HomeLook& look) {
    const double gems = look.gems;
    if (lastGems_ >= 0 && gems < lastGems_) totals_.gemsSpent += lastGems_ - gems;
    lastGems_ = gems;

    const bool rewardOpen = look.reward.open;
    if (rewardOpen && !rewardWasOpen_) {
        // The reveal over the board is a merge's; any other is a pack's.
        if (look.merge.open) {
            ++totals_.merges;
            mergingId_ = -1;
        } else {
            ++totals_.packs;
        }
    }
    rewardWasOpen_ = rewardOpen;

    const HomeLook::Detail& detail = look.detail;
    if (!detail.open) {
        detailId_ = -1;
        return;
    }
    const int id = detail.id.value_or(-1);
    const int level = LevelOfText(detail.levelText);
    if (id == detailId_ && level == detailLevel_ + 1) ++totals_.levelUps;
    detailId_ = id;
    detailLevel_ = level;
    // Every panel shown tells the price of its monster's next level.
    if (id >= 0 && level >= 0) prices_[{id, level}] = PriceOfText(detail.upgradeText);
}

std::optional<Tap> HomeScreenPlayer::Decide(const HomeLook& look) {
    if (look.reward.open) {
        if (look.reward.closeShown) return Tap{"RewardCloseButton"};
        return std::nullopt;  // the pack is opening
    }
    const HomeLook::Merge& merge = look.merge;
    const bool mergeOpen = merge.open;
    const std::vector<std::optional<int>>& slots = merge.slots;
    int filled = 0;
    for (const std::optional<int>& s : slots) filled += s.has_value();
    const bool mergeShown = merge.mergeButtonShown;
    if (mergeOpen && filled == 3 && !mergeShown) return std::nullopt;  // the merge plays

    const HomeLook::Detail& detail = look.detail;
    const bool detailOpen = detail.open;
    const std::string& tab = look.ui.tab;
    const Tap close{"CloseDetailButton"};

    // What the deck and the collection list are reached by: the panel of the monster, opened
    // by its card, then the panel's own button.
    auto viaPanel = [&](const Tap& card, const Owned& monster, const char* button) {
        if (detailOpen) {
            const bool ours = detail.id.value_or(-1) == monster.id &&
                              LevelOfText(detail.levelText) == monster.level;
            if (!ours) return std::optional<Tap>(close);
            const std::string& action = detail.action;
            const std::string want = button;
            if (want == "LevelUpButton") {
                // Not interactable means the gems fall short after all.
                return std::optional<Tap>(detail.levelUpInteractable ? Tap{button} : close);
            }
            if (want == "UnequipButton" && action == "unequip")
                return std::optional<Tap>(Tap{button});
            if (want == "EquipButton") {
                if (action == "equip") {
                    ++totals_.equips;
                    return std::optional<Tap>(Tap{button});
                }
                unequippable_.insert(monster.id);
            }
            return std::optional<Tap>(close);
        }
        if (mergeOpen || tab != "Collection")
            return std::optional<Tap>(Tap{"MenuButton_Collection"});
        return std::optional<Tap>(card);
    };

    const std::vector<Owned> owned = Collection(look);
    const std::vector<int> deck = DeckPositions(look, owned);
    const bool spending = taps_ < kTapsPerVisit;

    // 1. Three of a kind, the lowest tier first.
    int triple = -1;
    if (spending) {
        std::vector<Owned> byTier = owned;
        std::stable_sort(byTier.begin(), byTier.end(),
                         [](const Owned& a, const Owned& b) { return a.tier < b.tier; });
        std::map<int, int> count;
        for (const Owned& o : byTier) {
            if (o.tier < 0 || o.tier >= kLegendary || unmergeable_.count(o.id)) continue;
            if (++count[o.id] == 3) {
                triple = o.id;
                break;
            }
        }
    }
    if (triple >= 0) {
        if (detailOpen) return close;
        if (!mergeOpen) return Tap{"MenuButton_Merge"};
        const int have = static_cast<int>(std::count_if(
            owned.begin(), owned.end(), [&](const Owned& o) { return o.id == triple; }));
        if (mergeShown) {
            // The same three again means the last merge made nothing: that line cannot merge.
            if (mergingId_ == triple && mergingCount_ == have) {
                unmergeable_.insert(triple);
                return Tap{"MergeRemove", 0};
            }
            mergingId_ = triple;
            mergingCount_ = have;
            return Tap{"MergeButton"};
        }
        if (!slots.empty() && slots[0] && *slots[0] != triple) return Tap{"MergeRemove", 0};
        // The list keeps its places while the board fills: a candidate is tapped where it is.
        const std::vector<std::optional<int>>& candidates = merge.candidates;
        const std::vector<std::optional<int>>& places = merge.candidateIndices;
        if (places.size() == candidates.size()) {
            for (std::size_t i = 0; i < candidates.size(); ++i) {
                if (candidates[i] == triple && places[i]) return Tap{"InventoryCard", *places[i]};
            }
        }
        unmergeable_.insert(triple);  // the list does not offer it
        return std::nullopt;
    }

    // 2. The strongest deck: the weaker out first, then the stronger in.
    if (spending) {
        const std::vector<int> planned = PlannedDeck(owned);
        auto isPlanned = [&](int p) {
            return std::find(planned.begin(), planned.end(), p) != planned.end();
        };
        for (std::size_t slot = 0; slot < deck.size(); ++slot) {
            if (deck[slot] >= 0 && !isPlanned(deck[slot]))
                return viaPanel(Tap{"DeckCard", static_cast<int>(slot)}, owned[deck[slot]],
                                "UnequipButton");
        }
        for (int p : planned) {
            const Owned& o = owned[p];
            if (o.equipped || o.listIndex < 0 || unequippable_.count(o.id)) continue;
            return viaPanel(Tap{"InventoryCard", o.listIndex}, o, "EquipButton");
        }
    }

    // 3. The cheapest lasting gain the gems reach.
    if (spending) {
        int cheapestSlot = -1;
        double cheapest = 0;
        for (std::size_t slot = 0; slot < deck.size(); ++slot) {
            if (deck[slot] < 0) continue;
            const Owned& o = owned[deck[slot]];
            auto known = prices_.find({o.id, o.level});
            if (known == prices_.end())  // look at its panel first
                return viaPanel(Tap{"DeckCard", static_cast<int>(slot)}, o, "CloseDetailButton");
            if (known->second >= 0 && (cheapestSlot < 0 || known->second < cheapest)) {
                cheapestSlot = static_cast<int>(slot);
                cheapest = known->second;
            }
        }
        const double packPrice = look.pack.price;
        const double gems = look.gems;
        if (cheapestSlot >= 0 && cheapest <= packPrice) {
            if (gems >= cheapest)
                return viaPanel(Tap{"DeckCard", cheapestSlot}, owned[deck[cheapestSlot]],
                                "LevelUpButton");
        } else if (look.pack.interactable) {
            if (detailOpen) return close;
            if (tab != "Shop") return Tap{"MenuButton_Shop"};
            return Tap{"BuyMonsterButton"};
        }
    }

    // 4. Nothing left worth the gems: to battle.
    if (detailOpen) return close;
    if (tab != "Home") return Tap{"MenuButton_Home"};
    if (look.ui.battleButtonInteractable) return Tap{"BattleButton"};
    return std::nullopt;
}

std::string HomeScreenPlayer::Summary(const HomeLook& look) const {
    const std::vector<Owned> owned = Collection(look);
    int perTier[allTierTypes.size()] = {};
    for (const Owned& o : owned) {
        if (o.tier >= 0) ++perTier[o.tier];
    }
    std::string out = "collection: " + std::to_string(owned.size()) + " monsters (";
    bool first = true;
    for (TierType tier : allTierTypes) {
        const int t = static_cast<int>(tier);
        if (perTier[t] == 0) continue;
        out += (first ? "" : ", ") + std::string(ToString(tier)) + " " + std::to_string(perTier[t]);
        first = false;
    }
    out += "); deck:";
    first = true;
    for (int p : DeckPositions(look, owned)) {
        if (p < 0) continue;
        const Owned& o = owned[p];
        out += (first ? " " : ", ") + o.name + " " +
               ToString(static_cast<TierType>(std::max(0, o.tier))) + " Lvl " +
               std::to_string(o.level + 1);
        first = false;
    }
    char home[160];
    std::snprintf(home, sizeof home,
                  "\nhome: %d packs bought, %d merges, %d level-ups, %d equips, %.1f gems spent",
                  totals_.packs, totals_.merges, totals_.levelUps, totals_.equips,
                  totals_.gemsSpent);
    return out + home;
}

}  // namespace game
