#include "app/StateReport.h"

#include "battle/EnemyBase.h"
#include "battle/UnitBase.h"
#include "battle/WaveManager.h"
#include "collection/Inventory.h"
#include "collection/PlayerDeck.h"
#include "collection/TierType.h"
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
    // The collection objects may sit under a hidden panel during a battle; they still count.
    json inventory = json::array();
    json deck = json::array();
    const std::vector<Inventory*> inventories = scene.FindComponents<Inventory>(true);
    if (!inventories.empty()) {
        for (const MonsterInfoPtr& info : inventories.front()->monsterInfos) {
            if (!info || !info->monster) continue;
            inventory.push_back({{"id", info->monster->monsterID},
                                 {"name", info->monster->monsterName},
                                 {"tier", ToString(info->monster->monsterTier)},
                                 {"level", info->level},
                                 {"equipped", info->equipped}});
        }
    }
    const std::vector<PlayerDeck*> decks = scene.FindComponents<PlayerDeck>(true);
    if (!decks.empty()) {
        for (const MonsterInfoPtr& info : decks.front()->equippedMonsterInfos) {
            if (info && info->monster) deck.push_back(info->monster->monsterID);
        }
    }
    state["inventory"] = inventory;
    state["deck"] = deck;

    state["prefs"] = scene.prefs().EntriesAsJson();
    return state;
}

}  // namespace game
