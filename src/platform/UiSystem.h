// Runs the UI of a scene: lays out the lists, turns the frame's pointer presses and releases
// into button clicks, delivers clicks queued by automation, and walks the widgets in the one
// order in which they are drawn and hit-tested (canvases by sort order, then hierarchy order
// depth first, later siblings on top).
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "platform/Event.h"
#include "platform/RectF.h"
#include "platform/Ref.h"
#include "platform/SceneSystem.h"

namespace platform {

class Button;
class Canvas;
class Graphic;
class SceneObject;

class UiSystem : public SceneSystem {
  public:
    explicit UiSystem(Scene& scene) : SceneSystem(scene) {}

    struct DrawItem {
        const Canvas& canvas;
        Graphic& graphic;
        RectF rect;   // the graphic's object, in canvas units
        float alpha;  // product of the enclosing canvas groups
        // The tint of the button whose target this graphic is; white otherwise.
        glm::vec4 tint;
        bool blocksRaycasts;  // no enclosing canvas group lets taps through
        // Where the graphic may show and take taps: the window of every scroll view above it;
        // nullopt when none is.
        std::optional<RectF> clip;
    };
    // Visits every enabled graphic of every active, enabled canvas, back to front.
    void ForEachGraphicInDrawOrder(const std::function<void(const DrawItem&)>& visit) const;

    // The top-most raycast-target graphic under the point, if any.
    Graphic* Raycast(glm::vec2 canvasPoint) const;
    // The button that a tap at the point goes to: the one on the top-most graphic's object or
    // its nearest parent with a button. It may be non-interactable: it still takes the tap.
    Button* HitTest(glm::vec2 canvasPoint) const;
    // What a finger aiming at the button finds instead of it: null when at some point of the
    // raycast targets of the button's object or its children, on the canvas, the top-most
    // target is one of them (or there are none, so nothing is known to cover it); otherwise
    // the top-level panel over it, the branch of the covering graphic's hierarchy that does
    // not hold the button.
    SceneObject* CoverOver(const Button& button) const;

    // Clicks the button in the input step of the next frame, if it still exists, is active and
    // interactable then; `done` hears whether it clicked.
    void QueueClick(Button& button, std::function<void(bool clicked)> done = {});
    // The buttons of the clicks queued for the next frame, in order (gone ones left out).
    std::vector<Button*> QueuedClickButtons() const;
    // The button held down by the pointer, if any.
    Button* pressedButton() const;
    // Lets go of the held button without a click: the press became a drag.
    void CancelPress();
    // Heard after every click that ran a button's bindings, by pointer or by automation: the
    // one place that sees them all (the tap sound).
    Event<Button&> onButtonClicked;

    // Lays out every active list, parents before children.
    void RebuildLayouts();

    void OnInput() override;
    // Lists settle at the end of the frame too, so the drawn frame shows this frame's items.
    void OnTweens() override { RebuildLayouts(); }
    void OnSceneCleared() override;

  private:
    void Clicked(Button& button);

    struct QueuedClick {
        Ref<Button> button;
        std::function<void(bool)> done;
    };
    std::vector<QueuedClick> queued_;
    Ref<Button> pressed_;
};

}  // namespace platform
