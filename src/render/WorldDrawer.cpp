/*
 * Paints the battlefield in layers, far to near: a wash of haze colour, the sky gradient down to
 * the horizon, the meshes, then the particles. Draw works out the projection for the frame, passes
 * it through the mesh and particle steps and returns it, so that the caller can hand the same one
 * to DrawFloatingNumbers and the numbers line up with the bodies. Meshes go through a cache that
 * outlives the frame, while particles and numbers are gathered, sorted by depth and drawn anew on
 * every call. Without a main camera the work ends after the sky.
 */
#include "render/WorldDrawer.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/Camera.h"
#include "platform/FloatingNumbers.h"
#include "platform/Material.h"
#include "platform/ParticleSystem.h"
#include "platform/Scene.h"
#include "platform/SkinnedMesh.h"
#include "platform/UiParticles.h"
#include "render/BodyLook.h"
#include "render/MeshBuilder.h"
#include "render/MeshKinds.h"
#include "render/MeshPainter.h"
#include "render/Painter.h"
#include "render/Shape2D.h"
#include "render/TextStyle.h"

namespace render {
namespace {

constexpr float PI = 3.14159265f;

const Color SKY_TOP = Color::Hex("#3E8FD8");
// The haze at the horizon; the fog turns far ground into it, so land and sky meet softly.
const Color SKY_HORIZON = Color::Hex("#CFE4EC");
const float FOG_START = 38.0f;  // metres from the camera: the near half of the lane stays clear
const float FOG_END = 120.0f;
// Travels as the alpha of the fog colour given to the mesh cache, so at full distance the haze is
// meant to cover less than the whole colour.
const float FOG_DENSITY = 0.9f;
// Late-afternoon sun from behind the castle's left shoulder.
const glm::vec3 LIGHT_DIRECTION{0.35f, -1.0f, 0.45f};
// Used both by the mesh cache and by the light baked into glowing bodies; the two have to agree,
// or a body would change brightness when it starts to flash.
const float AMBIENT = 0.55f;
const Color SHADOW{0.0f, 0.0f, 0.0f, 0.22f};
const Color NUMBER_OUTLINE{0.05f, 0.05f, 0.08f, 0.7f};

Color FromVec(const glm::vec4& v) { return {v.x, v.y, v.z, v.w}; }

// Adds a flat fan of 12 triangles around the centre, 30 degrees each: i = 3 spans 90 to 120
// degrees. The rim keeps the centre's y, so the caller chooses the height.
void BlobShadow(MeshBuilder& out, glm::vec3 center, float radius) {
    const MeshStyle style{false, false, MeshKinds::SHADOW_LAYER};
    const int sides = 12;
    for (int i = 0; i < sides; ++i) {
        float a0 = 2.0f * PI * static_cast<float>(i) / sides;
        float a1 = 2.0f * PI * static_cast<float>(i + 1) / sides;
        out.Add(center, center + radius * glm::vec3(std::cos(a0), 0, std::sin(a0)),
                center + radius * glm::vec3(std::cos(a1), 0, std::sin(a1)), SHADOW, style);
    }
}

// Collects the dots of all systems into one list before sorting, because translucent dots of
// different effects can overlap and have to blend from the farthest to the nearest.
void DrawParticles(Painter& painter, platform::Scene& scene, const WorldProjection& projection) {
    struct Dot {
        glm::vec2 center;
        float depth;
        float radius;
        Color color;
    };
    std::vector<Dot> dots;
    for (platform::ParticleSystem* system : scene.FindComponents<platform::ParticleSystem>()) {
        if (!system->enabled() || !system->IsAlive()) continue;
        // Those shown in the UI are drawn in the UI's order instead.
        if (system->gameObject().GetComponent<platform::UiParticles>()) continue;
        Color color = FromVec(system->startColor);
        for (const platform::ParticleSystem::Particle& p : system->particles()) {
            std::optional<glm::vec3> at = projection.ToWindow(p.position);
            if (!at) continue;
            // Share of the lifetime used up. A particle with no lifetime counts as finished and so
            // gets alpha 0. At age 0.25 of 0.5 the share is 0.5: the dot has 80 % of its starting
            // size and half its alpha.
            float life = p.lifetime > 0.0f ? std::clamp(p.age / p.lifetime, 0.0f, 1.0f) : 1.0f;
            float radius =
                0.5f * system->startSize * (1.0f - 0.4f * life) * projection.PixelsPerUnit(at->z);
            // The radius is held to at least one pixel, so distant motes fade by alpha rather than
            // by dropping below a pixel.
            dots.push_back({{at->x, at->y},
                            at->z,
                            std::max(radius, 1.0f),
                            color.WithAlpha(color.a * (1.0f - life))});
        }
    }
    // Stable, so dots at equal depth keep the order they were gathered in and do not swap places
    // between frames.
    std::stable_sort(dots.begin(), dots.end(),
                     [](const Dot& a, const Dot& b) { return a.depth > b.depth; });
    Shape2D shape;
    for (const Dot& d : dots) {
        shape.Ellipse(d.center, {d.radius, d.radius}, d.color,
                      d.color.WithAlpha(d.color.a * 0.45f));
    }
    shape.Draw(painter);
}

}  // namespace

WorldDrawer::WorldDrawer()
    : meshes_(LIGHT_DIRECTION, AMBIENT, SKY_HORIZON.WithAlpha(FOG_DENSITY), FOG_START, FOG_END) {}

// Runs the cache through its frame: Begin with the camera, then Reuse or a fresh build and Store
// for each drawn mesh, and one Draw at the end.
void WorldDrawer::DrawMeshes(Painter& painter, platform::Scene& scene,
                             const WorldProjection& projection) {
    std::vector<platform::SkinnedMesh*> meshes;
    for (platform::SkinnedMesh* mesh : scene.FindComponents<platform::SkinnedMesh>()) {
        if (mesh->enabled()) meshes.push_back(mesh);
    }
    // Bodies sink into whatever the ground is, at the height the scene put it.
    float groundY = 0.0f;
    // The first enabled ground mesh sets the height for all bodies; with none, it stays at 0. This
    // has to be known before the loop below, since clipping and shadows both use it.
    for (platform::SkinnedMesh* mesh : meshes) {
        if (MeshKinds::Find(mesh->meshKey).ground) {
            groundY = mesh->transform().position().y;
            break;
        }
    }
    meshes_.Begin(projection.camera(), projection.viewport());
    MeshBuilder shape;
    for (platform::SkinnedMesh* mesh : meshes) {
        MeshKinds::Kind kind = MeshKinds::Find(mesh->meshKey);
        if (!kind.drawn) continue;
        const platform::Transform& transform = mesh->transform();
        // Everything the finished triangles depend on, including the ground height. A new input to
        // the build below has to be added here too, or an unchanged-looking mesh would keep its
        // old drawing.
        MeshCache::Inputs inputs{
            mesh->meshKey,           transform.WorldMatrix(),
            transform.position(),    transform.lossyScale(),
            FromVec(mesh->color),    BodyLook::FromMaterial(mesh->sharedMaterial().get()),
            mesh->blendShapeWeights, groundY};
        const std::uint64_t id = mesh->Handle().Packed();
        if (meshes_.Reuse(id, inputs)) continue;
        // Refers into inputs, which is moved away by Store at the end of the pass, so nothing may
        // use the look after that.
        const BodyLook& look = inputs.look;
        shape.Clear();
        MeshKinds::Build(mesh->meshKey, inputs.world, look.Base(inputs.color),
                         mesh->blendShapeWeights, shape);
        if (kind.sinks) shape.ClipBelow(groundY);
        shape.MapColors([&look](Color c) { return look.Apply(c); });
        // The light goes into the colours before Emit, so that the glow is added to lit colours;
        // the other way round the glow itself would be shaded.
        if (look.emits()) {
            shape.BakeLight(LIGHT_DIRECTION, AMBIENT);
            shape.MapColors([&look](Color c) { return look.Emit(c); });
        }
        const glm::vec3 position = inputs.position;
        // Added after the colour passes, so the shadow keeps its own colour on a grey or flashing
        // body. A body more than 0.05 below the ground casts none: at ground height 0, y = -0.04
        // still has a shadow and y = -0.06 has not.
        if (kind.shadowRadius > 0.0f && position.y > groundY - 0.05f) {
            const glm::vec3 scale = inputs.lossyScale;
            // The wider horizontal axis decides, and a mirrored scale counts by its size. A kind
            // radius of 0.5 at scale (1.2, 2, 0.8) gives 0.6.
            float radius = kind.shadowRadius * std::max(std::abs(scale.x), std::abs(scale.z));
            // Lifted 0.01 above the ground, so the two surfaces do not compete for the same depth.
            BlobShadow(shape, {position.x, groundY + 0.01f, position.z}, radius);
        }
        meshes_.Store(id, std::move(inputs), shape);
    }
    meshes_.Draw(painter);
}

WorldProjection WorldDrawer::Draw(Painter& painter, platform::Scene& scene, RectF viewport) {
    // The software renderer clears a frame many times faster than it fills or blends one,
    // and only the sky that can show above the horizon gets the (costly) gradient.
    if (viewport ==
        RectF{0, 0, static_cast<float>(painter.width()), static_cast<float>(painter.height())}) {
        painter.Clear(SKY_HORIZON);
    } else {
        painter.FillRect(viewport, SKY_HORIZON);
    }
    platform::Camera* camera = platform::Camera::Main(scene);
    WorldProjection projection;
    if (camera) projection = WorldProjection::FromCamera(*camera, viewport);
    // Starts at the bottom edge, so without a camera the gradient fills the whole viewport.
    float horizon = viewport.y + viewport.h;
    if (projection.valid()) {
        const Camera3D& view = projection.camera();
        glm::vec3 ahead = view.forward();
        ahead.y = 0.0f;
        // Guards the normalize below, which has no direction to give for a near-vertical view.
        if (glm::dot(ahead, ahead) > 1e-8f) {
            // A point at eye height straight ahead projects onto the horizon line whatever its
            // distance; half the far distance keeps it well inside the view range.
            glm::vec3 far = view.position + glm::normalize(ahead) * (view.farClipPlane * 0.5f);
            std::optional<glm::vec3> at = projection.ToWindow(far);
            horizon = at ? std::clamp(at->y, viewport.y, viewport.y + viewport.h) : viewport.y;
        } else {
            horizon = viewport.y;  // looking straight down: no sky
        }
    }
    if (horizon > viewport.y) {
        Shape2D sky;
        sky.RectGradient({viewport.x, viewport.y, viewport.w, horizon - viewport.y}, SKY_TOP,
                         SKY_HORIZON);
        sky.Draw(painter);
    }
    if (!projection.valid()) return projection;
    DrawMeshes(painter, scene, projection);
    DrawParticles(painter, scene, projection);
    return projection;
}

void WorldDrawer::DrawFloatingNumbers(Painter& painter, platform::Scene& scene,
                                      const WorldProjection& projection, float canvasScale) {
    if (!projection.valid()) return;
    struct Placed {
        const platform::FloatingNumbers::Number* number;
        glm::vec3 at;
    };
    // Farthest first, like the particles, so that nearer numbers cover those behind them.
    std::vector<Placed> placed;
    for (const auto& number : scene.System<platform::FloatingNumbers>().numbers()) {
        if (number.Alpha() <= 0.0f) continue;
        if (std::optional<glm::vec3> at = projection.ToWindow(number.Position())) {
            placed.push_back({&number, *at});
        }
    }
    std::stable_sort(placed.begin(), placed.end(),
                     [](const Placed& a, const Placed& b) { return a.at.z > b.at.z; });
    for (const Placed& p : placed) {
        const auto& n = *p.number;
        // A short pop at the start makes every hit land visibly; then the number shrinks a
        // little as it fades, so the newest hits stand out from the old.
        float pop = 1.0f + 0.3f * std::max(0.0f, 1.0f - n.Progress() / 0.15f);
        // Taken with the line above, the size factor is 1.3 at progress 0, about 1.0 at 0.15 and
        // 0.8 at the end.
        pop *= 1.0f - 0.2f * n.Progress() * n.Progress();
        TextStyle style;
        style.size = n.style.size * canvasScale * pop;
        style.bold = true;
        style.richText = false;
        style.horizontal = HorizontalAlign::CENTER;
        style.vertical = VerticalAlign::MIDDLE;
        float alpha = n.style.color.w * n.Alpha();
        // Centred on the projected point, and roomy enough for the text to be centred in it: a
        // size of 20 gives a box of 160 x 40 pixels.
        RectF box{p.at.x - 4.0f * style.size, p.at.y - style.size, 8.0f * style.size,
                  2.0f * style.size};
        // An outline keeps white and yellow numbers readable over the sky and the sand.
        float edge = std::max(1.0f, style.size * 0.06f);
        style.color = NUMBER_OUTLINE.WithAlpha(NUMBER_OUTLINE.a * alpha);
        // Laid out once and drawn four times, shifted left, right, up and down by the edge: 3
        // pixels at size 50, and never under 1.
        const TextBlock outline = painter.LayoutText(n.text, style, {box.w, box.h});
        for (glm::vec2 d :
             {glm::vec2(-edge, 0), glm::vec2(edge, 0), glm::vec2(0, -edge), glm::vec2(0, edge)}) {
            painter.DrawTextBlock(outline, style, {box.x + d.x, box.y + d.y});
        }
        // The letters go on last, over the outline, which was faded by the same alpha so that both
        // vanish together.
        style.color = Color{n.style.color.x, n.style.color.y, n.style.color.z, alpha};
        painter.DrawText(n.text, style, box);
    }
}

}  // namespace render
