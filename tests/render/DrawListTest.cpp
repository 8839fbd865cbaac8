// A frame drawn again only where it changed must show the pixels of the same frame drawn
// whole, however its shapes' edges fall on the tiles it is redrawn by; and each triangle
// blends by its own corners.
#include "render/DrawList.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "render/Painter.h"

namespace render {
namespace {

const Color SKY = Color::Hex("#7FB0E0");
const Color WALL = Color::Hex("#806040");
const Color SPOT = Color::Hex("#E04040");

// Frame `n` of a small animation: a spot moves, or a shape over it changes.
using Scene = std::function<void(Painter&, int n)>;

struct FrameCase {
    std::string name;
    Scene draw;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// FrameCase. With it a failing case is reported by its name instead of as the raw bytes of the
// struct.
void PrintTo(const FrameCase& c, std::ostream* os) { *os << c.name; }

class DrawListRedrawTest : public ::testing::TestWithParam<FrameCase> {};

TEST_P(DrawListRedrawTest, DrawsWhatTheWholeFrameDraws) {
    std::string error;
    // Both painters outlive the loop. Drawing only what changed needs the frame before, so a
    // painter made anew for each frame would leave nothing to compare.
    auto incremental = Painter::CreateOffscreen(160, 120, &error);
    auto whole = Painter::CreateOffscreen(160, 120, &error);
    ASSERT_TRUE(incremental && whole) << error;
    whole->SetIncremental(false);
    for (int n = 0; n < 12; ++n) {
        // Both get the same calls for the same `n`, so a scene may depend on nothing but `n` and
        // the painter it is handed.
        for (Painter* p : {incremental.get(), whole.get()}) {
            p->Clear(SKY);
            GetParam().draw(*p, n);
        }
        // Compared after every frame, since a tile wrongly left alone in one frame may be painted
        // over in the next and the error would be gone by the end.
        EXPECT_TRUE(incremental->ReadFrame() == whole->ReadFrame()) << "frame " << n;
    }
}

// A translucent spot, so that what it is drawn over shows through it.
void Spot(Painter& p, int n) {
    // The centre goes from x = 30 in frame 0 to x = 107 in frame 11. A step of 7 is less than the
    // radius of 14, so the spot of one frame overlaps that of the next and both its old and its
    // new place need redrawing.
    p.FillCircle({30.0f + 7.0f * static_cast<float>(n), 60.0f}, 14.0f, SPOT.WithAlpha(0.6f));
}

// Edges that move by fractions of a pixel pass, over the frames, every offset to the tiles
// a frame is redrawn by.
float Sweep(int n) { return 1.3f * static_cast<float>(n); }

INSTANTIATE_TEST_SUITE_P(
    Frames, DrawListRedrawTest,
    ::testing::Values(
        FrameCase{"an opaque rectangle over a moving spot",
                  [](Painter& p, int n) {
                      Spot(p, n);
                      p.FillRect({40.3f, 20.6f, 70.5f, 80.2f}, WALL);
                  }},
        FrameCase{"an opaque rectangle shrinking from the left",
                  [](Painter& p, int n) {
                      Spot(p, 2);
                      // The spot stands still with its left side at x = 30, while this edge goes
                      // from 20.2 to 34.5. It passes that side between frames 7 (29.3) and 8
                      // (30.6), so at first only sky is uncovered and then a part of the spot.
                      p.FillRect({20.2f + Sweep(n), 10.0f, 120.0f, 100.0f}, WALL);
                  }},
        FrameCase{"an opaque rectangle shrinking from the right and the bottom",
                  [](Painter& p, int n) {
                      Spot(p, 2);
                      // The spot stays covered throughout; what the two edges lay bare is sky
                      // alone.
                      p.FillRect({5.0f, 5.0f, 140.4f - Sweep(n), 110.7f - Sweep(n)}, WALL);
                  }},
        FrameCase{"a translucent rectangle",
                  [](Painter& p, int n) {
                      Spot(p, n);
                      p.FillRect({40.0f, 20.0f, 70.0f, 80.0f}, WALL.WithAlpha(0.5f));
                  }},
        FrameCase{
            "an opaque triangle with a slanted edge moving back",
            [](Painter& p, int n) {
                Spot(p, 2);
                const float edge = 150.0f - Sweep(n);
                // Both ends of the slanted edge move together, so its slope stays the same. The
                // corners lie above and below the frame, which leaves only slanted sides to cross
                // the tiles.
                p.FillPolygon({{-40.0f, -10.0f}, {edge, -10.0f}, {edge - 90.0f, 130.0f}}, WALL);
            }},
        FrameCase{
            "an opaque triangle with a slanted edge moving on",
            [](Painter& p, int n) {
                Spot(p, 2);
                const float edge = 10.0f + Sweep(n);
                // Halfway down, at y = 60, the slanted edge goes from x = 40 to x = 54.3, across
                // the resting spot, which it uncovers bit by bit.
                p.FillPolygon({{edge, -10.0f}, {200.0f, -10.0f}, {edge + 60.0f, 130.0f}}, WALL);
            }},
        FrameCase{"a cover with a translucent corner",
                  [](Painter& p, int n) {
                      Spot(p, n);
                      // Two corners are opaque and the third lies below the frame, yet alpha runs
                      // between the corners: about 0.98 at the top of the frame and 0.93 at the
                      // bottom. The spot shows through everywhere, so this must not count as an
                      // opaque cover.
                      p.FillTriangles(
                          std::vector<Vertex2D>{{{-40.0f, -40.0f}, WALL},
                                                {{200.0f, -40.0f}, WALL},
                                                {{60.0f, 200.0f}, WALL.WithAlpha(0.9f)}});
                  }},
        FrameCase{"a cover clipped short of the change",
                  [](Painter& p, int n) {
                      Spot(p, n);
                      // The rectangle would hide the whole frame, but the clip ends at x = 55 and
                      // moves on by only 1.3 a frame. From frame 7 on the spot, whose left side is
                      // then at 65, lies wholly beyond the clip's 64.1 and has to be drawn.
                      p.SetClip(RectF{0.0f, 0.0f, 55.0f + Sweep(n), 120.0f});
                      p.FillRect({-10.0f, -10.0f, 200.0f, 200.0f}, WALL);
                      // Lifted again because the same painter goes on to draw the next frame, in
                      // which the spot comes before the clip.
                      p.SetClip(std::nullopt);
                  }},
        FrameCase{"the cover itself comes and goes", [](Painter& p, int n) {
                      Spot(p, n);
                      // Frames 0, 3, 6 and 9 have no cover. The spot moves on while hidden, so
                      // frame 3 must show it at x = 51 and not where it was last seen in frame 0.
                      if (n % 3 != 0) p.FillRect({0.0f, 0.0f, 160.0f, 120.0f}, WALL);
                  }}));

// A picture whose pixels the game rewrites itself is the same primitive every frame: only
// the areas it says it rewrote tell the redraw where the frame changed.
TEST(DrawListTest, APictureIsDrawnAgainWhereItSaysItWasRewritten) {
    std::string error;
    auto incremental = Painter::CreateOffscreen(160, 120, &error);
    auto whole = Painter::CreateOffscreen(160, 120, &error);
    auto untold = Painter::CreateOffscreen(160, 120, &error);
    ASSERT_TRUE(incremental && whole && untold) << error;
    whole->SetIncremental(false);
    struct Target {
        Painter* painter;
        std::unique_ptr<FrameImage> image;
        bool tells;
    };
    std::vector<Target> targets;
    for (Painter* p : {incremental.get(), whole.get(), untold.get()}) {
        targets.push_back({p, p->CreateImage(100, 80, &error), p != untold.get()});
        ASSERT_TRUE(targets.back().image) << error;
    }
    for (int n = 0; n < 8; ++n) {
        // The first frame writes the whole picture, each later one a block that moves on.
        const SDL_Rect block =
            n == 0 ? SDL_Rect{0, 0, 100, 80} : SDL_Rect{9 * n, 5 + 3 * n, 20, 17};
        const std::uint32_t value = 0xFF000000u | (0x2040u * static_cast<std::uint32_t>(n + 1));
        for (Target& t : targets) {
            int pitch = 0;
            std::uint8_t* pixels = t.image->Lock(pitch);
            ASSERT_NE(pixels, nullptr);
            for (int y = block.y; y < block.y + block.h; ++y) {
                auto* row = reinterpret_cast<std::uint32_t*>(pixels + y * pitch);
                for (int x = block.x; x < block.x + block.w; ++x) row[x] = value;
            }
            t.image->Unlock();
            t.painter->Clear(SKY);
            t.painter->DrawImage(
                *t.image, {30, 20},
                t.tells || n == 0 ? std::vector<SDL_Rect>{block} : std::vector<SDL_Rect>{});
            // Over it a translucent cover that stays: what shows through it changes.
            t.painter->FillRect({20.0f, 10.0f, 60.0f, 100.0f}, WALL.WithAlpha(0.5f));
        }
        const auto shown = whole->ReadFrame();
        EXPECT_TRUE(incremental->ReadFrame() == shown) << "frame " << n;
        // Not told, the redraw keeps the block's old pixels where nothing else moved.
        const bool stale = untold->ReadFrame() != shown;
        if (n > 0) {
            EXPECT_TRUE(stale) << "frame " << n;
        }
    }
}

// A window at rest skips a frame that draws the same as the one it shows; a picture the game
// rewrote in place draws other pixels under the same primitive, so its frame is never skipped.
TEST(DrawListTest, AFrameWithARewrittenPictureNeverDrawsTheSameAsTheOneBefore) {
    auto frame = [](bool rewritten) {
        DrawList list;
        list.Clear(SDL_Color{10, 20, 30, 255}, {160, 120});
        list.Copy(nullptr, 7, SDL_Rect{30, 20, 100, 80}, SDL_Color{255, 255, 255, 255},
                  std::nullopt);
        if (rewritten) list.Touch({40, 30, 20, 17});
        return list;
    };
    const DrawList shown = frame(false);
    EXPECT_TRUE(frame(false).DrawsTheSameAs(shown));
    EXPECT_FALSE(frame(true).DrawsTheSameAs(shown));
}

TEST(DrawListTest, EachTriangleOfACallBlendsByItsOwnCorners) {
    std::string error;
    auto painter = Painter::CreateOffscreen(100, 50, &error);
    ASSERT_TRUE(painter) << error;
    painter->Clear(SKY);
    const Color glass = WALL.WithAlpha(0.5f);
    // One call holds an opaque triangle and a translucent one that do not overlap, so treating the
    // call as a whole would get one of them wrong.
    painter->FillTriangles(std::vector<Vertex2D>{{{0, 0}, WALL},
                                                 {{50, 0}, WALL},
                                                 {{0, 50}, WALL},
                                                 {{50, 0}, glass},
                                                 {{100, 0}, glass},
                                                 {{100, 50}, glass}});
    // Here x + y is 20, below 50, which puts the point well inside the first triangle; (90, 10)
    // lies inside the second, away from its edges.
    EXPECT_EQ(painter->PixelAt(10, 10).Bytes(), WALL.Bytes());
    const Color mixed = painter->PixelAt(90, 10);
    EXPECT_NE(mixed.Bytes(), WALL.Bytes());
    EXPECT_NE(mixed.Bytes(), SKY.Bytes());
    EXPECT_NEAR(mixed.r, (WALL.r + SKY.r) / 2.0f, 0.02f);
}

}  // namespace
}  // namespace render
