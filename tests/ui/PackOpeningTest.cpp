#include "ui/PackOpening.h"

#include <gtest/gtest.h>

#include "collection/ShopScene.h"
#include "platform/CanvasGroup.h"
#include "platform/Image.h"
#include "platform/UiRect.h"

using namespace game;
using game::testing::ShopScene;

namespace {

TEST(PackOpeningTest, ThePackOpensByItselfAndItsCardIsOutWhenTheNameAppears) {
    ShopScene shop;
    shop.Launch(50.0f);
    shop.TapBuy();
    ASSERT_NE(shop.Pack(), nullptr);
    const PackOpening* opening = shop.Pack()->GetComponent<PackOpening>();
    ASSERT_NE(opening, nullptr);
    platform::SceneObject& card = *opening->packContent;
    platform::SceneObject& wrapper = *opening->packBody;
    EXPECT_FALSE(card.activeSelf());  // still inside the wrapper

    // No tap: the frame the name shows, the card stands above the wrapper's torn top.
    const platform::Text& name = *shop.reward->monsterNameText;
    for (int i = 0; i < 60 && !name.gameObject().activeInHierarchy(); ++i) shop.scene->Step();
    ASSERT_TRUE(name.gameObject().activeInHierarchy());
    ASSERT_TRUE(card.activeSelf());
    EXPECT_LT(platform::UiRect::CanvasRectOf(card).y, platform::UiRect::CanvasRectOf(wrapper).y);
    EXPECT_LT(opening->packTop->GetComponent<platform::Image>()->color.w, 0.5f)
        << "the top strip is torn off by then";

    // Played out: the card rests where a merged card is shown, and the wrapper is gone.
    shop.StepSeconds(PackOpening::kOpenTime);
    const platform::RectF rest = platform::UiRect::CanvasRectOf(*shop.reward->rewardDeckSlot);
    const platform::RectF shown = platform::UiRect::CanvasRectOf(card);
    EXPECT_NEAR(shown.center().x, rest.center().x, 0.5f);
    EXPECT_NEAR(shown.center().y, rest.center().y, 0.5f);
    EXPECT_NEAR(shown.w, rest.w, 0.5f);
    EXPECT_FLOAT_EQ(wrapper.GetComponent<platform::CanvasGroup>()->alpha, 0.0f);
}

}  // namespace
