// Reads the scene into the automation protocol's state object. It only looks: it never
// creates a service or changes a value.
#pragma once

#include <nlohmann/json.hpp>

#include "platform/Scene.h"

namespace game {

class StateReport {
  public:
    static nlohmann::json Build(platform::Scene& scene);
};

}  // namespace game
