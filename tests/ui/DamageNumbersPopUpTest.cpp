/*
 * Exercises two ways of showing amounts over the battle. Earned coins and energy use fixed lists
 * of prepared entries that are shown in turn and reused from the start, each list with its own
 * index. Damage, heal and coin loss numbers go to the scene's FloatingNumbers system, which
 * creates them as needed and spreads them so they stay readable. The fixture supplies the camera
 * and canvas that turn world points into canvas points. Times are counted in frames, 60 to the
 * second of game time.
 */
#include "ui/DamageNumbersPopUp.h"

#include <gtest/gtest.h>

#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/FloatingNumbers.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "platform/TweenManager.h"
#include "platform/UiRect.h"
#include "scene/EffectTemplates.h"
#include "ui/NumberSpread.h"

using namespace game;
using platform::SceneObject;

namespace {

class DamageNumbersPopUpTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::Time::ResetForTests();
        scene.System<platform::TweenManager>();
        SceneObject* cam = scene.CreateObject("Main Camera");
        // Camera::Main is how the helper below gets the camera, and the tag marks this one as the
        // main camera.
        cam->tag = "MainCamera";
        cam->transform().localPosition = {0, 0, -10};
        cam->AddComponent<platform::Camera>();

        canvas = scene.CreateObject("Canvas");
        canvas->AddComponent<platform::Canvas>();
        popups = scene.CreateObject("DamageNumbersPopUp")->AddComponent<DamageNumbersPopUp>();
        // Ten coin entries but eleven for energy, so an index wrapped by the wrong list's length
        // would be noticed.
        for (int i = 0; i < 10; ++i) {
            popups->earnedCoinAnims.emplace_back(
                EffectTemplates::BuildEarnedAnim(canvas, "Coin", "coin", glm::vec4(1)));
        }
        for (int i = 0; i < 11; ++i) {
            popups->earnedEnergyAnims.emplace_back(
                EffectTemplates::BuildEarnedAnim(canvas, "Energy", "energy", glm::vec4(1)));
        }
        scene.Step();
    }
    void TearDown() override { platform::Time::ResetForTests(); }

    EarnedCoinAnim& Coin(int i) { return *popups->earnedCoinAnims[static_cast<std::size_t>(i)]; }
    // Negative while rising, because canvas y grows downwards.
    float RiseOf(EarnedCoinAnim& a) { return a.parent->transform().localPosition.y; }
    std::string TextOf(EarnedCoinAnim& a) { return a.coinText->text; }

    platform::Scene scene;
    SceneObject* canvas = nullptr;
    DamageNumbersPopUp* popups = nullptr;
};

TEST_F(DamageNumbersPopUpTest, CoinPopUpSitsOnTheScreenPointRaisedByTheOffsetAndRisesForASecond) {
    popups->SpawnEarnedCoinAnim(glm::vec3(0), glm::vec3(0, 1, 0), 12);
    EarnedCoinAnim& first = Coin(0);
    ASSERT_TRUE(first.gameObject().activeSelf());
    EXPECT_EQ(TextOf(first), "12");
    // The world origin lies in the middle of the camera's view, at (540, 960) on the canvas. The
    // offset of 1 moves the pop-up by one canvas unit, so it is added after the projection and not
    // in world space.
    glm::vec2 centre = first.gameObject().GetComponent<platform::UiRect>()->CanvasRect().center();
    EXPECT_NEAR(centre.x, 540.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 959.0f, 1e-3f);  // one unit up on a canvas that grows downwards

    scene.Step(30);
    // Half the height after half the time, so the rise runs at an even speed.
    EXPECT_NEAR(RiseOf(first), -EarnedCoinAnim::kRiseHeight / 2, 1.0f);
    scene.Step(31);
    EXPECT_FALSE(first.gameObject().activeSelf());
    scene.Step();
    // The frame after hiding puts the entry back at its starting height for its next use.
    EXPECT_FLOAT_EQ(RiseOf(first), 0.0f);
}

TEST_F(DamageNumbersPopUpTest, EleventhCoinReusesTheFirstEntryWithoutRestartingItsRise) {
    for (int i = 0; i < 10; ++i) {
        popups->SpawnEarnedCoinAnim(glm::vec3(0), glm::vec3(0), i + 1);
        scene.Step(3);
    }
    // Ten spawns have used the ten entries, so the index is back at the start while the first
    // entry is still rising.
    EXPECT_EQ(popups->GetIndex(), 0);
    float riseBefore = RiseOf(Coin(0));
    ASSERT_LT(riseBefore, -5.0f);

    // Text and position change at once, but the rise under way is kept.
    popups->SpawnEarnedCoinAnim(glm::vec3(2, 0, 0), glm::vec3(0), 99);
    EXPECT_EQ(TextOf(Coin(0)), "99");
    EXPECT_FLOAT_EQ(RiseOf(Coin(0)), riseBefore);
    EXPECT_EQ(popups->GetIndex(), 1);
    // Shown 30 frames ago: it still hides on its first show's schedule.
    scene.Step(31);
    EXPECT_FALSE(Coin(0).gameObject().activeSelf());
    // Entry 9 was shown at frame 27 and it is now frame 61, so it is 34 frames old and still
    // visible.
    EXPECT_TRUE(Coin(9).gameObject().activeSelf());
}

TEST_F(DamageNumbersPopUpTest, EnergyPopUpsCycleThroughElevenEntries) {
    for (int i = 0; i < 11; ++i) {
        EXPECT_EQ(popups->GetIndexEnergy(), i);
        popups->SpawnEarnedEnergyAnim(glm::vec3(0), glm::vec3(0, 1, 0), 1);
    }
    EXPECT_EQ(popups->GetIndexEnergy(), 0);
    for (const auto& anim : popups->earnedEnergyAnims) EXPECT_TRUE(anim->gameObject().activeSelf());
}

TEST_F(DamageNumbersPopUpTest, KillPayingSevenPointNineShowsSeven) {
    const float reward = 7.9f;
    // The pop-up takes a whole number, and the cast drops the fraction: 7.9 becomes 7 where
    // rounding would show 8.
    popups->SpawnEarnedCoinAnim(glm::vec3(0), glm::vec3(0, 1, 0), static_cast<int>(reward));
    EXPECT_EQ(TextOf(Coin(0)), "7");
}

TEST_F(DamageNumbersPopUpTest, PopUpsStandStillWhileTheGameIsPaused) {
    popups->SpawnEarnedCoinAnim(glm::vec3(0), glm::vec3(0), 5);
    scene.Step(20);
    float rise = RiseOf(Coin(0));
    platform::Time::timeScale = 0.0f;
    scene.Step(200);
    EXPECT_FLOAT_EQ(RiseOf(Coin(0)), rise);
    EXPECT_TRUE(Coin(0).gameObject().activeSelf());
    platform::Time::timeScale = 1.0f;
    // 20 frames before the pause and 41 after it make 61, just over the second. The 200 paused
    // frames do not count.
    scene.Step(41);
    EXPECT_FALSE(Coin(0).gameObject().activeSelf());
}

TEST_F(DamageNumbersPopUpTest, ShortOrEmptyListsCycleOverWhatIsThere) {
    popups->earnedCoinAnims.resize(3);
    // Seven spawns over three entries: entry 0 receives 0, 3 and 6, and the index ends at 7 mod 3,
    // which is 1.
    for (int i = 0; i < 7; ++i) popups->SpawnEarnedCoinAnim(glm::vec3(0), glm::vec3(0), i);
    EXPECT_EQ(popups->GetIndex(), 1);
    EXPECT_EQ(TextOf(Coin(0)), "6");

    popups->earnedEnergyAnims.clear();
    // With no entries there is nothing to show. The call must return without dividing by the
    // list's length, and the index stays at 0.
    popups->SpawnEarnedEnergyAnim(glm::vec3(0), glm::vec3(0), 1);
    EXPECT_EQ(popups->GetIndexEnergy(), 0);
}

TEST_F(DamageNumbersPopUpTest, DamageAndHealNumbersGoToTheSpawnerWithTheirLooks) {
    popups->enemyDamageNumber.color = {1, 0, 0, 1};
    popups->healNumber.color = {0, 1, 0, 1};
    popups->SpawnDamageNumber(glm::vec3(1, 2, 0), 30.0f);
    popups->SpawnHealNumber(glm::vec3(0, 2, 0), 4.0f);
    const auto& numbers = scene.System<platform::FloatingNumbers>().numbers();
    ASSERT_EQ(numbers.size(), 2u);
    EXPECT_EQ(numbers[0].text, "30");
    EXPECT_EQ(numbers[0].style.color, glm::vec4(1, 0, 0, 1));
    EXPECT_EQ(numbers[0].origin, glm::vec3(1, 2, 0));
    EXPECT_EQ(numbers[1].text, "4");
    EXPECT_EQ(numbers[1].style.color, glm::vec4(0, 1, 0, 1));
}

// The canvas boxes of the live numbers, as the camera shows them now.
std::vector<platform::RectF> LiveBoxes(platform::Scene& scene) {
    platform::Camera* camera = platform::Camera::Main(scene);
    std::vector<platform::RectF> boxes;
    for (const auto& n : scene.System<platform::FloatingNumbers>().numbers()) {
        glm::vec3 p = camera->WorldToScreenPoint(n.Position(), platform::Canvas::referenceSize);
        boxes.push_back(NumberSpread::Box({p.x, p.y}, n.text, n.style.size));
    }
    return boxes;
}

bool Overlap(const platform::RectF& a, const platform::RectF& b) {
    // Strict comparisons, so boxes that merely touch do not overlap: one ending at x 10 and
    // another starting there are apart.
    return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

TEST_F(DamageNumbersPopUpTest, HitsOnOneSpotFanOutSoThatNoTwoLiveNumbersCoverEachOther) {
    const glm::vec3 spot(0.5f, 2.0f, 0.0f);
    // A crowd striking one enemy in one frame, then more while the first still rise; a coin
    // loss of another look among them.
    for (int i = 0; i < 6; ++i) popups->SpawnDamageNumber(spot, 20.0f + static_cast<float>(i));
    popups->SpawnHealNumber(spot, 4.0f);
    scene.Step(6);
    platform::FloatingNumbers::Style coins;
    coins.prefix = "\u2212";
    coins.size = 64.0f;
    popups->SpawnNumber(coins, spot, 24.0f);
    for (int i = 0; i < 4; ++i) popups->SpawnDamageNumber(spot, 100.0f + static_cast<float>(i));

    const auto& numbers = scene.System<platform::FloatingNumbers>().numbers();
    // Six hits, one heal, one coin loss and four more hits. The coin loss is therefore at index 7.
    ASSERT_EQ(numbers.size(), 12u);
    EXPECT_EQ(numbers[0].origin, spot);  // the first has the spot to itself
    EXPECT_EQ(numbers[7].text, "\u221224");
    // The first round steps no frames and checks the numbers as spawned; the others look again
    // after 10, 20, 30 and 40 frames, since numbers of different age could drift into each other
    // while rising.
    for (int frames : {0, 10, 10, 10, 10}) {
        scene.Step(frames);
        const std::vector<platform::RectF> boxes = LiveBoxes(scene);
        for (std::size_t a = 0; a < boxes.size(); ++a) {
            for (std::size_t b = a + 1; b < boxes.size(); ++b) {
                EXPECT_FALSE(Overlap(boxes[a], boxes[b]))
                    << numbers[a].text << " and " << numbers[b].text;
            }
        }
    }

    // Once they are gone the spot is free again.
    scene.Step(20);
    ASSERT_TRUE(numbers.empty());
    popups->SpawnDamageNumber(spot, 7.0f);
    // The list is a reference to the live one, so it already holds the new number. Its origin is
    // unshifted because no other number is left to avoid.
    EXPECT_EQ(numbers[0].origin, spot);
}

TEST_F(DamageNumbersPopUpTest, PopUpHiddenMidRiseAndShownAgainRisesAFullSecond) {
    popups->SpawnEarnedCoinAnim(glm::vec3(0), glm::vec3(0), 1);
    scene.Step(30);
    Coin(0).gameObject().SetActive(false);
    // The index stands at 1, so nine spawns fill entries 1 to 9 and the tenth comes round to the
    // hidden entry 0.
    for (int i = 0; i < 10; ++i) popups->SpawnEarnedCoinAnim(glm::vec3(0), glm::vec3(0), 2);
    ASSERT_TRUE(Coin(0).gameObject().activeSelf());
    // The first show had 30 frames left. Still being visible after 40 proves that hiding cancelled
    // the old schedule and that showing the entry began a new one.
    scene.Step(40);
    EXPECT_TRUE(Coin(0).gameObject().activeSelf());
    scene.Step(22);
    EXPECT_FALSE(Coin(0).gameObject().activeSelf());
}

}  // namespace
