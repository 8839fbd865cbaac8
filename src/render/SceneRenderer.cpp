#include "render/SceneRenderer.h"

#include "platform/Image.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "platform/UiSystem.h"
#include "render/Painter.h"

namespace render {

namespace {
Color ToColor(glm::vec4 c) { return {c.x, c.y, c.z, c.w}; }
}  // namespace

SceneRenderer::SceneRenderer(std::unique_ptr<Painter> painter) : painter_(std::move(painter)) {}
SceneRenderer::~SceneRenderer() = default;

std::unique_ptr<SceneRenderer> SceneRenderer::CreateOffscreen(std::string& error) {
    auto painter = Painter::CreateOffscreen(kWindowWidth, kWindowHeight, &error);
    if (!painter) return nullptr;
    return std::unique_ptr<SceneRenderer>(new SceneRenderer(std::move(painter)));
}

std::unique_ptr<SceneRenderer> SceneRenderer::CreateWindowed(std::string& error) {
    auto painter = Painter::CreateWindowed(kWindowWidth, kWindowHeight, "Lanekeep", &error);
    if (!painter) return nullptr;
    return std::unique_ptr<SceneRenderer>(new SceneRenderer(std::move(painter)));
}

void SceneRenderer::Draw(platform::Scene& scene) {
    Painter& p = *painter_;
    p.Clear(Color{0.35f, 0.55f, 0.75f, 1.0f});
    const float k = static_cast<float>(p.width()) / 1080.0f;
    scene.System<platform::UiSystem>().ForEachGraphicInDrawOrder(
        [&](const platform::UiSystem::DrawItem& item) {
            RectF box{item.rect.x * k, item.rect.y * k, item.rect.w * k, item.rect.h * k};
            glm::vec4 c = item.graphic.color * item.tint;
            c.w *= item.alpha;
            if (auto* text = dynamic_cast<platform::Text*>(&item.graphic)) {
                TextStyle style;
                style.size = text->fontSize * k;
                style.bold = text->bold;
                style.color = ToColor(c);
                style.horizontal = static_cast<render::HorizontalAlign>(text->horizontalAlign);
                style.vertical = static_cast<render::VerticalAlign>(text->verticalAlign);
                p.DrawText(text->text, style, box);
            } else if (dynamic_cast<platform::Image*>(&item.graphic)) {
                p.FillRoundedRect(box, 12.0f * k, ToColor(c));
            }
        });
}

bool SceneRenderer::SavePNG(const std::string& path) { return painter_->SavePNG(path); }

void SceneRenderer::Present() { painter_->Present(); }

glm::vec2 SceneRenderer::WindowToCanvas(float x, float y) const {
    return {x * 1080.0f / painter_->width(), y * 1920.0f / painter_->height()};
}

}  // namespace render
