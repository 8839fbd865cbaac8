// Takes other parts of the interface off the screen while its own object is shown, and gives
// them back when it goes: a result panel over the battle hides the battle's cards, energy bar
// and retreat button, which would otherwise show beside the panel and still take a scripted
// tap. It fades and shuts their canvas groups, so what they run goes on unchanged.
#pragma once

#include <vector>

#include "platform/CanvasGroup.h"
#include "platform/Component.h"
#include "platform/Ref.h"

namespace game {

class HideWhileShown : public platform::Component {
  public:
    std::vector<platform::Ref<platform::CanvasGroup>> hidden;

    void OnEnable() override;
    void OnDisable() override;

  private:
    struct Kept {
        platform::Ref<platform::CanvasGroup> group;
        float alpha;
        bool interactable;
        bool blocksRaycasts;
    };
    std::vector<Kept> kept_;
};

}  // namespace game
