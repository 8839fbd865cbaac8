#include "app/StateReport.h"

#include <algorithm>
#include <map>

#include "app/BattleLook.h"
#include "app/Controls.h"
#include "app/StateHash.h"

#include "battle/EnemyBase.h"
#include "battle/UnitBase.h"
#include "battle/WaveManager.h"
#include "collection/BuyMonsterButton.h"
#include "collection/Inventory.h"
#include "collection/ItemSelectionPanel.h"
#include "collection/MergeArea.h"
#include "collection/MergePreview.h"
#include "collection/Monster.h"
#include "collection/MonsterSlot.h"
#include "collection/PlayerDeck.h"
#include "collection/TierType.h"
#include "combat/FireEffect.h"
#include "combat/GameplayCard.h"
#include "combat/GameplayDeckController.h"
#include "combat/PoisonEffect.h"
#include "combat/SkillChoicePanel.h"
#include "combat/SkillInfo.h"
#include "core/GameManager.h"
#include "core/LevelManager.h"
#include "core/SavedKeys.h"
#include "economy/EconomyManager.h"
#include "platform/PreferenceStore.h"
#include "platform/Text.h"
#include "platform/Time.h"
#include "ui/BattleSpeedButton.h"
#include "ui/BottomMenuButton.h"
#include "ui/ControlHighlight.h"
#include "ui/GameSettings.h"
#include "ui/Hand.h"
#include "ui/PauseMenu.h"
#include "ui/RewardPanel.h"
#include "ui/SettingsPanel.h"
#include "ui/SoundBank.h"
#include "ui/TutorialManager.h"
#include "ui/UIManager.h"

namespace game {

using nlohmann::json;

namespace {
std::string LabelText(const platform::Ref<platform::Text>& label) {
    return label ? label->PlainText() : std::string();
}

// The energy and the card row, once the battle interface has been shown.
void ReportBattleCards(platform::Scene& scene, json& battle) {
    battle["started"] = false;
    battle["energy"] = 0;
    battle["energyText"] = "";
    battle["cards"] = json::array();
    const GameplayDeckController* row = BattleLook::FindCardRow(scene);
    if (!row) return;
    battle["started"] = row->gameObject().activeInHierarchy();
    battle["energy"] = row->currentEnergy();
    battle["energyText"] = LabelText(row->energyText);
    for (const BattleLook::Card& c : BattleLook::ReadCards(*row)) {
        battle["cards"].push_back(
            {{"monster", c.hasMonster ? json(c.monsterName) : json(nullptr)},
             {"monsterType", c.hasMonster ? json(c.monsterType) : json(nullptr)},
             {"cost", c.cost},
             {"interactable", c.interactable},
             {"locked", c.locked}});
    }
}

// The home-screen mode, the battle button, the selected bottom-menu button, and every shown
// panel: active objects whose name ends in "Panel", in hierarchy order.
json ReportUi(platform::Scene& scene) {
    json ui = {{"state", ToString(UIState::MERGEPANEL)},
               {"battleButtonInteractable", false},
               {"tab", ""},
               {"open", json::array()}};
    if (auto* shell = scene.FindComponent<UIManager>()) {
        ui["state"] = ToString(shell->uiState);
        ui["battleButtonInteractable"] =
            shell->battleButton && shell->battleButton->IsInteractable();
    }
    static const std::string kMenuPrefix = "MenuButton_";
    for (const BottomMenuButton* button : scene.FindComponents<BottomMenuButton>(true)) {
        const std::string& name = button->gameObject().name;
        if (!button->active || name.rfind(kMenuPrefix, 0) != 0) continue;
        ui["tab"] = name.substr(kMenuPrefix.size());
        break;
    }
    static const std::string kSuffix = "Panel";
    scene.ForEachInHierarchy([&](platform::SceneObject& o) {
        if (!o.activeInHierarchy() || o.name.size() < kSuffix.size()) return;
        if (o.name.compare(o.name.size() - kSuffix.size(), kSuffix.size(), kSuffix) == 0)
            ui["open"].push_back(o.name);
    });
    return ui;
}

// A figure label as a number; an empty or unreadable label reads 0.
double LabelNumber(const platform::Ref<platform::Text>& label) {
    const std::string text = LabelText(label);
    try {
        return text.empty() ? 0.0 : std::stod(text);
    } catch (const std::exception&) {
        return 0.0;
    }
}

bool Shown(const platform::Ref<platform::Button>& button) {
    return button && button->gameObject().activeSelf();
}

// The detail panel as the player reads it. Its labels keep their last texts while it is
// closed; the monster and the action then read as none.
json ReportDetail(platform::Scene& scene) {
    json detail = {{"open", false},
                   {"id", nullptr},
                   {"name", ""},
                   {"levelText", ""},
                   {"tierText", ""},
                   {"health", 0},
                   {"damage", 0},
                   {"healthGain", nullptr},
                   {"damageGain", nullptr},
                   {"attackType", ""},
                   {"energyCost", 0},
                   {"upgradeText", ""},
                   {"levelUpInteractable", false},
                   {"action", ""}};
    const std::vector<ItemSelectionPanel*> panels = scene.FindComponents<ItemSelectionPanel>(true);
    if (panels.empty()) return detail;
    const ItemSelectionPanel& panel = *panels.front();
    const bool open = panel.gameObject().activeInHierarchy();
    detail["open"] = open;
    if (open && panel.selectedMonsterInfo && panel.selectedMonsterInfo->monster)
        detail["id"] = panel.selectedMonsterInfo->monster->monsterID;
    detail["name"] = LabelText(panel.showingItemNameText);
    detail["levelText"] = LabelText(panel.showingItemLevelText);
    detail["tierText"] = LabelText(panel.tierText);
    detail["health"] = LabelNumber(panel.healthText);
    detail["damage"] = LabelNumber(panel.damageText);
    // What the next level adds, as the panel shows it; none at the highest level.
    for (const auto& [key, label] : {std::pair{"healthGain", &panel.healthGainText},
                                     std::pair{"damageGain", &panel.damageGainText}}) {
        if (!LabelText(*label).empty()) detail[key] = LabelNumber(*label);
    }
    detail["attackType"] = LabelText(panel.attackTypeText);
    detail["energyCost"] = LabelNumber(panel.energyCostArea);
    // As written, colour tags and all: the colour is what tells affordable from not.
    detail["upgradeText"] = panel.upgradeCoinText ? panel.upgradeCoinText->text : "";
    detail["levelUpInteractable"] = panel.levelUpButton && panel.levelUpButton->IsInteractable();
    if (open) {
        if (Shown(panel.buttonUnequip)) {
            detail["action"] = "unequip";
        } else if (Shown(panel.buttonEquip)) {
            detail["action"] = "equip";
        } else if (panel.deckFullButton && panel.deckFullButton->activeSelf()) {
            detail["action"] = LabelText(panel.deckFullButtonText);
        }
    }
    return detail;
}

// Where each monster sits in the collection list as shown, by the list's cards; a monster on
// two cards sits where the first one is. One walk over the cards for the whole collection.
// While the merge board is shown, a card it cannot take (and the gap of one on the board) keeps
// its place on screen but is no list card by name, so its monster has no index.
std::map<const MonsterInfo*, int> ListIndices(const Inventory& inventory) {
    std::map<const MonsterInfo*, int> indices;
    int index = 0;
    for (const platform::Ref<MonsterSlot>& ref : inventory.spawnedMonsterSlots) {
        const MonsterSlot* card = ref.Get();
        if (!card || !card->gameObject().activeSelf()) continue;
        // Counted by the name a tap finds it by (the merge board renames what it cannot take).
        if (card->gameObject().name != inventory.itemSlotPrefab.name) continue;
        indices.emplace(card->monsterInfo.get(), index);
        ++index;
    }
    return indices;
}

// The merge board: what each slot holds, whether the merge button is shown, what the collection
// list offers while the board is open and where, how many of each kind are held, and what the
// board would make.
json ReportMerge(platform::Scene& scene) {
    json merge = {{"open", false},
                  {"slots", json::array({nullptr, nullptr, nullptr})},
                  {"mergeButtonShown", false},
                  {"candidates", json::array()},
                  {"candidateIndices", json::array()},
                  {"places", json::array()},
                  {"preview", nullptr},
                  {"needText", ""}};
    const std::vector<MergeArea*> boards = scene.FindComponents<MergeArea>(true);
    if (boards.empty()) return merge;
    const MergeArea& board = *boards.front();
    const bool open = board.gameObject().activeInHierarchy();
    auto id = [](const MonsterInfoPtr& m) {
        return m && m->monster ? json(m->monster->monsterID) : json(nullptr);
    };
    merge["open"] = open;
    merge["slots"] = json::array();
    for (const MonsterInfoPtr& m : board.copyMonsterInfos) merge["slots"].push_back(id(m));
    merge["mergeButtonShown"] =
        board.mergeMonstersButton && board.mergeMonstersButton->gameObject().activeInHierarchy();
    if (!open) return merge;
    for (const MonsterInfoPtr& m : board.candidates()) merge["candidates"].push_back(id(m));
    const std::vector<MonsterInfoPtr>& places = board.places();
    // Each candidate's index among the list's cards by name, as a tap finds it.
    const std::map<const MonsterInfo*, int> indices =
        board.inventory ? ListIndices(*board.inventory) : std::map<const MonsterInfo*, int>{};
    for (const MonsterInfoPtr& m : board.candidates()) {
        const auto at = indices.find(m.get());
        merge["candidateIndices"].push_back(at == indices.end() ? json(nullptr) : json(at->second));
    }
    for (const MonsterInfoPtr& m : places) {
        const bool onBoard = std::find(board.copyMonsterInfos.begin(), board.copyMonsterInfos.end(),
                                       m) != board.copyMonsterInfos.end();
        const bool offered = std::find(board.candidates().begin(), board.candidates().end(), m) !=
                             board.candidates().end();
        merge["places"].push_back(
            onBoard ? json(nullptr)
                    : json{{"id", id(m)}, {"held", board.HeldOfKind(*m)}, {"offered", offered}});
    }
    if (const MergePreview* preview = board.mergePreview.Get()) {
        if (preview->gameObject().activeInHierarchy() && preview->result()) {
            merge["preview"] = {{"id", preview->result()->monsterID},
                                {"name", LabelText(preview->nameText)},
                                {"tierText", LabelText(preview->detailText)}};
        }
        if (preview->gameObject().activeInHierarchy())
            merge["needText"] = LabelText(preview->needText);
    }
    return merge;
}

// Living enemies with each effect running; a body keeps its flames until they burn out, but a
// dead enemy no longer counts.
json ReportEffects(platform::Scene& scene) {
    int burning = 0, poisoned = 0;
    for (FireEffect* effect : scene.FindComponents<FireEffect>()) {
        const EnemyBase* enemy = effect->enemyBase();
        burning += effect->IsRunning() && enemy && enemy->IsAlive();
    }
    for (PoisonEffect* effect : scene.FindComponents<PoisonEffect>()) {
        const EnemyBase* enemy = effect->enemyBase();
        poisoned += effect->IsRunning() && enemy && enemy->IsAlive();
    }
    return {{"burning", burning}, {"poisoned", poisoned}};
}

// A label's text while it is shown, else empty.
std::string ShownText(const platform::Ref<platform::Text>& label) {
    return label && label->gameObject().activeSelf() ? label->PlainText() : std::string();
}

// The reward panel: whether it is up, its caption, the revealed name and tier, the close control.
json ReportReward(platform::Scene& scene) {
    json reward = {{"open", false}, {"caption", RewardPanel::kOpenCaption},
                   {"name", ""},    {"tier", ""},
                   {"title", ""},   {"closeShown", false}};
    const std::vector<RewardPanel*> panels = scene.FindComponents<RewardPanel>(true);
    if (panels.empty()) return reward;
    const RewardPanel& panel = *panels.front();
    reward["open"] = panel.gameObject().activeInHierarchy();
    reward["caption"] = ShownText(panel.tapToContinueText);
    reward["name"] = ShownText(panel.monsterNameText);
    reward["tier"] = ShownText(panel.monsterTierText);
    reward["title"] = ShownText(panel.newMonsterText);
    reward["closeShown"] = panel.closeButton && panel.closeButton->activeInHierarchy();
    return reward;
}

// The pack button: the current price and whether a press would buy.
json ReportPack(platform::Scene& scene) {
    json pack = {{"price", 0}, {"interactable", false}, {"odds", json::object()}};
    const std::vector<BuyMonsterButton*> sellers = scene.FindComponents<BuyMonsterButton>(true);
    if (sellers.empty()) return pack;
    const BuyMonsterButton& seller = *sellers.front();
    pack["price"] = seller.newMonsterPrice;
    pack["interactable"] = seller.myButton && seller.myButton->interactable;
    // The odds as the shop prints them, by tier name.
    json odds = json::object();
    for (const BuyMonsterButton::OddsLabel& label : seller.oddsTexts) {
        odds[ToString(label.tier)] = LabelNumber(label.text);
    }
    pack["odds"] = odds;
    return pack;
}
// The tutorial: the first-battle overlay, the deck-tutorial stage as saved, the card
// tutorial's step, the hand it shows and the control that hand points at, the deck arrow and
// the on-screen hand.
json ReportTutorial(platform::Scene& scene) {
    json tutorial = {{"battleOverlay", false}, {"tutDeck", nullptr},  {"step", 0},
                     {"hand", nullptr},        {"pointsAt", nullptr}, {"pointerHand", false}};
    if (scene.prefs().HasKey(SavedKeys::TutDeck))
        tutorial["tutDeck"] = scene.prefs().GetInt(SavedKeys::TutDeck, 0);
    if (auto* shell = scene.FindComponent<UIManager>())
        tutorial["deckArrow"] = shell->tutDeckArrow && shell->tutDeckArrow->activeInHierarchy();
    const std::vector<Hand*> hands = scene.FindComponents<Hand>(true);
    if (!hands.empty() && hands.front()->handTransform)
        tutorial["pointerHand"] = hands.front()->handTransform->activeInHierarchy();
    const std::vector<TutorialManager*> managers = scene.FindComponents<TutorialManager>(true);
    if (managers.empty()) return tutorial;
    const TutorialManager& manager = *managers.front();
    tutorial["battleOverlay"] =
        manager.tutorialBattle && manager.tutorialBattle->activeInHierarchy();
    tutorial["step"] = manager.cardTutorialStep();
    for (const platform::Ref<platform::SceneObject>* hand :
         {&manager.tutorialBattleHand, &manager.cardTutHand, &manager.levelUpSelectHand,
          &manager.equipHand}) {
        const platform::SceneObject* shown = hand->Get();
        if (!shown || !shown->activeInHierarchy()) continue;
        tutorial["hand"] = shown->name;
        const auto* highlight = shown->GetComponent<ControlHighlight>();
        const platform::SceneObject* control =
            highlight && highlight->target ? highlight->target() : nullptr;
        const int index = control ? Controls::IndexOf(scene, *control) : -1;
        if (index >= 0) tutorial["pointsAt"] = {{"name", control->name}, {"index", index}};
        break;
    }
    return tutorial;
}
// The player's settings as stored, and the settings panel as shown.
json ReportSettings(platform::Scene& scene) {
    json settings = {{"open", false},
                     {"musicVolume", GameSettings::kDefaultVolume},
                     {"effectsVolume", GameSettings::kDefaultVolume},
                     {"battleSpeed", 1},
                     {"renderer", "auto"},
                     {"musicText", ""},
                     {"effectsText", ""}};
    if (const GameSettings* stored = scene.FindComponent<GameSettings>()) {
        settings["musicVolume"] = stored->musicVolume();
        settings["effectsVolume"] = stored->effectsVolume();
        settings["battleSpeed"] = stored->battleSpeed();
        settings["renderer"] = render::RendererChoice::Name(stored->renderer());
    }
    const std::vector<SettingsPanel*> panels = scene.FindComponents<SettingsPanel>(true);
    if (!panels.empty()) {
        const SettingsPanel& panel = *panels.front();
        settings["open"] = panel.gameObject().activeInHierarchy();
        settings["musicText"] = LabelText(panel.musicValueText);
        settings["effectsText"] = LabelText(panel.effectsValueText);
    }
    return settings;
}

// The pause and the speed: whether the battle is held by the pause panel, the speed button's
// label, and the fixed steps the window runs per drawn frame just now.
void ReportPauseAndSpeed(platform::Scene& scene, json& battle) {
    const PauseMenu* pause = scene.FindComponent<PauseMenu>();
    battle["paused"] = pause && pause->paused();
    const GameSettings* settings = scene.FindComponent<GameSettings>();
    battle["stepsPerFrame"] = settings ? settings->StepsPerFrame() : 1;
    battle["speedText"] = "";
    const std::vector<BattleSpeedButton*> buttons = scene.FindComponents<BattleSpeedButton>(true);
    if (!buttons.empty()) battle["speedText"] = LabelText(buttons.front()->label);
}

}  // namespace

json StateReport::Build(platform::Scene& scene) {
    json state = BuildForPlayer(scene);
    state["frame"] = platform::Time::frameCount();
    state["timeScale"] = platform::Time::timeScale;

    json& battle = state["battle"];
    battle["skillOffer"] = BattleLook::ReadSkillOffer(scene);
    ReportBattleCards(scene, battle);
    battle["effects"] = ReportEffects(scene);
    ReportPauseAndSpeed(scene, battle);
    const UIManager* shell = scene.FindComponent<UIManager>();
    battle["retreatGems"] = shell ? shell->RetreatGems() : 0.0f;
    state["settings"] = ReportSettings(scene);

    int player = 0, enemy = 0;
    for (UnitBase* u : scene.FindComponents<UnitBase>()) player += u->IsAlive();
    for (EnemyBase* e : scene.FindComponents<EnemyBase>()) enemy += e->IsAlive();
    state["units"] = {{"player", player}, {"enemy", enemy}};

    json sounds = json::object();
    for (std::string_view key : SoundBank::Keys())
        sounds[std::string(key)] = SoundBank::PlayCount(key);
    state["sounds"] = sounds;

    state["hash"] = StateHash::Hex(StateHash().Take(scene).total);
    state["prefs"] = scene.prefs().EntriesAsJson();
    return state;
}

json StateReport::BuildForPlayer(platform::Scene& scene) {
    json state;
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

    json battle = {{"waveText", ""},
                   {"timeText", ""},
                   {"aliveEnemies", 0},
                   {"kills", 0},
                   {"killBar", {{"kills", 0}, {"next", nullptr}}}};
    battle["nextWaveText"] = "";
    if (auto* waves = scene.FindComponent<WaveManager>()) {
        battle["waveText"] = LabelText(waves->waveText);
        battle["timeText"] = LabelText(waves->timeText);
        battle["nextWaveText"] = LabelText(waves->nextWaveText);
        battle["aliveEnemies"] = waves->GetAliveEnemiesCount();
        battle["kills"] = waves->enemyDieCountForReward;
        const SkillOfferThresholds& thresholds = waves->skillOfferThresholds;
        const std::optional<int> next = thresholds.NextThreshold();
        battle["killBar"] = {{"kills", thresholds.deathEnemyCount()},
                             {"next", next ? json(*next) : json(nullptr)}};
    }
    battle["result"] = BattleLook::ReadResult(scene);
    state["battle"] = battle;
    state["ui"] = ReportUi(scene);

    // The collection objects may sit under a hidden panel during a battle; they still count.
    json inventory = json::array();
    json deck = json::array();
    const std::vector<Inventory*> inventories = scene.FindComponents<Inventory>(true);
    if (!inventories.empty()) {
        const std::map<const MonsterInfo*, int> listIndices = ListIndices(*inventories.front());
        for (const MonsterInfoPtr& info : inventories.front()->monsterInfos) {
            if (!info || !info->monster) continue;
            const auto shown = listIndices.find(info.get());
            inventory.push_back(
                {{"id", info->monster->monsterID},
                 {"name", info->monster->monsterName},
                 {"tier", ToString(info->monster->monsterTier)},
                 {"level", info->level},
                 {"shownLevel", info->TableLevel()},
                 {"equipped", info->equipped},
                 {"index", shown == listIndices.end() ? json(nullptr) : json(shown->second)}});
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
    state["detail"] = ReportDetail(scene);
    state["merge"] = ReportMerge(scene);

    state["reward"] = ReportReward(scene);
    state["pack"] = ReportPack(scene);
    state["tutorial"] = ReportTutorial(scene);
    return state;
}

}  // namespace game
