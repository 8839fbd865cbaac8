/*
 * Lays out UI parts as children of a given parent, each helper building on a simpler one. Rect
 * creates the object and its rectangle; Image and Label add a component to it, and Decor, Dimming,
 * Button, Mark and Bar are composed from those. Nothing is remembered between calls, so the
 * returned pointer is the caller's handle for wiring the part or hanging more under it. The parent
 * is dereferenced unchecked and must not be null.
 */
#include "scene/UiBuilder.h"

namespace game {

platform::SceneObject* UiBuilder::Rect(platform::SceneObject* parent, const std::string& name,
                                       const Anchors& a) {
    // The new object joins the parent's own scene, so callers pass no scene.
    platform::SceneObject* o = parent->scene().CreateObject(name, parent);
    auto* rect = o->AddComponent<platform::UiRect>();
    // Anchors are fractions of the parent, offsets canvas units from them: At(0.5, 0.5, {0, 0},
    // {100, 40}) gives offsets (-50, -20) and (50, 20), a centred 100 by 40 box.
    rect->anchorMin = a.min;
    rect->anchorMax = a.max;
    rect->offsetMin = a.offsetMin;
    rect->offsetMax = a.offsetMax;
    return o;
}

platform::Image* UiBuilder::Image(platform::SceneObject* parent, const std::string& name,
                                  const Anchors& a, const std::string& sprite, glm::vec4 color) {
    auto* image = Rect(parent, name, a)->AddComponent<platform::Image>();
    image->sprite = sprite;
    image->color = color;
    return image;
}

// Built on Image, not Decor, because Decor clears raycastTarget and taps would then reach the
// covered controls.
platform::Image* UiBuilder::Dimming(platform::SceneObject* parent, const std::string& name,
                                    glm::vec4 color) {
    // The plain sprite: a rounded one leaves the scene's bright corners showing.
    return Image(parent, name, Anchors::Fill(), "", color);
}

platform::Image* UiBuilder::Decor(platform::SceneObject* parent, const std::string& name,
                                  const Anchors& a, const std::string& sprite, glm::vec4 color) {
    platform::Image* image = Image(parent, name, a, sprite, color);
    image->raycastTarget = false;
    return image;
}

platform::Text* UiBuilder::Label(platform::SceneObject* parent, const std::string& name,
                                 const Anchors& a, const std::string& text, float size,
                                 glm::vec4 color, platform::HorizontalAlign h, bool bold) {
    auto* label = Rect(parent, name, a)->AddComponent<platform::Text>();
    label->text = text;
    label->fontSize = size;
    label->color = color;
    label->horizontalAlign = h;
    label->verticalAlign = platform::VerticalAlign::MIDDLE;
    label->bold = bold;
    return label;
}

platform::Button* UiBuilder::Button(platform::SceneObject* parent, const std::string& name,
                                    const Anchors& a, const std::string& caption, float textSize,
                                    glm::vec4 color, const std::string& sprite) {
    platform::Image* background = Image(parent, name, a, sprite, color);
    // The button shares the background's object, so the image that keeps its raycastTarget is also
    // the button's tap area.
    auto* button = background->gameObject().AddComponent<platform::Button>();
    // An empty caption creates no label child, which leaves the face free for an icon. Otherwise
    // the 8-unit inset leaves a 200 by 60 button 184 by 44 for its text.
    if (!caption.empty()) {
        Label(&background->gameObject(), name + "Label", Anchors::Fill(8.0f), caption, textSize,
              Palette::kText, platform::HorizontalAlign::CENTER, true);
    }
    return button;
}

platform::SceneObject* UiBuilder::Mark(platform::SceneObject* parent, const std::string& name,
                                       const Anchors& a) {
    constexpr glm::vec4 kMarkRed{0.92f, 0.18f, 0.18f, 1.0f};
    platform::Image* badge = Decor(parent, name, a, "circle", kMarkRed);
    Label(&badge->gameObject(), name + "Text", Anchors::Fill(), "!", 30, Palette::kText,
          platform::HorizontalAlign::CENTER, true);
    // Hiding the badge hides its "!" child too, so the owner only toggles the returned object.
    badge->gameObject().SetActive(false);
    return &badge->gameObject();
}

platform::ParticleSystem* UiBuilder::Burst(platform::SceneObject* parent, const std::string& name,
                                           const Anchors& a, glm::vec4 color, int count,
                                           float speed, float size, float lifetime,
                                           std::uint64_t seed, platform::UiParticles::Shape shape) {
    platform::SceneObject* o = Rect(parent, name, a);
    auto* p = o->AddComponent<platform::ParticleSystem>();
    p->startColor = color;
    p->emissionCount = count;
    p->startSpeed = speed;
    p->startSize = size;
    p->startLifetime = lifetime;
    p->duration = lifetime;
    p->coneAngle = 180.0f;       // every way out of the rectangle
    p->gravityModifier = 60.0f;  // canvas units: a gentle fall
    p->looping = false;
    p->burst = true;
    p->playOnAwake = false;
    // The cap equals the emission count, so one whole burst fits: a count of 20 has room for 20.
    p->maxParticles = count;
    p->seed = seed;
    o->AddComponent<platform::UiParticles>()->shape = shape;
    return p;
}

// Both pictures are Decor, so the bar shows a value without blocking taps. The slider's range and
// value stay at their defaults until the caller sets them.
platform::Slider* UiBuilder::Bar(platform::SceneObject* parent, const std::string& name,
                                 const Anchors& a, glm::vec4 background, glm::vec4 fill) {
    platform::Image* back = Decor(parent, name, a, "rounded", background);
    // The 4-unit inset keeps a rim of background visible even when full: a 200 by 30 bar has a 192
    // by 22 fill area.
    platform::Image* bar =
        Decor(&back->gameObject(), name + "Fill", Anchors::Fill(4.0f), "rounded", fill);
    auto* slider = back->gameObject().AddComponent<platform::Slider>();
    slider->SetFillRect(bar->gameObject().GetComponent<platform::UiRect>());
    return slider;
}

}  // namespace game
