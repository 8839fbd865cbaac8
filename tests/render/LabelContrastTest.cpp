// The contrast meter on frames made by hand, and the labels the renderer draws measured with
// it on backgrounds from white to black.
#include "render/LabelContrast.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/Canvas.h"
#include "platform/Image.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "platform/UiRect.h"
#include "platform/UiSystem.h"
#include "render/SceneRenderer.h"

namespace render {
namespace {

using testing::FrameBytes;
using testing::MeasureLabel;

const Color SKY = Color::Hex("#8FCBF2");
const Color WHITE = Color::Hex("#FFFFFF");
const Color INK = Color::Hex("#070912");

FrameBytes Filled(int w, int h, Color c) {
    FrameBytes f{w, h, std::vector<std::uint8_t>(static_cast<std::size_t>(w) * h * 4)};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const auto b = c.Bytes();
            std::copy(b.begin(), b.end(),
                      f.rgba.begin() + (static_cast<std::size_t>(y) * w + x) * 4);
        }
    return f;
}

void Paint(FrameBytes& f, int x0, int y0, int x1, int y1, Color c) {
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const auto b = c.Bytes();
            std::copy(b.begin(), b.end(),
                      f.rgba.begin() + (static_cast<std::size_t>(y) * f.width + x) * 4);
        }
}

TEST(LabelContrastMeter, ReadsLettersAgainstWhatTheySitOn) {
    const FrameBytes sky = Filled(40, 30, SKY);
    // Bare white letters on the sky: the figure is white against the sky itself.
    FrameBytes bare = sky;
    Paint(bare, 15, 10, 25, 20, WHITE);
    testing::LabelReading r = MeasureLabel(bare, sky, {WHITE});
    ASSERT_TRUE(r.measured);
    EXPECT_NEAR(r.ratio, Color::ContrastRatio(WHITE, SKY), 0.01f);
    EXPECT_EQ(r.letterPixels, 100);

    // The same letters on a rim three pixels wide: the rim is what they sit on.
    FrameBytes rimmed = sky;
    Paint(rimmed, 12, 7, 28, 23, INK);
    Paint(rimmed, 15, 10, 25, 20, WHITE);
    r = MeasureLabel(rimmed, sky, {WHITE});
    ASSERT_TRUE(r.measured);
    EXPECT_NEAR(r.ratio, Color::ContrastRatio(WHITE, INK), 0.01f);

    // Letters in the sky's own colour change nothing but what is around them; with nothing
    // around them they cannot be read at all.
    FrameBytes skyLetters = sky;
    Paint(skyLetters, 12, 7, 28, 23, INK);
    Paint(skyLetters, 15, 10, 25, 20, SKY);
    r = MeasureLabel(skyLetters, sky, {SKY});
    EXPECT_NEAR(r.ratio, Color::ContrastRatio(SKY, INK), 0.01f);
    FrameBytes faint = sky;
    Paint(faint, 15, 10, 25, 20, SKY.Shaded(0.97f));
    r = MeasureLabel(faint, sky, {SKY});
    EXPECT_TRUE(r.measured);
    EXPECT_FLOAT_EQ(r.ratio, 1.0f);

    // A rim of one pixel is too thin to count: two steps out is the sky again.
    FrameBytes thin = sky;
    Paint(thin, 14, 9, 26, 21, INK);
    Paint(thin, 15, 10, 25, 20, WHITE);
    EXPECT_NEAR(MeasureLabel(thin, sky, {WHITE}).ratio, Color::ContrastRatio(WHITE, SKY), 0.01f);
}

TEST(LabelContrastMeter, TakesTheWorstColourOfALabelAndNothingWhereNothingChanged) {
    const FrameBytes sky = Filled(60, 30, SKY);
    FrameBytes two = sky;
    const Color dark = Color::Hex("#202840");
    Paint(two, 5, 10, 15, 20, WHITE);
    Paint(two, 40, 10, 50, 20, dark);
    const testing::LabelReading r = MeasureLabel(two, sky, {WHITE, dark});
    ASSERT_TRUE(r.measured);
    EXPECT_NEAR(r.ratio,
                std::min(Color::ContrastRatio(WHITE, SKY), Color::ContrastRatio(dark, SKY)), 0.01f);
    EXPECT_FALSE(MeasureLabel(sky, sky, {WHITE}).measured);
}

// A label of each colour the game uses, on backdrops from white through the sky and the
// buttons' colours to black: the rim under the letters keeps every pair readable.
TEST(LabelContrastOnScreen, EveryColourReadsOnEveryBackdrop) {
    std::string error;
    std::unique_ptr<SceneRenderer> renderer = SceneRenderer::CreateOffscreen(error);
    ASSERT_TRUE(renderer) << error;
    const char* backdrops[] = {"#FFFFFF", "#8FCBF2", "#F28C28", "#4DBF59",
                               "#D94040", "#808080", "#1A1F33", "#000000"};
    const char* letters[] = {"#FFFFFF", "#BFC7D9", "#F28C26", "#73D9FF",
                             "#FFCC33", "#D94040", "#2040A0", "#101010"};
    for (const char* back : backdrops) {
        platform::Scene scene;
        scene.System<platform::UiSystem>();
        platform::SceneObject* canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<platform::Canvas>();
        platform::SceneObject* fill = scene.CreateObject("Backdrop", canvas);
        auto* rect = fill->AddComponent<platform::UiRect>();
        rect->anchorMin = {0, 0};
        rect->anchorMax = {1, 1};
        rect->offsetMin = rect->offsetMax = {0, 0};
        const Color b = Color::Hex(back);
        fill->AddComponent<platform::Image>()->color = {b.r, b.g, b.b, 1.0f};
        platform::SceneObject* holder = scene.CreateObject("Label", canvas);
        auto* at = holder->AddComponent<platform::UiRect>();
        at->anchorMin = at->anchorMax = {0.5f, 0.5f};
        at->offsetMin = {-400, -60};
        at->offsetMax = {400, 60};
        auto* label = holder->AddComponent<platform::Text>();
        label->fontSize = 52;
        label->bold = true;
        label->horizontalAlign = platform::HorizontalAlign::CENTER;
        label->verticalAlign = platform::VerticalAlign::MIDDLE;
        for (const char* ink : letters) {
            const Color c = Color::Hex(ink);
            label->color = {c.r, c.g, c.b, 1.0f};
            label->text = "Wave 1/3";
            renderer->Draw(scene);
            const FrameBytes with{SceneRenderer::kWindowWidth, SceneRenderer::kWindowHeight,
                                  renderer->ReadFrame()};
            label->text.clear();
            renderer->Draw(scene);
            const FrameBytes without{SceneRenderer::kWindowWidth, SceneRenderer::kWindowHeight,
                                     renderer->ReadFrame()};
            const testing::LabelReading r = MeasureLabel(with, without, {c});
            ASSERT_TRUE(r.measured) << ink << " on " << back;
            EXPECT_GE(r.ratio, 4.5f) << ink << " on " << back;
        }
    }
}

}  // namespace
}  // namespace render
