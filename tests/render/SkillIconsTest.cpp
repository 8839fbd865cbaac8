#include "render/SkillIcons.h"

#include <gtest/gtest.h>

#include <glm/glm.hpp>
#include <string>

#include "data/DataLoader.h"
#include "render/SpriteShapes.h"

namespace render {
namespace {

// Every skill icon draws, inside its square, and is no stand-in box: a raise names a monster
// kind that has a head, and any other name is unknown.
TEST(SkillIconsTest, EveryIconDrawsInsideItsSquare) {
    const RectF rect{10, 20, 120, 200};
    const RectF square = SpriteShapes::IconSquare(rect).Inset(-0.06f * 120);
    for (std::string key : {"skill_fire", "skill_poison", "skill_lightning", "skill_fury",
                            "skill_income", "skill_speed", "skill_damage_skeleton",
                            "skill_health_blackknight", "skill_damage_general"}) {
        ASSERT_TRUE(SkillIcons::Known(key)) << key;
        ASSERT_TRUE(SpriteShapes::Known(key)) << key;
        Shape2D shape;
        SpriteShapes::Build(key, rect, Color{1, 1, 1, 1}, 0.5f, shape);
        ASSERT_FALSE(shape.empty()) << key;
        for (const Vertex2D& v : shape.vertices()) {
            EXPECT_GE(v.position.x, square.x) << key;
            EXPECT_GE(v.position.y, square.y) << key;
            EXPECT_LE(v.position.x, square.x + square.w) << key;
            EXPECT_LE(v.position.y, square.y + square.h) << key;
        }
    }
    for (std::string key : {"skill_damage_", "skill_health_dragon", "skill_frost", "skill"}) {
        EXPECT_FALSE(SkillIcons::Known(key)) << key;
        Shape2D shape;
        EXPECT_FALSE(SkillIcons::Build(key, SpriteFrame(rect), Color{}, shape)) << key;
        EXPECT_TRUE(shape.empty()) << key;
    }
}

// The image's colour tints the whole picture, its alpha included.
TEST(SkillIconsTest, TheImageColourTintsThePicture) {
    Shape2D shape;
    ASSERT_TRUE(SkillIcons::Build("skill_fire", SpriteFrame(RectF{0, 0, 100, 100}),
                                  Color{1, 1, 1, 0.5f}, shape));
    for (const Vertex2D& v : shape.vertices()) EXPECT_LE(v.color.a, 0.5f + 1e-6f);
}

TEST(SkillIconsTest, EveryShippedSkillHasAPictureOfItsOwn) {
    const game::GameData data = game::LoadGameData(LANEKEEP_SOURCE_DATA_DIR);
    for (const auto& skill : data.skills) {
        EXPECT_TRUE(SpriteShapes::Known(skill->skillSprite)) << skill->header;
    }
}

}  // namespace
}  // namespace render
