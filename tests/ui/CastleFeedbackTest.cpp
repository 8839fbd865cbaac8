/*
 * Hits a castle and follows what the player sees of it: the flash, the shake of the body, the
 * rising coin number and the life bar. The fixture assembles the castle's visible parts by hand,
 * connects them to CastleFeedback and DamageFlash, and lets one frame pass before a test begins.
 * Coins serve as the castle's life, and a hit costs twice its damage, which is where the expected
 * numbers come from. Tests set the coins first and then strike, because too few coins would end
 * the battle.
 */
#include "ui/CastleFeedback.h"

#include <algorithm>

#include "battle/CastleManager.h"
#include "platform/FloatingNumbers.h"
#include "platform/Material.h"
#include "scene/EffectTemplates.h"
#include "ui/DamageFlash.h"

#include "../battle/BattleFixture.h"

namespace game::testing {
namespace {

// Differs from the black resting emission and from plain white, so a match shows that the colour
// set on the component was used.
const glm::vec4 kFlash{1.0f, 0.4f, 0.3f, 1.0f};
// The body's local position when nothing shakes it. It is compared exactly, so a shake must put
// the body back and leave no remainder.
const glm::vec3 kRest{0.0f, 0.0f, 0.0f};

class CastleFeedbackTest : public BattleFixture {
  protected:
    void SetUp() override {
        BattleFixture::SetUp();
        Proxy({0, 0, 0});
        platform::SceneObject* root = &castle->gameObject();
        // The body is a child of the castle, so shaking it leaves the castle's own position alone.
        platform::SceneObject* bodyObject = scene.CreateObject("Body", root);
        body = bodyObject->AddComponent<platform::SkinnedMesh>();
        auto material = std::make_shared<platform::Material>();
        material->SetColor(DamageFlash::kEmissionColor, glm::vec4(0, 0, 0, 1));
        body->SetSharedMaterial(material);
        pile = scene.CreateObject("CoinPile", root);
        pile->transform().localPosition = {0.0f, 4.0f, 0.0f};
        platform::SceneObject* panel = scene.CreateObject("Life", root);
        bar = panel->AddComponent<platform::Slider>();
        label = scene.CreateObject("Text", panel)->AddComponent<platform::Text>();

        flash = root->AddComponent<DamageFlash>();
        flash->characterRenderer = body;
        flash->flashColor = kFlash;
        feedback = root->AddComponent<CastleFeedback>();
        feedback->castle = castle;
        feedback->flash = flash;
        feedback->body = bodyObject;
        feedback->coinPile = pile;
        feedback->lifePanel = panel;
        feedback->lifeBar = bar;
        feedback->lifeText = label;
        feedback->coinNumber = EffectTemplates::CoinLossNumberStyle();
        // Lets the components start with their references already set.
        scene.Step();
    }

    const std::vector<platform::FloatingNumbers::Number>& Numbers() {
        return scene.System<platform::FloatingNumbers>().numbers();
    }
    glm::vec4 Emission() { return flash->GetEmissionMat()->GetColor(DamageFlash::kEmissionColor); }
    glm::vec3 BodyAt() { return body->transform().localPosition; }

    platform::SkinnedMesh* body = nullptr;
    platform::SceneObject* pile = nullptr;
    platform::Slider* bar = nullptr;
    platform::Text* label = nullptr;
    DamageFlash* flash = nullptr;
    CastleFeedback* feedback = nullptr;
};

TEST_F(CastleFeedbackTest, EveryHitFlashesAndShakesTheCastleAndSendsItsCoinsUpAsOneNumber) {
    flow->GameStart();
    SetCoins(100.0f);
    struct Hit {
        float damage;
        const char* shown;  // twice the damage, as the coins go
    } hits[] = {{5.0f, "\u221210"}, {12.5f, "\u221225"}, {3.0f, "\u22126"}, {20.0f, "\u221240"}};
    for (const Hit& h : hits) {
        // Numbers from earlier hits may still be rising, so the test looks at the growth of the
        // list and not at its size.
        const std::size_t before = Numbers().size();
        castle->TakeDamage(h.damage);
        ASSERT_EQ(Numbers().size(), before + 1) << h.shown;
        // A reference into the live list, used up before the scene steps, since a step may remove
        // entries.
        const auto& n = Numbers().back();
        EXPECT_EQ(n.text, h.shown);
        EXPECT_EQ(n.style.name, "coinLossNumber");
        // From the pile, or beside and above it when another number is still there.
        EXPECT_GE(n.origin.y, pile->transform().position().y) << h.shown;
        EXPECT_EQ(Emission(), kFlash) << h.shown;
        // The largest distance over six frames, because a shaking body can pass close to its rest
        // position in any single frame.
        float widest = 0.0f;
        for (int frame = 0; frame < 6; ++frame) {
            scene.Step();
            widest = std::max(widest, glm::length(BodyAt() - kRest));
        }
        EXPECT_GT(widest, 0.05f) << h.shown;
        // With the six frames above this makes half a second, by which time shake and flash must
        // both be over.
        StepSeconds(0.4f);
        EXPECT_EQ(BodyAt(), kRest) << h.shown;
        EXPECT_EQ(Emission(), glm::vec4(0, 0, 0, 1)) << h.shown;
    }
    // The hits add up to 40.5 damage and cost 81 coins, so 19 remain and the castle stands
    // throughout the loop.
    EXPECT_FLOAT_EQ(Coins(), 100.0f - 2.0f * (5.0f + 12.5f + 3.0f + 20.0f));
    // The hit that brings the castle down shows its number too.
    SetCoins(20.0f);
    // The hit costs 30 with 20 coins left. The number shows the full cost, not what was there to
    // lose.
    castle->TakeDamage(15.0f);
    EXPECT_EQ(Numbers().back().text, "\u221230");
    EXPECT_EQ(fail->hits, 1);
}

TEST_F(CastleFeedbackTest, TheShakeStandsStillWhileTheGameIsPaused) {
    SetCoins(100.0f);
    castle->TakeDamage(1.0f);
    scene.Step(3);
    // A copy taken in the middle of the shake; the paused frames may neither move the body on nor
    // send it home.
    const glm::vec3 held = BodyAt();
    platform::Time::timeScale = 0.0f;
    scene.Step(60);
    EXPECT_EQ(BodyAt(), held);
    platform::Time::timeScale = 1.0f;
    StepSeconds(0.4f);
    EXPECT_EQ(BodyAt(), kRest);
}

TEST_F(CastleFeedbackTest, TheLifeBarEmptiesWithTheCoinsFromTheMostTheBattleHasHeld) {
    EXPECT_FALSE(bar->gameObject().activeSelf());
    SetCoins(150.0f);
    flow->GameStart();
    EXPECT_TRUE(bar->gameObject().activeSelf());
    struct Step {
        const char* what;
        float coins;  // set, or < 0 for a castle hit of that damage
        float fill;
        // The fill is the coins divided by the highest amount held so far. 150 less 30 is 120 of
        // 150; 200 then raises the maximum, so 50 is a quarter and 30 is 0.15. The last hit costs
        // 40 with 30 left and stops at 0.
        const char* text;
    } steps[] = {{"start", 150.0f, 1.0f, "150"},
                 {"hit of 15", -15.0f, 120.0f / 150.0f, "120"},
                 {"kills fill it up past the start", 200.0f, 1.0f, "200"},
                 {"skill paid", 50.0f, 0.25f, "50"},
                 {"hit of 10", -10.0f, 30.0f / 200.0f, "30"},
                 {"the castle falls", -20.0f, 0.0f, "0"}};
    for (const Step& s : steps) {
        if (s.coins >= 0.0f) {
            SetCoins(s.coins);
        } else {
            castle->TakeDamage(-s.coins);
        }
        // The component's own value and the slider are both read, so a right sum that does not
        // reach the widget is noticed.
        EXPECT_NEAR(feedback->lifeFill(), s.fill, 1e-5f) << s.what;
        EXPECT_NEAR(bar->normalizedValue(), s.fill, 1e-5f) << s.what;
        EXPECT_EQ(label->text, s.text) << s.what;
    }
    EXPECT_FALSE(bar->gameObject().activeSelf()) << "the fall ends the battle's view";
    // A new battle measures from its own start.
    SetCoins(80.0f);
    flow->GameStart();
    EXPECT_TRUE(bar->gameObject().activeSelf());
    EXPECT_FLOAT_EQ(feedback->lifeFill(), 1.0f);
    flow->GameSuccess();
    StepSeconds(1.1f);  // the success event follows a second later
    EXPECT_FALSE(bar->gameObject().activeSelf());
}

}  // namespace
}  // namespace game::testing
