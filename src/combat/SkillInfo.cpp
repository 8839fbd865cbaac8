/*
 * Runs a chosen skill by its kind and words its price for the offer. If something it needs is
 * missing, such as the scene or the template, Execute returns quietly and the skill has no effect.
 */
#include "combat/SkillInfo.h"

#include <glm/gtc/quaternion.hpp>

#include "combat/MonsterStatManager.h"
#include "platform/Format.h"
#include "platform/Scene.h"

namespace game {

void SkillInfo::Execute() {
    switch (skillType) {
        case SkillType::INGAME: {
            platform::Scene* scene = platform::Scene::Active();
            if (!scene || !executeObject) return;
            // The instance stays in the scene; it has done its work once Execute returns.
            platform::SceneObject* instance =
                scene->CreateInstance(executeObject, glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
            if (!instance) return;
            // The executer is looked up on the new instance, so an object without one is still
            // created but does nothing.
            if (auto* executer = instance->GetComponent<IExecuter>()) executer->Execute();
            return;
        }
        case SkillType::MONSTERSTAT:
            if (MonsterStatManager* stats = MonsterStatManager::Instance()) {
                stats->AddStatToMonsters(monsterType, statType, statAmount);
            }
            return;
    }
}

std::string SkillInfo::CostText() const {
    // A cost of 0 or -5 gives "Free"; 1 is the lowest shown as a number.
    return cost <= 0 ? "Free" : platform::FormatF0(static_cast<double>(cost));
}

}  // namespace game
