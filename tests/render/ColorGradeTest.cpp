/*
 * Checks that a colour is greyed and dimmed by a material's properties and faded by a group alpha,
 * starting from pure red so that the results are easy to work out.
 */
#include "render/ColorGrade.h"

#include <gtest/gtest.h>

#include "platform/Material.h"

namespace render {
namespace {

TEST(ColorGradeTest, MaterialGreysBrightensAndGroupsFade) {
    const Color red{1, 0, 0, 1};
    // Full effect turns red into the grey 0.299. Half goes midway: (1 + 0.299) / 2 = 0.6495 in red
    // and 0.299 / 2 = 0.1495 in the others.
    const struct {
        const char* name;
        bool material;
        float effect, brightness;
        bool setBrightness;
        float alpha;
        Color expected;
    } cases[] = {
        {"no material", false, 0, 0, false, 1, red},
        {"never set", true, 0, 0, false, 1, red},
        {"grey", true, 1, 1, true, 1, {0.299f, 0.299f, 0.299f, 1}},
        {"half grey", true, 0.5f, 1, true, 1, {0.6495f, 0.1495f, 0.1495f, 1}},
        {"grey and dim", true, 1, 0.5f, true, 1, {0.1495f, 0.1495f, 0.1495f, 1}},
        {"faded", false, 0, 0, false, 0.25f, {1, 0, 0, 0.25f}},
    };
    for (const auto& c : cases) {
        platform::Material m;
        if (c.effect > 0) m.SetFloat("_EffectAmount", c.effect);
        // Left unset, brightness must not count as 0, which would turn the "never set" case black.
        if (c.setBrightness) m.SetFloat("_BrightnessAmount", c.brightness);
        Color out = ColorGrade::FromMaterial(c.material ? &m : nullptr, c.alpha).Apply(red);
        EXPECT_NEAR(out.r, c.expected.r, 1e-4) << c.name;
        EXPECT_NEAR(out.g, c.expected.g, 1e-4) << c.name;
        EXPECT_NEAR(out.b, c.expected.b, 1e-4) << c.name;
        EXPECT_NEAR(out.a, c.expected.a, 1e-4) << c.name;
    }
}

}  // namespace
}  // namespace render
