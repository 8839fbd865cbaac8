/*
 * Spawns floating numbers into a scene and steps it to check their rise, fade, removal and text.
 * They age in game time through the scene's steps, so the tests count frames at 60 per second. The
 * time scale is static, and the pause test leaves it at zero, which is why the fixture resets time
 * after each test as well as before.
 */
#include "platform/FloatingNumbers.h"

#include <gtest/gtest.h>

#include "platform/Scene.h"
#include "platform/Time.h"

using platform::FloatingNumbers;

namespace {

class FloatingNumbersTest : public ::testing::Test {
  protected:
    void SetUp() override { platform::Time::ResetForTests(); }
    void TearDown() override { platform::Time::ResetForTests(); }
    platform::Scene scene;
    FloatingNumbers& numbers = scene.System<FloatingNumbers>();
    FloatingNumbers::Style style;
};

// A life is 0.8 s, or 48 steps. At step 24 the number is still opaque and already above half its
// rise, so it climbs faster early on; by step 36 it is fading, and at 48 it is gone.
TEST_F(FloatingNumbersTest, NumberRisesFadesAndGoesAfterItsLife) {
    numbers.Spawn(style, glm::vec3(1, 2, 3), 12.4f);
    ASSERT_EQ(numbers.numbers().size(), 1u);
    EXPECT_EQ(numbers.numbers()[0].text, "12");
    scene.Step(24);  // 0.4 s: half its life
    const FloatingNumbers::Number& n = numbers.numbers()[0];
    EXPECT_GT(n.Position().y, 2.0f + style.riseHeight * 0.5f);
    EXPECT_EQ(n.Position().x, 1.0f);
    EXPECT_FLOAT_EQ(n.Alpha(), 1.0f);
    scene.Step(12);
    EXPECT_LT(numbers.numbers()[0].Alpha(), 0.6f);
    scene.Step(12);
    EXPECT_TRUE(numbers.numbers().empty());
}

TEST_F(FloatingNumbersTest, PausedGameFreezesNumbers) {
    numbers.Spawn(style, glm::vec3(0), 5.0f);
    platform::Time::timeScale = 0.0f;
    scene.Step(120);
    ASSERT_EQ(numbers.numbers().size(), 1u);
    EXPECT_FLOAT_EQ(numbers.numbers()[0].age, 0.0f);
}

// Numbers 0 to 4 against a cap of 3 leave 2, 3 and 4, with the oldest first.
TEST_F(FloatingNumbersTest, BurstBeyondTheCapRetiresTheOldest) {
    numbers.maxNumbers = 3;
    for (int i = 0; i < 5; ++i) numbers.Spawn(style, glm::vec3(0), static_cast<float>(i));
    ASSERT_EQ(numbers.numbers().size(), 3u);
    EXPECT_EQ(numbers.numbers()[0].text, "2");
    EXPECT_EQ(numbers.numbers()[2].text, "4");
}

// Halves round away from zero, a negative that rounds to zero loses its sign, and missing decimals
// are filled with zeros.
TEST_F(FloatingNumbersTest, TextFollowsTheStyleDecimals) {
    struct Case {
        float number;
        int decimals;
        const char* text;
    } cases[] = {{2.5f, 0, "3"}, {-0.4f, 0, "0"}, {1.26f, 1, "1.3"}, {7.0f, 2, "7.00"}};
    for (const Case& c : cases) {
        EXPECT_EQ(FloatingNumbers::FormatNumber(c.number, c.decimals), c.text) << c.number;
    }
}

}  // namespace
