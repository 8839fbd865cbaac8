// Tells the player that progress is not reaching the disk: while the store's last write has
// failed, its panel shows the reason over everything else; the first write that succeeds
// hides it again.
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"

namespace game {

class SaveNotice : public platform::Component {
  public:
    platform::Ref<platform::SceneObject> panel;  // shown while saving fails
    platform::Ref<platform::Text> label;

    void OnUpdate() override;

    static std::string Message(const std::string& why) {
        return "Progress could not be saved: " + why;
    }
};

}  // namespace game
