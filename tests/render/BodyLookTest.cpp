/*
 * Checks how a body's colour follows from its platform material: emission lightens it, a death
 * shader makes it dark and grey, and the material's own colour tints it. FromMaterial reads the
 * material into a BodyLook, whose Base, Apply and Emit then each turn one colour into another.
 */
#include "render/BodyLook.h"

#include <gtest/gtest.h>

#include "platform/Material.h"
#include "scene/BattleTemplates.h"
#include "ui/MaterialChanger.h"

namespace render {
namespace {

const Color BODY{0.8f, 0.3f, 0.2f, 1.0f};

TEST(BodyLookTest, EnabledEmissionLightensTowardsItsColour) {
    const struct {
        const char* name;
        bool keyword;
        glm::vec4 emission;
        Color expected;
    } cases[] = {
        {"white flash", true, {1, 1, 1, 1}, {1, 1, 1, 1}},
        {"black emission", true, {0, 0, 0, 1}, BODY},
        {"keyword off", false, {1, 1, 1, 1}, BODY},
        {"half grey", true, {0.5f, 0.5f, 0.5f, 1}, {0.9f, 0.65f, 0.6f, 1}},
    };
    for (const auto& c : cases) {
        platform::Material m;
        m.SetColor(BodyLook::EMISSION_COLOR, c.emission);
        // The emission colour is set in every case; without the keyword it must have no effect.
        if (c.keyword) m.EnableKeyword(BodyLook::EMISSION_KEYWORD);
        // Half grey moves each channel half the way to 1: 0.8 to 0.9, 0.3 to 0.65 and 0.2 to 0.6.
        Color out = BodyLook::FromMaterial(&m).Emit(BODY);
        EXPECT_NEAR(out.r, c.expected.r, 1e-4) << c.name;
        EXPECT_NEAR(out.g, c.expected.g, 1e-4) << c.name;
        EXPECT_NEAR(out.b, c.expected.b, 1e-4) << c.name;
    }
}

TEST(BodyLookTest, DeathMaterialDarkensToGreyAndTints) {
    for (const char* shader : {"death", "Death"}) {
        platform::Material m(shader);
        BodyLook look = BodyLook::FromMaterial(&m);
        Color out = look.Apply(look.Base(BODY));
        // Red must fall below 0.4, and its distance from green must shrink from 0.5 to under 0.15.
        EXPECT_LT(out.r, BODY.r * 0.5f) << shader;
        EXPECT_LT(std::abs(out.r - out.g), std::abs(BODY.r - BODY.g) * 0.3f) << shader;
    }
    // A body named after a "Death Knight" is alive until its death material says otherwise.
    platform::Material named("Character");
    named.name = "Death Knight";
    EXPECT_FALSE(BodyLook::FromMaterial(&named).dead);
    EXPECT_TRUE(
        BodyLook::FromMaterial(game::BattleTemplates::DeathMaterial()->deathMaterial.get()).dead);

    platform::Material tinted;
    tinted.color = {0.5f, 1.0f, 1.0f, 1.0f};
    BodyLook look = BodyLook::FromMaterial(&tinted);
    EXPECT_FALSE(look.dead);
    // The tint multiplies: 0.5 * 0.8 = 0.4 in red.
    EXPECT_NEAR(look.Apply(look.Base(BODY)).r, 0.4f, 1e-5);
    EXPECT_EQ(BodyLook::FromMaterial(nullptr).Apply(BODY), BODY);

    // The colour given to the mesh and to its material alike is not applied twice.
    platform::Material same;
    same.color = {BODY.r, BODY.g, BODY.b, BODY.a};
    // Applied twice, red would come out as 0.8 * 0.8 = 0.64.
    EXPECT_EQ(BodyLook::FromMaterial(&same).Base(BODY), BODY);
}

}  // namespace
}  // namespace render
