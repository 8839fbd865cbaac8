// A window onto a taller content rectangle that the pointer drags up and down. The content's
// graphics are drawn and hit-tested only inside the window (the UI system clips everything
// under a scroll view), so a card scrolled out of sight can be neither seen nor tapped. A
// press that travels further than a tap would moves the content and clicks nothing; the mouse
// wheel over the window scrolls it too.
#pragma once

#include <glm/glm.hpp>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"

namespace platform {

class ScrollView : public Component {
  public:
    // A child anchored along the window's top edge whose height follows what it holds (a
    // list that fits its content); its top sits `scroll()` canvas units above the window's.
    Ref<SceneObject> content;
    // How far a press may move, in canvas units, and still be a tap.
    float dragThreshold = 24.0f;

    float scroll() const { return scroll_; }
    // How far the content can move: its height beyond the window's, at least 0.
    float MaxScroll() const;
    // Moves the content so its top sits `y` above the window's, kept within 0..MaxScroll.
    void ScrollTo(float y);
    // Scrolls the least that brings the object's whole rectangle into the window (its top,
    // when it is taller than the window); an object outside the content is left alone.
    void Reveal(const SceneObject& object);
    // Reveals the object in every scroll view it lies in, innermost first.
    static void RevealInParents(const SceneObject& object);

    void OnUpdate() override;

  private:
    void Apply();
    bool Hits(glm::vec2 canvasPoint) const;

    float scroll_ = 0.0f;
    bool tracking_ = false;
    bool dragging_ = false;
    glm::vec2 pressAt_{0.0f};
    float pressScroll_ = 0.0f;
};

}  // namespace platform
