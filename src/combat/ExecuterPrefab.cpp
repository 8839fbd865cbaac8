/*
 * Turns a designer record into a template by looking up its component name in a fixed table, where
 * an entry pairs the name with a function that adds the component and copies its settings.
 * TemplateFor only prepares the closure; the object and its component are created when that
 * closure is called with a scene.
 */
#include "combat/ExecuterPrefab.h"

#include <array>
#include <string>

#include "combat/BurningEffectIncreaseExecuter.h"
#include "combat/IncomeIncreaseExecuter.h"
#include "combat/ProductSpeedExecuter.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"

namespace game {

namespace {

void AddBurning(platform::SceneObject& root, const ExecuterRecord& record) {
    auto* e = root.AddComponent<BurningEffectIncreaseExecuter>();
    e->burningEffectIncrease = record.burningEffectIncrease;
    e->poisonEffectIncrease = record.poisonEffectIncrease;
    e->lightningStrikeIncrease = record.lightningStrikeIncrease;
}

// This component takes no setting from the record; the unnamed parameter is there to fit the
// table's function signature.
void AddIncome(platform::SceneObject& root, const ExecuterRecord&) {
    root.AddComponent<IncomeIncreaseExecuter>();
}

void AddProductSpeed(platform::SceneObject& root, const ExecuterRecord& record) {
    root.AddComponent<ProductSpeedExecuter>()->speedIncreaseAmount = record.speedIncreaseAmount;
}

// A new component needs a function above and an entry here, whose name must equal the record's
// executer text exactly.
constexpr std::array<ExecuterPrefab, 3> prefabs{{
    {"BurningEffectIncreaseExecuter", &AddBurning},
    {"IncomeIncreaseExecuter", &AddIncome},
    {"ProductSpeedExecuter", &AddProductSpeed},
}};

}  // namespace

std::span<const ExecuterPrefab> ExecuterPrefab::All() { return prefabs; }

const ExecuterPrefab* ExecuterPrefab::Find(std::string_view name) {
    for (const ExecuterPrefab& prefab : prefabs) {
        if (prefab.name == name) return &prefab;
    }
    return nullptr;
}

platform::Template ExecuterPrefab::TemplateFor(const ExecuterRecord& record) {
    const ExecuterPrefab* prefab = Find(record.executer);
    if (!prefab) return {};
    // The record is captured by value, since the template can outlive the caller's reference.
    return platform::Template{record.name, [record, add = prefab->addExecuter](platform::Scene& s) {
                                  platform::SceneObject* root =
                                      s.CreateObject("Executer: " + record.name);
                                  add(*root, record);
                                  return root;
                              }};
}

}  // namespace game
