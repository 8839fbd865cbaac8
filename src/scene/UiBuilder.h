// Small helpers the scene recipe uses to lay out UI objects: a rectangle, an image, a label,
// a button. They only build and wire; every behaviour lives in the components.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <string>

#include "platform/Alignment.h"
#include "platform/Button.h"
#include "platform/Image.h"
#include "platform/ParticleSystem.h"
#include "platform/Scene.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "platform/UiParticles.h"
#include "platform/UiRect.h"

namespace game {

struct Anchors {
    glm::vec2 min{0.5f, 0.5f};
    glm::vec2 max{0.5f, 0.5f};
    // Offsets of the top-left and bottom-right corners from their anchors (canvas units).
    glm::vec2 offsetMin{-50.0f, -50.0f};
    glm::vec2 offsetMax{50.0f, 50.0f};

    // A box of `size` whose centre sits `centre` away from the anchor point (ax, ay).
    static Anchors At(float ax, float ay, glm::vec2 centre, glm::vec2 size) {
        return {{ax, ay}, {ax, ay}, centre - size * 0.5f, centre + size * 0.5f};
    }
    // The parent's whole rectangle, inset by `inset` on every side.
    static Anchors Fill(float inset = 0.0f) {
        return {{0, 0}, {1, 1}, {inset, inset}, {-inset, -inset}};
    }
    // A strip along the top of the parent, `height` tall.
    static Anchors TopStrip(float top, float height) {
        return {{0, 0}, {1, 0}, {0, top}, {0, top + height}};
    }
};

class UiBuilder {
  public:
    static platform::SceneObject* Rect(platform::SceneObject* parent, const std::string& name,
                                       const Anchors& a);
    static platform::Image* Image(platform::SceneObject* parent, const std::string& name,
                                  const Anchors& a, const std::string& sprite, glm::vec4 color);
    // A picture that only decorates: taps go through it to what lies under it.
    static platform::Image* Decor(platform::SceneObject* parent, const std::string& name,
                                  const Anchors& a, const std::string& sprite,
                                  glm::vec4 color = glm::vec4(1.0f));
    // A dimming over the whole of `parent` (a screen-filling one), square to its corners so
    // nothing of the scene shows around them; it takes the taps meant for what it covers.
    static platform::Image* Dimming(platform::SceneObject* parent, const std::string& name,
                                    glm::vec4 color);
    static platform::Text* Label(platform::SceneObject* parent, const std::string& name,
                                 const Anchors& a, const std::string& text, float size,
                                 glm::vec4 color = glm::vec4(1.0f),
                                 platform::HorizontalAlign h = platform::HorizontalAlign::CENTER,
                                 bool bold = false);
    // A button with a background image and a centred caption.
    static platform::Button* Button(platform::SceneObject* parent, const std::string& name,
                                    const Anchors& a, const std::string& caption, float textSize,
                                    glm::vec4 color, const std::string& sprite = "button");
    // A burst of particles drawn in the UI, out of the rectangle every way and falling gently;
    // it waits to be played.
    static platform::ParticleSystem* Burst(platform::SceneObject* parent, const std::string& name,
                                           const Anchors& a, glm::vec4 color, int count,
                                           float speed, float size, float lifetime,
                                           std::uint64_t seed, platform::UiParticles::Shape shape);
    // A red "!" badge of the home screen's marks, hidden until its owner shows it.
    static platform::SceneObject* Mark(platform::SceneObject* parent, const std::string& name,
                                       const Anchors& a);
    // A horizontal bar: a background and a fill that a Slider sizes to its value.
    static platform::Slider* Bar(platform::SceneObject* parent, const std::string& name,
                                 const Anchors& a, glm::vec4 background, glm::vec4 fill);
};

// The object a freshly built part sits on, so the next part can hang under it.
inline platform::SceneObject* Obj(platform::Component* c) { return &c->gameObject(); }

// Colours of the game's look, shared by every screen.
struct Palette {
    static constexpr glm::vec4 kPanel{0.10f, 0.12f, 0.20f, 0.85f};
    static constexpr glm::vec4 kBar{0.05f, 0.06f, 0.12f, 0.80f};
    static constexpr glm::vec4 kAccent{0.95f, 0.55f, 0.15f, 1.0f};
    static constexpr glm::vec4 kGood{0.30f, 0.75f, 0.35f, 1.0f};
    static constexpr glm::vec4 kBad{0.85f, 0.25f, 0.25f, 1.0f};
    static constexpr glm::vec4 kText{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr glm::vec4 kMuted{0.75f, 0.78f, 0.85f, 1.0f};
    static constexpr glm::vec4 kGem{0.45f, 0.85f, 1.0f, 1.0f};
    static constexpr glm::vec4 kCoin{1.0f, 0.80f, 0.20f, 1.0f};
    // A panel that takes the whole screen: the dimming behind it, its plate, a small control.
    static constexpr glm::vec4 kModalDim{0.02f, 0.03f, 0.08f, 0.82f};
    static constexpr glm::vec4 kModalPlate{0.10f, 0.12f, 0.20f, 0.98f};
    static constexpr glm::vec4 kModalControl{0.16f, 0.18f, 0.28f, 0.95f};
};

}  // namespace game
