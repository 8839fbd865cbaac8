// Holds the references to the player camera and the camera rig's virtual camera for whoever
// needs them; it has no behaviour of its own.
#pragma once

#include "core/Singleton.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace game {

class CameraManager : public Singleton<CameraManager> {
  public:
    platform::Ref<platform::SceneObject> playerCam;
    platform::Ref<platform::SceneObject> playerCamVc;
};

}  // namespace game
