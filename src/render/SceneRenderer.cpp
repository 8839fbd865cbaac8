/*
 * Composes each frame of the game on one Painter and passes window control, frame reading and
 * presenting on to it. Draw clears the frame, draws the world either through the scaled path or
 * directly, and then lays the interface over it using the projection the world was drawn with.
 * Nothing reaches the window until Present is called. The canvas viewport is worked out afresh
 * from the painter's current size, both for drawing and for turning window positions into canvas
 * ones.
 */
#include "render/SceneRenderer.h"

#include "platform/Scene.h"
#include "render/CanvasViewport.h"
#include "render/Painter.h"
#include "render/UiDrawer.h"
#include "render/WindowSize.h"
#include "render/WorldDrawer.h"

namespace render {
namespace {

// What shows beside the canvas when the window is not portrait 9:16.
const Color LETTERBOX = Color::Hex("#101218");

}  // namespace

std::unique_ptr<SceneRenderer> SceneRenderer::CreateOffscreen(std::string& error, int width,
                                                              int height) {
    std::unique_ptr<Painter> painter = Painter::CreateOffscreen(width, height, &error);
    if (!painter) return nullptr;
    return std::unique_ptr<SceneRenderer>(new SceneRenderer(std::move(painter)));
}

std::unique_ptr<SceneRenderer> SceneRenderer::CreateWindowed(std::string& error,
                                                             RendererChoice::Kind choice, int width,
                                                             int height) {
    std::unique_ptr<Painter> painter =
        Painter::CreateWindowed(kWindowWidth, kWindowHeight, "Lanekeep", choice, &error);
    if (!painter) return nullptr;
    // The window is still hidden here, so it first appears at its final size. Both sizes must be
    // positive to be used; if either is not, the window is fitted to the display's usable area,
    // which is 0 x 0 when the display cannot say.
    if (width > 0 && height > 0) {
        painter->ShowWindow(width, height);
    } else {
        const glm::ivec2 usable = painter->UsableDisplaySize();
        const WindowSize size = WindowSize::Fit(usable.x, usable.y);
        painter->ShowWindow(size.width, size.height);
    }
    return std::unique_ptr<SceneRenderer>(new SceneRenderer(std::move(painter)));
}

SceneRenderer::SceneRenderer(std::unique_ptr<Painter> painter) : painter_(std::move(painter)) {}

SceneRenderer::~SceneRenderer() = default;

void SceneRenderer::Draw(platform::Scene& scene) {
    CanvasViewport view(painter_->width(), painter_->height());
    painter_->SetClip(std::nullopt);
    painter_->Clear(LETTERBOX);
    // Set after Clear, so the bars beside the canvas keep the letterbox colour whatever the world
    // and interface draw.
    painter_->SetClip(view.viewport());
    // Past the cap the software renderer's world costs what it costs at the cap; a GPU
    // fills every pixel for next to nothing.
    std::optional<WorldProjection> scaled;
    if (!painter_->accelerated()) {
        scaled = scaledWorld_.Draw(*painter_, world_, scene, view.viewport(), worldResolution_);
    }
    // Reached with an accelerated renderer, when the viewport already fits the cap, or when the
    // scaled path failed; the world is then drawn at full size.
    WorldProjection projection = scaled ? *scaled : world_.Draw(*painter_, scene, view.viewport());
    UiDrawer ui(*painter_, view, &images_);
    // Later drawing covers earlier: world-anchored interface first, then floating numbers, then
    // the canvases on top of both.
    ui.DrawWorldAnchored(scene, projection);
    WorldDrawer::DrawFloatingNumbers(*painter_, scene, projection, view.scale());
    ui.DrawCanvases(scene);
    painter_->SetClip(std::nullopt);
    images_.EndFrame();
}

// Switches every reuse between frames together, so that off means the painter, the meshes, the
// scaled world and the images all stop relying on earlier frames.
void SceneRenderer::SetIncremental(bool on) {
    painter_->SetIncremental(on);
    world_.SetKeepMeshes(on);
    scaledWorld_.SetIncremental(on);
    images_.SetEnabled(on);
}

bool SceneRenderer::SavePNG(const std::string& path, std::string* error) {
    return painter_->SavePNG(path, error);
}

std::vector<std::uint8_t> SceneRenderer::ReadFrame() { return painter_->ReadFrame(); }

void SceneRenderer::Present() { painter_->Present(); }

bool SceneRenderer::accelerated() const { return painter_->accelerated(); }

void SceneRenderer::SetVSync(bool on) { painter_->SetVSync(on); }

void SceneRenderer::RedrawAll() { painter_->RedrawAll(); }

std::uint64_t SceneRenderer::framesPresented() const { return painter_->framesPresented(); }

std::uint64_t SceneRenderer::framesSkipped() const { return painter_->framesSkipped(); }

// Uses the same viewport calculation as Draw, so a pointer position matches what is on screen even
// after a resize.
glm::vec2 SceneRenderer::WindowToCanvas(float x, float y) const {
    return CanvasViewport(painter_->width(), painter_->height()).ToCanvas({x, y});
}

}  // namespace render
