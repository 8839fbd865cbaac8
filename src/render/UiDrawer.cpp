/*
 * Draws the interface in window pixels: the canvases' graphics in the order UiSystem hands them
 * out, and the bars and pictures that hang from objects in the world. Both paths meet in
 * DrawGraphic, which picks a drawing method by the graphic's type; only a bare bar goes around it.
 * Images, patterns and particles become a Shape2D of triangles, while labels are laid out by
 * LabelLayout and set by the painter. Group alpha travels as a number apart from the colour until
 * the method that draws applies it. Finished image triangles are kept in images_ when there is
 * one, and measured line heights in lineHeights_.
 */
#include "render/UiDrawer.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <vector>

#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/Image.h"
#include "platform/ParticleSystem.h"
#include "platform/RawImage.h"
#include "platform/Scene.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "platform/UiParticles.h"
#include "platform/UiRect.h"
#include "platform/UiSystem.h"
#include "render/ColorGrade.h"
#include "render/FontSet.h"
#include "render/ImageCache.h"
#include "render/LabelLayout.h"
#include "render/Painter.h"
#include "render/Shape2D.h"
#include "render/SpriteShapes.h"

namespace render {
namespace {

Color FromVec(const glm::vec4& v) { return {v.x, v.y, v.z, v.w}; }

// Alpha is multiplied as well, so two half-transparent colours give 0.25.
Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

// The turn of a UI object about the screen's normal, clockwise on screen in radians.
float ScreenTurn(const platform::SceneObject& object) {
    // The object's own x axis after its turn shows the angle. The transform's y grows upwards and
    // the window's downwards, hence the minus: a right axis of (0, 1, 0) gives -pi/2, a quarter
    // turn counter-clockwise on screen.
    glm::vec3 right = object.transform().rotation() * glm::vec3(1, 0, 0);
    float angle = -std::atan2(right.y, right.x);
    // Rounding noise in the rotation counts as no turn at all, so an upright picture gets exactly
    // 0 in its cached inputs.
    return std::abs(angle) < 1e-4f ? 0.0f : angle;
}

HorizontalAlign ToRender(platform::HorizontalAlign a) {
    switch (a) {
        case platform::HorizontalAlign::LEFT:
            return HorizontalAlign::LEFT;
        case platform::HorizontalAlign::CENTER:
            return HorizontalAlign::CENTER;
        case platform::HorizontalAlign::RIGHT:
            // RIGHT leaves the switch for the return below it, which also gives a value outside
            // the enum an answer.
            break;
    }
    return HorizontalAlign::RIGHT;
}

VerticalAlign ToRender(platform::VerticalAlign a) {
    switch (a) {
        case platform::VerticalAlign::TOP:
            return VerticalAlign::TOP;
        case platform::VerticalAlign::MIDDLE:
            return VerticalAlign::MIDDLE;
        case platform::VerticalAlign::BOTTOM:
            break;
    }
    return VerticalAlign::BOTTOM;
}

// The search starts at the object itself, so an object that carries the Canvas counts as under it.
bool UnderCanvas(const platform::SceneObject& object) {
    for (const platform::Transform* t = &object.transform(); t; t = t->parent()) {
        if (t->gameObject().GetComponent<platform::Canvas>()) return true;
    }
    return false;
}

// One enabled graphic is enough; a tree whose graphics are all disabled counts as having none.
bool HasGraphic(const platform::SceneObject& object) {
    std::vector<platform::Graphic*> graphics;
    object.GetComponentsInChildren(graphics);
    return std::any_of(graphics.begin(), graphics.end(),
                       [](const platform::Graphic* g) { return g->enabled(); });
}

const Color BAR_BACK{0.08f, 0.08f, 0.1f, 0.75f};
const Color BAR_FILL = Color::Hex("#4CD964");
const Color ENEMY_BAR_FILL = Color::Hex("#E5484D");
// The rims under labels: a near-black navy that suits the game's panels, and a near white.
const Color DARK_INK = Color::Hex("#070912");
const Color LIGHT_INK = Color::Hex("#F6F8FF");
// Canvas units, like the bars a designer would lay out.
const glm::vec2 BARE_BAR_SIZE{110.0f, 16.0f};

}  // namespace

void UiDrawer::DrawCanvases(platform::Scene& scene) {
    scene.System<platform::UiSystem>().ForEachGraphicInDrawOrder(
        [this](const platform::UiSystem::DrawItem& item) {
            // Remembered before the item's own clip replaces it, and put back after drawing so the
            // next item does not inherit a narrower one.
            const std::optional<RectF> outer = painter_.clip();
            if (item.clip) {
                // An empty clip hides the item. Leaving here is fine because the painter's clip
                // has not been changed yet.
                if (item.clip->w <= 0.0f || item.clip->h <= 0.0f) return;
                const RectF window = view_.ToWindow(*item.clip);
                RectF clip = window;
                if (outer) {
                    // The overlap of both clips. hi is never less than lo, so clips that miss each
                    // other give a width of 0 rather than a negative one: 0..100 against 150..300
                    // gives lo 150 and hi 150.
                    const glm::vec2 lo = glm::max(window.Min(), outer->Min());
                    const glm::vec2 hi = glm::max(lo, glm::min(window.Max(), outer->Max()));
                    clip = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
                }
                painter_.SetClip(clip);
            }
            DrawGraphic(item.graphic, view_.ToWindow(item.rect), item.alpha, FromVec(item.tint));
            if (item.clip) painter_.SetClip(outer);
        });
}

void UiDrawer::DrawGraphic(const platform::Graphic& graphic, RectF rect, float alpha, Color tint) {
    // Everything below may count on a positive alpha. A graphic of a type not listed here draws
    // nothing.
    if (alpha <= 0.0f) return;
    if (const auto* image = dynamic_cast<const platform::Image*>(&graphic)) {
        DrawImage(*image, rect, alpha, tint);
    } else if (const auto* raw = dynamic_cast<const platform::RawImage*>(&graphic)) {
        DrawRawImage(*raw, rect, alpha, tint);
    } else if (const auto* text = dynamic_cast<const platform::Text*>(&graphic)) {
        DrawText(*text, rect, alpha, tint);
    } else if (const auto* particles = dynamic_cast<const platform::UiParticles*>(&graphic)) {
        DrawParticles(*particles, rect, alpha, tint);
    }
}

void UiDrawer::DrawParticles(const platform::UiParticles& particles, RectF rect, float alpha,
                             Color tint) {
    const platform::ParticleSystem* system = particles.System();
    if (!system) return;
    // The system's start colour, the graphic's colour and the inherited tint all multiply; alpha
    // joins per dot, together with the fade.
    const Color base =
        Multiply(Multiply(FromVec(system->startColor), FromVec(particles.color)), tint);
    const float unit = view_.scale();
    const glm::vec2 center = rect.Center();
    Shape2D shape;
    for (const platform::UiParticles::Dot& dot : particles.Dots()) {
        // Fading out over the second half of a life reads as sparks burning out.
        const float fade = dot.life < 0.5f ? 1.0f : 1.0f - (dot.life - 0.5f) * 2.0f;
        // A life of 0.75 gives a fade of 0.5; at 1 the fade reaches 0 and the dot is skipped.
        const Color color = base.WithAlpha(base.a * alpha * fade);
        if (color.a <= 0.0f) continue;
        const glm::vec2 at = center + dot.offset * unit;
        // Half the size is the radius, and at least one pixel, so small dots stay visible in a
        // small window.
        const float r = std::max(1.0f, dot.size * 0.5f * unit);
        if (particles.shape == platform::UiParticles::Shape::SPARKLE) {
            // A four-pointed glint with a soft core.
            const float w = r * 0.28f;
            const glm::vec2 h(r, 0.0f), v(0.0f, r), hw(w, 0.0f), vw(0.0f, w);
            // Four thin triangles, one per point, each from its tip at distance r to a base of
            // width 2w across the centre. With r = 10 the base is 5.6 wide.
            shape.Triangle(at - v, at + hw, at - hw, color);
            shape.Triangle(at + v, at - hw, at + hw, color);
            shape.Triangle(at - h, at - vw, at + vw, color);
            shape.Triangle(at + h, at + vw, at - vw, color);
            shape.Ellipse(at, {r * 0.45f, r * 0.45f}, Color{1, 1, 1, color.a}, color.WithAlpha(0));
        } else {
            shape.Ellipse(at, {r, r}, color, color.WithAlpha(color.a * 0.45f));
        }
    }
    // All dots go out together in one draw.
    shape.Draw(painter_);
}

void UiDrawer::DrawImage(const platform::Image& image, RectF rect, float alpha, Color tint) {
    // The group's alpha stays out of this colour: it is handed to ColorGrade::FromMaterial below
    // and takes effect when the grade is applied.
    Color color = Multiply(FromVec(image.color), tint);
    if (color.a * alpha <= 0.0f) return;
    bool filled = image.type == platform::Image::Type::FILLED;
    if (filled && image.fillAmount() <= 0.0f) return;
    // Must come before the inputs are built, since the cache, the fill and the turn all work from
    // the squared rect.
    if (image.preserveAspect) rect = SpriteShapes::IconSquare(rect);
    const bool radial = image.fillDirection == platform::Image::FillDirection::RADIAL;
    // The values the finished triangles are made from, so kept ones can be told from outdated
    // ones. An image that is not filled gets -1 and 1.0 for its fill, so changing its unused fill
    // settings leaves the inputs alike.
    ImageCache::Inputs inputs{image.sprite,
                              rect,
                              color,
                              view_.scale(),
                              filled ? static_cast<int>(image.fillDirection) : -1,
                              filled ? image.fillAmount() : 1.0f,
                              {},
                              ScreenTurn(image.gameObject()),
                              ColorGrade::FromMaterial(image.sharedMaterial().get(), alpha)};
    // Only straight fills have a rectangular part; a radial one is cut by its amount alone and
    // leaves filledPart at its default.
    if (filled && !radial) {
        const platform::RectF part = image.FilledRect({rect.x, rect.y, rect.w, rect.h});
        inputs.filledPart = {part.x, part.y, part.w, part.h};
    }
    const std::uint64_t id = image.Handle().Packed();
    // Without a cache the picture is built anew on each call and drawn directly.
    if (images_) {
        if (const std::vector<SDL_Vertex>* kept = images_->Find(id, inputs)) {
            painter_.FillTriangles(*kept);
            return;
        }
    }
    Shape2D shape;
    // Build, cut, turn, then grade. The fill is measured in the upright rect, so turning before
    // cutting would slice a turned picture along the screen's axes.
    SpriteShapes::Build(inputs.sprite, rect, color, inputs.unit, shape);
    if (filled) {
        if (radial) {
            shape.ClipRadial(rect.Center(), inputs.fillAmount);
        } else {
            const RectF& part = inputs.filledPart;
            // Four cuts leave the rectangle: two from its top-left corner, two from its
            // bottom-right. For x = 10 and w = 40 the first keeps x >= 10 and the third x <= 50.
            shape.ClipHalfPlane({part.x, part.y}, {1, 0});
            shape.ClipHalfPlane({part.x, part.y}, {0, 1});
            shape.ClipHalfPlane({part.x + part.w, part.y + part.h}, {-1, 0});
            shape.ClipHalfPlane({part.x + part.w, part.y + part.h}, {0, -1});
        }
    }
    shape.Rotate(rect.Center(), inputs.turn);
    const ColorGrade& grade = inputs.grade;
    shape.MapColors([&grade](Color c) { return grade.Apply(c); });
    if (images_) {
        // grade refers into inputs, so the colours must be mapped before inputs is moved away
        // here.
        painter_.FillTriangles(images_->Store(id, std::move(inputs), shape));
    } else {
        shape.Draw(painter_);
    }
}

void UiDrawer::DrawRawImage(const platform::RawImage& image, RectF rect, float alpha, Color tint) {
    Color color = Multiply(FromVec(image.color), tint);
    // No material grade is applied on this path, so alpha goes straight into the colour.
    color.a *= alpha;
    if (color.a <= 0.0f) return;
    Shape2D shape;
    const platform::RectF& uv = image.uvRect;
    SpriteShapes::BuildPattern(image.texture, rect, {uv.x, uv.y, uv.w, uv.h}, color, shape);
    shape.Draw(painter_);
}

// Heights are kept by rounded pixel size and weight, so sizes that round alike share the height
// measured first.
float UiDrawer::LineHeight(float size, bool bold) {
    auto key = std::make_pair(FontSet::PixelSize(size), bold);
    auto found = lineHeights_.find(key);
    if (found != lineHeights_.end()) return found->second;
    TextStyle style;
    style.size = size;
    style.bold = bold;
    style.richText = false;
    // The sample has a capital and a descender; only the height of the measurement is used.
    float height = painter_.MeasureText("Ag", style).y;
    lineHeights_.emplace(key, height);
    return height;
}

void UiDrawer::DrawText(const platform::Text& text, RectF rect, float alpha, Color tint) {
    if (text.text.empty()) return;
    std::vector<LabelRun> runs;
    // Font sizes are scaled to window pixels here, so the layout below works in the same units as
    // rect.
    for (const platform::Text::Run& run : text.Runs()) {
        Color color = Multiply(FromVec(run.color), tint);
        color.a *= alpha;
        runs.push_back({run.text, color, run.fontSize * view_.scale(), run.bold});
    }
    // Runs already carry their colour, size and weight, so tags are not interpreted again when
    // measuring or drawing.
    auto measure = [this](std::string_view piece, float size, bool bold) {
        TextStyle style;
        style.size = size;
        style.bold = bold;
        style.richText = false;
        return painter_.MeasureText(std::string(piece), style).x;
    };
    auto lineHeight = [this](float size, bool bold) { return LineHeight(size, bold); };
    LabelBlock block =
        LabelLayout::Layout(runs, {rect.w, rect.h}, ToRender(text.horizontalAlign),
                            ToRender(text.verticalAlign), text.wrap, measure, lineHeight);
    // Every letter sits on a solid rim of the ink that stands out most from it (dark under
    // light letters, light under dark ones), with a softer copy of the rim dropped below it:
    // a label reads the same on the sky, the field, a button or a panel. All rims go down
    // before any letter, so a run's rim never covers the letters of the run before it.
    struct Placed {
        TextStyle style;
        TextBlock block;
        glm::vec2 corner;
        int rim;
        Color ink;
    };
    // Each piece is laid out once, and that layout serves its shadow, its rim and its letters,
    // which therefore line up.
    std::vector<Placed> placed;
    for (const LabelPiece& piece : block.pieces) {
        // An invisible piece is dropped only after layout, so it still takes up its room in the
        // line.
        if (piece.color.a <= 0.0f) continue;
        TextStyle style;
        style.size = piece.size;
        style.bold = piece.bold;
        style.richText = false;
        style.color = piece.color;
        const glm::vec2 corner{rect.x + piece.position.x, rect.y + piece.position.y};
        // LabelLayout has already chosen the place, so the style keeps its defaults of left, top
        // and no wrapping. The extra pixel of width leaves room for rounding.
        TextBlock laid = painter_.LayoutText(
            piece.text, style, {piece.width + 1.0f, LineHeight(piece.size, piece.bold)});
        placed.push_back(
            {style, std::move(laid), corner, OutlineRadius(piece.size), OutlineInk(piece.color)});
    }
    for (const Placed& p : placed) {
        // A rim of 3 drops its shadow by 2 pixels (2.25 rounded), a rim of 4 by 3.
        const float drop = std::max(1.0f, std::round(static_cast<float>(p.rim) * 0.75f));
        painter_.DrawTextOutline(p.block, p.style, {p.corner.x, p.corner.y + drop}, p.rim,
                                 p.ink.WithAlpha(0.45f));
        painter_.DrawTextOutline(p.block, p.style, p.corner, p.rim, p.ink);
    }
    for (const Placed& p : placed) painter_.DrawTextBlock(p.block, p.style, p.corner);
}

int UiDrawer::OutlineRadius(float pixelSize) {
    // Eight hundredths of the size, but at least 3 pixels: 24 pixel text would get 2 and is raised
    // to 3, 50 pixel text gets 4.
    return std::max(3, static_cast<int>(std::lround(pixelSize * 0.08f)));
}

Color UiDrawer::OutlineInk(Color letters) {
    // Compared as if solid, so a label that fades keeps the same ink throughout. A tie goes to the
    // dark ink.
    const Color opaque = letters.WithAlpha(1.0f);
    return Color::ContrastRatio(opaque, DARK_INK) >= Color::ContrastRatio(opaque, LIGHT_INK)
               ? DARK_INK
               : LIGHT_INK;
}

void UiDrawer::DrawWorldAnchored(platform::Scene& scene, const WorldProjection& projection) {
    if (!projection.valid()) return;
    // One thing to draw at a world position: x and y are the window point, z orders the trees
    // among themselves.
    struct Anchored {
        platform::SceneObject* root;
        glm::vec3 at;
        const platform::Slider* bareSlider;  // a slider with no rectangle of its own
    };
    std::vector<Anchored> trees;
    std::set<const platform::SceneObject*> seen;
    auto anchor = [&](platform::SceneObject& object, const platform::Slider* bare) {
        // Canvas content is left to DrawCanvases, and an object is taken once even if it is found
        // through several components. One the projection gives no point for is not drawn.
        if (UnderCanvas(object) || !seen.insert(&object).second) return;
        std::optional<glm::vec3> at = projection.ToWindow(object.transform().position());
        if (at) trees.push_back({&object, *at, bare});
    };
    for (platform::UiRect* rect : scene.FindComponents<platform::UiRect>()) {
        platform::SceneObject& object = rect->gameObject();
        // Only the topmost rectangle below a plain world object is an anchor; nested ones are
        // reached by DrawWorldTree from there. A rectangle without a parent has no world object to
        // hang from.
        const platform::Transform* parent = object.transform().parent();
        if (!parent || parent->gameObject().GetComponent<platform::UiRect>()) continue;
        anchor(object, nullptr);
    }
    for (platform::Slider* slider : scene.FindComponents<platform::Slider>()) {
        platform::SceneObject& object = slider->gameObject();
        if (slider->enabled() && !object.GetComponent<platform::UiRect>()) anchor(object, slider);
    }
    // Larger z is drawn first, so smaller z ends up on top. The stable sort keeps ties in the
    // order they were gathered.
    std::stable_sort(trees.begin(), trees.end(),
                     [](const Anchored& a, const Anchored& b) { return a.at.z > b.at.z; });
    for (const Anchored& tree : trees) {
        if (tree.bareSlider) {
            DrawBareBar(*tree.bareSlider, {tree.at.x, tree.at.y});
        } else {
            DrawWorldTree(*tree.root, {tree.at.x, tree.at.y});
        }
    }
}

void UiDrawer::DrawBareBar(const platform::Slider& slider, glm::vec2 center) {
    // Enemies' bars are red and the player's green, so a glance tells whose unit is hurt.
    Color fill = BAR_FILL;
    // The nearest ancestor with a real tag decides, starting at the slider itself. An untagged
    // slider under an object tagged Enemy is red; any other tag met first stops the search and
    // leaves it green.
    for (const platform::Transform* t = &slider.transform(); t; t = t->parent()) {
        const std::string& tag = t->gameObject().tag;
        if (tag == "Untagged") continue;
        if (tag == "Enemy") fill = ENEMY_BAR_FILL;
        break;
    }
    // At a scale of 0.5 the bar is 55 x 8 pixels, centred on the given point.
    glm::vec2 size = BARE_BAR_SIZE * view_.scale();
    RectF bar{center.x - size.x * 0.5f, center.y - size.y * 0.5f, size.x, size.y};
    float alpha = platform::CanvasGroup::EffectiveAlpha(slider.gameObject());
    Shape2D shape;
    shape.RoundedRect(bar, bar.h * 0.5f, BAR_BACK.WithAlpha(BAR_BACK.a * alpha));
    RectF inner = bar.Inset(std::max(1.0f, bar.h * 0.18f));
    // The fill shrinks towards its left edge, and a value outside 0..1 cannot push it past the bar
    // or below zero width.
    inner.w *= std::clamp(slider.normalizedValue(), 0.0f, 1.0f);
    shape.RoundedRect(inner, inner.h * 0.5f, fill.WithAlpha(alpha));
    shape.Draw(painter_);
}

void UiDrawer::DrawWorldTree(platform::SceneObject& root, glm::vec2 anchor) {
    RectF rootRect = view_.ToWindow(platform::UiRect::CanvasRectOf(root));
    // The tree is laid out at its canvas place and then moved as a whole. With the root's centre
    // at (200, 300) and the anchor at (50, 80), everything shifts by (-150, -220) and children
    // keep their distance from the root.
    glm::vec2 shift = anchor - rootRect.Center();
    auto place = [&](const platform::SceneObject& o) {
        RectF r = view_.ToWindow(platform::UiRect::CanvasRectOf(o));
        return RectF{r.x + shift.x, r.y + shift.y, r.w, r.h};
    };
    if (!HasGraphic(root)) {
        // A slider with a rectangle but no pictures still shows its value.
        if (auto* slider = root.GetComponentInChildren<platform::Slider>()) {
            // Only the slider's centre is taken from its rectangle; the bar has its own fixed
            // size.
            DrawBareBar(*slider, place(slider->gameObject()).Center());
        }
        return;
    }
    // A std::function, because the lambda has to call itself by name.
    std::function<void(platform::SceneObject&, float)> walk = [&](platform::SceneObject& o,
                                                                  float alpha) {
        // alpha is this call's own copy: groups multiply on the way down, 0.5 inside 0.5 giving
        // 0.25, without touching siblings.
        for (platform::CanvasGroup* g : o.GetComponents<platform::CanvasGroup>()) {
            if (g->enabled()) alpha *= std::clamp(g->alpha, 0.0f, 1.0f);
        }
        // An object's graphics come before its children, so children are painted over their
        // parent.
        for (platform::Graphic* g : o.GetComponents<platform::Graphic>()) {
            if (g->enabled()) DrawGraphic(*g, place(o), alpha, Color{1, 1, 1, 1});
        }
        for (platform::Transform* child : o.transform().children()) {
            // An inactive child hides its whole subtree, since the walk never enters it.
            if (child->gameObject().activeSelf()) walk(child->gameObject(), alpha);
        }
    };
    const platform::Transform* parent = root.transform().parent();
    // Starts from the parent's alpha because walk applies the root's own groups; starting from the
    // root's would count them twice.
    walk(root, parent ? platform::CanvasGroup::EffectiveAlpha(parent->gameObject()) : 1.0f);
}

}  // namespace render
