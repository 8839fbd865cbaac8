// The pack inside the reward panel. On its first frame, the frame of the press that paid for
// it, it rolls a tier by the player's progress, picks a monster of that tier at random, adds
// it to the collection and saves, so the price and the monster go to disk in the same write;
// then it shows the monster on its card and announces it for the reveal.
#pragma once

#include <vector>

#include "collection/Monster.h"
#include "collection/TierType.h"
#include "platform/Component.h"
#include "platform/Random.h"
#include "platform/Ref.h"

namespace game {

class BuyMonsterButton;
class Inventory;
class MonsterSlot;

class MonsterPack : public platform::Component {
  public:
    // Packs never roll above this tier; higher tiers come from merging.
    static constexpr TierType kHighestPackTier = TierType::RARE;

    platform::Ref<Inventory> inventory;         // found on the first frame
    platform::Ref<MonsterSlot> newMonsterSlot;  // the card that shows the rolled monster

    // Rolls, grants, saves and announces the monster of the seller's open order. Without an
    // order, or without a monster to grant, it grants nothing; the seller then gives the
    // price back before the frame's write.
    void BuyRandomMonster();
    // One draw 0 <= r < 100 from the scene's random engine, by the stored "LevelIndex".
    TierType GetRandomTier();
    // The tier of the draw by the odds of PackOdds: the first level (index 0 or below) gives
    // 75 / 22 / 3 % COMMON / UNCOMMON / RARE, every later level 50 / 35 / 15 %.
    static TierType TierForDraw(int r, int levelIndex);
    // A uniform pick among the catalogue's records of the tier: each draws a value in
    // catalogue order and the smallest wins (the earlier on a tie). A tier without a record
    // falls to the nearest lower tier that has one, then to the nearest higher pack tier;
    // nullptr only for a catalogue without any record of a pack tier.
    static const Monster* PickMonster(const std::vector<const Monster*>& catalogue, TierType tier,
                                      platform::Random& random);

    void OnStart() override;

  private:
    // The seller whose press paid for this pack.
    BuyMonsterButton* Seller() const;
};

}  // namespace game
