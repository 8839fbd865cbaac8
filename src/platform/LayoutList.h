// Lays out the active children of its object as a list: one column, one row, or a grid of
// equal cells, in sibling order (creation order unless re-ordered). The UI system rebuilds
// every list each frame; Rebuild() does it at once. It can also grow its own rectangle to fit
// the content, for lists that scroll.
#pragma once

#include <glm/glm.hpp>

#include "platform/Alignment.h"
#include "platform/Component.h"

namespace platform {

class LayoutList : public Component {
  public:
    enum class Kind { VERTICAL, HORIZONTAL, GRID };
    struct Padding {
        float left = 0.0f;
        float right = 0.0f;
        float top = 0.0f;
        float bottom = 0.0f;
    };

    Kind kind = Kind::VERTICAL;
    // A cell size of 0 or less across the flow spans the whole inner width (vertical lists)
    // or height (horizontal lists).
    glm::vec2 cellSize{100.0f, 100.0f};
    glm::vec2 spacing{0.0f, 0.0f};
    Padding padding;
    // Grid columns; 0 or less fits as many as the inner width takes (at least one).
    int columnCount = 0;
    // Where the block of cells sits inside the padded area.
    HorizontalAlign childAlignH = HorizontalAlign::LEFT;
    VerticalAlign childAlignV = VerticalAlign::TOP;
    // Resize this object's rectangle along the flow (height for vertical lists and grids,
    // width for rows) to the content, about its pivot.
    bool fitContent = false;

    // Positions the children now: each is anchored at the list's top-left corner and given
    // its cell as offsets. Children without a UiRect are left alone and take no cell.
    void Rebuild();
    // The size of the cells and spacing plus padding, as of the last rebuild.
    glm::vec2 contentSize() const { return contentSize_; }

  private:
    glm::vec2 contentSize_{0.0f};
};

}  // namespace platform
