// Kept picture triangles must never show a stale picture: after every kind of change a frame
// drawn by a renderer that keeps pictures from frame to frame equals, byte for byte, one
// drawn by a renderer made for that frame.
#include "render/ImageCache.h"

#include <gtest/gtest.h>

#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <memory>
#include <string>

#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/Image.h"
#include "platform/Material.h"
#include "platform/Scene.h"
#include "platform/UiRect.h"
#include "platform/UiSystem.h"
#include "render/SceneRenderer.h"

namespace render {
namespace {

using platform::SceneObject;

// One renderer, `kept`, draws every state of the scene in turn, so whatever it holds from earlier
// states is put to the test. The renderer it is compared with is made inside the comparison and
// has drawn nothing before.
class ImageCacheTest : public ::testing::Test {
  protected:
    void SetUp() override {
        scene.System<platform::UiSystem>();
        canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<platform::Canvas>();
        panel = Picture("Panel", {100, 300, 880, 700}, "panel", {0.2f, 0.3f, 0.5f, 1.0f});
        button = Picture("Button", {300, 1100, 480, 200}, "button", {0.9f, 0.5f, 0.1f, 1.0f});
        bar = Picture("Bar", {150, 1500, 780, 80}, "rounded", {0.3f, 0.8f, 0.3f, 1.0f});
        // Filled from the start, so that the later steps on amount and direction have a partly
        // filled bar to change.
        bar->type = platform::Image::Type::FILLED;
        bar->SetFillAmount(0.6f);
        std::string error;
        kept = SceneRenderer::CreateOffscreen(error);
        // A fatal failure in SetUp keeps GoogleTest from running the test body, which is why
        // `kept` is used there without a check.
        ASSERT_TRUE(kept) << error;
    }

    platform::Image* Picture(const char* name, platform::RectF r, const char* sprite,
                             glm::vec4 color) {
        SceneObject* o = scene.CreateObject(name, canvas);
        auto* rect = o->AddComponent<platform::UiRect>();
        // With both anchors on one point the offsets alone set the place and size, so the corners
        // of `r` can be copied straight into them.
        rect->anchorMin = rect->anchorMax = {0, 0};
        rect->offsetMin = r.min();
        rect->offsetMax = r.max();
        auto* image = o->AddComponent<platform::Image>();
        image->sprite = sprite;
        image->color = color;
        return image;
    }
    platform::UiRect* Rect(platform::Image* image) {
        return image->gameObject().GetComponent<platform::UiRect>();
    }

    // Call this once after each change. Two changes between calls would be tested as one, and the
    // second could hide a stale picture left by the first.
    void ExpectSameAsFresh(const std::string& what) {
        kept->Draw(scene);
        std::string error;
        auto fresh = SceneRenderer::CreateOffscreen(error);
        // This ends only the helper: the caller's loop goes on to its next step.
        ASSERT_TRUE(fresh) << error;
        fresh->Draw(scene);
        EXPECT_TRUE(kept->ReadFrame() == fresh->ReadFrame()) << what;
    }

    // Declared before `kept`, so the renderer is destroyed first and the scene it has drawn is
    // still there at that time.
    platform::Scene scene;
    std::unique_ptr<SceneRenderer> kept;
    // These point at objects the scene owns. Once the scene has destroyed one, its pointer here is
    // left dangling.
    SceneObject* canvas = nullptr;
    platform::Image* panel = nullptr;
    platform::Image* button = nullptr;
    platform::Image* bar = nullptr;
};

TEST_F(ImageCacheTest, KeptPicturesDrawWhatAFreshDrawingDraws) {
    // Each step works on the scene as the steps before it left it, so their order matters: "it
    // sweeps on" changes the amount of a bar that the step before made radial. The first step
    // gives the renderer something to keep, and the second draws it again with nothing changed.
    const struct {
        const char* what;
        std::function<void()> change;
    } steps[] = {
        {"first frame", [] {}},
        {"nothing changed", [] {}},
        {"a picture moves", [&] { Rect(button)->offsetMin.x += 37.0f; }},
        {"a picture grows", [&] { Rect(button)->offsetMax.y += 23.0f; }},
        {"its colour",
         [&] {
             button->color = {0.1f, 0.6f, 0.9f, 1.0f};
         }},
        {"its sprite", [&] { button->sprite = "circle"; }},
        {"it keeps its aspect", [&] { button->preserveAspect = true; }},
        {"it turns",
         [&] {
             // The angle is in radians, about 23 degrees, and the axis is z, so the button turns
             // within the plane of the canvas.
             button->gameObject().transform().localRotation =
                 glm::angleAxis(0.4f, glm::vec3(0, 0, 1));
         }},
        {"a bar fills", [&] { bar->SetFillAmount(0.35f); }},
        {"it fills the other way",
         [&] { bar->fillDirection = platform::Image::FillDirection::RIGHT_TO_LEFT; }},
        {"it sweeps round", [&] { bar->fillDirection = platform::Image::FillDirection::RADIAL; }},
        {"it sweeps on", [&] { bar->SetFillAmount(0.8f); }},
        {"a grey material", [&] { panel->material()->SetFloat("_EffectAmount", 0.7f); }},
        {"a brighter one", [&] { panel->material()->SetFloat("_BrightnessAmount", 1.4f); }},
        {"a fading group",
         [&] { panel->gameObject().AddComponent<platform::CanvasGroup>()->alpha = 0.5f; }},
        {"a picture switched off", [&] { button->SetEnabled(false); }},
        {"and on again", [&] { button->SetEnabled(true); }},
        {"a picture gone and another made",
         [&] {
             // The new picture takes the very rectangle of the bar and might even be given its
             // freed address, so what was kept for the bar must not be drawn for it. `bar` must
             // not be used after this step.
             scene.Destroy(&bar->gameObject());
             scene.Step();
             Picture("Late", {150, 1500, 780, 80}, "gem", {0.8f, 0.2f, 0.8f, 1.0f});
         }},
    };
    for (const auto& step : steps) {
        step.change();
        ExpectSameAsFresh(step.what);
    }
}

}  // namespace
}  // namespace render
