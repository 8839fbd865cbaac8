// Designer record of the material that a dead unit's body is drawn with: the death states
// put it on the unit's skinned mesh as its shared material.
#pragma once

#include <memory>

#include "platform/Material.h"

namespace game {

struct MaterialChanger {
    std::shared_ptr<platform::Material> deathMaterial;
};

}  // namespace game
