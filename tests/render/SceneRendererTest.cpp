/*
 * Renders small scenes offscreen and judges the result by the colours found in the saved picture.
 * The fixture builds a camera, a ground, one unit and an empty canvas; a test adds or changes
 * objects, calls Shoot, and gets back a decoded frame to probe. World objects are located by
 * projecting their position through the scene's camera into a 540 by 960 window, and canvas
 * objects by halving their canvas rectangle. Changes to the scene must come before Shoot, since a
 * frame is a fixed copy of one draw.
 */
#include "render/SceneRenderer.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "platform/Button.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/FloatingNumbers.h"
#include "platform/Image.h"
#include "platform/Material.h"
#include "platform/ParticleSystem.h"
#include "platform/Scene.h"
#include "platform/SkinnedMesh.h"
#include "platform/Slider.h"
#include "platform/Text.h"
#include "platform/UiParticles.h"
#include "platform/UiRect.h"
#include "platform/UiSystem.h"
#include "render/CanvasViewport.h"
#include "render/Color.h"

namespace render {
namespace {

using platform::SceneObject;

// A decoded screenshot, read back pixel by pixel.
class Frame {
  public:
    // A file that can't be loaded or converted leaves surface_ null, which ok() reports. Pixels
    // may be read only when ok() is true.
    explicit Frame(const std::string& path) {
        SDL_Surface* loaded = IMG_Load(path.c_str());
        if (loaded) {
            // RGBA32 puts the bytes in the order red, green, blue, alpha on any byte order, which
            // At relies on. The conversion makes a new surface, so the loaded one is freed
            // separately.
            surface_ = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
            SDL_FreeSurface(loaded);
        }
    }
    ~Frame() {
        if (surface_) SDL_FreeSurface(surface_);
    }
    bool ok() const { return surface_ != nullptr; }
    // The point must lie inside the picture, as no bounds are checked. Alpha is left out of the
    // returned colour's source bytes.
    Color At(int x, int y) const {
        // Rows are stepped by pitch, in bytes, because a surface may pad its rows beyond width *
        // 4.
        const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
        return Color::FromBytes(row[x * 4], row[x * 4 + 1], row[x * 4 + 2]);
    }
    // The pixel of the window rectangle nearest to `target`, by summed channel difference.
    float ClosestDistance(RectF r, Color target) const {
        // Starts above the largest possible sum, 3 for three channels from 0 to 1, so the first
        // pixel replaces it. A rectangle that covers no pixel returns 10, which passes a "greater
        // than" check and fails a "less than" one.
        float best = 10.0f;
        // Both ends are truncated to whole pixels and the end is exclusive: y 322.5 with height 15
        // scans rows 322 to 336.
        for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.h); ++y) {
            for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); ++x) {
                Color c = At(x, y);
                best = std::min(best, std::abs(c.r - target.r) + std::abs(c.g - target.g) +
                                          std::abs(c.b - target.b));
            }
        }
        return best;
    }

  private:
    SDL_Surface* surface_ = nullptr;
};

// The same measure as ClosestDistance but for two known colours: 0 when equal, 3 between black and
// white. Alpha is ignored.
float Distance(Color a, Color b) {
    return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
}

// GoogleTest builds a new fixture for each test, so objects added or changed by one test never
// reach another. The renderer is declared after the scene and is therefore destroyed before it.
class SceneRendererTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        renderer = SceneRenderer::CreateOffscreen(error);
        // A failed assertion here ends SetUp and GoogleTest skips the test body, so the tests can
        // use renderer without checking it again.
        ASSERT_TRUE(renderer) << error;
        scene.System<platform::UiSystem>();

        SceneObject* camera = scene.CreateObject("Main Camera");
        camera->tag = "MainCamera";
        camera->AddComponent<platform::Camera>()->fieldOfView = 55.0f;
        camera->transform().localPosition = {0.0f, 12.0f, -14.0f};
        camera->transform().LookAt({0.0f, 0.0f, 4.0f});
        Mesh("Ground", "ground", {0, 0, 10}, {16, 1, 40}, GRASS);
        unit = Mesh("Unit", "unit_melee", {0, 0, 0}, glm::vec3(2.0f), UNIT_COLOR);

        canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<platform::Canvas>();
    }

    SceneObject* Mesh(const char* name, const char* key, glm::vec3 at, glm::vec3 scale,
                      Color color) {
        SceneObject* o = scene.CreateObject(name);
        o->transform().localPosition = at;
        o->transform().localScale = scale;
        auto* mesh = o->AddComponent<platform::SkinnedMesh>();
        mesh->meshKey = key;
        mesh->color = {color.r, color.g, color.b, color.a};
        return o;
    }
    // A UI object at a canvas rectangle (top-left anchored offsets).
    SceneObject* Ui(const char* name, SceneObject* parent, platform::RectF r) {
        SceneObject* o = scene.CreateObject(name, parent);
        auto* rect = o->AddComponent<platform::UiRect>();
        // With both anchors on the same point the rectangle doesn't stretch with its parent: its
        // size comes from the offsets alone. The offsets count from the parent's corner, so they
        // equal canvas coordinates when the parent is the canvas or a panel that fills it.
        rect->anchorMin = rect->anchorMax = {0, 0};
        rect->offsetMin = r.min();
        rect->offsetMax = r.max();
        return o;
    }
    platform::Image* Picture(const char* name, platform::RectF r, Color color,
                             const char* sprite = "") {
        auto* image = Ui(name, canvas, r)->AddComponent<platform::Image>();
        image->sprite = sprite;
        image->color = {color.r, color.g, color.b, color.a};
        return image;
    }
    // Draws the scene and reads the frame back.
    std::unique_ptr<Frame> Shoot(const std::string& name) {
        // The name becomes part of the file name, so it must be valid there and should differ
        // between shots whose copies are to be kept.
        renderer->Draw(scene);
        std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("lanekeep-scenerenderer-" + name + ".png");
        // EXPECT is used because ASSERT returns without a value and can't appear in a function
        // that returns one. If saving fails, the failure is recorded and the test goes on.
        EXPECT_TRUE(renderer->SavePNG(path.string()));
        // Setting this variable to an existing directory keeps a copy of the picture for viewing.
        // Overwriting is asked for explicitly, as copy_file would otherwise throw on the second
        // run.
        if (const char* keep = std::getenv("LANEKEEP_RENDER_OUT")) {
            std::filesystem::copy_file(path, std::filesystem::path(keep) / (name + ".png"),
                                       std::filesystem::copy_options::overwrite_existing);
        }
        // The constructor decodes the whole picture into memory, so the file can be removed
        // straight afterwards.
        auto frame = std::make_unique<Frame>(path.string());
        std::filesystem::remove(path);
        // Callers own the frame, and its surface is freed with it.
        return frame;
    }
    // The canvas rectangle in window pixels.
    static RectF Window(platform::RectF r) { return CanvasViewport(540, 960).ToWindow(r); }

    static inline const Color GRASS = Color::Hex("#5C9E52");
    static inline const Color UNIT_COLOR = Color::Hex("#D04040");

    platform::Scene scene;
    std::unique_ptr<SceneRenderer> renderer;
    SceneObject* unit = nullptr;
    SceneObject* canvas = nullptr;
};

TEST_F(SceneRendererTest, WindowPixelsMapToCanvasUnits) {
    const struct {
        glm::vec2 window, canvas;
    } cases[] = {{{0, 0}, {0, 0}},
                 {{540, 960}, {1080, 1920}},
                 {{270, 480}, {540, 960}},
                 {{100, 50}, {200, 100}}};
    // The window is 540 by 960 and the canvas 1080 by 1920, so one window pixel is two canvas
    // units: (100, 50) becomes (200, 100).
    for (const auto& c : cases) {
        glm::vec2 mapped = renderer->WindowToCanvas(c.window.x, c.window.y);
        EXPECT_FLOAT_EQ(mapped.x, c.canvas.x);
        EXPECT_FLOAT_EQ(mapped.y, c.canvas.y);
    }
}

TEST_F(SceneRendererTest, WideAndTallWindowsCentreTheCanvas) {
    const struct {
        int w, h;
        float scale;
        RectF viewport;
    } cases[] = {{540, 960, 0.5f, {0, 0, 540, 960}},
                 {1080, 960, 0.5f, {270, 0, 540, 960}},
                 {540, 1160, 0.5f, {0, 100, 540, 960}}};
    // The expected scale is the smaller of width / 1080 and height / 1920, and the spare space is
    // split evenly. For 1080 by 960 that is min(1, 0.5) = 0.5, so the canvas is 540 wide and
    // starts at (1080 - 540) / 2 = 270.
    for (const auto& c : cases) {
        CanvasViewport view(c.w, c.h);
        EXPECT_FLOAT_EQ(view.scale(), c.scale);
        EXPECT_EQ(view.viewport(), c.viewport);
        // Going to the window and back must give the same point, which catches an offset or scale
        // applied in one direction only.
        glm::vec2 back = view.ToCanvas(view.ToWindow(glm::vec2(300, 700)));
        EXPECT_NEAR(back.x, 300, 1e-3);
        EXPECT_NEAR(back.y, 700, 1e-3);
    }
}

TEST_F(SceneRendererTest, DrawsTheUnitOnTheGround) {
    auto frame = Shoot("battlefield");
    ASSERT_TRUE(frame->ok());
    auto* camera = scene.FindComponent<platform::Camera>();
    glm::vec3 p = camera->WorldToScreenPoint({0, 0.8f, 0}, {540, 960});
    // A 24 pixel box around the projected body absorbs small differences in the silhouette, and
    // the loose limit leaves room for shading.
    EXPECT_LT(frame->ClosestDistance({p.x - 12, p.y - 12, 24, 24}, UNIT_COLOR), 0.35f);
    // This ground point is well away from the unit at the origin. Only the order of the channels
    // is checked, since the drawn shade need not equal GRASS exactly.
    glm::vec3 field = camera->WorldToScreenPoint({4, 0, 20}, {540, 960});
    Color grass = frame->At(static_cast<int>(field.x), static_cast<int>(field.y));
    EXPECT_GT(grass.g, grass.r);
    EXPECT_GT(grass.g, grass.b);
}

TEST_F(SceneRendererTest, DeadUnitsSinkOutOfSight) {
    auto* camera = scene.FindComponent<platform::Camera>();
    glm::vec3 p = camera->WorldToScreenPoint({0, 0.8f, 0}, {540, 960});
    // The ground lies at height 0, so this puts the unit below it. The probe stays at the old body
    // position and uses the same box and limit as the visible case, with the comparison reversed.
    unit->transform().localPosition.y = -2.5f;
    auto frame = Shoot("sunk");
    EXPECT_GT(frame->ClosestDistance({p.x - 12, p.y - 12, 24, 24}, UNIT_COLOR), 0.35f);
}

TEST_F(SceneRendererTest, HitFlashWhitensAndDeathGreysTheBody) {
    auto* camera = scene.FindComponent<platform::Camera>();
    glm::vec3 p = camera->WorldToScreenPoint({0, 0.8f, 0}, {540, 960});
    RectF around{p.x - 12, p.y - 12, 24, 24};
    auto* body = unit->GetComponent<platform::SkinnedMesh>();

    std::shared_ptr<platform::Material> flash = body->material();
    // The keyword and the emission colour are both set on the material obtained from the mesh, and
    // the next shot must show them on the body.
    flash->EnableKeyword("_EMISSION");
    flash->SetColor("_EmissionColor", {1, 1, 1, 1});
    auto flashed = Shoot("flash");
    EXPECT_LT(flashed->ClosestDistance(around, Color::Hex("#FFFFFF")), 0.05f);
    EXPECT_GT(flashed->ClosestDistance(around, UNIT_COLOR), 0.35f);

    // Replacing the material also drops the emission set above, so the second shot isn't a flash
    // any more.
    body->SetSharedMaterial(std::make_shared<platform::Material>("death"));
    auto dead = Shoot("dead");
    EXPECT_GT(dead->ClosestDistance(around, UNIT_COLOR), 0.35f);
    // The distance from white separates the dead grey from the flash: a grey of 2/3 in all three
    // channels is exactly 1.0 away, so the body must be darker than that.
    EXPECT_GT(dead->ClosestDistance(around, Color::Hex("#FFFFFF")), 1.0f);
}

TEST_F(SceneRendererTest, FloatingNumbersShowAtTheirWorldPoint) {
    platform::FloatingNumbers::Style style;
    style.color = {1.0f, 0.9f, 0.1f, 1.0f};
    style.size = 64;
    // No time is advanced between Spawn and the shot, so the number is still at its starting point
    // when it is drawn.
    scene.System<platform::FloatingNumbers>().Spawn(style, {3, 1, 6}, 42);
    auto* camera = scene.FindComponent<platform::Camera>();
    glm::vec3 p = camera->WorldToScreenPoint({3, 1, 6}, {540, 960});
    auto frame = Shoot("number");
    const Color yellow = Color::Hex("#FFE61A");
    EXPECT_LT(frame->ClosestDistance({p.x - 20, p.y - 15, 40, 30}, yellow), 0.1f);
    // The same sized box well below the number must hold no yellow, which shows that the first
    // match came from the number and not from the background.
    EXPECT_GT(frame->ClosestDistance({p.x - 20, p.y + 80, 40, 30}, yellow), 0.5f);
}

TEST_F(SceneRendererTest, LabelsImagesAndButtonsShowWhereTheCanvasPutsThem) {
    const platform::RectF labelRect{40, 1500, 1000, 120};
    auto* label = Ui("Label", canvas, labelRect)->AddComponent<platform::Text>();
    // The tag colours just the digit, so the label's area must contain both the tag's yellow and
    // the label's own white.
    label->text = "Wave <color=#FFE000>1</color>/3";
    label->fontSize = 96;
    label->bold = true;
    label->horizontalAlign = platform::HorizontalAlign::CENTER;
    label->verticalAlign = platform::VerticalAlign::MIDDLE;
    label->color = {1, 1, 1, 1};

    const Color orange = Color::Hex("#E07020");
    const platform::RectF plainRect{80, 80, 200, 200}, greyRect{400, 80, 200, 200},
        buttonRect{700, 80, 300, 160};
    Picture("Plain", plainRect, orange);
    platform::Image* grey = Picture("Grey", greyRect, orange);
    auto material = std::make_shared<platform::Material>("UIGreyscale");
    material->SetFloat("_EffectAmount", 1.0f);
    material->SetFloat("_BrightnessAmount", 1.0f);
    grey->SetSharedMaterial(material);
    platform::Image* face = Picture("Button", buttonRect, orange, "rounded");
    auto* button = face->gameObject().AddComponent<platform::Button>();
    button->interactable = false;  // drawn in its disabled tint

    auto frame = Shoot("ui");
    ASSERT_TRUE(frame->ok());
    EXPECT_LT(frame->ClosestDistance(Window(labelRect), Color::Hex("#FFE000")), 0.15f);
    EXPECT_LT(frame->ClosestDistance(Window(labelRect), Color::Hex("#FFFFFF")), 0.15f);

    // In window pixels the plain picture spans 40 to 140 both ways and the grey one 200 to 300
    // across, so (90, 90) and (250, 90) are their centres.
    Color plain = frame->At(90, 90);
    EXPECT_LT(Distance(plain, orange), 0.02f);
    Color greyed = frame->At(250, 90);
    // Full greyscale should leave the weighted brightness in all three channels. For this orange
    // it is 0.299 * 0.878 + 0.587 * 0.439 + 0.114 * 0.125, about 0.535.
    float luma = 0.299f * orange.r + 0.587f * orange.g + 0.114f * orange.b;
    EXPECT_NEAR(greyed.r, luma, 0.01f);
    EXPECT_NEAR(greyed.g, luma, 0.01f);
    EXPECT_NEAR(greyed.b, luma, 0.01f);

    // The disabled tint (0.78 grey at half alpha) over the battlefield behind it.
    RectF b = Window(buttonRect);
    Color tinted = frame->At(static_cast<int>(b.Center().x), static_cast<int>(b.Center().y));
    // The exact result depends on what lies behind the button, so the checks ask only for less red
    // than the plain orange and a visible difference from it.
    EXPECT_LT(tinted.r, orange.r * 0.9f);
    EXPECT_GT(Distance(tinted, orange), 0.1f);
}

TEST_F(SceneRendererTest, DarkLettersGetALightRimOnADarkPanel) {
    const platform::RectF rect{140, 600, 800, 200};
    Picture("Panel", rect, Color{0, 0, 0, 1});
    auto* label = Ui("Tier", canvas, rect)->AddComponent<platform::Text>();
    label->text = "RARE";
    label->fontSize = 120;
    label->bold = true;
    // Pure blue letters on a black panel both have a red channel of 0, which lets the rim be found
    // by its red alone.
    label->color = {0, 0, 1, 1};
    label->horizontalAlign = platform::HorizontalAlign::CENTER;
    label->verticalAlign = platform::VerticalAlign::MIDDLE;

    auto frame = Shoot("rim");
    ASSERT_TRUE(frame->ok());
    const RectF w = Window(rect);
    EXPECT_LT(frame->ClosestDistance(w, Color{0, 0, 1, 1}), 0.15f);
    // Only the rim is red at all: neither the letters nor the panel are.
    float reddest = 0.0f;
    // Scans the whole panel, 400 by 100 pixels from (70, 300), for the strongest red.
    for (int y = static_cast<int>(w.y); y < static_cast<int>(w.y + w.h); ++y) {
        for (int x = static_cast<int>(w.x); x < static_cast<int>(w.x + w.w); ++x)
            reddest = std::max(reddest, frame->At(x, y).r);
    }
    EXPECT_GT(reddest, 0.15f);
}

TEST_F(SceneRendererTest, HealthBarHangsAboveItsUnit) {
    // The bar hangs under the unit's object, not under a canvas: it follows the unit.
    SceneObject* bar = scene.CreateObject("HealthBar", unit);
    bar->transform().localPosition = {0, 1.3f, 0};
    auto* rect = bar->AddComponent<platform::UiRect>();
    rect->offsetMin = {-60, -10};
    rect->offsetMax = {60, 10};
    SceneObject* fill = scene.CreateObject("Fill", bar);
    auto* fillRect = fill->AddComponent<platform::UiRect>();
    // Anchors at opposite corners with zero offsets stretch the fill over the whole bar; the
    // slider then decides how much of it shows.
    fillRect->anchorMin = {0, 0};
    fillRect->anchorMax = {1, 1};
    fillRect->offsetMin = fillRect->offsetMax = {0, 0};
    fill->AddComponent<platform::Image>()->color = {0.1f, 0.9f, 0.2f, 1.0f};
    auto* slider = bar->AddComponent<platform::Slider>();
    slider->SetFillRect(fillRect);
    slider->SetMaxValue(100);
    slider->SetValue(50);

    auto frame = Shoot("healthbar");
    auto* camera = scene.FindComponent<platform::Camera>();
    // The bar's local position is relative to the unit, so the world position is what gets
    // projected.
    glm::vec3 head = camera->WorldToScreenPoint(bar->transform().position(), {540, 960});
    glm::vec3 feet = camera->WorldToScreenPoint(unit->transform().position(), {540, 960});
    // Window y grows downwards, so the higher point has the smaller y.
    ASSERT_LT(head.y, feet.y);
    // Half full: green on the left of the bar's centre, none on the right.
    const Color green = Color::Hex("#1AE633");
    EXPECT_LT(frame->ClosestDistance({head.x - 25, head.y - 3, 6, 6}, green), 0.05f);
    EXPECT_GT(frame->ClosestDistance({head.x + 20, head.y - 3, 6, 6}, green), 0.3f);

    bar->SetActive(false);
    auto hidden = Shoot("healthbar-hidden");
    // Probing the same spot after hiding the bar shows that the green came from it.
    EXPECT_GT(hidden->ClosestDistance({head.x - 25, head.y - 3, 6, 6}, green), 0.3f);
}

TEST_F(SceneRendererTest, BareSlidersShowAsBarsInTheirTeamColour) {
    const struct {
        const char* tag;
        Color fill;
    } cases[] = {{"Enemy", Color::Hex("#E5484D")}, {"Monster", Color::Hex("#4CD964")}};
    for (const auto& c : cases) {
        unit->tag = c.tag;
        SceneObject* holder = scene.CreateObject("HealthBar", unit);
        holder->transform().localPosition = {0, 1.3f, 0};
        // This slider gets no fill rectangle, image or UiRect, so the bar and its colour must come
        // from the renderer, with the unit's tag choosing the colour.
        auto* slider = holder->AddComponent<platform::Slider>();
        slider->SetMaxValue(10);
        // A full bar puts the fill under the whole probe around its centre.
        slider->SetValue(10);
        auto frame = Shoot(std::string("bare-") + c.tag);
        glm::vec3 at = scene.FindComponent<platform::Camera>()->WorldToScreenPoint(
            holder->transform().position(), {540, 960});
        EXPECT_LT(frame->ClosestDistance({at.x - 15, at.y - 2, 30, 4}, c.fill), 0.05f) << c.tag;
        // Both bars hang at the same place, so the first is hidden before the second one is drawn.
        holder->SetActive(false);
    }
}

TEST_F(SceneRendererTest, ParticlesShownInTheUiDrawAboveThePanelTheyBelongTo) {
    const Color backdrop = Color::Hex("#201040");
    const Color spark = Color::Hex("#FFD040");
    // The panel covers the whole canvas, so a spark drawn before it would be hidden.
    platform::Image* panel = Picture("Panel", {0, 0, 1080, 1920}, backdrop);
    // A still burst, 300 canvas units straight up from the emitter at the canvas centre.
    SceneObject* emitter = Ui("Burst", &panel->gameObject(), {440, 860, 200, 200});
    auto* system = emitter->AddComponent<platform::ParticleSystem>();
    system->startColor = {spark.r, spark.g, spark.b, 1.0f};
    system->emissionCount = 1;
    system->coneAngle = 0.0f;
    // With no spread and no gravity, one second at this speed moves the spark from (540, 960) to
    // (540, 660). Its lifetime of 10 seconds keeps it alive for the shot.
    system->startSpeed = 300.0f;
    system->startSize = 60.0f;
    system->startLifetime = 10.0f;
    system->gravityModifier = 0.0f;
    emitter->AddComponent<platform::UiParticles>();
    system->Play();
    system->Simulate(1.0f);

    auto frame = Shoot("ui-particles");
    ASSERT_TRUE(frame->ok());
    // The probe is centred on (540, 660) and is smaller than the 60 unit spark, so it lies well
    // within it.
    EXPECT_LT(frame->ClosestDistance(Window({525, 645, 30, 30}), spark), 0.1f);
    // Where it flew to only: the emitter's place and the lower half show the panel.
    EXPECT_LT(Distance(frame->At(270, 480), backdrop), 0.02f);
    EXPECT_GT(frame->ClosestDistance(Window({0, 900, 1080, 1020}), spark), 0.3f);
}

}  // namespace
}  // namespace render
