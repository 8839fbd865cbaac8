// The rectangle of a UI object, laid out against its parent's rectangle by anchors (fractions
// of the parent, (0, 0) its top-left and (1, 1) its bottom-right) and offsets in canvas units.
// On top of the layout, the transform's local scale (about the pivot) and local position move
// the drawn rectangle and everything under it, which is how UI tweens show up.
#pragma once

#include <glm/glm.hpp>

#include "platform/Component.h"
#include "platform/RectF.h"

namespace platform {

class SceneObject;

class UiRect : public Component {
  public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    // Offsets of the top-left and bottom-right corners from their anchors.
    glm::vec2 offsetMin{-50.0f, -50.0f};
    glm::vec2 offsetMax{50.0f, 50.0f};
    glm::vec2 pivot{0.5f, 0.5f};

    // The pivot's offset from the point the pivot picks out of the anchor box.
    glm::vec2 anchoredPosition() const { return offsetMin + sizeDelta() * pivot; }
    void SetAnchoredPosition(glm::vec2 position);
    // How much larger the rectangle is than its anchor box.
    glm::vec2 sizeDelta() const { return offsetMax - offsetMin; }
    // Resizes about the pivot, which stays where it is.
    void SetSizeDelta(glm::vec2 size);
    // Anchors on the parent's corners with zero offsets: the same rectangle as the parent.
    void FillParent();

    // The rectangle from anchors and offsets alone, ignoring every scale and move.
    RectF LayoutRect() const;
    RectF ParentLayoutRect() const;
    // The rectangle as drawn on the canvas, after the scales and moves of this object and of
    // every parent rectangle.
    RectF CanvasRect() const;
    bool Contains(glm::vec2 canvasPoint) const { return CanvasRect().Contains(canvasPoint); }

    // The drawn rectangle of any UI object: its own UiRect's, else the whole canvas.
    static RectF CanvasRectOf(const SceneObject& object);

  private:
    // Maps layout space to canvas space per axis: p -> scale * p + offset.
    struct Mapping {
        glm::vec2 scale{1.0f};
        glm::vec2 offset{0.0f};
    };
    void Resolve(RectF& layout, Mapping& mapping, RectF* parentLayout) const;
};

}  // namespace platform
