// The spread keeps an index of what each live number sweeps, so that a hit weighs only the
// numbers near it; its placements must be the very ones of weighing every live number at every
// spot. The plain weighing is kept here as the measure.
#include "ui/NumberSpread.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/FloatingNumbers.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/Transform.h"

using namespace game;
using platform::FloatingNumbers;

namespace {

// --- The plain weighing: every live number against every spot of the fan. ---

std::vector<glm::vec2> PlainFan() {
    std::vector<glm::vec2> fan;
    for (int row = 0; row < 5; ++row) {
        const float shift = row % 2 == 1 ? 0.5f : 0.0f;
        for (int c = 0; c < 7; ++c) {
            // Columns alternate outwards from the middle: c = 0, 1, 2, 3, 4 gives 0, 1, -1, 2, -2,
            // and the last two are 3 and -3.
            const float column = static_cast<float>((c + 1) / 2) * (c % 2 == 1 ? 1.0f : -1.0f);
            // Odd rows move half a column away from the middle, so 0, 1, -1 become 0.5, 1.5, -1.5.
            // Rows start at 0 and only grow, so no spot lies below the wanted one.
            fan.push_back({column + (column < 0.0f ? -shift : shift), static_cast<float>(row)});
        }
    }
    // Nearest spots come first. Stability matters because equal distances are common: (1, 0) stays
    // ahead of (-1, 0), and that order decides which of two equally good spots is taken.
    std::stable_sort(fan.begin(), fan.end(),
                     [](glm::vec2 a, glm::vec2 b) { return glm::dot(a, a) < glm::dot(b, b); });
    return fan;
}

std::optional<glm::vec2> PlainCanvas(const glm::mat4& viewProjection, glm::vec3 world) {
    const glm::vec4 clip = viewProjection * glm::vec4(world, 1.0f);
    // A point level with the eye or behind it has no place on the canvas, and dividing by such a w
    // would mirror it or blow it up.
    if (clip.w <= 1e-4f) return std::nullopt;
    const glm::vec2 ndc(clip.x / clip.w, clip.y / clip.w);
    const glm::vec2 size = platform::Canvas::referenceSize;
    // Maps -1..1 to canvas pixels with y turned over, since the canvas counts downwards: ndc y of
    // 1 lands on 0, ndc (0, 0) in the middle.
    return glm::vec2((ndc.x * 0.5f + 0.5f) * size.x, (0.5f - ndc.y * 0.5f) * size.y);
}

float PlainOverlap(const platform::RectF& a, const platform::RectF& b) {
    const float w = std::min(a.xMax(), b.xMax()) - std::max(a.x, b.x);
    const float h = std::min(a.yMax(), b.yMax()) - std::max(a.y, b.y);
    // Boxes that merely touch give a width or height of 0 and count as clear.
    return w > 0.0f && h > 0.0f ? w * h : 0.0f;
}

platform::RectF PlainBox(glm::vec2 centre, glm::vec2 size) {
    return {centre.x - size.x * 0.5f, centre.y - size.y * 0.5f, size.x, size.y};
}

struct PlainPlace {
    glm::vec3 at;
    float overlap = 0.0f;  // of the spot taken; 0 when it was clear
};

// Finds the spot by brute force: project the wanted point, collect the boxes each live number will
// take up over its remaining life, then sum the new number's overlap with them for each spot of
// the fan. It returns the wanted point unchanged when that point cannot be projected or nothing is
// near.
PlainPlace Plain(const FloatingNumbers& numbers, const platform::Camera& camera,
                 const FloatingNumbers::Style& style, const std::string& text, glm::vec3 wanted) {
    constexpr auto kShares = NumberSpread::kShares;
    const glm::vec2 size = platform::Canvas::referenceSize;
    const glm::mat4 vp = camera.Projection(size.x / size.y) * camera.View();
    const std::optional<glm::vec2> centre = PlainCanvas(vp, wanted);
    if (!centre) return {wanted};
    const glm::vec3 right = camera.transform().rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
    // One world unit to the right and one up, measured in canvas pixels at this depth.
    const std::optional<glm::vec2> besideRight = PlainCanvas(vp, wanted + right);
    const std::optional<glm::vec2> besideUp = PlainCanvas(vp, wanted + glm::vec3(0.0f, 1.0f, 0.0f));
    const float pxRight = besideRight ? glm::length(*besideRight - *centre) : 0.0f;
    const float pxUp = besideUp ? glm::length(*besideUp - *centre) : 0.0f;
    if (pxRight < 1e-3f || pxUp < 1e-3f) return {wanted};
    const platform::RectF own = NumberSpread::Box(*centre, text, style.size * 1.1f);
    // Turns the box from pixels into world units, so one fan step is one box: a box 90 pixels wide
    // where a unit spans 45 gives a step of 2 units.
    const glm::vec2 step(own.w / pxRight, own.h / pxUp);
    // The fan's outermost column is 3.5 box widths out, and half of the number's own box makes it
    // 4.
    const float reach = 4.0f * own.w;
    struct Taken {
        std::array<std::optional<platform::RectF>, kShares.size()> boxes;
        // Seconds from now at which each box is sampled. A box stays empty when the number is out
        // of view of the projection at that moment.
        std::array<float, kShares.size()> after{};
    };
    std::vector<Taken> taken;
    for (const FloatingNumbers::Number& n : numbers.numbers()) {
        // A number that has faded out takes up no room.
        if (n.Alpha() <= 0.0f) continue;
        const std::optional<glm::vec2> now = PlainCanvas(vp, n.Position());
        if (!now) continue;
        const platform::RectF box = NumberSpread::Box(*now, n.text, n.style.size * 1.1f);
        const glm::vec2 boxSize(box.w, box.h);
        if (std::abs(now->x - centre->x) > reach + box.w) continue;
        Taken t;
        const float left = std::max(0.0f, n.style.lifetime - n.age);
        for (std::size_t i = 0; i < kShares.size(); ++i) {
            // Shares are of the life that is left, not of the whole: at age 0.4 of 1.2 seconds, a
            // share of 0.5 means 0.4 seconds from now.
            t.after[i] = left * kShares[i];
            if (auto at = PlainCanvas(vp, n.PositionAt(n.age + t.after[i]))) {
                t.boxes[i] = PlainBox(*at, boxSize);
            }
        }
        taken.push_back(t);
    }
    if (taken.empty()) return {wanted};
    const glm::vec2 ownSize(own.w, own.h);
    // Starting from the largest float lets the first spot win at once, so a crowded fan still
    // yields the least bad spot.
    PlainPlace best{wanted, std::numeric_limits<float>::max()};
    for (glm::vec2 f : PlainFan()) {
        FloatingNumbers::Number candidate;
        // The candidate starts at age 0 and moves by the same PositionAt as the live numbers, so
        // both sides are compared at the same moments.
        candidate.origin = wanted + right * (f.x * step.x) + glm::vec3(0.0f, f.y * step.y, 0.0f);
        candidate.style.lifetime = style.lifetime;
        candidate.style.riseHeight = style.riseHeight;
        float overlap = 0.0f;
        for (const Taken& t : taken) {
            for (std::size_t i = 0; i < kShares.size(); ++i) {
                // By that moment the new number is gone: with a lifetime of 0.5, a sample 0.7
                // seconds ahead cannot collide with it.
                if (!t.boxes[i] || t.after[i] > style.lifetime) continue;
                if (auto at = PlainCanvas(vp, candidate.PositionAt(t.after[i]))) {
                    overlap += PlainOverlap(PlainBox(*at, ownSize), *t.boxes[i]);
                }
            }
        }
        // Strictly less, so on a tie the spot nearer to the wanted point stays.
        if (overlap < best.overlap) {
            best = {candidate.origin, overlap};
            if (overlap <= 0.0f) break;
        }
    }
    return best;
}

// --- The cases. ---

FloatingNumbers::Style Look(float size, float lifetime, float rise, const std::string& prefix) {
    FloatingNumbers::Style style;
    style.size = size;
    style.lifetime = lifetime;
    style.riseHeight = rise;
    style.prefix = prefix;
    return style;
}

// One run of the test. The name becomes part of the test's name, so it may hold only letters,
// digits and underscores.
struct Case {
    const char* name;
    std::uint64_t seed;
    int frames;
    int hitsPerFrame;
    float patch;       // metres around the fight's centre the hits land in
    bool cameraMoves;  // a little every frame
    bool behindToo;    // some hits behind the camera or right at its eye
};

// GoogleTest finds this by argument lookup and prints the name where it would otherwise dump the
// struct's bytes.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

class NumberSpreadTest : public ::testing::TestWithParam<Case> {
  protected:
    void SetUp() override {
        platform::Time::ResetForTests();
        platform::SceneObject* cam = scene.CreateObject("Main Camera");
        cam->tag = "MainCamera";
        camera = cam->AddComponent<platform::Camera>();
        camera->fieldOfView = 55.0f;
        // As the battle's camera stands: high behind the castle, looking down the lane.
        cam->transform().localPosition = {0.0f, 16.0f, -17.0f};
        cam->transform().LookAt({0.0f, 0.0f, 12.0f});
    }
    void TearDown() override { platform::Time::ResetForTests(); }

    platform::Scene scene;
    platform::Camera* camera = nullptr;
};

TEST_P(NumberSpreadTest, PlacesEveryNumberWhereWeighingEveryLiveNumberWould) {
    const Case& c = GetParam();
    // Sizes, lifetimes and prefixes differ so that boxes of unequal width and numbers of unequal
    // remaining life meet. One look has a negative rise.
    const std::vector<FloatingNumbers::Style> looks = {
        Look(48.0f, 0.8f, 1.0f, ""), Look(40.0f, 1.0f, 0.6f, ""), Look(64.0f, 1.2f, 1.5f, "\u2212"),
        Look(56.0f, 0.5f, -0.5f, "+")};
    auto& numbers = scene.System<FloatingNumbers>();
    // One spread serves all frames, so what it remembers has to keep up with numbers that spawn,
    // age and expire, and with a camera that moves.
    NumberSpread spread;
    platform::Random dice(c.seed);
    // A few fights on the lane, each a patch the hits of that fight land in.
    const std::vector<glm::vec3> fights = {
        {dice.Range(-5.0f, 5.0f), 1.5f, dice.Range(2.0f, 28.0f)},
        {dice.Range(-5.0f, 5.0f), 1.5f, dice.Range(2.0f, 28.0f)},
        {dice.Range(-5.0f, 5.0f), 1.5f, dice.Range(2.0f, 28.0f)}};
    int placed = 0, moved = 0, crowded = 0, mismatched = 0;
    for (int frame = 0; frame < c.frames; ++frame) {
        if (c.cameraMoves) {
            camera->transform().localPosition += glm::vec3(0.01f, -0.005f, 0.02f);
            camera->transform().LookAt({0.0f, 0.0f, 12.0f});
        }
        for (int h = 0; h < c.hitsPerFrame; ++h) {
            // The index draws here and below rely on the integer Range leaving out its upper end.
            glm::vec3 wanted = fights[static_cast<std::size_t>(dice.Range(0, 3))] +
                               glm::vec3(dice.Range(-c.patch, c.patch), dice.Range(0.0f, 1.0f),
                                         dice.Range(-c.patch, c.patch));
            // About one hit in six. Half of those lie behind the camera, the others 0.005 units
            // before its eye, which still passes the w test but where one unit spans a huge number
            // of pixels.
            if (c.behindToo && dice.Range(0, 6) == 0) {
                wanted = dice.Range(0, 2) == 0 ? glm::vec3(0.0f, 16.0f, -40.0f)
                                               : camera->transform().position() +
                                                     camera->transform().forward() * 0.005f;
            }
            const FloatingNumbers::Style& look =
                looks[static_cast<std::size_t>(dice.Range(0, static_cast<int>(looks.size())))];
            const float value = std::floor(dice.Range(1.0f, 2000.0f));
            const std::string text = look.prefix + FloatingNumbers::FormatNumber(value, 0);
            // Both placements have to see the same list, so the two are asked before the number is
            // spawned.
            const PlainPlace expected = Plain(numbers, *camera, look, text, wanted);
            const glm::vec3 at = spread.Place(numbers, *camera, look, text, wanted);
            ++placed;
            moved += expected.at != wanted;
            crowded += expected.overlap > 0.0f;
            // No tolerance: a placement off by a single rounding step is a mismatch.
            if (at != expected.at) {
                ++mismatched;
                ADD_FAILURE() << "frame " << frame << " hit " << h << ": (" << at.x << ", " << at.y
                              << ", " << at.z << ") instead of (" << expected.at.x << ", "
                              << expected.at.y << ", " << expected.at.z << ")";
                // Stops at the sixth mismatch, which keeps a broken run from flooding the log.
                if (mismatched > 5) return;
            }
            // The spread's own answer is spawned, so after a mismatch both weighings still go on
            // from one shared list.
            numbers.Spawn(look, at, value);
        }
        scene.Step();
    }
    // The case went where it was meant to: numbers were moved aside, and some found no clear
    // spot, among a full list.
    EXPECT_GT(moved, placed / 10) << placed;
    // Holds for the cases with 12 and 20 hits a frame; the thinner ones may find a clear spot
    // every time.
    if (c.hitsPerFrame >= 8) EXPECT_GT(crowded, 0);
}

INSTANTIATE_TEST_SUITE_P(Fights, NumberSpreadTest,
                         ::testing::Values(Case{"SparseHits", 1, 240, 1, 3.0f, false, false},
                                           Case{"ABigFight", 2, 80, 12, 2.0f, false, false},
                                           Case{"AllOnOneSpot", 3, 40, 20, 0.05f, false, false},
                                           Case{"MovingCamera", 4, 120, 6, 1.0f, true, false},
                                           Case{"BehindTheCamera", 5, 120, 6, 1.0f, false, true}),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.name);
                         });

}  // namespace
