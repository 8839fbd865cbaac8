// Keeps track of the screen's size in pixels: stored on the first frame and on request, and
// again whenever the screen turns out to have changed.
#pragma once

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace game {

class WorldScreenScaler : public platform::Component {
  public:
    platform::Ref<platform::SceneObject> WorldObject;
    platform::Ref<platform::SceneObject> CanvasObject;

    void OnStart() override { Refresh(); }
    void OnUpdate() override;
    void Refresh();

    int GetCachedWidth() const { return CachedWidth; }
    int GetCachedHeight() const { return CachedHeight; }

  private:
    int CachedWidth = 0;
    int CachedHeight = 0;
};

}  // namespace game
