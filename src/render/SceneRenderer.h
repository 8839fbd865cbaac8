// Draws one scene: the battlefield through the main camera, then the UI canvases on top.
// It only reads the scene; the game runs the same with or without it.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "render/ImageCache.h"
#include "render/RendererChoice.h"
#include "render/ScaledWorld.h"
#include "render/WorldDrawer.h"
#include "render/WorldResolution.h"

namespace platform {
class Scene;
}

namespace render {

class Painter;

class SceneRenderer {
  public:
    static constexpr int kWindowWidth = 540;
    static constexpr int kWindowHeight = 960;

    // nullptr with the reason in `error` when SDL cannot give us a surface. Off-screen frames
    // are kWindowWidth x kWindowHeight unless given a size.
    static std::unique_ptr<SceneRenderer> CreateOffscreen(std::string& error,
                                                          int width = kWindowWidth,
                                                          int height = kWindowHeight);
    // The window, sized to its display unless `width` and `height` are given; `choice` as
    // Painter::CreateWindowed takes it.
    static std::unique_ptr<SceneRenderer> CreateWindowed(
        std::string& error, RendererChoice::Kind choice = RendererChoice::Kind::AUTO, int width = 0,
        int height = 0);
    ~SceneRenderer();

    void Draw(platform::Scene& scene);
    // Whether a frame draws again only where it differs from the one before and keeps what
    // did not change from frame to frame (the default); off, every frame is made from scratch.
    void SetIncremental(bool on);
    // The most pixels the software renderer draws the battlefield at; a larger viewport gets
    // it scaled up, under an interface drawn at full size.
    void SetWorldResolution(const WorldResolution& cap) { worldResolution_ = cap; }
    bool SavePNG(const std::string& path, std::string* error = nullptr);
    // The frame last drawn, kWindowWidth x kWindowHeight RGBA bytes off-screen (a window's
    // current size otherwise); empty when it cannot be read.
    std::vector<std::uint8_t> ReadFrame();
    void Present();
    // Whether the window is drawn by an accelerated renderer.
    bool accelerated() const;
    // See Painter::SetVSync and Painter::RedrawAll.
    void SetVSync(bool on);
    void RedrawAll();
    // Frames shown in the window, and those not drawn because nothing drawn had changed.
    std::uint64_t framesPresented() const;
    std::uint64_t framesSkipped() const;
    // A window pixel in canvas units (1080 x 1920, origin top left).
    glm::vec2 WindowToCanvas(float x, float y) const;

  private:
    explicit SceneRenderer(std::unique_ptr<Painter> painter);
    std::unique_ptr<Painter> painter_;
    WorldDrawer world_;
    WorldResolution worldResolution_;
    ScaledWorld scaledWorld_;  // after painter_: its picture lives on painter_'s renderer
    ImageCache images_;
};

}  // namespace render
