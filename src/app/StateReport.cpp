/*
 * Turns the live scene into one JSON object by asking the BattleLook and HomeLook readers for
 * typed values and copying label texts straight from components. BuildForPlayer makes the
 * home-screen and result part; Build starts from that same object, then extends its "battle" entry
 * in place and adds the frame, settings, unit counts, sounds, hash and stored preferences. The
 * helpers begin with default values and overwrite them once the component is found, so a scene
 * that is still being built gives a readable report instead of a crash. No state is kept between
 * calls.
 */
#include "app/StateReport.h"

#include <algorithm>
#include <map>

#include "app/BattleLook.h"
#include "app/Controls.h"
#include "app/HomeLook.h"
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
// Tests whether an id is present, not its value, so id 0 is written as the number 0 and only an
// absent id becomes null.
json IdJson(const std::optional<int>& id) { return id ? json(*id) : json(nullptr); }

// An unset label reference reads as an empty string, so callers may pass a component's label
// fields without checking them first.
std::string LabelText(const platform::Ref<platform::Text>& label) {
    return label ? label->PlainText() : std::string();
}

// The energy and the card row, once the battle interface has been shown.
void ReportBattleCards(platform::Scene& scene, json& battle) {
    // Written before the card row is looked up, so the early return below still leaves all four
    // keys in the caller's object.
    battle["started"] = false;
    battle["energy"] = 0;
    battle["energyText"] = "";
    battle["cards"] = json::array();
    const GameplayDeckController* row = BattleLook::FindCardRow(scene);
    if (!row) return;
    // The row can exist in the scene while its object is inactive; "started" follows whether it is
    // active, while the energy and cards below are read either way.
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
    // The state named here stands only when the scene has no UIManager; otherwise the next
    // statement replaces it.
    json ui = {{"state", ToString(UIState::MERGEPANEL)},
               {"battleButtonInteractable", false},
               {"tab", ""},
               {"open", json::array()}};
    if (auto* shell = scene.FindComponent<UIManager>()) ui["state"] = ToString(shell->uiState);
    const HomeLook::Ui shown = HomeLook::ReadUi(scene);
    ui["battleButtonInteractable"] = shown.battleButtonInteractable;
    ui["tab"] = shown.tab;
    static const std::string kSuffix = "Panel";
    scene.ForEachInHierarchy([&](platform::SceneObject& o) {
        // The length test must come before the subtraction below: "Hand" has 4 characters and the
        // suffix 5, so the unsigned difference would wrap to a huge position and compare would
        // throw. Returning here skips this one object, not the rest of the walk.
        if (!o.activeInHierarchy() || o.name.size() < kSuffix.size()) return;
        // Compares just the tail, with case: for "RewardPanel" it starts at 11 - 5 = 6 and finds
        // "Panel". An object named exactly "Panel" matches too, from position 0.
        if (o.name.compare(o.name.size() - kSuffix.size(), kSuffix.size(), kSuffix) == 0)
            ui["open"].push_back(o.name);
    });
    return ui;
}

// A figure label as a number; an empty or unreadable label reads 0.
double LabelNumber(const platform::Ref<platform::Text>& label) {
    const std::string text = LabelText(label);
    try {
        // std::stod takes the number at the front and ignores what follows, so "+12" gives 12 and
        // "25%" gives 25. The empty text is handled apart because stod would throw on it.
        return text.empty() ? 0.0 : std::stod(text);
    } catch (const std::exception&) {
        // Reached when the text does not start with a number or the number is out of range for a
        // double. The report then carries on with 0, so a caller that must tell "no figure" from
        // zero has to test the text itself, as ReportDetail does for the gains.
        return 0.0;
    }
}

// The detail panel as the player reads it. Its labels keep their last texts while it is
// closed; the monster and the action then read as none.
json ReportDetail(platform::Scene& scene) {
    // The two gains default to null rather than 0, so a reader can tell "nothing to gain" from a
    // gain of zero.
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
    // The figures come from the first panel found, while the name, texts and flags come from
    // HomeLook's own reading of the scene.
    const ItemSelectionPanel& panel = *panels.front();
    const HomeLook::Detail shown = HomeLook::ReadDetail(scene);
    detail["open"] = shown.open;
    detail["id"] = IdJson(shown.id);
    detail["name"] = shown.name;
    detail["levelText"] = shown.levelText;
    detail["tierText"] = shown.tierText;
    detail["health"] = LabelNumber(panel.healthText);
    detail["damage"] = LabelNumber(panel.damageText);
    // What the next level adds, as the panel shows it; none at the highest level.
    for (const auto& [key, label] : {std::pair{"healthGain", &panel.healthGainText},
                                     std::pair{"damageGain", &panel.damageGainText}}) {
        // An empty label leaves the null from the defaults in place. Without this test LabelNumber
        // would turn it into 0. The pairs hold pointers to the labels, hence the two dereferences.
        if (!LabelText(*label).empty()) detail[key] = LabelNumber(*label);
    }
    detail["attackType"] = LabelText(panel.attackTypeText);
    detail["energyCost"] = LabelNumber(panel.energyCostArea);
    // As written, colour tags and all: the colour is what tells affordable from not.
    detail["upgradeText"] = shown.upgradeText;
    detail["levelUpInteractable"] = shown.levelUpInteractable;
    detail["action"] = shown.action;
    return detail;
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
    // Gives null both for an empty pointer and for an entry that has no monster behind it.
    auto id = [](const MonsterInfoPtr& m) {
        return m && m->monster ? json(m->monster->monsterID) : json(nullptr);
    };
    const HomeLook::Merge shown = HomeLook::ReadMerge(scene);
    merge["open"] = shown.open;
    // Emptied first because push_back appends: onto the three default nulls, three slots would
    // become six entries.
    merge["slots"] = json::array();
    for (const std::optional<int>& m : shown.slots) merge["slots"].push_back(IdJson(m));
    merge["mergeButtonShown"] = shown.mergeButtonShown;
    // With the board closed, the open flag, slots and button state are reported, while candidates,
    // places, preview and needText keep their defaults. Anything that should be readable on a
    // closed board has to be set above this line.
    if (!shown.open) return merge;
    for (const std::optional<int>& m : shown.candidates) merge["candidates"].push_back(IdJson(m));
    for (const std::optional<int>& at : shown.candidateIndices)
        merge["candidateIndices"].push_back(IdJson(at));
    const std::vector<MonsterInfoPtr>& places = board.places();
    for (const MonsterInfoPtr& m : places) {
        // Compares the pointers, not the monster ids, so putting one copy on the board does not
        // hide another entry of the same kind.
        const bool onBoard = std::find(board.copyMonsterInfos.begin(), board.copyMonsterInfos.end(),
                                       m) != board.copyMonsterInfos.end();
        const bool offered = std::find(board.candidates().begin(), board.candidates().end(), m) !=
                             board.candidates().end();
        // A place whose monster lies on the board is written as null instead of being left out, so
        // an entry's position in this array stays equal to its position in places(). With the
        // second of three on the board the array reads object, null, object.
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
        // Does not depend on a result as the preview does: an active preview with no result
        // reports null for "preview" and still gives its needText.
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
        // The condition is a bool, so it adds 1 or 0. An effect with no enemy attached counts as
        // 0, and an enemy that is both burning and poisoned counts once in each total.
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
    // Looks at the label's own active flag, not at its parents. A label switched on inside a
    // closed panel therefore still gives its text; read "open" beside it to know whether the panel
    // is up.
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
    const HomeLook::Reward shown = HomeLook::ReadReward(scene);
    reward["open"] = shown.open;
    reward["caption"] = ShownText(panel.tapToContinueText);
    reward["name"] = ShownText(panel.monsterNameText);
    reward["tier"] = ShownText(panel.monsterTierText);
    reward["title"] = ShownText(panel.newMonsterText);
    reward["closeShown"] = shown.closeShown;
    return reward;
}

// The pack button: the current price and whether a press would buy.
json ReportPack(platform::Scene& scene) {
    json pack = {{"price", 0}, {"interactable", false}, {"odds", json::object()}};
    const std::vector<BuyMonsterButton*> sellers = scene.FindComponents<BuyMonsterButton>(true);
    if (sellers.empty()) return pack;
    const BuyMonsterButton& seller = *sellers.front();
    const HomeLook::Pack shown = HomeLook::ReadPack(scene);
    pack["price"] = shown.price;
    pack["interactable"] = shown.interactable;
    // The odds as the shop prints them, by tier name.
    json odds = json::object();
    for (const BuyMonsterButton::OddsLabel& label : seller.oddsTexts) {
        // Keyed by tier name, so two labels for one tier would leave the later one's figure.
        // LabelNumber drops a trailing sign such as "%".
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
    const HomeLook::Tutorial shown = HomeLook::ReadTutorial(scene);
    tutorial["battleOverlay"] = shown.battleOverlay;
    tutorial["tutDeck"] = IdJson(shown.tutDeck);
    tutorial["step"] = shown.step;
    if (shown.hand) tutorial["hand"] = *shown.hand;
    if (shown.pointsAt)
        tutorial["pointsAt"] = {{"name", shown.pointsAt->name}, {"index", shown.pointsAt->index}};
    // This key is not among the defaults above, so it is absent when the scene has no UIManager.
    // StateFields::Flag reads an absent key as false.
    if (auto* shell = scene.FindComponent<UIManager>())
        tutorial["deckArrow"] = shell->tutDeckArrow && shell->tutDeckArrow->activeInHierarchy();
    const std::vector<Hand*> hands = scene.FindComponents<Hand>(true);
    // The emptiness test has to come first, since front() on an empty vector is undefined.
    if (!hands.empty() && hands.front()->handTransform)
        tutorial["pointerHand"] = hands.front()->handTransform->activeInHierarchy();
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
    // Without this component the defaults above are what is reported: default volumes, speed 1 and
    // the "auto" renderer.
    if (const GameSettings* stored = scene.FindComponent<GameSettings>()) {
        settings["musicVolume"] = stored->musicVolume();
        settings["effectsVolume"] = stored->effectsVolume();
        settings["battleSpeed"] = stored->battleSpeed();
        settings["renderer"] = render::RendererChoice::Name(stored->renderer());
    }
    const std::vector<SettingsPanel*> panels = scene.FindComponents<SettingsPanel>(true);
    if (!panels.empty()) {
        const SettingsPanel& panel = *panels.front();
        // The value texts below are read whether or not the panel is open, so they can be present
        // while "open" is false.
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
    // No pause menu in the scene reads as not paused.
    battle["paused"] = pause && pause->paused();
    const GameSettings* settings = scene.FindComponent<GameSettings>();
    battle["stepsPerFrame"] = settings ? settings->StepsPerFrame() : 1;
    battle["speedText"] = "";
    const std::vector<BattleSpeedButton*> buttons = scene.FindComponents<BattleSpeedButton>(true);
    if (!buttons.empty()) battle["speedText"] = LabelText(buttons.front()->label);
}

}  // namespace

json StateReport::Build(platform::Scene& scene) {
    // Must come first: everything below adds to this object, and the "battle" entry extended here
    // is the one it creates.
    json state = BuildForPlayer(scene);
    state["frame"] = platform::Time::frameCount();
    state["timeScale"] = platform::Time::timeScale;

    // A reference, so the helpers write into the report itself. It stays valid while other keys
    // are added to `state`, because nlohmann::json keeps its objects in a std::map; assigning a
    // new value to state["battle"] would discard what was gathered.
    json& battle = state["battle"];
    battle["skillOffer"] = BattleLook::ReadSkillOffer(scene);
    ReportBattleCards(scene, battle);
    battle["effects"] = ReportEffects(scene);
    ReportPauseAndSpeed(scene, battle);
    const UIManager* shell = scene.FindComponent<UIManager>();
    battle["retreatGems"] = shell ? shell->RetreatGems() : 0.0f;
    state["settings"] = ReportSettings(scene);

    int player = 0, enemy = 0;
    // Adds 1 for each living unit and 0 for a dead one still in the scene, so a body does not
    // inflate the count.
    for (UnitBase* u : scene.FindComponents<UnitBase>()) player += u->IsAlive();
    for (EnemyBase* e : scene.FindComponents<EnemyBase>()) enemy += e->IsAlive();
    state["units"] = {{"player", player}, {"enemy", enemy}};

    json sounds = json::object();
    // Lists every key the bank names, so a sound that has not been played appears with its count
    // instead of being missing.
    for (std::string_view key : SoundBank::Keys())
        sounds[std::string(key)] = SoundBank::PlayCount(key);
    state["sounds"] = sounds;

    // Sent as hex text because many JSON readers hold numbers as doubles, which lose digits beyond
    // 2^53, while the hash uses all 64 bits. Only the total is reported; the part hashes stay
    // inside the digest.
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
    // Read once and used twice: for the level here and for the wave text and kills further down,
    // so both describe the same moment.
    const BattleLook::Outcome outcome = BattleLook::ReadOutcome(scene);
    level["index"] = outcome.levelIndex;
    level["name"] = outcome.levelName;
    if (auto* levels = scene.FindComponent<LevelManager>())
        level["chapterText"] = LabelText(levels->chapterNoText);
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
    // Without a WaveManager the defaults stay, even though `outcome` has already been read.
    if (auto* waves = scene.FindComponent<WaveManager>()) {
        battle["waveText"] = outcome.waveText;
        battle["timeText"] = LabelText(waves->timeText);
        battle["nextWaveText"] = LabelText(waves->nextWaveText);
        battle["aliveEnemies"] = waves->GetAliveEnemiesCount();
        battle["kills"] = outcome.kills;
        // The bar's kills come from the thresholds' own counter, not from outcome.kills, so the
        // two figures are reported separately and need not be equal.
        const SkillOfferThresholds& thresholds = waves->skillOfferThresholds;
        const std::optional<int> next = thresholds.NextThreshold();
        // "next" is null when NextThreshold has none to give, which is different from a threshold
        // of 0.
        battle["killBar"] = {{"kills", thresholds.deathEnemyCount()},
                             {"next", next ? json(*next) : json(nullptr)}};
    }
    battle["result"] = BattleLook::ReadResult(scene);
    // Copies the local object into the report, so a field added to `battle` after this line would
    // not reach it.
    state["battle"] = battle;
    state["ui"] = ReportUi(scene);

    json inventory = json::array();
    json deck = json::array();
    std::vector<HomeLook::Owned> owned;
    std::vector<int> deckIds;
    // One call fills both lists, so the inventory and the deck come from the same reading.
    HomeLook::ReadCollection(scene, owned, deckIds);
    for (const HomeLook::Owned& o : owned) {
        inventory.push_back({{"id", o.id},
                             {"name", o.name},
                             {"tier", ToString(o.tier)},
                             {"level", o.level},
                             {"shownLevel", o.shownLevel},
                             {"equipped", o.equipped},
                             {"index", IdJson(o.index)}});
    }
    // The deck is a plain list of ids in the order they were read; names, tiers and levels have to
    // be looked up in the inventory by id.
    for (int id : deckIds) deck.push_back(id);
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
