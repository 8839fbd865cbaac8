/*
 * Draws shapes, text, image files and window frames through Painter and checks the result by
 * reading single pixels, sizes and counters back. Tests built on the fixture get a fresh 200 by
 * 120 offscreen frame, already cleared, so they only draw and then compare. The shape table runs
 * one body over many drawings, each with points that must be ink and points that must stay
 * background. The creation tests make their own painters instead, windows on SDL's dummy driver
 * among them, and the last test puts a 3D scene, labels and a button into one portrait frame.
 * Colours are compared exactly where a pixel is fully covered and with a margin where blending or
 * shading changes it.
 */
#include "render/Painter.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <ostream>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <glm/gtc/matrix_transform.hpp>

#include "render/MeshPainter.h"

namespace render {
namespace {

using Bytes = std::array<std::uint8_t, 4>;

// Untouched pixels are recognised by equality with this colour, so a test that clears to another
// one has to compare bytes itself, as BlendsByAlpha does.
const Color BACKGROUND = Color::Hex("#202830");
const Color INK = Color::Hex("#F0C020");
constexpr float PI = 3.14159265f;

// GoogleTest builds a new fixture object for each test, so a clip, a failed font load or a cache
// capacity set in one test does not reach the next, and the text cache counts start from a painter
// nobody has drawn on.
class PainterTest : public ::testing::Test {
  protected:
    // A fatal failure here keeps the test body from running, so the tests use the painter without
    // a null check.
    void SetUp() override {
        painter = Painter::CreateOffscreen(200, 120);
        ASSERT_NE(painter, nullptr);
        painter->Clear(BACKGROUND);
    }
    Bytes At(int x, int y) { return painter->PixelAt(x, y).Bytes(); }
    // All four bytes have to match, so even the faint pixel of a soft edge counts as ink.
    bool IsBackground(int x, int y) { return At(x, y) == BACKGROUND.Bytes(); }
    // Whether any pixel of the area differs from the background.
    bool AnyInk(RectF area) {
        // The far sides are exclusive: {0, 0, 200, 9} looks at columns 0 to 199 and rows 0 to 8.
        for (int y = static_cast<int>(area.y); y < area.y + area.h; ++y) {
            for (int x = static_cast<int>(area.x); x < area.x + area.w; ++x) {
                if (!IsBackground(x, y)) return true;
            }
        }
        return false;
    }
    // Holds the whole frame row by row, so two snapshots are equal only when no pixel has changed
    // between them.
    std::vector<Bytes> Snapshot() {
        std::vector<Bytes> pixels;
        for (int y = 0; y < painter->height(); ++y) {
            for (int x = 0; x < painter->width(); ++x) pixels.push_back(At(x, y));
        }
        return pixels;
    }
    std::unique_ptr<Painter> painter;
};

// One row of the shape table. The inked points must have the exact ink colour, so they have to lie
// clear of soft edges; the untouched points must still be pure background. Points just inside and
// just outside a border pin down its position.
struct ShapeCase {
    std::string name;
    std::function<void(Painter&)> draw;
    std::vector<glm::ivec2> inked;
    std::vector<glm::ivec2> untouched;
};

// GoogleTest finds this by argument-dependent lookup when it prints a parameter; without it the
// struct would be shown as a dump of its raw bytes.
void PrintTo(const ShapeCase& c, std::ostream* os) { *os << '"' << c.name << '"'; }

// Takes the parameter through WithParamInterface because PainterTest already derives from Test;
// TestWithParam would bring in a second Test base.
class PainterShapeTest : public PainterTest, public ::testing::WithParamInterface<ShapeCase> {};

TEST_P(PainterShapeTest, CoversItsAreaOnly) {
    GetParam().draw(*painter);
    // These checks are not fatal, so one run reports every wrong point of a shape.
    for (glm::ivec2 p : GetParam().inked) {
        EXPECT_EQ(At(p.x, p.y), INK.Bytes()) << "expected ink at " << p.x << "," << p.y;
    }
    for (glm::ivec2 p : GetParam().untouched) {
        EXPECT_TRUE(IsBackground(p.x, p.y)) << "expected background at " << p.x << "," << p.y;
    }
}

// The lambda at the end turns each row's name into part of the test name, so the names must be
// unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Table, PainterShapeTest,
    ::testing::Values(ShapeCase{"Rect",
                                [](Painter& p) {
                                    // Right and bottom are exclusive: 20 + 40 = 60, so column 59
                                    // is the last one inked and column 60 is background.
                                    p.FillRect({20, 20, 40, 30}, INK);
                                },
                                {{20, 20}, {59, 49}, {40, 35}},
                                {{19, 35}, {60, 35}, {40, 19}, {40, 50}}},
                      ShapeCase{"RoundedRectCutsCorners",
                                [](Painter& p) {
                                    // The top left rounding is centred on (40, 40). The middle of
                                    // pixel (21, 21) is 18.5 away on both axes, about 26 in all,
                                    // which is beyond the radius of 20; (21, 50) lies on the
                                    // straight part of the side and is inked.
                                    p.FillRoundedRect({20, 20, 80, 60}, 20, INK);
                                },
                                {{60, 50}, {21, 50}, {60, 21}},
                                {{21, 21}, {98, 78}, {19, 50}}},
                      ShapeCase{"StrokeLeavesInsideEmpty",
                                [](Painter& p) {
                                    // The line grows inward from the rectangle: its left side
                                    // covers columns 20 to 23. A line centred on the border would
                                    // also touch column 19, which has to stay background.
                                    p.StrokeRoundedRect({20, 20, 80, 60}, 10, 4, INK);
                                },
                                {{60, 21}, {21, 50}, {98, 50}, {60, 78}},
                                {{60, 50}, {60, 26}, {19, 50}}},
                      ShapeCase{"Circle",
                                [](Painter& p) {
                                    // (100, 32) is 28 above the centre and inside; (75, 35) is 25
                                    // off on both axes, about 35 in all, and outside, though it
                                    // lies within the circle's bounding square.
                                    p.FillCircle({100, 60}, 30, INK);
                                },
                                {{100, 60}, {100, 32}, {128, 60}},
                                {{100, 28}, {75, 35}, {125, 85}}},
                      ShapeCase{"Ring",
                                [](Painter& p) {
                                    // At 25 from the centre a point is in the band between the
                                    // radii 20 and 30; at 15 it is in the hole and at 32 beyond
                                    // the rim.
                                    p.FillRing({100, 60}, 20, 30, INK);
                                },
                                {{100, 35}, {75, 60}, {125, 60}},
                                {{100, 60}, {100, 45}, {100, 28}}},
                      ShapeCase{"HalfRingFromLeftOverTop",
                                [](Painter& p) {
                                    // The last two arguments are a start angle and a sweep, not an
                                    // end angle. With y pointing down, growing angles turn
                                    // clockwise on screen, so half a turn from PI (left) passes
                                    // over the top and leaves the bottom empty.
                                    p.FillRing({100, 60}, 20, 30, INK, PI, PI);
                                },
                                {{100, 35}},
                                {{100, 85}}},
                      ShapeCase{"PieWithoutHole",
                                [](Painter& p) {
                                    // Starts at the top and sweeps a quarter turn to the right. If
                                    // PI / 2 were read as an end angle, the lower right quarter
                                    // with (110, 70) would be filled too.
                                    p.FillRing({100, 60}, 0, 30, INK, -PI / 2, PI / 2);
                                },
                                {{110, 50}},
                                {{90, 50}, {110, 70}}},
                      ShapeCase{"Polygon",
                                [](Painter& p) {
                                    // At y = 20 the triangle is only about 11 pixels wide around x
                                    // = 100, so (60, 20) and (140, 20) are in its bounding box but
                                    // not in it.
                                    p.FillPolygon({{100, 10}, {150, 100}, {50, 100}}, INK);
                                },
                                {{100, 60}, {100, 98}},
                                {{60, 20}, {140, 20}}},
                      ShapeCase{"ThickLine",
                                [](Painter& p) {
                                    // A width of 6 centred on y = 60 covers rows 57 to 62. The
                                    // point at x = 15 is 5 before the start, farther than half the
                                    // width, so the check holds for flat and round ends alike.
                                    p.DrawLine({20, 60}, {180, 60}, 6, INK);
                                },
                                {{100, 58}, {100, 61}, {25, 60}},
                                {{100, 55}, {100, 65}, {15, 60}}}),
    [](const auto& info) { return info.param.name; });

TEST_F(PainterTest, TrianglesInterpolateVertexColours) {
    Color red = Color::Hex("#FF0000");
    Color blue = Color::Hex("#0000FF");
    // Blue's share grows with x / 200: at x = 190 it is about 0.95, which gives blue near 243 and
    // red near 12; at x = 5 it is under 0.03.
    painter->FillTriangles({{{0, 0}, red}, {{200, 0}, blue}, {{0, 120}, red}});
    Bytes nearRed = At(5, 5);
    Bytes nearBlue = At(190, 2);
    EXPECT_GT(nearRed[0], 200);
    EXPECT_LT(nearRed[2], 50);
    EXPECT_GT(nearBlue[2], 200);
    EXPECT_LT(nearBlue[0], 50);
}

TEST_F(PainterTest, BlendsByAlpha) {
    // On black, the red byte shows the share of white directly: 0.5 * 255 is 127.5, so 128 with a
    // tolerance for rounding. Both points lie well inside their shapes, away from any soft edge.
    painter->Clear(Color::Hex("#000000"));
    painter->FillRect({0, 0, 50, 50}, Color::Hex("#FFFFFF").WithAlpha(0.5f));
    painter->FillCircle({120, 60}, 20, Color::Hex("#FFFFFF").WithAlpha(0.5f));
    EXPECT_NEAR(At(25, 25)[0], 128, 2);
    EXPECT_NEAR(At(120, 60)[0], 128, 2);
}

TEST_F(PainterTest, ClipRestrictsDrawingUntilCleared) {
    painter->SetClip(RectF{0, 0, 100, 120});
    painter->FillRect({0, 0, 200, 120}, INK);
    // The circle lies wholly beyond the clip's right edge at x = 100. (150, 60) would show either
    // shape leaking out, while (120, 60) is left of the circle and tests the rectangle alone.
    painter->FillCircle({150, 60}, 20, INK);
    EXPECT_EQ(At(50, 60), INK.Bytes());
    EXPECT_TRUE(IsBackground(150, 60));
    EXPECT_TRUE(IsBackground(120, 60));

    // An empty clip has to cut everything rather than count as no clip.
    painter->SetClip(RectF{10, 10, 0, 0});
    // (10, 10) was inked under the first clip, so the check below also needs Clear to reach the
    // whole frame while the clip is empty.
    painter->Clear(BACKGROUND);
    painter->FillRect({0, 0, 200, 120}, INK);
    EXPECT_TRUE(IsBackground(10, 10));

    painter->SetClip(std::nullopt);
    painter->FillRect({0, 0, 200, 120}, INK);
    EXPECT_EQ(At(150, 60), INK.Bytes());
}

TEST_F(PainterTest, DrawsTextInsideItsBoxWithTagColours) {
    ASSERT_TRUE(painter->hasFonts());
    TextStyle style;
    style.size = 40;
    style.bold = true;
    style.color = Color::Hex("#FFFFFF");
    // The style is white and the tag red, so red pixels can only come from the tag.
    painter->DrawText("<color=red>MM</color>", style, {10, 10, 180, 60});
    EXPECT_FALSE(AnyInk({0, 0, 200, 9}));
    EXPECT_FALSE(AnyInk({120, 0, 80, 120}));
    bool sawRed = false;
    for (int y = 10; y < 70 && !sawRed; ++y) {
        // Looks for one fully covered pixel, since the letters' edges are blended with the
        // background and never match exactly.
        for (int x = 10; x < 120 && !sawRed; ++x) sawRed = At(x, y) == Bytes{255, 0, 0, 255};
    }
    EXPECT_TRUE(sawRed);
}

TEST_F(PainterTest, AlignsTextToTheBoxCorner) {
    TextStyle style;
    style.size = 20;
    style.color = INK;
    style.horizontal = HorizontalAlign::RIGHT;
    style.vertical = VerticalAlign::BOTTOM;
    painter->DrawText("Go", style, {0, 0, 200, 120});
    EXPECT_TRUE(AnyInk({150, 90, 50, 30}));
    EXPECT_FALSE(AnyInk({0, 0, 150, 120}));
}

TEST_F(PainterTest, MeasureGrowsWithTextAndWraps) {
    TextStyle style;
    style.size = 20;
    glm::vec2 shortSize = painter->MeasureText("Battle", style);
    glm::vec2 longSize = painter->MeasureText("Battle Battle", style);
    EXPECT_GT(shortSize.x, 0.0f);
    EXPECT_GT(longSize.x, shortSize.x);
    // The height of a single line does not depend on how many words it holds.
    EXPECT_FLOAT_EQ(longSize.y, shortSize.y);
    EXPECT_EQ(painter->MeasureText("<color=red>Battle</color>", style), shortSize);

    style.wrap = true;
    // The limit has room for one word and 5 pixels more, so the second word must go to a new line.
    // Asking for over 1.5 times the height shows a second line without fixing the line spacing.
    glm::vec2 wrapped = painter->MeasureText("Battle Battle", style, shortSize.x + 5.0f);
    EXPECT_GT(wrapped.y, shortSize.y * 1.5f);
    EXPECT_LE(wrapped.x, shortSize.x + 5.0f);
}

TEST_F(PainterTest, TextCacheReusesTextureAcrossColours) {
    TextStyle style;
    style.size = 24;
    painter->DrawText("Wave 1/3", style, {0, 0, 200, 40});
    // Neither colour nor alpha is part of the cache key, so the second draw is a hit on the one
    // texture the first draw made.
    style.color = Color::Hex("#FF0000").WithAlpha(0.5f);
    painter->DrawText("Wave 1/3", style, {0, 50, 200, 40});
    TextCache::Stats stats = painter->textCacheStats();
    EXPECT_EQ(stats.entries, 1u);
    EXPECT_EQ(stats.misses, 1u);
    EXPECT_EQ(stats.hits, 1u);

    style.bold = true;  // another face is another texture
    painter->DrawText("Wave 1/3", style, {0, 0, 200, 40});
    EXPECT_EQ(painter->textCacheStats().entries, 2u);
}

TEST_F(PainterTest, TextCacheEvictsLeastRecentlyUsed) {
    painter->SetTextCacheCapacity(2);
    TextStyle style;
    // With room for two: a and b miss, the second a hits and becomes the newer, then c misses and
    // pushes out b. Eviction by age of insertion would drop a instead.
    for (const char* text : {"a", "b", "a", "c"}) painter->DrawText(text, style, {0, 0, 200, 40});
    EXPECT_EQ(painter->textCacheStats().entries, 2u);
    std::size_t misses = painter->textCacheStats().misses;
    painter->DrawText("a", style, {0, 0, 200, 40});  // kept: used after b
    EXPECT_EQ(painter->textCacheStats().misses, misses);
    painter->DrawText("b", style, {0, 0, 200, 40});  // evicted by c
    EXPECT_EQ(painter->textCacheStats().misses, misses + 1);
}

TEST_F(PainterTest, EmptyOrBlankTextDrawsNothing) {
    std::vector<Bytes> before = Snapshot();
    TextStyle style;
    // Nothing at all, tags around nothing, spaces only and line breaks only: none may change a
    // pixel or take a place in the cache.
    for (const char* text : {"", "<color=red></color>", "   ", "\n\n"}) {
        painter->DrawText(text, style, {0, 0, 200, 120});
    }
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(painter->textCacheStats().entries, 0u);
    EXPECT_EQ(painter->MeasureText("", style), glm::vec2(0.0f));
}

TEST_F(PainterTest, MissingFontIsReportedAndTextIsSkipped) {
    std::string error;
    // A failed load also drops the fonts the painter had before; from then on text is skipped and
    // measures as zero.
    EXPECT_FALSE(painter->LoadFonts("/nonexistent/Sans.ttf", "/nonexistent/Bold.ttf", &error));
    EXPECT_NE(error.find("/nonexistent/Sans.ttf"), std::string::npos) << error;
    EXPECT_FALSE(painter->hasFonts());
    std::vector<Bytes> before = Snapshot();
    painter->DrawText("Hello", TextStyle{}, {0, 0, 200, 120});
    EXPECT_EQ(Snapshot(), before);
    EXPECT_EQ(painter->MeasureText("Hello", TextStyle{}), glm::vec2(0.0f));
}

TEST_F(PainterTest, MissingBoldFaceFallsBackToRegular) {
    std::string error;
    // False here means that a face is missing, not that text cannot be drawn; hasFonts tells that.
    // Bold text is then drawn with the regular face.
    EXPECT_FALSE(painter->LoadFonts(FontSet::DEFAULT_REGULAR, "/nonexistent/Bold.ttf", &error));
    EXPECT_NE(error.find("/nonexistent/Bold.ttf"), std::string::npos) << error;
    ASSERT_TRUE(painter->hasFonts());
    TextStyle style;
    style.bold = true;
    style.color = INK;
    painter->DrawText("Hello", style, {0, 0, 200, 120});
    EXPECT_TRUE(AnyInk({0, 0, 200, 120}));
}

TEST_F(PainterTest, SavesAnOpaquePngOfTheFrame) {
    painter->FillRect({0, 0, 100, 120}, INK.WithAlpha(0.5f));
    std::string path = ::testing::TempDir() + "/painter_save.png";
    // Removes what an earlier run may have left, so only a file written now can pass.
    std::filesystem::remove(path);
    ASSERT_TRUE(painter->SavePNG(path));
    SDL_Surface* loaded = IMG_Load(path.c_str());
    ASSERT_NE(loaded, nullptr) << IMG_GetError();
    // The loader picks its own pixel format; RGBA32 puts the bytes in the order r, g, b, a on any
    // machine. The conversion makes a new surface, so both have to be freed.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    ASSERT_NE(rgba, nullptr);
    EXPECT_EQ(rgba->w, 200);
    EXPECT_EQ(rgba->h, 120);
    auto pixel = [rgba](int x, int y) {
        // Rows are pitch bytes apart, which may be more than width * 4.
        const Uint8* p = static_cast<const Uint8*>(rgba->pixels) + y * rgba->pitch + x * 4;
        return Bytes{p[0], p[1], p[2], p[3]};
    };
    Bytes blended = At(50, 60);
    // The file must be opaque whatever alpha the frame holds at this point, so only the colour
    // bytes are taken from the frame.
    blended[3] = 255;
    EXPECT_EQ(pixel(50, 60), blended);
    EXPECT_EQ(pixel(150, 60), BACKGROUND.Bytes());
    SDL_FreeSurface(rgba);
    std::filesystem::remove(path);
}

TEST_F(PainterTest, SaveToMissingFolderFails) {
    std::string error;
    EXPECT_FALSE(painter->SavePNG("/nonexistent/dir/shot.png", &error));
    EXPECT_NE(error.find("/nonexistent/dir/shot.png"), std::string::npos) << error;
}

TEST(PainterCreateTest, RejectsEmptyOffscreenFrame) {
    std::string error;
    EXPECT_EQ(Painter::CreateOffscreen(0, 10, &error), nullptr);
    EXPECT_FALSE(error.empty());
}

TEST(PainterCreateTest, OpensAWindowOnTheDummyDriver) {
    // The 0 keeps a driver already chosen in the environment. This has to come before the window
    // is made, as SDL reads the variable when its video part starts.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    std::string error;
    std::unique_ptr<Painter> painter =
        Painter::CreateWindowed(540, 960, "Lanekeep", RendererChoice::Kind::SOFTWARE, &error);
    ASSERT_NE(painter, nullptr) << error;
    EXPECT_TRUE(painter->windowed());
    EXPECT_EQ(painter->width(), 540);
    EXPECT_EQ(painter->height(), 960);
    painter->Clear(BACKGROUND);
    painter->FillRect({0, 0, 10, 10}, INK);
    EXPECT_EQ(painter->PixelAt(5, 5).Bytes(), INK.Bytes());
    EXPECT_EQ(painter->PixelAt(50, 50).Bytes(), BACKGROUND.Bytes());
    painter->Present();
}

TEST(PainterCreateTest, AWindowKnowsItsDisplayAndOpensAtTheSizeItIsGiven) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    std::string error;
    std::unique_ptr<Painter> painter =
        Painter::CreateWindowed(540, 960, "Lanekeep", RendererChoice::Kind::SOFTWARE, &error);
    ASSERT_NE(painter, nullptr) << error;
    const glm::ivec2 usable = painter->UsableDisplaySize();
    EXPECT_GT(usable.x, 0);
    EXPECT_GT(usable.y, 0);
    painter->ShowWindow(360, 640);
    EXPECT_EQ(painter->width(), 360);
    EXPECT_EQ(painter->height(), 640);
    // An offscreen painter has no display, which it reports as a size of zero.
    EXPECT_EQ(Painter::CreateOffscreen(10, 10)->UsableDisplaySize(), glm::ivec2(0, 0));
}

// A window on a driver with no GPU: `auto` draws in software, `gpu` does not open.
TEST(PainterCreateTest, AWindowWithoutAGpuDrawsInSoftwareUnlessTheGpuIsRequired) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    std::string error;
    std::unique_ptr<Painter> fallback =
        Painter::CreateWindowed(540, 960, "Lanekeep", RendererChoice::Kind::AUTO, &error);
    ASSERT_NE(fallback, nullptr) << error;
    EXPECT_FALSE(fallback->accelerated());
    EXPECT_EQ(fallback->rendererName(), "software");
    // Destroys the first painter before the next is asked for, so the two windows never exist
    // together.
    fallback.reset();
    EXPECT_EQ(Painter::CreateWindowed(540, 960, "Lanekeep", RendererChoice::Kind::GPU, &error),
              nullptr);
    EXPECT_NE(error.find("no accelerated renderer"), std::string::npos) << error;
}

// A window at rest shows its last frame without drawing it again; a change, a lost window
// (RedrawAll) or a new size shows a frame.
TEST(PainterCreateTest, AWindowPresentsOnlyFramesThatChange) {
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    std::string error;
    std::unique_ptr<Painter> painter =
        Painter::CreateWindowed(540, 960, "Lanekeep", RendererChoice::Kind::SOFTWARE, &error);
    ASSERT_NE(painter, nullptr) << error;
    // Repeats the same drawing calls with only the ink free to change, text included, so equal
    // inks make equal frames. The counts it returns are running totals: (1, 2) means one frame
    // shown and two skipped so far.
    auto frame = [&](Color ink) {
        painter->Clear(BACKGROUND);
        painter->FillRect({0, 0, 10, 10}, ink);
        painter->DrawText("Rest", TextStyle{}, {20, 20, 200, 60});
        painter->Present();
        return std::pair{painter->framesPresented(), painter->framesSkipped()};
    };
    using Counts = std::pair<std::uint64_t, std::uint64_t>;
    EXPECT_EQ(frame(INK), Counts(1, 0));
    EXPECT_EQ(frame(INK), Counts(1, 1));
    EXPECT_EQ(frame(INK), Counts(1, 2));
    EXPECT_EQ(frame(BACKGROUND), Counts(2, 2));
    EXPECT_EQ(painter->PixelAt(5, 5).Bytes(), BACKGROUND.Bytes());
    // Forces one frame only: the next identical one is shown, and the one after it is skipped
    // again.
    painter->RedrawAll();
    EXPECT_EQ(frame(BACKGROUND), Counts(3, 2));
    EXPECT_EQ(frame(BACKGROUND), Counts(3, 3));
    painter->ShowWindow(360, 640);
    EXPECT_EQ(frame(BACKGROUND), Counts(4, 3));
    EXPECT_EQ(frame(INK), Counts(5, 3));
    EXPECT_EQ(painter->PixelAt(5, 5).Bytes(), INK.Bytes());
}

// One frame with every kind of drawing the game uses: a lane running away from the camera,
// a castle block at its near end, a tagged label and a rounded button.
TEST(PainterDemoTest, DrawsALaneSceneAndSavesIt) {
    std::unique_ptr<Painter> painter = Painter::CreateOffscreen(540, 960);
    ASSERT_NE(painter, nullptr);
    const Color sky = Color::Hex("#8EC9F0");
    const Color lane = Color::Hex("#4CAF50");
    painter->Clear(sky);

    MeshPainter mesh;
    Camera3D camera = Camera3D::LookAt({0, 11, -13}, {0, 0, 14});
    mesh.SetCamera(camera, {0, 0, 540, 960});
    MeshStyle ground;
    ground.layer = -1;
    // The lane is a single flat sheet, so without culling it shows whichever way its corners wind.
    ground.cullBackFaces = false;
    mesh.AddQuad({-3, 0, -4}, {0, 0, 80}, {6, 0, 0}, lane, ground, 8);
    mesh.AddBox({0, 1.5f, 0}, {4, 3, 2}, Color::Hex("#9E8E7E"));
    mesh.AddCylinder(glm::translate(glm::mat4(1.0f), glm::vec3(-1.4f, 3.6f, 0)) *
                         glm::scale(glm::mat4(1.0f), glm::vec3(1.2f, 1.2f, 1.2f)),
                     8, Color::Hex("#B03030"), {}, 0.0f);
    mesh.AddSphere(glm::translate(glm::mat4(1.0f), glm::vec3(1, 0.5f, 12)), 6, 10,
                   Color::Hex("#7030A0"));
    // The shapes reach the painter only here, so the title and the button drawn afterwards lie on
    // top of them.
    mesh.Flush(*painter);

    glm::vec3 far = mesh.WorldToScreen({0, 0, 40});
    // The block is 2 deep around z = 0, so its near face is at z = -1 and this point sits just in
    // front of it, towards the camera.
    glm::vec3 castle = mesh.WorldToScreen({0, 1.5f, -1.05f});
    // The x and y are used as pixel positions below, so a point that is not in front of the camera
    // stops the test.
    ASSERT_GT(far.z, 0.0f);
    ASSERT_GT(castle.z, 0.0f);

    TextStyle title;
    title.size = 44;
    title.bold = true;
    title.horizontal = HorizontalAlign::CENTER;
    title.color = Color::Hex("#FFFFFF");
    const RectF titleBox{0, 40, 540, 60};
    painter->DrawText("Wave <color=#FFD700>1</color>/3", title, titleBox);

    const RectF button{170, 840, 200, 80};
    painter->FillRoundedRect(button, 24, Color::Hex("#F08A24"));
    painter->StrokeRoundedRect(button, 24, 4, Color::Hex("#FFFFFF"));
    // Copies the title's style, so the label is also bold, centred and white.
    TextStyle label = title;
    label.size = 36;
    label.vertical = VerticalAlign::MIDDLE;
    painter->DrawText("Battle", label, button);

    std::string path = ::testing::TempDir() + "/painter_demo.png";
    std::filesystem::remove(path);
    ASSERT_TRUE(painter->SavePNG(path));
    EXPECT_TRUE(std::filesystem::exists(path));
    EXPECT_GT(std::filesystem::file_size(path), 1000u);

    auto pixel = [&painter](float x, float y) {
        return painter->PixelAt(static_cast<int>(x), static_cast<int>(y)).Bytes();
    };
    auto anyPixel = [&painter](RectF area, const std::function<bool(Bytes)>& wanted) {
        for (int y = static_cast<int>(area.y); y < area.y + area.h; ++y) {
            for (int x = static_cast<int>(area.x); x < area.x + area.w; ++x) {
                if (wanted(painter->PixelAt(x, y).Bytes())) return true;
            }
        }
        return false;
    };
    // Three pixels lower is slightly nearer the camera and still on the lane. The lane's green is
    // over 90 above its red and blue, so a margin of 40 leaves room for shading.
    Bytes farLane = pixel(far.x, far.y + 3);
    EXPECT_GT(farLane[1], farLane[0] + 40);
    EXPECT_GT(farLane[1], farLane[2] + 40);
    EXPECT_EQ(pixel(10, 150), sky.Bytes());
    Bytes wall = pixel(castle.x, castle.y);
    EXPECT_NE(wall, sky.Bytes());
    // Shading may change the wall's brightness, so the checks compare its channels with each
    // other: red above green and above blue, as in #9E8E7E.
    EXPECT_GT(wall[0], wall[2]);
    EXPECT_LT(wall[1], wall[0]);

    EXPECT_TRUE(anyPixel(titleBox, [](Bytes p) { return p == Bytes{255, 255, 255, 255}; }));
    EXPECT_TRUE(anyPixel(titleBox, [](Bytes p) { return p == Bytes{255, 215, 0, 255}; }));
    // 8 pixels in is past the 4 pixel outline and before the centred label, and 40 down is half
    // the height, away from the rounded corners.
    EXPECT_EQ(pixel(button.x + 8, button.y + 40), Color::Hex("#F08A24").Bytes());
    Bytes corner = pixel(button.x + 1, button.y + 1);  // outside the rounding
    EXPECT_NE(corner, Color::Hex("#F08A24").Bytes());
    EXPECT_NE(corner, (Bytes{255, 255, 255, 255}));
    // The inset leaves out the outline, which is white as well, so white found here can only be
    // the label.
    EXPECT_TRUE(anyPixel(button.Inset(10), [](Bytes p) { return p == Bytes{255, 255, 255, 255}; }));
}

}  // namespace
}  // namespace render
