/*
 * Turns three executer records into templates, instantiates them in a bare scene and reads the
 * component and its settings back from the created root object.
 */
#include "combat/ExecuterPrefab.h"

#include <gtest/gtest.h>

#include "combat/BurningEffectIncreaseExecuter.h"
#include "combat/IncomeIncreaseExecuter.h"
#include "combat/ProductSpeedExecuter.h"
#include "platform/Scene.h"

using namespace game;

namespace {

// A designer's executer record becomes a template whose root carries that component with the
// record's settings, under the record's name; an unknown component makes no template.
TEST(ExecuterPrefabTest, TheTemplateCarriesTheComponentWithTheRecordsSettings) {
    platform::Scene scene;
    // The two leading strings are the record's name and component; the mixed flags come back below
    // as burning false, poison and lightning true, so mixing up the first flag with the others
    // would show.
    ExecuterRecord burning{"Sparks", "BurningEffectIncreaseExecuter", false, true, true};
    ExecuterRecord speed{"Haste", "ProductSpeedExecuter"};
    speed.speedIncreaseAmount = 0.3f;
    ExecuterRecord income{"Purse", "IncomeIncreaseExecuter"};

    platform::Template t = ExecuterPrefab::TemplateFor(burning);
    ASSERT_TRUE(t);
    EXPECT_EQ(t.name, "Sparks");
    platform::SceneObject* o = scene.CreateInstance(t);
    ASSERT_NE(o, nullptr);
    // The template keeps the bare record name, while the object it creates gets the "Executer: "
    // prefix.
    EXPECT_EQ(o->name, "Executer: Sparks");
    auto* b = o->GetComponent<BurningEffectIncreaseExecuter>();
    ASSERT_NE(b, nullptr);
    EXPECT_FALSE(b->burningEffectIncrease);
    EXPECT_TRUE(b->poisonEffectIncrease);
    EXPECT_TRUE(b->lightningStrikeIncrease);
    // The component must also be found through its interface, for callers that do not know the
    // concrete type.
    EXPECT_NE(o->GetComponent<IExecuter>(), nullptr);

    auto* p = scene.CreateInstance(ExecuterPrefab::TemplateFor(speed))
                  ->GetComponent<ProductSpeedExecuter>();
    ASSERT_NE(p, nullptr);
    EXPECT_FLOAT_EQ(p->speedIncreaseAmount, 0.3f);
    EXPECT_NE(scene.CreateInstance(ExecuterPrefab::TemplateFor(income))
                  ->GetComponent<IncomeIncreaseExecuter>(),
              nullptr);

    // The record is well formed but its component is not an executer, so the template tests false.
    EXPECT_FALSE(ExecuterPrefab::TemplateFor({"Odd", "GoldBase"}));
    EXPECT_EQ(ExecuterPrefab::All().size(), 3u);
}

}  // namespace
