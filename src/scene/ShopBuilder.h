// Builds the monster shop: the shop panel with its pack on show and the pack button, the
// full-screen reward panel that opens packs and reveals merged monsters, and the templates of
// the card pack and of the reward card they show.
#pragma once

#include "data/GameData.h"
#include "platform/Scene.h"
#include "platform/Template.h"

namespace game {

class BuyMonsterButton;
class MonsterSlot;
class RewardPanel;

class ShopBuilder {
  public:
    // The card of a reveal, on the same canvas rows for a pack and a merge.
    static constexpr float kCardCentreY = -60.0f;  // from the panel's centre
    static constexpr float kCardWidth = 440.0f;
    static constexpr float kCardHeight = 580.0f;

    // The panel (object "ShopPanel") under `parent`; the pack seller itself lives on an
    // object of its own ("MonsterShop"), so it counts packs and follows the gems while the
    // panel is hidden. The button object is named "BuyMonsterButton".
    static platform::SceneObject* BuildShop(platform::Scene& scene, const GameData& data,
                                            platform::SceneObject* parent,
                                            BuyMonsterButton*& seller);
    // The panel (object "RewardPanel"), hidden, covering `canvas`; it should be built last,
    // so that it draws above everything else.
    static RewardPanel* BuildRewardPanel(platform::Scene& scene, const GameData& data,
                                         platform::SceneObject* canvas);

    // The card pack: it carries the MonsterPack, and opens by itself to show its card.
    static platform::Template CardPackTemplate(const GameData& data);
    // The revealed monster's card (object "RewardCard"); it has no button, so no tap on it
    // ever opens anything.
    static platform::Template RewardCardTemplate(const GameData& data);
    static MonsterSlot* BuildRewardCard(platform::Scene& scene, const GameData& data,
                                        platform::SceneObject* parent);
};

}  // namespace game
