/*
 * Steps a scene holding one scaler and checks that its cached size matches the screen size set
 * before each step.
 */
#include "ui/WorldScreenScaler.h"

#include <gtest/gtest.h>

#include "platform/Scene.h"
#include "platform/Screen.h"

using namespace game;

namespace {

TEST(WorldScreenScalerTest, CachesTheScreenSizeAndFollowsItsChanges) {
    platform::Screen::SetSize(720, 1280);
    platform::Scene scene;
    auto* scaler = scene.CreateObject("Scaler")->AddComponent<WorldScreenScaler>();
    scene.Step();
    EXPECT_EQ(scaler->GetCachedWidth(), 720);
    EXPECT_EQ(scaler->GetCachedHeight(), 1280);
    // Both sizes are 9:16, so a cache refreshed only when the aspect ratio changes would still
    // hold 720 by 1280 and fail below.
    platform::Screen::SetSize(1080, 1920);
    scene.Step();
    EXPECT_EQ(scaler->GetCachedWidth(), 1080);
    EXPECT_EQ(scaler->GetCachedHeight(), 1920);
}

}  // namespace
