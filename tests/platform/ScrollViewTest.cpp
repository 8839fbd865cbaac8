#include "platform/ScrollView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/LayoutList.h"
#include "platform/Scene.h"
#include "platform/UiRect.h"
#include "platform/UiSystem.h"

#include "UiWidget.h"

using namespace platform;

namespace {

// A window 300 tall at y 100 onto a column of ten buttons, each 100 tall: 1000 in all.
class ScrollViewTest : public ::testing::Test {
  protected:
    ScrollViewTest() : ui(scene.System<UiSystem>()) {
        SceneObject* canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<Canvas>();
        SceneObject* window =
            testing_support::UiWidget(scene, "Window", canvas, {0, 100, 400, 300});
        view = window->AddComponent<ScrollView>();
        SceneObject* content = scene.CreateObject("Content", window);
        auto* rect = content->AddComponent<UiRect>();
        rect->anchorMin = {0, 0};
        rect->anchorMax = {1, 0};
        rect->offsetMin = rect->offsetMax = {0, 0};
        rect->pivot = {0.5f, 0.0f};
        auto* list = content->AddComponent<LayoutList>();
        list->cellSize = {0, 100};
        list->fitContent = true;
        view->content = content;
        for (int i = 0; i < 10; ++i) {
            SceneObject* item = testing_support::UiWidget(scene, "Item", content, {0, 0, 1, 1});
            item->AddComponent<Button>()->onClick.Subscribe([this, i] { clicks.push_back(i); });
            items.push_back(item);
        }
        scene.Step();
    }
    float TopOf(int i) { return UiRect::CanvasRectOf(*items[i]).y; }

    Scene scene;
    UiSystem& ui;
    ScrollView* view;
    std::vector<SceneObject*> items;
    std::vector<int> clicks;
};

TEST_F(ScrollViewTest, OnlyWhatLiesInsideTheWindowIsDrawnAndTakesTaps) {
    // Item 5 is laid out at y 600, far below the window's foot at 400.
    ASSERT_FLOAT_EQ(TopOf(5), 600.0f);
    EXPECT_EQ(ui.HitTest({200, 650}), nullptr);
    EXPECT_EQ(ui.HitTest({200, 150}), items[0]->GetComponent<Button>());
    int clipped = 0;
    ui.ForEachGraphicInDrawOrder([&](const UiSystem::DrawItem& item) {
        if (item.graphic.gameObject().name != "Item") return;
        ASSERT_TRUE(item.clip.has_value());
        EXPECT_EQ(*item.clip, (RectF{0, 100, 400, 300}));
        ++clipped;
    });
    EXPECT_EQ(clipped, 10);
}

// What a window hides covers nothing: a button drawn below the list, where its items lie out
// of sight, is the button a finger finds, and only a shown item covers it.
TEST_F(ScrollViewTest, ItemsOutsideTheWindowCoverNothingBeneathThem) {
    SceneObject* canvas = &view->transform().parent()->gameObject();
    SceneObject* under = testing_support::UiWidget(scene, "Under", canvas, {0, 500, 400, 200});
    under->transform().SetAsFirstSibling();  // drawn before the window and its items
    Button* button = under->AddComponent<Button>();
    scene.Step();
    ASSERT_FLOAT_EQ(TopOf(4), 500.0f);  // items 4 and 5 lie over it, clipped
    EXPECT_EQ(ui.CoverOver(*button), nullptr);
    // Moved into the window, under the shown items, it is covered by the window's list.
    under->GetComponent<UiRect>()->offsetMin.y = 150.0f;
    under->GetComponent<UiRect>()->offsetMax.y = 350.0f;
    scene.Step();
    SceneObject* cover = ui.CoverOver(*button);
    EXPECT_EQ(cover ? cover->name : "none", "Window");
}

TEST_F(ScrollViewTest, ScrollingStaysWithinTheContentAndRevealBringsAnItemIntoTheWindow) {
    EXPECT_FLOAT_EQ(view->MaxScroll(), 700.0f);
    const std::pair<float, float> asked[] = {{-50, 0}, {250, 250}, {5000, 700}};
    for (auto [ask, got] : asked) {
        view->ScrollTo(ask);
        EXPECT_FLOAT_EQ(view->scroll(), got) << ask;
        EXPECT_FLOAT_EQ(TopOf(0), 100.0f - got) << ask;
    }
    // From the end, up to item 1 (its top to the window's top), then down to item 9 (its
    // foot to the window's foot): the least move each time.
    view->Reveal(*items[1]);
    EXPECT_FLOAT_EQ(TopOf(1), 100.0f);
    view->Reveal(*items[2]);
    EXPECT_FLOAT_EQ(TopOf(1), 100.0f);
    view->Reveal(*items[9]);
    EXPECT_FLOAT_EQ(TopOf(9) + 100.0f, 400.0f);
}

TEST_F(ScrollViewTest, APressThatTravelsDragsTheContentAndClicksNothing) {
    scene.input().QueuePointerDown({200, 350});
    scene.Step();
    for (float y = 330; y >= 150; y -= 20) {
        scene.input().QueuePointerMove({200, y});
        scene.Step();
    }
    scene.input().QueuePointerUp({200, 150});
    scene.Step();
    EXPECT_TRUE(clicks.empty());
    EXPECT_FLOAT_EQ(view->scroll(), 200.0f);
    // A press that stays put is a tap on what lies under it now: item 2 sits at 100..200.
    scene.input().QueuePointerDown({200, 150});
    scene.input().QueuePointerUp({200, 150});
    scene.Step();
    EXPECT_EQ(clicks, std::vector<int>{2});
}

TEST_F(ScrollViewTest, TheWheelScrollsTheViewThePointerIsOver) {
    scene.input().QueuePointerMove({200, 600});  // below the window: nothing moves
    scene.input().QueueWheel(150.0f);
    scene.Step();
    EXPECT_FLOAT_EQ(view->scroll(), 0.0f);
    scene.input().QueuePointerMove({200, 200});
    for (float turn : {150.0f, 150.0f, -100.0f}) {
        scene.input().QueueWheel(turn);
        scene.Step();
    }
    EXPECT_FLOAT_EQ(view->scroll(), 200.0f);
    EXPECT_TRUE(clicks.empty());
}

}  // namespace
