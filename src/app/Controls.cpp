/*
 * Finds named buttons in a scene and taps them as a finger would. Tap looks its target up with
 * FindButtonObject, scrolls it into view, asks the UI what covers it, and queues a click only if
 * IsLive agrees. IndexOf goes the other way, from an object to the index that finds it again.
 */
#include "app/Controls.h"

#include <vector>

#include "platform/Button.h"
#include "platform/ScrollView.h"
#include "platform/UiSystem.h"

namespace game {

namespace {

// Holds a bare pointer, so a mark is good only while its view exists; Tap uses its marks within
// one call.
struct ScrollMark {
    platform::ScrollView* view;
    float scroll;
};

// Starts at the parent, so a ScrollView on the object itself is left out; nested lists each get a
// mark.
std::vector<ScrollMark> ScrollsAbove(const platform::SceneObject& object) {
    std::vector<ScrollMark> marks;
    for (const platform::Transform* t = object.transform().parent(); t; t = t->parent()) {
        for (platform::ScrollView* view : t->gameObject().GetComponents<platform::ScrollView>())
            marks.push_back({view, view->scroll()});
    }
    return marks;
}

}  // namespace

platform::SceneObject* Controls::FindButtonObject(platform::Scene& scene, const std::string& name,
                                                  int index) {
    // Counts from 0 over active objects that have a Button. With three of one name and the second
    // hidden, index 1 is the third.
    platform::SceneObject* found = nullptr;
    int seen = 0;
    scene.ForEachInHierarchy([&](platform::SceneObject& o) {
        if (found || o.name != name || !o.activeInHierarchy()) return;
        if (!o.GetComponent<platform::Button>()) return;
        if (seen++ == index) found = &o;
    });
    return found;
}

bool Controls::IsLive(platform::SceneObject& buttonObject) {
    auto* button = buttonObject.GetComponent<platform::Button>();
    return button && button->IsInteractable() && button->isActiveAndEnabled();
}

int Controls::IndexOf(platform::Scene& scene, const platform::SceneObject& buttonObject) {
    if (!buttonObject.activeInHierarchy() || !buttonObject.GetComponent<platform::Button>())
        return -1;
    int found = -1;
    int seen = 0;
    // Must apply the same tests in the same order of visits as FindButtonObject, or the index
    // would name another button.
    scene.ForEachInHierarchy([&](platform::SceneObject& o) {
        if (found >= 0 || o.name != buttonObject.name || !o.activeInHierarchy()) return;
        if (!o.GetComponent<platform::Button>()) return;
        if (&o == &buttonObject) found = seen;
        ++seen;
    });
    return found;
}

Controls::TapResult Controls::Tap(platform::Scene& scene, const std::string& name, int index,
                                  std::string* coverName) {
    platform::SceneObject* target = FindButtonObject(scene, name, index);
    if (!target) return TapResult::NOT_FOUND;
    auto& ui = scene.System<platform::UiSystem>();
    auto& button = *target->GetComponent<platform::Button>();
    // A finger scrolls a card into sight before it taps it, unless a panel over the list keeps
    // the finger from the list at all: then the list stays where it was.
    const std::vector<ScrollMark> before = ScrollsAbove(*target);
    platform::ScrollView::RevealInParents(*target);
    // The finger meets the panel before it can tell whether the control under it would work.
    if (platform::SceneObject* cover = ui.CoverOver(button)) {
        for (const ScrollMark& mark : before) mark.view->ScrollTo(mark.scroll);
        if (coverName) *coverName = cover->name;
        return TapResult::COVERED;
    }
    if (!IsLive(*target)) return TapResult::NOT_INTERACTABLE;
    ui.QueueClick(button);
    return TapResult::CLICKED;
}

}  // namespace game
