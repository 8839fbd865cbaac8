// Reads the scene into the automation protocol's state object. It only looks: it never
// creates a service or changes a value.
#pragma once

#include <nlohmann/json.hpp>

#include "platform/Scene.h"

namespace game {

class StateReport {
  public:
    static nlohmann::json Build(platform::Scene& scene);
    // The part of it that tells the home screen and the result panel: coins, gems, level, the
    // battle's header and result, ui, inventory, deck, detail, merge, reward, pack and
    // tutorial, each exactly as Build has it (the built-in player reads the same values typed,
    // through BattleLook and HomeLook). The rest (the hash, the store, the sounds, the field)
    // is left out.
    static nlohmann::json BuildForPlayer(platform::Scene& scene);
};

}  // namespace game
