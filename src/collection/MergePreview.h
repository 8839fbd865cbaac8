// The merge board's preview of what it will make: while monsters sit on the board, the
// next-tier monster of their line in its tier's colours, with its name, tier and the level it
// keeps, and how many more of the kind the board still needs.
#pragma once

#include "collection/Monster.h"
#include "collection/TierColors.h"
#include "platform/Component.h"
#include "platform/Image.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"

namespace game {

class MergePreview : public platform::Component {
  public:
    platform::Ref<platform::SceneObject> body;  // the result's picture and texts
    platform::Ref<platform::Image> cardBackground;
    platform::Ref<platform::Image> cardCorner;
    platform::Ref<platform::Image> iconImage;
    platform::Ref<platform::Text> nameText;
    platform::Ref<platform::Text> detailText;  // tier and level
    platform::Ref<platform::Text> needText;    // "2 more to pick"; empty once the board is full
    const TierColors* tierColors = nullptr;

    // The result of the monsters on the board (none when their line has no next tier) at
    // `level`, with `missing` more still to place.
    void Show(const Monster* result, int level, int missing);
    void Hide();

    const Monster* result() const { return result_; }
    int level() const { return level_; }

  private:
    const Monster* result_ = nullptr;
    int level_ = 0;
};

}  // namespace game
