#include "app/StateReport.h"

#include "battle/EnemyBase.h"
#include "battle/UnitBase.h"
#include "battle/WaveManager.h"
#include "core/GameManager.h"
#include "core/LevelManager.h"
#include "economy/EconomyManager.h"
#include "platform/PreferenceStore.h"
#include "platform/Text.h"
#include "platform/Time.h"

namespace game {

using nlohmann::json;

namespace {
std::string LabelText(const platform::Ref<platform::Text>& label) {
    return label ? label->PlainText() : std::string();
}
}  // namespace

json StateReport::Build(platform::Scene& scene) {
    json state;
    state["frame"] = platform::Time::frameCount();
    state["timeScale"] = platform::Time::timeScale;

    auto* economy = scene.FindComponent<EconomyManager>();
    state["coins"] = economy ? economy->money.Currency() : 0.0f;
    state["gems"] = economy ? economy->gem.Currency() : 0.0f;

    json level = {{"index", 0}, {"name", ""}, {"chapterText", ""}, {"battleText", ""}};
    if (auto* levels = scene.FindComponent<LevelManager>()) {
        level["index"] = levels->levelIndex();
        if (levels->currentLevel) level["name"] = levels->currentLevel->levelName;
        level["chapterText"] = LabelText(levels->chapterNoText);
    }
    if (auto* flow = scene.FindComponent<GameManager>()) {
        level["battleText"] = LabelText(flow->battleText);
    }
    state["level"] = level;

    json battle = {{"waveText", ""}, {"timeText", ""}, {"aliveEnemies", 0}, {"kills", 0}};
    if (auto* waves = scene.FindComponent<WaveManager>()) {
        battle["waveText"] = LabelText(waves->waveText);
        battle["timeText"] = LabelText(waves->timeText);
        battle["aliveEnemies"] = waves->GetAliveEnemiesCount();
        battle["kills"] = waves->enemyDieCountForReward;
    }
    state["battle"] = battle;

    int player = 0, enemy = 0;
    for (UnitBase* u : scene.FindComponents<UnitBase>()) player += u->IsAlive();
    for (EnemyBase* e : scene.FindComponents<EnemyBase>()) enemy += e->IsAlive();
    state["units"] = {{"player", player}, {"enemy", enemy}};

    state["prefs"] = scene.prefs().EntriesAsJson();
    return state;
}

}  // namespace game
