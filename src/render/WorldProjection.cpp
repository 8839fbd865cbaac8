/*
 * Builds the view and projection matrices once for a camera and viewport, then uses them to turn
 * world points into window pixels and depths into a pixel scale.
 */
#include "render/WorldProjection.h"

#include <algorithm>
#include <cmath>

#include "platform/Camera.h"
#include "platform/Transform.h"

namespace render {

WorldProjection::WorldProjection(const Camera3D& camera, RectF viewport)
    : valid_(true), camera_(camera), viewport_(viewport) {
    // A viewport without height gets a square aspect instead of a division by zero.
    float aspect = viewport.h > 0.0f ? viewport.w / viewport.h : 1.0f;
    view_ = camera.View();
    viewProjection_ = camera.Projection(aspect) * view_;
}

WorldProjection WorldProjection::FromCamera(const platform::Camera& camera, RectF viewport) {
    Camera3D view;
    view.position = camera.transform().position();
    view.rotation = camera.transform().rotation();
    // The clamps here and below keep the projection finite: an angle under 180 degrees, a positive
    // near plane and a far plane beyond it.
    view.fieldOfView = std::clamp(camera.fieldOfView, 1e-3f, 179.0f);
    view.nearClipPlane = std::max(camera.nearClipPlane, 1e-4f);
    view.farClipPlane = std::max(camera.farClipPlane, view.nearClipPlane * 1.001f);
    return WorldProjection(view, viewport);
}

std::optional<glm::vec3> WorldProjection::ToWindow(glm::vec3 world) const {
    if (!valid_) return std::nullopt;
    float depth = (view_ * glm::vec4(world, 1.0f)).z;
    // Written as a negated comparison so that a NaN depth is refused as well; it also keeps the
    // later division by w away from points at or behind the eye.
    if (!(depth >= camera_.nearClipPlane)) return std::nullopt;
    glm::vec4 clip = viewProjection_ * glm::vec4(world, 1.0f);
    float x = viewport_.x + (clip.x / clip.w * 0.5f + 0.5f) * viewport_.w;
    // Clip y points up and window y down, hence the flip: a ratio of 1 lands on the top edge, -1
    // on the bottom.
    float y = viewport_.y + (0.5f - clip.y / clip.w * 0.5f) * viewport_.h;
    return glm::vec3(x, y, depth);
}

float WorldProjection::PixelsPerUnit(float depth) const {
    if (!valid_ || depth <= 0.0f) return 0.0f;
    // With a height of 960 and a 60 degree field of view this is about 831, so one unit at depth
    // 10 covers about 83 pixels.
    float focal = viewport_.h * 0.5f / std::tan(glm::radians(camera_.fieldOfView) * 0.5f);
    return focal / depth;
}

}  // namespace render
