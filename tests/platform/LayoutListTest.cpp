/*
 * Lays out child rectangles in a list or grid and compares their places on the canvas with
 * worked-out numbers. The fixture builds a canvas with one 400 × 1000 area that carries the list,
 * and Item adds children to it. Layout happens either during a scene step or at once through
 * Rebuild, and the tests use both ways.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/Canvas.h"
#include "platform/LayoutList.h"
#include "platform/Scene.h"
#include "platform/UiRect.h"
#include "platform/UiSystem.h"

using namespace platform;

namespace {

class LayoutListTest : public ::testing::Test {
  protected:
    LayoutListTest() {
        SceneObject* canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        SceneObject* area = scene.CreateObject("area", canvas);
        box = area->AddComponent<UiRect>();
        // With both anchors on one corner, the offsets alone give the position and size, whatever
        // the size of the canvas.
        box->anchorMin = box->anchorMax = {0, 0};
        box->offsetMin = {0, 0};
        box->offsetMax = {400, 1000};
        list = area->AddComponent<LayoutList>();
        scene.System<UiSystem>();
    }
    UiRect* Item(const char* name) {
        return scene.CreateObject(name, &list->gameObject())->AddComponent<UiRect>();
    }
    Scene scene;
    UiRect* box;
    LayoutList* list;
};

// The width is 400 less 5 on each side, so 390. The first item starts at the top padding, 20, and
// the next at 20 + 100 + 10 = 130. The inactive b takes neither a cell nor a gap; once active it
// comes last, at 240.
TEST_F(LayoutListTest, VerticalListStacksActiveChildrenInSiblingOrder) {
    list->cellSize = {0, 100};  // full inner width
    list->spacing = {0, 10};
    list->padding = {5, 5, 20, 0};
    UiRect* a = Item("a");
    UiRect* b = Item("b");
    UiRect* c = Item("c");
    b->gameObject().SetActive(false);
    scene.Step();
    EXPECT_EQ(a->CanvasRect(), (RectF{5, 20, 390, 100}));
    EXPECT_EQ(c->CanvasRect(), (RectF{5, 130, 390, 100}));
    EXPECT_EQ(list->contentSize(), glm::vec2(400, 230));

    c->transform().SetAsFirstSibling();
    b->gameObject().SetActive(true);
    scene.Step();
    EXPECT_EQ(c->CanvasRect().y, 20);
    EXPECT_EQ(a->CanvasRect().y, 130);
    EXPECT_EQ(b->CanvasRect().y, 240);
}

// Rows are 50 + 20 = 70 apart, and five items need three rows, 190 high in all. The lone item in
// the last row keeps the first column at x = 95, because the block is centred as a whole and not
// row by row.
TEST_F(LayoutListTest, GridFillsRowsWithAFixedColumnCount) {
    list->kind = LayoutList::Kind::GRID;
    list->cellSize = {100, 50};
    list->spacing = {10, 20};
    list->columnCount = 2;
    list->childAlignH = HorizontalAlign::CENTER;
    std::vector<UiRect*> items;
    for (const char* n : {"0", "1", "2", "3", "4"}) items.push_back(Item(n));
    list->Rebuild();
    // Two 100-wide columns and a 10 gap centre in 400: the block starts at x = 95.
    const glm::vec2 want[] = {{95, 0}, {205, 0}, {95, 70}, {205, 70}, {95, 140}};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(items[i]->CanvasRect(), (RectF{want[i].x, want[i].y, 100, 50})) << i;
    }
    EXPECT_EQ(list->contentSize(), glm::vec2(210, 190));
}

// Three cells of 100 make the area 300 high, so here it shrinks from 1000. The pivot is the point
// that stays put, which keeps the top edge at 0.
TEST_F(LayoutListTest, FitContentGrowsTheListFromItsPivot) {
    list->cellSize = {400, 100};
    list->fitContent = true;
    box->pivot = {0, 0};  // grows downwards from the top edge
    Item("a");
    Item("b");
    Item("c");
    list->Rebuild();
    EXPECT_EQ(box->CanvasRect(), (RectF{0, 0, 400, 300}));
}

}  // namespace
