// Draws the UI: every screen canvas in the UI system's draw order (images with their sprites,
// fills and grey materials, scrolling raw images, rich-text labels, particles shown in the UI,
// button tints, canvas group fades), and the world-anchored UI (health bars: UI trees hung
// under a battlefield object instead of a canvas) at the projected position of their object.
#pragma once

#include <map>
#include <utility>

#include "render/CanvasViewport.h"
#include "render/Color.h"
#include "render/RectF.h"
#include "render/WorldProjection.h"

namespace platform {
class Graphic;
class Image;
class RawImage;
class Scene;
class SceneObject;
class Slider;
class Text;
class UiParticles;
}  // namespace platform

namespace render {

class ImageCache;
class Painter;

class UiDrawer {
  public:
    // `images`, when given, keeps pictures' triangles from frame to frame.
    UiDrawer(Painter& painter, const CanvasViewport& view, ImageCache* images = nullptr)
        : painter_(painter), view_(view), images_(images) {}

    void DrawCanvases(platform::Scene& scene);
    // A world-anchored tree is a UI rectangle whose parent is a battlefield object (one with
    // no rectangle) and which has no canvas above it. Its rectangle is centred on the
    // projected position of its own object, farthest first. A slider there with no pictures
    // (or no rectangle at all) is drawn as a plain bar, red under an "Enemy", else green.
    void DrawWorldAnchored(platform::Scene& scene, const WorldProjection& projection);

    // One graphic in a window rectangle; alpha from the canvas groups, tint from a button.
    void DrawGraphic(const platform::Graphic& graphic, RectF rect, float alpha, Color tint);

    // The rim under a label's letters: its width in pixels for a font of `pixelSize`, and the
    // ink (dark or light) that stands out most from letters of this colour.
    static int OutlineRadius(float pixelSize);
    static Color OutlineInk(Color letters);

  private:
    void DrawImage(const platform::Image& image, RectF rect, float alpha, Color tint);
    void DrawRawImage(const platform::RawImage& image, RectF rect, float alpha, Color tint);
    void DrawText(const platform::Text& text, RectF rect, float alpha, Color tint);
    void DrawParticles(const platform::UiParticles& particles, RectF rect, float alpha, Color tint);
    void DrawWorldTree(platform::SceneObject& root, glm::vec2 anchor);
    void DrawBareBar(const platform::Slider& slider, glm::vec2 center);
    float LineHeight(float size, bool bold);

    Painter& painter_;
    CanvasViewport view_;
    ImageCache* images_;
    std::map<std::pair<int, bool>, float> lineHeights_;
};

}  // namespace render
