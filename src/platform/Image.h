// A UI picture: a sprite (a shape the drawing layer knows by key: "panel", "rounded",
// "circle", "gem", "coin", "energy", "lock", "arrow", "hand", "star", "heart"), tinted by its
// colour, optionally drawn only in part (bars), with a material that may grey it out
// ("_EffectAmount" 0..1 grey amount, "_BrightnessAmount" brightness factor).
#pragma once

#include <memory>
#include <string>

#include "platform/Graphic.h"
#include "platform/MaterialSlot.h"
#include "platform/RectF.h"

namespace platform {

class Image : public Graphic {
  public:
    enum class Type { SIMPLE, FILLED };
    // Where a filled image starts; RADIAL sweeps clockwise from twelve o'clock.
    enum class FillDirection { LEFT_TO_RIGHT, RIGHT_TO_LEFT, TOP_TO_BOTTOM, BOTTOM_TO_TOP, RADIAL };

    std::string sprite;
    bool preserveAspect = false;
    Type type = Type::SIMPLE;
    FillDirection fillDirection = FillDirection::LEFT_TO_RIGHT;

    float fillAmount() const { return fillAmount_; }
    // Clamped to 0..1; anything that is not a number empties the image.
    void SetFillAmount(float amount);
    // The part of `full` that a linear fill shows; the whole of it for unfilled and radial
    // images (the drawing layer sweeps radial ones itself).
    RectF FilledRect(const RectF& full) const;

    const std::shared_ptr<Material>& sharedMaterial() const { return material_.sharedMaterial(); }
    void SetSharedMaterial(std::shared_ptr<Material> m) {
        material_.SetSharedMaterial(std::move(m));
    }
    const std::shared_ptr<Material>& material() { return material_.material(); }
    void SetMaterial(std::shared_ptr<Material> m) { material_.SetMaterial(std::move(m)); }

  private:
    float fillAmount_ = 1.0f;
    MaterialSlot material_;
};

}  // namespace platform
