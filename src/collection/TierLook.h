// Paints a monster card's frame in its tier's colours; the collection cards and the battle
// cards share the frame and so share this.
#pragma once

#include "collection/TierColors.h"
#include "platform/Image.h"
#include "platform/Ref.h"

namespace game {

class TierLook {
  public:
    static void Paint(const TierSettings& settings,
                      const platform::Ref<platform::Image>& background,
                      const platform::Ref<platform::Image>& corner,
                      const platform::Ref<platform::Image>& light,
                      const platform::Ref<platform::Image>& glow,
                      const platform::Ref<platform::Image>& rangedIcon) {
        Tint(background, settings.monsterSelectionPanelMonsterSlotBackgroundColor);
        Tint(corner, settings.monsterSelectionPanelMonsterSlotCornerColor);
        Tint(light, settings.monsterSelectionPanelMonsterSlotLightColor);
        Tint(glow, settings.monsterSelectionPanelMonsterSlotGlowColor);
        Tint(rangedIcon, settings.monsterSelectionPanelMonsterSlotCornerColor);
    }

  private:
    static void Tint(const platform::Ref<platform::Image>& image, glm::vec4 color) {
        if (image) image->color = color;
    }
};

}  // namespace game
