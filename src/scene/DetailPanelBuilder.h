// Builds the monster detail panel over the home screen (a dimmed backdrop and a sliding body
// in the tier's colours: portrait, stats, ability, level-up and the deck action) and the
// service that card taps open it through.
#pragma once

#include "data/GameData.h"
#include "platform/Scene.h"

namespace game {

class ItemSelectionPanel;
class PlayerDeck;

class DetailPanelBuilder {
  public:
    struct Result {
        ItemSelectionPanel* panel = nullptr;  // on the "DetailPanel" object, closed
    };

    // The panel goes last under `canvas`, so it draws above everything built before it.
    static Result Build(platform::Scene& scene, const GameData& data, platform::SceneObject* canvas,
                        PlayerDeck* playerDeck);
};

}  // namespace game
