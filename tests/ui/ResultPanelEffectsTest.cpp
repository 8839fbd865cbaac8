/*
 * Covers two components that act when their panel is switched on: one animates a battle result,
 * the other hides canvas groups for as long as the panel is shown. The panels are built inactive
 * and fully wired before the first step, so a test's own SetActive(true) is the opening. The
 * result effect reads the panel's figure as text and takes a change in it as the sign that the
 * count is still rising.
 */
#include "ui/ResultPanelEffects.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/CanvasGroup.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "ui/HideWhileShown.h"

using namespace game;

namespace {

class ResultPanelEffectsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        platform::Time::ResetForTests();
        panel = scene.CreateObject("Panel");
        // Off before the effect is added, so the references can be filled in before the panel is
        // first shown.
        panel->SetActive(false);
        box = scene.CreateObject("Box", panel);
        figure = scene.CreateObject("Figure", box)->AddComponent<platform::Text>();
        figure->text = std::string(1, '0');
        icon = scene.CreateObject("Icon", box);
        burst = scene.CreateObject("Burst", box)->AddComponent<platform::ParticleSystem>();
        finale = scene.CreateObject("Finale", box)->AddComponent<platform::ParticleSystem>();
        castle = scene.CreateObject("Castle");
        // The castle stands outside the panel, and its distance of 20 lets a test see that the
        // fall leaves z alone.
        castle->transform().localPosition = {0.0f, 0.0f, 20.0f};
        effects = panel->AddComponent<ResultPanelEffects>();
        effects->box = box;
        effects->openingBursts.emplace_back(burst);
        effects->finaleBursts.emplace_back(finale);
        effects->risingFigure = figure;
        effects->figureIcon = icon;
        effects->fallingCastle = castle;
        scene.Step();
    }
    void TearDown() override { platform::Time::ResetForTests(); }
    // Rounds up so that at least the given time passes: 0.99 s is 59.4 frames and becomes 60.
    void StepSeconds(float s) { scene.Step(static_cast<int>(std::ceil(s * 60.0f))); }

    platform::Scene scene;
    platform::SceneObject* panel = nullptr;
    platform::SceneObject* box = nullptr;
    platform::Text* figure = nullptr;
    platform::SceneObject* icon = nullptr;
    platform::ParticleSystem* burst = nullptr;
    platform::ParticleSystem* finale = nullptr;
    platform::SceneObject* castle = nullptr;
    ResultPanelEffects* effects = nullptr;
};

TEST_F(ResultPanelEffectsTest, OpeningSpringsTheBoxInPlaysTheBurstAndBringsTheCastleDown) {
    EXPECT_FALSE(burst->isPlaying());
    panel->SetActive(true);
    // Read without a step in between: the starting scale is set and the burst begun while the
    // panel is being switched on, so no frame shows the box at full size first.
    EXPECT_FLOAT_EQ(box->transform().localScale.x, effects->popScale);
    EXPECT_TRUE(burst->isPlaying());
    EXPECT_FALSE(finale->isPlaying());
    // The extra tenth of a second lets the last frame of the fall land; the box has sprung back to
    // full size by then.
    StepSeconds(effects->fallDuration + 0.1f);
    EXPECT_NEAR(box->transform().localScale.x, 1.0f, 1e-4f);
    const glm::vec3 at = castle->transform().localPosition;
    EXPECT_NEAR(at.y, -effects->fallDepth, 1e-4f);
    EXPECT_FLOAT_EQ(at.z, 20.0f);
    // Leaning back: its up axis tips away from the camera by the tilt.
    const glm::vec3 up = castle->transform().localRotation * glm::vec3(0, 1, 0);
    // The arc cosine of up.y is the angle between the castle's up axis and the vertical. It has no
    // sign, hence the absolute value of the tilt. The clamp keeps a rounding error just above 1
    // from giving NaN.
    EXPECT_NEAR(std::acos(glm::clamp(up.y, -1.0f, 1.0f)) * 180.0f / 3.14159265f,
                std::abs(effects->fallTiltDegrees), 0.1f);
}

TEST_F(ResultPanelEffectsTest, TheFigureSwellsWhileItsCountRisesAndTheFinaleFollowsOnce) {
    panel->SetActive(true);
    scene.Step();
    EXPECT_FLOAT_EQ(effects->swell(), 0.0f);  // nothing counted yet
    // One more gem each frame keeps the figure at its full swell, and the finale must not start
    // while the count still moves.
    for (int gems = 1; gems <= 20; ++gems) {
        figure->text = std::to_string(gems);
        scene.Step();
        EXPECT_FLOAT_EQ(effects->swell(), 1.0f) << gems;
        EXPECT_FLOAT_EQ(icon->transform().localScale.x, effects->swellScale) << gems;
        EXPECT_FALSE(effects->finalePlayed()) << gems;
    }
    // Once the text has stayed the same for settleSeconds, the figure is back at its own size and
    // the finale has been set off.
    StepSeconds(effects->settleSeconds + 0.05f);
    EXPECT_FLOAT_EQ(effects->swell(), 0.0f);
    EXPECT_FLOAT_EQ(figure->transform().localScale.x, 1.0f);
    EXPECT_TRUE(effects->finalePlayed());
    EXPECT_TRUE(finale->isPlaying());
    // The effect writes no text: the count is the panel's.
    EXPECT_EQ(figure->text, "20");
}

TEST_F(ResultPanelEffectsTest, AFigureThatNeverRisesPlaysNoFinale) {
    panel->SetActive(true);
    // The text stays at "0" the whole time: standing still is not enough for a finale, a rise has
    // to come first.
    StepSeconds(2.0f);
    EXPECT_FALSE(effects->finalePlayed());
    EXPECT_FALSE(finale->IsAlive());
}

TEST(HideWhileShownTest, HidesTheGroupsWhileShownAndGivesBackWhatTheyHad) {
    platform::Scene scene;
    platform::SceneObject* panel = scene.CreateObject("Panel");
    panel->SetActive(false);
    auto* plain = scene.CreateObject("Plain")->AddComponent<platform::CanvasGroup>();
    auto* faded = scene.CreateObject("Faded")->AddComponent<platform::CanvasGroup>();
    // This group starts with values other than the defaults, so giving back 1 and true to every
    // group would fail.
    faded->alpha = 0.4f;
    faded->blocksRaycasts = false;
    auto* hide = panel->AddComponent<HideWhileShown>();
    hide->hidden = {plain, faded};
    scene.Step();

    panel->SetActive(true);
    for (platform::CanvasGroup* g : {plain, faded}) {
        EXPECT_FLOAT_EQ(g->alpha, 0.0f);
        // A group with alpha 0 can still take taps, so hiding has to switch these two off as well.
        EXPECT_FALSE(g->interactable);
        EXPECT_FALSE(g->blocksRaycasts);
    }
    panel->SetActive(false);
    EXPECT_FLOAT_EQ(plain->alpha, 1.0f);
    EXPECT_TRUE(plain->interactable);
    EXPECT_TRUE(plain->blocksRaycasts);
    EXPECT_FLOAT_EQ(faded->alpha, 0.4f);
    EXPECT_FALSE(faded->blocksRaycasts);
    // Shown twice, it still gives back the first values, not its own hiding.
    panel->SetActive(true);
    panel->SetActive(true);
    panel->SetActive(false);
    EXPECT_FLOAT_EQ(faded->alpha, 0.4f);
}

}  // namespace
