/*
 * Builds small canvases of buttons and images in a scene and checks which widget a point reaches,
 * what covers a button, when clicks arrive and in what order graphics are drawn. Pointer input and
 * queued clicks wait until scene.Step() runs a frame, whereas HitTest, Raycast and CoverOver are
 * asked directly and answer from the hierarchy as it stands. MakeButton subscribes its button to
 * the shared clicks log, from which the tests read who fired and how often. Later siblings and
 * canvases with a higher sort order lie on top, and the expected results rest on that.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/Image.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "platform/UiRect.h"
#include "platform/UiSystem.h"

#include "UiWidget.h"

using namespace platform;

namespace {

// GoogleTest constructs a new fixture for each test, so the scene, its base canvas (sort order 0)
// and the click log never carry over from one test to the next.
class UiSystemTest : public ::testing::Test {
  protected:
    UiSystemTest() : ui(scene.System<UiSystem>()) { canvas = MakeCanvas("Canvas", 0); }

    SceneObject* MakeCanvas(const char* name, int sortOrder) {
        SceneObject* o = scene.CreateObject(name);
        o->AddComponent<Canvas>()->sortOrder = sortOrder;
        return o;
    }
    // A widget with an image over the given canvas rectangle.
    SceneObject* Widget(const char* name, SceneObject* parent, RectF r) {
        return testing_support::UiWidget(scene, name, parent, r);
    }
    // The handler captures the name pointer, not its text, so the string must outlive the button;
    // the callers pass literals. The text is copied into clicks when the click fires.
    Button* MakeButton(const char* name, SceneObject* parent, RectF r) {
        auto* b = Widget(name, parent, r)->AddComponent<Button>();
        b->onClick.Subscribe([this, name] { clicks.push_back(name); });
        return b;
    }
    // Press and release are both queued before the one Step, so the whole tap is handled within a
    // single frame.
    void Tap(glm::vec2 p) {
        scene.input().QueuePointerDown(p);
        scene.input().QueuePointerUp(p);
        scene.Step();
    }

    // Must stay declared before ui: members are initialised in declaration order, and ui is bound
    // to a system taken from scene.
    Scene scene;
    UiSystem& ui;
    SceneObject* canvas;
    std::vector<std::string> clicks;
};

TEST_F(UiSystemTest, LaterSiblingIsOnTop) {
    Button* under = MakeButton("under", canvas, {0, 0, 200, 200});
    Button* over = MakeButton("over", canvas, {100, 100, 200, 200});
    // The rectangles are x, y, width, height: under spans 0 to 200 and over 100 to 300 on both
    // axes, so (150, 150) lies in both and (50, 50) in under alone.
    EXPECT_EQ(ui.HitTest({150, 150}), over);
    EXPECT_EQ(ui.HitTest({50, 50}), under);
    EXPECT_EQ(ui.HitTest({500, 500}), nullptr);
    under->transform().SetAsLastSibling();
    EXPECT_EQ(ui.HitTest({150, 150}), under);
}

TEST_F(UiSystemTest, HigherSortOrderCanvasIsOnTopWhateverItsHierarchyPlace) {
    SceneObject* popup = MakeCanvas("Popup", 5);
    scene.CreateObject("later")->AddComponent<Canvas>();  // sort order 0, later root
    Button* below = MakeButton("below", canvas, {0, 0, 100, 100});
    Button* top = MakeButton("top", popup, {0, 0, 100, 100});
    EXPECT_EQ(ui.HitTest({50, 50}), top);
    // Dropping from 5 to -1 puts the popup beneath the base canvas at 0, so the same point now
    // reaches the other button without any object having moved.
    popup->GetComponent<Canvas>()->sortOrder = -1;
    EXPECT_EQ(ui.HitTest({50, 50}), below);
}

TEST_F(UiSystemTest, WhatCannotCatchATapLetsItThrough) {
    struct Case {
        const char* what;
        // Each case changes either the panel or the overlay in it; the lambdas capture nothing,
        // which is what lets them convert to this plain function pointer.
        void (*block)(SceneObject& panel, SceneObject& overlay);
        bool reachesUnder;
    };
    const Case cases[] = {
        {"overlay catches", [](SceneObject&, SceneObject&) {}, false},
        {"inactive parent", [](SceneObject& panel, SceneObject&) { panel.SetActive(false); }, true},
        {"not a raycast target",
         [](SceneObject&, SceneObject& o) { o.GetComponent<Image>()->raycastTarget = false; },
         true},
        {"disabled image",
         [](SceneObject&, SceneObject& o) { o.GetComponent<Image>()->SetEnabled(false); }, true},
        {"group lets taps through",
         [](SceneObject& panel, SceneObject&) {
             panel.AddComponent<CanvasGroup>()->blocksRaycasts = false;
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneObject* root = scene.CreateObject("root", canvas);
        Button* under = MakeButton("under", root, {0, 0, 100, 100});
        SceneObject* panel = scene.CreateObject("panel", root);
        SceneObject* overlay = Widget("overlay", panel, {0, 0, 100, 100});
        c.block(*panel, *overlay);
        // An overlay that catches the tap gives null rather than the button beneath, because
        // neither it nor a parent of it is a button.
        EXPECT_EQ(ui.HitTest({50, 50}), c.reachesUnder ? under : nullptr);
        // Clears this case's tree off the shared canvas; left in place, its widgets would still
        // lie at (50, 50) when the next case asks.
        scene.Destroy(root);
        scene.Step();
    }
}

TEST_F(UiSystemTest, GraphicOnAChildGivesTheTapToTheParentButton) {
    Button* b = MakeButton("b", canvas, {0, 0, 300, 100});
    SceneObject* icon = Widget("icon", &b->gameObject(), {10, 10, 50, 50});
    auto* label = icon->AddComponent<Text>();
    label->text = "Go";
    // The icon's rectangle is in its parent's units, so it covers 10 to 60 on the canvas and the
    // point lands on it. HitTest climbs from there to the button, while Raycast names the graphic
    // itself.
    EXPECT_EQ(ui.HitTest({20, 20}), b);
    EXPECT_EQ(ui.Raycast({20, 20}), icon->GetComponent<Image>());
}

TEST_F(UiSystemTest, CoverOverNamesThePanelAFingerMeetsFirst) {
    struct Case {
        const char* what;
        RectF sheet;      // the covering graphic, in the panel
        int sortOrder;    // of the panel's canvas; 0 puts it on the button's canvas
        bool letThrough;  // a canvas group on the panel lets taps through
        const char* cover;
    };
    // A cover has to hide the button entirely: a sheet from 0 to 150 over a button from 0 to 200
    // leaves a strip showing, so that case expects none.
    const Case cases[] = {
        {"whole button under the sheet", {0, 0, 400, 400}, 0, false, "Panel"},
        {"sheet on a higher canvas", {0, 0, 400, 400}, 3, false, "Panel"},
        {"an edge still shows", {0, 0, 150, 150}, 0, false, nullptr},
        {"sheet beside the button", {300, 300, 50, 50}, 0, false, nullptr},
        {"the panel lets taps through", {0, 0, 400, 400}, 0, true, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SceneObject* root = scene.CreateObject("root", canvas);
        Button* b = MakeButton("b", root, {0, 0, 200, 200});
        // With sort order 0 the panel goes into root after the button and is on top as a later
        // sibling. Otherwise it gets a canvas of its own outside root, which is why that one is
        // destroyed separately below.
        SceneObject* top = c.sortOrder ? MakeCanvas("Popup", c.sortOrder) : root;
        SceneObject* panel = scene.CreateObject("Panel", top);
        if (c.letThrough) panel->AddComponent<CanvasGroup>()->blocksRaycasts = false;
        // The graphic that catches the tap sits deep in the panel; the panel is what a player
        // sees over the button.
        SceneObject* frame = scene.CreateObject("Frame", panel);
        Widget("Sheet", frame, c.sheet);
        SceneObject* cover = ui.CoverOver(*b);
        // Null becomes "none" on both sides, so no string is built from a null pointer and a
        // failure prints readable names.
        EXPECT_EQ(cover ? cover->name : "none", c.cover ? c.cover : "none");
        scene.Destroy(root);
        if (c.sortOrder) scene.Destroy(top);
        scene.Step();
    }
}

TEST_F(UiSystemTest, CoverOverLeavesAButtonItsOwnPartsAndWhatLiesBelow) {
    // A background under the button, an icon on it: neither covers it.
    Widget("Background", canvas, {0, 0, 1080, 1920});
    Button* b = MakeButton("b", canvas, {100, 100, 200, 200});
    // The icon spans the button's full 200 by 200, so it is left out for being the button's child,
    // not for being too small.
    Widget("Icon", &b->gameObject(), {0, 0, 200, 200});
    EXPECT_EQ(ui.CoverOver(*b), nullptr);
    // A button with nothing that takes the pointer is not known to be covered.
    Button* bare = scene.CreateObject("bare", canvas)->AddComponent<Button>();
    EXPECT_EQ(ui.CoverOver(*bare), nullptr);
    // Nor does a button of its own lying over the whole of it (a prompt that passes taps on).
    MakeButton("Prompt", &b->gameObject(), {0, 0, 200, 200});
    EXPECT_EQ(ui.CoverOver(*b), nullptr);
}

TEST_F(UiSystemTest, PressAndReleaseOnTheSameButtonClickOnce) {
    MakeButton("a", canvas, {0, 0, 100, 100});
    MakeButton("b", canvas, {200, 0, 100, 100});
    Tap({50, 50});
    EXPECT_EQ(clicks, (std::vector<std::string>{"a"}));
    // Press on a, release on b: nobody clicks.
    scene.input().QueuePointerDown({50, 50});
    scene.Step();
    // The press is remembered between frames. The release over b then clears it without a click
    // for either button.
    EXPECT_NE(ui.pressedButton(), nullptr);
    scene.input().QueuePointerUp({250, 50});
    scene.Step();
    EXPECT_EQ(ui.pressedButton(), nullptr);
    // Press and release in different frames on the same button.
    scene.input().QueuePointerDown({250, 50});
    scene.Step();
    scene.input().QueuePointerUp({260, 60});
    scene.Step();
    // One entry each: the release on b at (260, 60) counts although the pointer moved from (250,
    // 50), and the press that began on a added nothing.
    EXPECT_EQ(clicks, (std::vector<std::string>{"a", "b"}));
}

TEST_F(UiSystemTest, NonInteractableButtonSwallowsTheTap) {
    MakeButton("under", canvas, {0, 0, 100, 100});
    Button* over = MakeButton("over", canvas, {0, 0, 100, 100});
    // Both buttons fill the same rectangle, so an empty log shows that the tap neither fired over
    // nor fell through to under.
    over->interactable = false;
    Tap({50, 50});
    EXPECT_TRUE(clicks.empty());
    over->interactable = true;
    // The button's own flag is on again, so what disables it now is the group alone.
    over->gameObject().AddComponent<CanvasGroup>()->interactable = false;
    EXPECT_FALSE(over->IsInteractable());
    EXPECT_EQ(over->CurrentTint(), over->disabledColor);
    Tap({50, 50});
    EXPECT_TRUE(clicks.empty());
}

TEST_F(UiSystemTest, QueuedClickArrivesInTheNextFrameOnly) {
    Button* b = MakeButton("b", canvas, {0, 0, 100, 100});
    std::vector<bool> done;
    // The callback reports whether the click was carried out; done collects one entry per queued
    // click, in order.
    ui.QueueClick(*b, [&](bool clicked) { done.push_back(clicked); });
    EXPECT_TRUE(clicks.empty());
    scene.Step();
    EXPECT_EQ(clicks, (std::vector<std::string>{"b"}));
    // A second frame shows that the click was used up by the first and does not repeat.
    scene.Step();
    EXPECT_EQ(clicks.size(), 1u);

    b->interactable = false;
    ui.QueueClick(*b, [&](bool clicked) { done.push_back(clicked); });
    scene.Step();
    EXPECT_EQ(done, (std::vector<bool>{true, false}));
}

TEST_F(UiSystemTest, QueuedClickToADestroyedButtonGoesNowhere) {
    Button* b = MakeButton("b", canvas, {0, 0, 100, 100});
    // Clicked starts as true so that the false expected below can only come from the callback, and
    // heard shows that the callback ran at all.
    bool heard = false, clicked = true;
    ui.QueueClick(*b, [&](bool c) {
        heard = true;
        clicked = c;
    });
    // Destroyed before the frame that would deliver it, and by then gone.
    scene.Destroy(&b->gameObject());
    scene.Step();
    EXPECT_TRUE(heard);
    EXPECT_FALSE(clicked);
    EXPECT_TRUE(clicks.empty());
}

TEST_F(UiSystemTest, ClickBindingsRunInBindingOrder) {
    struct Listener : Component {
        std::vector<int>* log = nullptr;
        void Hit() { log->push_back(2); }
    };
    Button* b = MakeButton("b", canvas, {0, 0, 100, 100});
    // Drops the logging handler that MakeButton subscribed, leaving just the three bindings under
    // test.
    b->onClick.Clear();
    std::vector<int> log;
    auto* listener = scene.CreateObject("listener")->AddComponent<Listener>();
    listener->log = &log;
    b->onClick.Subscribe([&] { log.push_back(1); });
    b->onClick.Subscribe(listener, &Listener::Hit);
    b->onClick.Subscribe([&] { log.push_back(3); });
    // Click() runs the handlers directly, with no pointer or frame involved, and returns whether
    // the button took it.
    EXPECT_TRUE(b->Click());
    EXPECT_EQ(log, (std::vector<int>{1, 2, 3}));
    b->gameObject().SetActive(false);
    EXPECT_FALSE(b->Click());
}

TEST_F(UiSystemTest, DrawOrderCarriesRectsGroupAlphaAndButtonTint) {
    SceneObject* panel = Widget("panel", canvas, {0, 0, 500, 500});
    panel->AddComponent<CanvasGroup>()->alpha = 0.5f;
    SceneObject* inner = scene.CreateObject("inner", panel);
    inner->AddComponent<CanvasGroup>()->alpha = 0.5f;
    Button* b = MakeButton("b", inner, {10, 10, 100, 100});
    Widget("hidden", canvas, {0, 0, 10, 10})->SetActive(false);
    Widget("last", canvas, {0, 0, 10, 10});
    // Pressed and not released, so b carries its pressed tint when drawn. The point lies outside
    // the 10 by 10 widget "last", which is on top of b's canvas area.
    scene.input().QueuePointerDown({20, 20});
    scene.Step();

    std::vector<std::string> order;
    std::vector<float> alphas;
    ui.ForEachGraphicInDrawOrder([&](const UiSystem::DrawItem& item) {
        order.push_back(item.graphic.gameObject().name);
        alphas.push_back(item.alpha);
        if (&item.graphic == b->TargetGraphic()) {
            EXPECT_EQ(item.tint, b->pressedColor);
            EXPECT_EQ(item.rect, (RectF{10, 10, 100, 100}));
        }
    });
    // The object inner has no graphic and hidden is inactive, so neither appears.
    EXPECT_EQ(order, (std::vector<std::string>{"panel", "b", "last"}));
    // Group alphas multiply down the tree: b gets 0.5 * 0.5 = 0.25. These values are exact in
    // binary, so comparing the floats for equality works.
    EXPECT_EQ(alphas, (std::vector<float>{0.5f, 0.25f, 1.0f}));
    EXPECT_FLOAT_EQ(CanvasGroup::EffectiveAlpha(b->gameObject()), 0.25f);
}

}  // namespace
