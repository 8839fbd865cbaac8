// A bar that shows a value between a minimum and a maximum (health, energy, kills). Every
// change clamps the value into the range, rounds it when whole numbers are asked for, moves
// the fill and handle rectangles and, if the value really changed, raises onValueChanged.
#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/UiRect.h"

namespace platform {

class Slider : public Component {
  public:
    enum class Direction { LEFT_TO_RIGHT, RIGHT_TO_LEFT, TOP_TO_BOTTOM, BOTTOM_TO_TOP };

    Event<float> onValueChanged;

    float minValue() const { return minValue_; }
    float maxValue() const { return maxValue_; }
    void SetMinValue(float v);
    void SetMaxValue(float v);
    bool wholeNumbers() const { return wholeNumbers_; }
    void SetWholeNumbers(bool on);
    Direction direction() const { return direction_; }
    void SetDirection(Direction d);

    float value() const { return value_; }
    void SetValue(float v) { Set(v, true); }
    void SetValueWithoutNotify(float v) { Set(v, false); }
    // Where the value sits in the range, 0..1 (0 when the range is empty).
    float normalizedValue() const;
    void SetNormalizedValue(float n);

    // The fill spans from the start edge to the value; the handle sits at the value.
    UiRect* fillRect() const { return fillRect_.Get(); }
    UiRect* handleRect() const { return handleRect_.Get(); }
    void SetFillRect(UiRect* rect);
    void SetHandleRect(UiRect* rect);
    void UpdateVisuals();

    void OnEnable() override { UpdateVisuals(); }

  private:
    void Set(float v, bool notify);
    float Clamp(float v) const;

    float minValue_ = 0.0f;
    float maxValue_ = 1.0f;
    float value_ = 0.0f;
    bool wholeNumbers_ = false;
    Direction direction_ = Direction::LEFT_TO_RIGHT;
    Ref<UiRect> fillRect_;
    Ref<UiRect> handleRect_;
};

}  // namespace platform
