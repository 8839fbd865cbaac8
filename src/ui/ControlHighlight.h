// Keeps the pictures of a tutorial step on the control they are about, wherever the layout
// puts that control: a dim with a hole over the control, a frame around it, and pictures
// (a pointing hand, a caption) placed at points of its drawn rectangle, the hand bobbing
// towards it. While the control is not shown (another tab, the battle), all of it fades out
// and takes no taps.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/CanvasGroup.h"
#include "platform/Component.h"
#include "platform/RectF.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/UiRect.h"

namespace game {

class ControlHighlight : public platform::Component {
  public:
    // A picture placed so that its pivot sits at `anchor` of the control's rectangle (0, 0
    // its top-left, 1, 1 its bottom-right), moved by `offset` canvas units.
    struct Attachment {
        platform::Ref<platform::UiRect> rect;
        glm::vec2 anchor{0.5f, 0.5f};
        glm::vec2 offset{0.0f};
        // Bobs along `bob` and back; a picture that does not bob is kept inside the canvas.
        bool bobs = false;
    };

    // The control, asked every frame: the one to point at may change (a deck slot emptied).
    std::function<platform::SceneObject*()> target;
    // Top, bottom, left and right of the hole; their parent must span the whole canvas.
    std::array<platform::Ref<platform::UiRect>, 4> maskBands;
    // Kept around the hole.
    platform::Ref<platform::UiRect> frame;
    float holePadding = 14.0f;
    std::vector<Attachment> attachments;
    glm::vec2 bob{0.0f, 26.0f};
    float bobSeconds = 0.9f;
    // On this object; faded out while the control is not shown.
    platform::Ref<platform::CanvasGroup> group;

    void OnEnable() override;
    void OnUpdate() override;

    // The control's drawn rectangle while it is shown.
    static bool ShownRect(const platform::SceneObject* control, platform::RectF& rect);

  private:
    void Place();
};

}  // namespace game
