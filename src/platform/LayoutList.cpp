/*
 * Places the active children that have a UiRect into equal cells, row by row. The order matters:
 * the cell size and cells per row are settled first, then the block is measured, the object's own
 * rectangle is resized if asked, and only then are the children written. All three kinds share the
 * same placement loop.
 */
#include "platform/LayoutList.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/SceneObject.h"
#include "platform/UiRect.h"

namespace platform {

void LayoutList::Rebuild() {
    UiRect* self = gameObject().GetComponent<UiRect>();
    std::vector<UiRect*> cells;
    for (Transform* child : transform().children()) {
        SceneObject& o = child->gameObject();
        if (!o.activeSelf()) continue;
        if (UiRect* r = o.GetComponent<UiRect>()) cells.push_back(r);
    }
    auto innerOf = [&](const RectF& box) {
        return glm::vec2(std::max(0.0f, box.w - padding.left - padding.right),
                         std::max(0.0f, box.h - padding.top - padding.bottom));
    };
    glm::vec2 inner = innerOf(self ? self->LayoutRect() : RectF{});
    const int n = static_cast<int>(cells.size());
    glm::vec2 cell = cellSize;
    int perRow = 1;  // cells per row
    switch (kind) {
        case Kind::VERTICAL:
            if (cell.x <= 0.0f) cell.x = inner.x;
            break;
        case Kind::HORIZONTAL:
            if (cell.y <= 0.0f) cell.y = inner.y;
            perRow = std::max(n, 1);
            break;
        case Kind::GRID:
            perRow = columnCount;
            if (perRow <= 0) {
                const float step = cell.x + spacing.x;
                // N columns need only N - 1 gaps, so one spacing is added to the width: 320 wide
                // with cells of 100 and spacing 10 gives 330 / 110 = 3.
                perRow =
                    step > 0.0f ? static_cast<int>(std::floor((inner.x + spacing.x) / step)) : 1;
            }
            perRow = std::max(perRow, 1);
            break;
    }
    const int columns = std::min(perRow, n);
    // Rounds up so a part-filled last row counts: 7 cells at 3 per row give 9 / 3 = 3 rows.
    const int rows = n == 0 ? 0 : (n + perRow - 1) / perRow;
    const glm::vec2 block(columns > 0 ? columns * cell.x + (columns - 1) * spacing.x : 0.0f,
                          rows > 0 ? rows * cell.y + (rows - 1) * spacing.y : 0.0f);
    contentSize_ = block + glm::vec2(padding.left + padding.right, padding.top + padding.bottom);
    if (fitContent && self) {
        // Size = anchor span x parent size + size delta, so solve for the size delta.
        const RectF parent = self->ParentLayoutRect();
        glm::vec2 size = self->sizeDelta();
        const int axis = kind == Kind::HORIZONTAL ? 0 : 1;
        // With anchors at 0 and 1, a parent of 300 and content of 500, the delta is 500 - 300 =
        // 200.
        size[axis] = contentSize_[axis] -
                     (self->anchorMax[axis] - self->anchorMin[axis]) * parent.size()[axis];
        self->SetSizeDelta(size);
        // Alignment below needs the resized area. A cell side stretched earlier runs across the
        // flow, so it still fits.
        inner = innerOf(self->LayoutRect());
    }
    const glm::vec2 start(padding.left + AlignFactor(childAlignH) * (inner.x - block.x),
                          padding.top + AlignFactor(childAlignV) * (inner.y - block.y));
    for (int i = 0; i < n; ++i) {
        const glm::vec2 at = start + glm::vec2(i % perRow, i / perRow) * (cell + spacing);
        UiRect& r = *cells[i];
        r.anchorMin = r.anchorMax = {0.0f, 0.0f};
        r.offsetMin = at;
        r.offsetMax = at + cell;
    }
}

}  // namespace platform
