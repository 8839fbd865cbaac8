#include "scene/MainScene.h"

#include <algorithm>
#include <map>
#include <memory>

#include "battle/CastleManager.h"
#include "battle/WaveManager.h"
#include "collection/BuyMonsterButton.h"
#include "collection/MergeArea.h"
#include "combat/GameplayCard.h"
#include "combat/MonsterStatManager.h"
#include "core/GameManager.h"
#include "core/Level.h"
#include "core/LevelManager.h"
#include "core/LoadingManager.h"
#include "core/SavedProgress.h"
#include "economy/EconomyManager.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/SkinnedMesh.h"
#include "platform/TweenManager.h"
#include "platform/UiSystem.h"
#include "scene/BattleTemplates.h"
#include "scene/BattleUiBuilder.h"
#include "scene/DetailPanelBuilder.h"
#include "scene/EffectTemplates.h"
#include "scene/HomeScreenBuilder.h"
#include "scene/MergeBoardBuilder.h"
#include "scene/PauseMenuBuilder.h"
#include "scene/SceneryBuilder.h"
#include "scene/SettingsPanelBuilder.h"
#include "scene/ShopBuilder.h"
#include "scene/SkillPanelBuilder.h"
#include "scene/TutorialBuilder.h"
#include "scene/UiBuilder.h"
#include "ui/GameSettings.h"
#include "ui/GameSounds.h"
#include "ui/RewardPanel.h"
#include "ui/SaveNotice.h"
#include "ui/UIManager.h"

namespace game {

namespace {

using platform::HorizontalAlign;
using platform::Scene;
using platform::SceneObject;
using platform::Template;

Level* CreateLevel(Scene& scene, const LevelRecord& record) {
    SceneObject* o = scene.CreateObject("Level: " + record.levelName);
    auto* level = o->AddComponent<Level>();
    level->levelName = record.levelName;
    level->waves = record.waves;
    return level;
}

Template LevelTemplate(const LevelRecord& record, const std::string& tag) {
    return Template{"Level " + tag,
                    [&record](Scene& s) { return &CreateLevel(s, record)->gameObject(); }};
}

// The gem or coin counter of the top bar: a pulsing icon and its amount, with room for six
// digits.
void CurrencyCounter(SceneObject* bar, CurrencyInfo& currency, const std::string& prefix,
                     float centreX, const std::string& sprite, glm::vec4 color) {
    platform::Image* icon = UiBuilder::Image(
        bar, prefix + "Icon", Anchors::At(0.0f, 0.5f, {centreX, 0}, {84, 84}), sprite, color);
    platform::Text* amount = UiBuilder::Label(
        bar, prefix + "Text", Anchors::At(0.0f, 0.5f, {centreX + 180, 0}, {260, 90}), "0", 56,
        Palette::kText, HorizontalAlign::LEFT, true);
    currency.currencyIcon = &icon->gameObject();
    currency.currencyText = amount;
}

// The camera behind the castle looking down the lane, the ground, the scenery around it, and
// its navigation mesh.
void BuildWorld(Scene& scene, const GameData& data) {
    const Tuning::Field& field = data.tuning.field;
    SceneObject* camera = scene.CreateObject("Main Camera");
    camera->tag = "MainCamera";
    camera->AddComponent<platform::Camera>()->fieldOfView = 55.0f;
    // High and steep enough that the whole lane, from the portal to the fight at the castle's
    // foot, shows between the wave header and the card row, and the castle's wall hides
    // nothing of that fight.
    camera->transform().localPosition = {0.0f, 16.0f, field.lane.startZ - 17.0f};
    camera->transform().LookAt({0.0f, 0.0f, field.lane.startZ + 12.0f});

    const float length = field.lane.endZ - field.lane.startZ;
    SceneObject* ground = scene.CreateObject("Ground");
    ground->transform().localPosition = {0.0f, 0.0f, field.lane.startZ + length * 0.5f};
    ground->transform().localScale = {field.lane.width, 1.0f, length};
    auto* mesh = ground->AddComponent<platform::SkinnedMesh>();
    mesh->meshKey = "ground";
    mesh->color = {0.40f, 0.64f, 0.33f, 1.0f};
    SceneryBuilder::Build(scene, field);

    BattleTemplates::PlaceLane(scene, data);
}

// The wave spawner and the battle header it keeps up to date: wave number, the countdown of the
// wave's release time, the kill bar and, under it, what the next wave brings.
WaveManager* BuildWaveHeader(Scene& scene, const GameData& data, SceneObject* canvas) {
    auto* waves = scene.CreateObject("WaveManager")->AddComponent<WaveManager>();
    for (const EnemyRecord& enemy : data.enemies) waves->enemyNames[enemy.key] = enemy.name;
    SceneObject* header = UiBuilder::Rect(canvas, "WaveHeader", Anchors::TopStrip(160, 150));
    waves->waveText =
        UiBuilder::Label(header, "WaveText", Anchors::At(0.0f, 0.5f, {190, -20}, {340, 70}), "", 52,
                         Palette::kText, HorizontalAlign::LEFT, true);
    waves->timeText =
        UiBuilder::Label(header, "TimeText", Anchors::At(1.0f, 0.5f, {-150, -20}, {240, 70}), "",
                         52, Palette::kText, HorizontalAlign::RIGHT, true);
    waves->xpSlider =
        UiBuilder::Bar(header, "KillBar", Anchors::At(0.5f, 0.5f, {-40, 45}, {900, 40}),
                       Palette::kBar, Palette::kCoin);
    // The star at its end says what the bar fills towards: the next skill offer.
    UiBuilder::Decor(header, "KillBarIcon", Anchors::At(0.5f, 0.5f, {455, 45}, {76, 76}), "star",
                     Palette::kCoin);
    waves->killBarText =
        UiBuilder::Label(&waves->xpSlider->gameObject(), "KillBarText", Anchors::Fill(), "", 32,
                         Palette::kText, HorizontalAlign::CENTER, true);
    waves->nextWaveText =
        UiBuilder::Label(header, "NextWaveText", Anchors::At(0.5f, 0.5f, {0, 102}, {1000, 56}), "",
                         36, Palette::kText, HorizontalAlign::CENTER, true);
    header->SetActive(false);
    return waves;
}

// The bottom menu, left to right.
enum MenuIndex { kShopMenu, kCollectionMenu, kHomeMenu, kMergeMenu, kUpgradesMenu, kMenuCount };

void SelectMenuOnClick(platform::Button& button, platform::Button* menuButton) {
    button.onClick.Clear();
    button.onClick.Subscribe([menu = platform::Ref<platform::Button>(menuButton)] {
        if (menu) menu->Click();
    });
}

// The notice that saving fails: a strip under the top bar, over every panel, that takes no
// taps. Its component sits on an object of its own, which stays active while the strip hides.
void BuildSaveNotice(Scene& scene, SceneObject* canvas) {
    auto* notice = scene.CreateObject("SaveNoticeWatcher")->AddComponent<SaveNotice>();
    platform::Image* strip =
        UiBuilder::Decor(canvas, "SaveNotice", Anchors::TopStrip(150, 120), "panel", Palette::kBad);
    platform::Text* label = UiBuilder::Label(&strip->gameObject(), "SaveNoticeText",
                                             Anchors::Fill(16), "", 36, Palette::kText);
    label->richText = false;
    label->verticalAlign = platform::VerticalAlign::MIDDLE;
    notice->panel = &strip->gameObject();
    notice->label = label;
    strip->gameObject().SetActive(false);
}

// The tutorial over the home screen. The deck arrow points at the bottom-menu button of the
// deck and collection, which the card tutorial opens as it starts.
void BuildTutorial(Scene& scene, SceneObject* canvas, platform::Button* battleButton,
                   platform::Button* deckMenuButton, const CollectionScreen& collection,
                   const DetailPanelBuilder::Result& detail, UIManager* ui,
                   const Tuning::Tutorial& texts) {
    TutorialBuilder::Inputs in;
    in.battleText = texts.battleText;
    in.cardText = texts.cardText;
    in.canvas = canvas;
    in.battleButton = battleButton;
    if (deckMenuButton) in.deckTarget = &deckMenuButton->gameObject();
    in.playerDeck = collection.playerDeck;
    in.inventory = collection.inventory;
    in.detailPanel = detail.panel;
    in.uiManager = ui;
    TutorialBuilder::Build(scene, in);
}

}  // namespace

void MainScene::Build(Scene& scene, const GameData& data) {
    // Before anything reads them.
    SavedProgress::ClampCounts(scene.prefs());
    // Runtime systems first, in the order their frame phases expect.
    scene.System<platform::UiSystem>();
    scene.System<platform::TweenManager>();

    BuildWorld(scene, data);

    // Services.
    auto* flow = scene.CreateObject("GameManager")->AddComponent<GameManager>();
    scene.CreateObject("Loading")->AddComponent<LoadingManager>();
    auto* economy = scene.CreateObject("EconomyManager")->AddComponent<EconomyManager>();
    economy->money.currencyName = data.tuning.currencies.money.currencyName;
    economy->gem.currencyName = data.tuning.currencies.gem.currencyName;

    auto* levels = scene.CreateObject("LevelManager")->AddComponent<LevelManager>();
    std::vector<Template> scripted, pool;
    for (std::size_t i = 0; i < data.levels.size(); ++i)
        scripted.push_back(LevelTemplate(data.levels[i], std::to_string(i)));
    for (std::size_t i = 0; i < data.randomLevels.size(); ++i)
        pool.push_back(LevelTemplate(data.randomLevels[i], "random " + std::to_string(i)));
    levels->SetCatalogue(std::move(scripted), std::move(pool));
    // The test level is an object of the scene itself, played as it is when testing is on.
    levels->testLevel = CreateLevel(scene, data.testLevel);
    levels->testEnabled = data.testEnabled;
    auto* settings = scene.CreateObject("GameSettings")->AddComponent<GameSettings>();

    // The home screen.
    SceneObject* canvas = scene.CreateObject("HomeCanvas");
    canvas->AddComponent<platform::Canvas>();

    SceneObject* bar =
        &UiBuilder::Image(canvas, "TopBar", Anchors::TopStrip(0, 150), "panel", Palette::kBar)
             ->gameObject();
    CurrencyCounter(bar, economy->gem, "Gem", 90, "gem", Palette::kGem);
    // The coins stop short of the battle's speed and pause buttons at the bar's right end.
    CurrencyCounter(bar, economy->money, "Coin", 500, "coin", Palette::kCoin);

    SceneObject* home = UiBuilder::Rect(canvas, "HomePanel", Anchors::Fill());
    levels->chapterNoText =
        UiBuilder::Label(home, "ChapterText", Anchors::At(0.5f, 0.0f, {0, 330}, {900, 120}),
                         "CHAPTER 1", 96, Palette::kText, HorizontalAlign::CENTER, true);
    levels->levelNameText =
        UiBuilder::Label(home, "LevelNameText", Anchors::At(0.5f, 0.0f, {0, 430}, {900, 80}), "",
                         56, Palette::kText, HorizontalAlign::CENTER, true);
    platform::Button* battle =
        UiBuilder::Button(home, "BattleButton", Anchors::At(0.5f, 1.0f, {0, -330}, {560, 190}),
                          "BATTLE", 84, Palette::kAccent);
    // The other panels of the home screen, each behind its bottom-menu button: the deck with
    // the collection (the merge board goes over its deck), the upgrades, the shop.
    SceneObject* collectionTab = UiBuilder::Rect(canvas, "CollectionTab", Anchors::Fill());
    SceneObject* upgradesTab = UiBuilder::Rect(canvas, "UpgradesTab", Anchors::Fill());
    CollectionScreen collection =
        HomeScreenBuilder::BuildCollection(scene, data, collectionTab, upgradesTab);
    MergeBoardBuilder::Result merge =
        MergeBoardBuilder::Build(scene, data, collection, collectionTab);
    BuyMonsterButton* seller = nullptr;
    SceneObject* shop = ShopBuilder::BuildShop(scene, data, canvas, seller);

    WaveManager* waves = BuildWaveHeader(scene, data, canvas);
    waves->spawnArea = data.tuning.field.enemySpawn;
    BattleTemplates::Field field = BattleTemplates::BuildField(scene, data);
    auto enemies =
        std::make_shared<std::map<std::string, Template>>(BattleTemplates::EnemyTemplates(data));
    waves->enemyPrefabs = [enemies](const std::string& key) -> const Template* {
        auto it = enemies->find(key);
        return it == enemies->end() ? nullptr : &it->second;
    };
    EffectTemplates::BuildEffects(scene, data, canvas);

    // The battle interface: card row, energy bar, retreat, result panels; the menu shell
    // takes over the battle button.
    auto units = std::make_shared<std::map<int, Template>>(BattleTemplates::UnitTemplates(data));
    BattleUiBuilder::Inputs in;
    in.canvas = canvas;
    in.homePanel = home;
    in.battleButton = battle;
    in.playerDeck = collection.playerDeck;
    // The battle in the middle, the collection and its merging on one side, spending on the
    // other; the battle home is shown at start.
    in.menu.resize(kMenuCount);
    in.menu[kShopMenu] = {"Shop", "SHOP", {shop}, "tab_shop", seller->exclamationImage.Get()};
    in.menu[kCollectionMenu] = {
        "Collection", "CARDS", {collectionTab}, "tab_cards", collection.monsterMark};
    in.menu[kHomeMenu] = {"Home", "BATTLE", {home}, "tab_battle", nullptr};
    in.menu[kMergeMenu] = {"Merge", "MERGE", {collectionTab, merge.panel}, "tab_merge", nullptr};
    in.menu[kUpgradesMenu] = {
        "Upgrades", "UPGRADES", {upgradesTab}, "tab_upgrades", collection.upgradeMark};
    in.selectedMenu = kHomeMenu;
    // The deck arrow over kCollectionMenu comes with the tutorial (BuildTutorial).
    in.waveManager = waves;
    in.castle = field.castle ? &field.castle->gameObject() : nullptr;
    in.unitTemplates = [units](const Monster& m) -> const Template* {
        auto it = units->find(m.monsterID);
        return it == units->end() ? nullptr : &it->second;
    };
    BattleUiBuilder::Result battleUi = BattleUiBuilder::Build(scene, data, in);
    battleUi.uiManager->mergeArea = merge.board;
    // Opening and closing the board is switching to its tab and back, so the selected look
    // follows.
    SelectMenuOnClick(*merge.openButton, battleUi.menuButtons[kMergeMenu]);
    SelectMenuOnClick(*merge.closeButton, battleUi.menuButtons[kCollectionMenu]);
    auto* stats = scene.CreateObject("MonsterStatManager")->AddComponent<MonsterStatManager>();
    stats->burningDamage = data.tuning.effects.burningDamage;
    stats->poisonDamage = data.tuning.effects.poisonDamage;
    stats->lightningDamage = data.tuning.effects.lightningDamage;
    for (GameplayCard* card : battleUi.cards) stats->gameplayCards.emplace_back(card);
    // The skill offer, over the card row; the spawner shows it at its kill thresholds.
    SkillPanelBuilder::Result skills =
        SkillPanelBuilder::Build(data, battleUi.battleInterface, battleUi.deckController);
    waves->skillChoicePanel = skills.panelObject;
    if (waves->nextWaveText) skills.panel->headerUnderTitle = &waves->nextWaveText->gameObject();
    // The wave header belongs to the battle interface, below its result panels.
    if (platform::Transform* header = canvas->transform().Find("WaveHeader")) {
        header->SetParent(&battleUi.battleInterface->transform(), false);
        header->SetSiblingIndex(0);
        header->gameObject().SetActive(true);
    }

    // The battle's name belongs to the battle interface too, so a result panel's dimming
    // covers it with the rest of the battle.
    flow->battleText = UiBuilder::Label(battleUi.battleInterface, "BattleText",
                                        Anchors::At(0.5f, 0.0f, {0, 200}, {700, 70}), "", 52,
                                        Palette::kText, HorizontalAlign::CENTER, true);
    flow->battleText->transform().SetSiblingIndex(1);

    // Over everything else: the detail panel that card taps open, above it the reveal of
    // packs and merges, which covers the bottom menu and the top bar too, and above all the
    // notice that progress is not being saved.
    DetailPanelBuilder::Result detail =
        DetailPanelBuilder::Build(scene, data, canvas, collection.playerDeck);
    BuildTutorial(scene, canvas, battle, battleUi.menuButtons[kCollectionMenu], collection, detail,
                  battleUi.uiManager, data.tuning.tutorial);
    RewardPanel* reward = ShopBuilder::BuildRewardPanel(scene, data, canvas);
    battleUi.uiManager->rewardPanel = &reward->gameObject();
    // The settings and the pause panel come above all that, under the save notice.
    settings->battleInterface = battleUi.battleInterface;
    PauseMenuBuilder::Build(scene, canvas, battleUi.battleInterface, settings);
    SettingsPanelBuilder::Build(canvas, home, settings);
    BuildSaveNotice(scene, canvas);
    scene.CreateObject("GameSounds")->AddComponent<GameSounds>();
}

}  // namespace game
