/*
 * Assembles the interface of the battle scene under one canvas: the row of cards with its energy
 * bar, the win and lose panels, the bottom menu with its tabs, and the hint above the battle
 * button. Build runs the steps in a fixed order, because the buttons subscribe to the UIManager
 * made first, and the result panels need the finished card row and energy bar in order to hide
 * them. The helpers pass what they make through a shared Result, while the UIManager and the deck
 * controller receive pointers to the objects they drive. The battle interface starts hidden, and a
 * tap on the battle button swaps it with the home panel and the menu. Positions are measured from
 * an anchor, with y growing downwards, so negative offsets from the bottom edge go up.
 */
#include "scene/BattleUiBuilder.h"

#include <algorithm>
#include <memory>

#include "battle/WaveManager.h"
#include "collection/PlayerDeck.h"
#include "combat/GameplayCard.h"
#include "combat/GameplayDeckController.h"
#include "combat/LosePanel.h"
#include "combat/VictoryPanel.h"
#include "core/GameManager.h"
#include "platform/CanvasGroup.h"
#include "platform/Slider.h"
#include "scene/UiBuilder.h"
#include "ui/BottomMenuButton.h"
#include "ui/HideWhileShown.h"
#include "ui/ResultPanelEffects.h"
#include "ui/SoundBank.h"
#include "ui/TabsController.h"
#include "ui/UIGreyscale.h"
#include "ui/UIManager.h"

namespace game {

namespace {

using platform::HorizontalAlign;
using platform::Ref;
using platform::SceneObject;

// A card is 235 wide and the spacing is 255, which leaves a gap of 20 between neighbours. Changing
// one of the two without the other changes that gap.
constexpr glm::vec2 kCardSize{235.0f, 300.0f};
constexpr float kCardSpacing = 255.0f;
// With a height of 300, the cards reach from 55 to 355 above the bottom edge. The retreat button,
// 84 tall and centred at 420, has its lower edge at 378, so 23 units stay free between the two
// rows.
constexpr float kCardRowY = -205.0f;  // card centres, from the bottom edge
// The energy bar and the retreat button share one row between the field and the cards, so
// no button ever stands over the lane where the units walk.
constexpr float kEnergyBarY = -420.0f;  // from the bottom edge
// The bar is shifted left to make room for the retreat button. It spans -410 to 230 from the
// centre, and on a canvas 1080 wide the button spans 275 to 505, leaving 45 between them.
constexpr float kEnergyBarX = -90.0f;   // from the centre
constexpr float kEnergyBarWidth = 640.0f;
constexpr float kRetreatY = kEnergyBarY;
// The menu takes the same strip of screen as the lower part of the cards, so the two must not be
// up together. The handler on the battle button hides the menu as it shows the cards.
constexpr float kBottomMenuHeight = 180.0f;
constexpr glm::vec4 kDim{0.02f, 0.03f, 0.08f, 0.78f};
constexpr glm::vec4 kEnergy{0.35f, 0.80f, 1.0f, 1.0f};
constexpr glm::vec4 kMenuIdle{0.16f, 0.18f, 0.28f, 0.95f};
constexpr glm::vec4 kMenuIconIdle{0.62f, 0.64f, 0.72f, 1.0f};
constexpr glm::vec4 kMenuSelected{0.98f, 0.62f, 0.18f, 1.0f};
// A red light enough to stand out from the dark rim under the letters.
constexpr glm::vec4 kDefeatTitle{1.0f, 0.36f, 0.33f, 1.0f};

// Builds one card of the row and wires it to the deck controller. The glow image is the card's
// root object: the button, the GameplayCard and the greyscale sit on it, and the other pictures
// and labels hang below it. Hiding or moving that root therefore takes the whole card along.
GameplayCard* BuildCard(SceneObject* row, int index, const GameData& data,
                        const BattleUiBuilder::Inputs& in, GameplayDeckController* deck) {
    // Centres the row on x = 0 for whatever count of cards. With four cards the middle index is
    // 1.5, so the centres fall at -382.5, -127.5, 127.5 and 382.5.
    const float x = (index - (BattleUiBuilder::kCardCount - 1) * 0.5f) * kCardSpacing;
    platform::Image* glow = UiBuilder::Image(
        row, "Card", Anchors::At(0.5f, 0.5f, {x, 0.0f}, kCardSize), "rounded", Palette::kMuted);
    SceneObject* card = Obj(glow);
    auto* button = card->AddComponent<platform::Button>();
    // The purchase sound is the card's tap.
    button->tapSound = false;
    auto* c = card->AddComponent<GameplayCard>();

    c->slotBackgroundGlowImage = glow;
    c->slotBackgroundImage =
        UiBuilder::Image(card, "Background", Anchors::Fill(7.0f), "rounded", Palette::kPanel);
    // The anchors pin this highlight to the card's top edge: it runs from 14 to 120 below it and
    // is inset by 14 at both sides, so it is 207 by 106 on a card 235 wide.
    c->slotBackgroundLightImage =
        UiBuilder::Image(card, "Light", {{0, 0}, {1, 0}, {14, 14}, {-14, 120}}, "rounded",
                         glm::vec4(1.0f, 1.0f, 1.0f, 0.35f));
    c->itemIconImage = UiBuilder::Image(card, "Icon", Anchors::At(0.5f, 0.42f, {0, 0}, {150, 150}),
                                        "circle", Palette::kText);
    // A strip 63 tall along the bottom edge. Its inset of 7 matches that of the background, so the
    // glow keeps an even rim around both.
    c->slotBackgroundCornerImage = UiBuilder::Image(
        card, "Corner", {{0, 1}, {1, 1}, {7, -70}, {-7, -7}}, "rounded", Palette::kBar);
    c->slotRangedIcon = UiBuilder::Image(card, "RangedIcon", Anchors::At(1, 0, {-34, 34}, {44, 44}),
                                         "arrow", Palette::kMuted);
    c->meleeImage = Obj(UiBuilder::Image(card, "MeleeIcon", Anchors::At(0, 0, {34, 34}, {44, 44}),
                                         "star", Palette::kText));
    c->skullImage = Obj(UiBuilder::Image(card, "Skull", Anchors::At(0, 0, {34, 84}, {40, 40}),
                                         "heart", Palette::kBad));
    c->energyParent2 = Obj(UiBuilder::Image(
        card, "EnergyIcon", Anchors::At(0.5f, 1, {-42, -38}, {46, 46}), "energy", kEnergy));
    SceneObject* cost =
        UiBuilder::Rect(card, "EnergyCost", Anchors::At(0.5f, 1, {22, -38}, {90, 60}));
    c->energyParent = cost;
    c->energyText = UiBuilder::Label(cost, "EnergyCostText", Anchors::Fill(), "0", 50,
                                     Palette::kText, HorizontalAlign::CENTER, true);
    // The lock covers the icon with a dark medallion of its own.
    SceneObject* lock = Obj(UiBuilder::Image(
        card, "Lock", Anchors::At(0.5f, 0.42f, {0, 0}, {160, 160}), "circle", Palette::kBar));
    UiBuilder::Image(lock, "LockIcon", Anchors::Fill(24.0f), "lock", Palette::kMuted);
    lock->SetActive(false);
    c->lockImage = lock;

    // The first card alone carries the tutorial arrow and the tutCard flag. The arrow hangs above
    // the card's top edge and stays hidden until other code shows it.
    if (index == 0) {
        SceneObject* arrow = Obj(UiBuilder::Image(
            card, "TutArrow", Anchors::At(0.5f, 0, {0, -58}, {84, 84}), "arrow", Palette::kAccent));
        arrow->SetActive(false);
        c->tutArrow = arrow;
        c->tutCard = true;
    }

    // The card dips as a whole, so completing its own tweens also ends a dip under way.
    c->animationParent = card;
    c->buyButton = button;
    c->greyScale = card->AddComponent<UIGreyscale>();
    c->deckController = deck;
    // The card keeps a pointer into the game data, not a copy, so the data must outlive the card.
    c->tierColors = &data.tierColors;
    c->audioSource = SoundBank::Find(data.tuning.audio.cardPurchaseSound);
    c->monsterPrefabs = in.unitTemplates;
    c->deployZ = data.tuning.field.deployment.z;
    c->deployMinX = data.tuning.field.deployment.minX;
    c->deployMaxX = data.tuning.field.deployment.maxX;
    // Nothing is deployable before the row is filled.
    button->interactable = false;
    button->onClick.Subscribe(c, &GameplayCard::BuyMonster);
    return c;
}

// Builds the card row, with the deck controller on the row object itself, and then the energy bar
// and its icon. The last two are children of the battle interface and not of the row, so hiding
// the row does not hide them; Build lists them separately among the controls to hide.
GameplayDeckController* BuildCardRowAndEnergy(SceneObject* battle, const GameData& data,
                                              const BattleUiBuilder::Inputs& in,
                                              BattleUiBuilder::Result& out) {
    SceneObject* row =
        UiBuilder::Rect(battle, "CardRow", Anchors::At(0.5f, 1.0f, {0, kCardRowY}, {1080, 320}));
    auto* deck = row->AddComponent<GameplayDeckController>();
    deck->playerDeck = in.playerDeck;
    deck->startingEnergy = data.tuning.energy.startingEnergy;
    deck->maxEnergy = data.tuning.energy.maxEnergy;
    deck->energyRegenSpeedMultiplier = data.tuning.energy.energyRegenSpeedMultiplier;
    // Each card goes into the result and into the controller's own list in the same order, so
    // index i means the same card in both.
    for (int i = 0; i < BattleUiBuilder::kCardCount; ++i) {
        out.cards[i] = BuildCard(row, i, data, in, deck);
        deck->gameplayCards.emplace_back(out.cards[i]);
    }

    platform::Slider* slider =
        UiBuilder::Bar(battle, "EnergyBar",
                       Anchors::At(0.5f, 1.0f, {kEnergyBarX, kEnergyBarY}, {kEnergyBarWidth, 56}),
                       Palette::kBar, kEnergy);
    // Empties the bar without raising the slider's change event.
    slider->SetValueWithoutNotify(0.0f);
    SceneObject* bar = Obj(slider);
    deck->energySlider = slider;
    // The text reads maxEnergy back from the controller, so the tuning values have to be copied in
    // before this label is built.
    deck->energyText =
        UiBuilder::Label(bar, "EnergyText", Anchors::Fill(), "0/" + std::to_string(deck->maxEnergy),
                         44, Palette::kText, HorizontalAlign::CENTER, true);
    deck->energyIcon = Obj(UiBuilder::Image(battle, "EnergyBarIcon",
                                            Anchors::At(0.5f, 1.0f, {-440, kEnergyBarY}, {96, 96}),
                                            "energy", kEnergy));
    return deck;
}

// Makes a hidden full-screen dimming with a titled box in its middle. The dimming is returned,
// since it is what gets switched on and off, and the box comes back through the reference
// parameter for the caller to fill. The names of the box and the title derive from the panel's
// name.
SceneObject* DimmedPanel(SceneObject* parent, const std::string& name, const std::string& title,
                         glm::vec4 titleColor, SceneObject*& box) {
    SceneObject* panel = Obj(UiBuilder::Dimming(parent, name, kDim));
    box = Obj(UiBuilder::Image(panel, name + "Box", Anchors::At(0.5f, 0.5f, {0, 0}, {860, 980}),
                               "rounded", Palette::kPanel));
    UiBuilder::Label(box, name + "Title", Anchors::At(0.5f, 0, {0, 120}, {800, 140}), title, 110,
                     titleColor, HorizontalAlign::CENTER, true);
    panel->SetActive(false);
    return panel;
}

// A currency icon and a figure side by side, centred `y` below the top of the box.
platform::Text* Figure(SceneObject* box, const std::string& name, const std::string& sprite,
                       glm::vec4 color, float y) {
    // The icon must be called the figure's name plus "Icon", because FigureIcon looks it up by
    // that name later. It ends at -102 from the centre and the text starts at -80, a gap of 22.
    UiBuilder::Image(box, name + "Icon", Anchors::At(0.5f, 0, {-150, y}, {96, 96}), sprite, color);
    return UiBuilder::Label(box, name, Anchors::At(0.5f, 0, {80, y}, {320, 110}), "0", 84,
                            Palette::kText, HorizontalAlign::LEFT, true);
}

// Finds the icon that Figure placed in the box under the same name. The result is null when the
// box has no such child, for instance after one of the two names has been changed alone.
SceneObject* FigureIcon(SceneObject* box, const std::string& name) {
    platform::Transform* icon = box->transform().Find(name + "Icon");
    return icon ? &icon->gameObject() : nullptr;
}

// The flourish both panels share: the box springs in, and the battle's controls (the cards,
// the energy bar, the retreat button) go while the panel is up; the dimming covers the rest.
ResultPanelEffects* Flourish(SceneObject* panel, SceneObject* box,
                             const std::vector<SceneObject*>& controls) {
    auto* effects = panel->AddComponent<ResultPanelEffects>();
    effects->box = box;
    auto* hide = panel->AddComponent<HideWhileShown>();
    for (SceneObject* control : controls) {
        // Both result panels pass the same controls here. The first call adds the missing
        // CanvasGroup and the second finds it, so each control has one group that both panels
        // refer to.
        auto* group = control->GetComponent<platform::CanvasGroup>();
        if (!group) group = control->AddComponent<platform::CanvasGroup>();
        hide->hidden.emplace_back(group);
    }
    return effects;
}

// Builds both result panels, hidden, and hands them to the UIManager and the result. The boxes
// share one layout: the figures are placed from the top edge and the buttons from the bottom edge,
// so a change to the box height moves the two groups apart or together.
void BuildResultPanels(SceneObject* battle, const std::vector<SceneObject*>& controls,
                       const GameData& data, const BattleUiBuilder::Inputs& in, UIManager* ui,
                       BattleUiBuilder::Result& out) {
    SceneObject* box = nullptr;
    SceneObject* win = DimmedPanel(battle, "VictoryPanel", "VICTORY", Palette::kGood, box);
    ResultPanelEffects* cheer = Flourish(win, box, controls);
    auto* victory = win->AddComponent<VictoryPanel>();
    victory->baseGemGained = data.tuning.results.victoryPanel.baseGemGained;
    victory->howMuchCoinConvertToGem = data.tuning.results.victoryPanel.howMuchCoinConvertToGem;
    victory->textCoin = Figure(box, "VictoryCoinText", "coin", Palette::kCoin, 320);
    victory->textGem = Figure(box, "VictoryGemText", "gem", Palette::kGem, 450);
    // Sparks fly off the title as the panel opens; gem glints burst from the figure once its
    // count has run up, and the figure swells while it runs.
    const Anchors title = Anchors::At(0.5f, 0, {0, 120}, {700, 120});
    // Uses the same 450 as the gem figure above, so that the glints burst over the number. Move
    // the two together.
    const Anchors gems = Anchors::At(0.5f, 0, {0, 450}, {420, 110});
    cheer->openingBursts.emplace_back(UiBuilder::Burst(box, "VictorySparkles", title,
                                                       Palette::kCoin, 44, 950.0f, 50.0f, 1.2f, 83,
                                                       platform::UiParticles::Shape::SPARKLE));
    cheer->openingBursts.emplace_back(UiBuilder::Burst(box, "VictoryConfetti", title,
                                                       Palette::kGood, 36, 700.0f, 24.0f, 1.0f, 89,
                                                       platform::UiParticles::Shape::DOT));
    cheer->finaleBursts.emplace_back(UiBuilder::Burst(box, "VictoryGemGlints", gems, Palette::kGem,
                                                      32, 620.0f, 36.0f, 0.9f, 97,
                                                      platform::UiParticles::Shape::SPARKLE));
    cheer->risingFigure = victory->textGem;
    // The figure stands left-aligned beside its icon, so it swells from its left edge.
    victory->textGem->gameObject().GetComponent<platform::UiRect>()->pivot = {0.0f, 0.5f};
    // The name has to match the one given to Figure for the gem count, or the icon is not found
    // and this becomes null.
    cheer->figureIcon = FigureIcon(box, "VictoryGemText");
    UiBuilder::Label(box, "VictoryBonusCaption", Anchors::At(0.5f, 0, {-110, 580}, {420, 80}),
                     "Level bonus", 52, Palette::kMuted, HorizontalAlign::RIGHT);
    UiBuilder::Image(box, "VictoryBonusIcon", Anchors::At(0.5f, 0, {140, 580}, {64, 64}), "gem",
                     Palette::kGem);
    victory->bonusGemText =
        UiBuilder::Label(box, "VictoryBonusText", Anchors::At(0.5f, 0, {270, 580}, {180, 80}), "0",
                         56, Palette::kGem, HorizontalAlign::LEFT, true);
    UiBuilder::Button(box, "NextLevelButton", Anchors::At(0.5f, 1, {0, -220}, {560, 140}),
                      "NEXT LEVEL", 64, Palette::kGood)
        ->onClick.Subscribe(ui, &UIManager::NextLevel);
    UiBuilder::Button(box, "RestartButton", Anchors::At(0.5f, 1, {0, -80}, {400, 100}), "RESTART",
                      48, Palette::kAccent)
        ->onClick.Subscribe(ui, &UIManager::RestartLevel);

    SceneObject* loseBox = nullptr;
    SceneObject* lose = DimmedPanel(battle, "LosePanel", "DEFEAT", kDefeatTitle, loseBox);
    ResultPanelEffects* console = Flourish(lose, loseBox, controls);
    // Only the lose panel's effects are given the castle; the victory panel leaves this field as
    // it was constructed.
    console->fallingCastle = in.castle;
    auto* defeat = lose->AddComponent<LosePanel>();
    defeat->baseGemGained = data.tuning.results.losePanel.baseGemGained;
    defeat->waveManager = in.waveManager;
    UiBuilder::Label(loseBox, "LoseGemCaption", Anchors::At(0.5f, 0, {0, 330}, {800, 80}),
                     "The castle fell. You still earned", 48, Palette::kMuted);
    defeat->textGem = Figure(loseBox, "LoseGemText", "gem", Palette::kGem, 470);
    UiBuilder::Button(loseBox, "RestartButton", Anchors::At(0.5f, 1, {0, -160}, {560, 140}),
                      "TRY AGAIN", 64, Palette::kAccent)
        ->onClick.Subscribe(ui, &UIManager::RestartLevel);

    ui->victoryPanel = win;
    ui->losePanel = lose;
    out.victoryPanel = win;
    out.victory = victory;
    out.losePanel = lose;
    out.lose = defeat;
}

// The picture and caption of a menu button as it rests, and over them its selected look: a
// lit plate with the picture raised and enlarged.
SceneObject* MenuButtonLook(SceneObject* tab, const BattleUiBuilder::MenuEntry& e) {
    // The returned plate holds the whole selected look, so switching that one object changes the
    // button's appearance. The plate rises 16 above the tab and its picture, 128 tall and centred
    // 40 below the plate's top, reaches 40 above the tab. As the tab begins 12 below the menu's
    // top, the picture stands 28 above the menu.
    const std::string name = "MenuButton_" + e.name;
    UiBuilder::Decor(tab, name + "Icon", Anchors::At(0.5f, 0.5f, {0, -18}, {92, 92}), e.icon,
                     kMenuIconIdle);
    UiBuilder::Label(tab, name + "Caption", {{0, 1}, {1, 1}, {4, -52}, {-4, -10}}, e.caption, 28,
                     Palette::kMuted, HorizontalAlign::CENTER, true);

    SceneObject* focus = Obj(UiBuilder::Decor(
        tab, name + "Focused", {{0, 0}, {1, 1}, {0, -16}, {0, 0}}, "button", kMenuSelected));
    UiBuilder::Decor(focus, name + "FocusedIcon", Anchors::At(0.5f, 0.0f, {0, 40}, {128, 128}),
                     e.icon, glm::vec4(1.0f));
    UiBuilder::Label(focus, name + "FocusedCaption", {{0, 1}, {1, 1}, {4, -58}, {-4, -14}},
                     e.caption, 32, Palette::kText, HorizontalAlign::CENTER, true);
    return focus;
}

// Builds the menu bar with one tab per entry and opens the selected one. Each tab switches its own
// look through BottomMenuButton, its panels through the show function and its place in front
// through TabsController.
void BuildBottomMenu(const BattleUiBuilder::Inputs& in, UIManager* ui,
                     BattleUiBuilder::Result& out) {
    std::vector<BattleUiBuilder::MenuEntry> entries = in.menu;
    // With no entries given, a single home tab stands in. The list is therefore never empty below,
    // which the clamp, the division for the tab width and the access to the selected tab all
    // depend on.
    if (entries.empty()) entries.push_back({"Home", "HOME", {in.homePanel}, "tab_battle", nullptr});
    // Brings a selection from outside the list back into it: with three entries, 7 becomes 2 and
    // -1 becomes 0.
    const int selected = std::clamp(in.selectedMenu, 0, static_cast<int>(entries.size()) - 1);

    SceneObject* menu = Obj(UiBuilder::Image(in.canvas, "BottomMenu",
                                             {{0, 1}, {1, 1}, {0, -kBottomMenuHeight}, {0, 0}},
                                             "panel", Palette::kBar));
    auto* tabs = menu->AddComponent<TabsController>();
    // Holds the last index and not the number of tabs: three entries give 2.
    tabs->tabCount = static_cast<int>(entries.size()) - 1;
    out.bottomMenu = menu;
    out.tabs = tabs;

    // Each entry's panels; a panel of several entries is one object, switched once.
    std::vector<std::vector<Ref<SceneObject>>> panelsOf;
    std::vector<Ref<SceneObject>> every;
    for (const auto& e : entries) {
        // Added before the panels are looked at, so that panelsOf[i] belongs to entry i even when
        // the entry has no panels or only null ones.
        panelsOf.emplace_back();
        for (SceneObject* panel : e.panels) {
            if (!panel) continue;
            panelsOf.back().emplace_back(panel);
            // Keeps the combined list free of duplicates when several entries name the same panel.
            if (std::find(every.begin(), every.end(), Ref<SceneObject>(panel)) == every.end())
                every.emplace_back(panel);
        }
    }
    // Hidden before shown: a board that closes as its tab is left has cleared its list before
    // the next tab fills it again.
    auto show = [every, panelsOf](int i) {
        const std::vector<Ref<SceneObject>>& wanted = panelsOf[i];
        // Panels shared with the wanted tab are left alone in this pass, so they do not close and
        // reopen. If tab 0 has panels A and B and tab 1 has B and C, going to tab 1 hides only A
        // and then activates B and C.
        for (const Ref<SceneObject>& panel : every) {
            if (panel && std::find(wanted.begin(), wanted.end(), panel) == wanted.end())
                panel->SetActive(false);
        }
        for (const Ref<SceneObject>& panel : wanted) {
            if (panel) panel->SetActive(true);
        }
    };

    std::vector<SceneObject*> tabObjects;
    // The tabs divide a width of 1080 evenly. With five entries each gets 216; the tab at index 2
    // starts at 432 and its button covers 437 to 643, as 5 is taken off at either side.
    const float width = 1080.0f / static_cast<float>(entries.size());
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
        const auto& e = entries[i];
        const float left = width * static_cast<float>(i);
        platform::Button* button = UiBuilder::Button(
            menu, "MenuButton_" + e.name, {{0, 0}, {0, 1}, {left + 5, 12}, {left + width - 5, -8}},
            "", 0, kMenuIdle, "rounded");
        SceneObject* tab = Obj(button);
        tabObjects.push_back(tab);
        out.menuButtons.push_back(button);
        SceneObject* focus = MenuButtonLook(tab, e);
        auto* radio = tab->AddComponent<BottomMenuButton>();
        radio->focusedButton = focus;
        // The radio's flag and the visibility of its plate are set from the same test, so they
        // agree from the start without a click.
        radio->active = i == selected;
        focus->SetActive(i == selected);

        button->onClick.Subscribe(radio, &BottomMenuButton::ClickButton);
        // The function and the index are captured by value, because the handler runs long after
        // this loop and its locals have ended.
        button->onClick.Subscribe([show, i] { show(i); });
        Ref<TabsController> tabsRef = tabs;
        Ref<SceneObject> tabRef = tab;
        button->onClick.Subscribe([tabsRef, tabRef] {
            if (tabsRef && tabRef) tabsRef->SetTabFront(*tabRef);
        });

        // An entry may bring a mark built elsewhere. It is moved under the tab and its layout is
        // overwritten, so wherever it stood before, it ends up as a 46 by 46 square at the tab's
        // top right corner.
        if (e.mark) {
            e.mark->transform().SetParent(&tab->transform(), false);
            if (auto* rect = e.mark->GetComponent<platform::UiRect>()) {
                const Anchors corner = Anchors::At(1.0f, 0.0f, {-30, 14}, {46, 46});
                rect->anchorMin = corner.min;
                rect->anchorMax = corner.max;
                rect->offsetMin = corner.offsetMin;
                rect->offsetMax = corner.offsetMax;
            }
        }
        // The deck arrow exists only if deckMenu is the index of one of the entries; otherwise the
        // UIManager's tutDeckArrow is not set here.
        if (i == in.deckMenu) {
            SceneObject* arrow = Obj(UiBuilder::Decor(tab, "TutDeckArrow",
                                                      Anchors::At(0.5f, 0, {0, -80}, {110, 110}),
                                                      "arrow", Palette::kAccent));
            arrow->SetActive(false);
            ui->tutDeckArrow = arrow;
        }
    }
    // No click has happened yet, so the opening tab's panels are set by hand. This also hides the
    // panels of the other tabs, whatever state they arrived in.
    show(selected);
    tabs->SetTabFront(*tabObjects[selected]);
}

// The hint sits on a dark plate just above the battle button, on the button's own parent, clear
// of the bottom menu's raised picture below the button.
SceneObject* EquipMonsterHint(platform::Button& battleButton) {
    // Places the hint relative to the battle button. If the button has no parent, the plate
    // becomes a child of the button itself, and if it has no UiRect, a fixed place near the bottom
    // is used instead.
    SceneObject& button = battleButton.gameObject();
    SceneObject* parent =
        button.transform().parent() ? &button.transform().parent()->gameObject() : &button;
    Anchors a = Anchors::At(0.5f, 1.0f, {0, -470}, {640, 64});
    if (auto* rect = button.GetComponent<platform::UiRect>()) {
        // Takes over the button's anchors and works from its offsets. For a button with offsets
        // from (-200, -300) to (200, -160), the centre is 0 and the plate spans -320 to 320 across
        // and -384 to -320 down: 64 tall, ending 20 above the button.
        const float centreX = (rect->offsetMin.x + rect->offsetMax.x) * 0.5f;
        a = {rect->anchorMin,
             rect->anchorMax,
             {centreX - 320, rect->offsetMin.y - 84},
             {centreX + 320, rect->offsetMin.y - 20}};
    }
    platform::Image* plate = UiBuilder::Decor(parent, "EquipMonsterText", a, "rounded",
                                              glm::vec4(0.05f, 0.06f, 0.12f, 0.82f));
    UiBuilder::Label(Obj(plate), "EquipMonsterTextLabel", Anchors::Fill(6),
                     "Equip a monster to battle", 38, Palette::kAccent,
                     platform::HorizontalAlign::CENTER, true);
    return Obj(plate);
}

}  // namespace

// Builds the whole interface once for a scene and returns pointers to its parts for further
// wiring. A GameManager has to be in the scene already if it is to receive the deck controller, as
// it is looked up here and skipped when absent.
BattleUiBuilder::Result BattleUiBuilder::Build(platform::Scene& scene, const GameData& data,
                                               const Inputs& in) {
    Result out;
    auto* ui = scene.CreateObject("UIManager")->AddComponent<UIManager>();
    ui->uiState = in.startingUiState;
    ui->playerDeck = in.playerDeck;
    out.uiManager = ui;

    SceneObject* battle = UiBuilder::Rect(in.canvas, "BattleInterface", Anchors::Fill());
    out.battleInterface = battle;
    out.deckController = BuildCardRowAndEnergy(battle, data, in, out);
    platform::Button* retreat =
        UiBuilder::Button(battle, "RetreatButton", Anchors::At(1, 1, {-150, kRetreatY}, {230, 84}),
                          "RETREAT", 40, Palette::kBad);
    retreat->onClick.Subscribe(ui, &UIManager::Retreat);
    // What has to vanish while a result panel is up. The deck controller stands for the whole card
    // row, since it sits on the row object.
    std::vector<SceneObject*> controls{Obj(retreat), Obj(out.deckController)};
    if (SceneObject* bar = out.deckController->energySlider
                               ? Obj(out.deckController->energySlider.Get())
                               : nullptr)
        controls.push_back(bar);
    if (out.deckController->energyIcon) controls.push_back(out.deckController->energyIcon.Get());
    BuildResultPanels(battle, controls, data, in, ui, out);
    // Hidden only after everything inside has been built; the battle button's handler below turns
    // it on.
    battle->SetActive(false);

    if (auto* flow = scene.FindComponent<GameManager>()) {
        flow->gamePlayDeckController = out.deckController;
    }

    BuildBottomMenu(in, ui, out);

    // Without a battle button, the hint, the start handler and the switch from home to battle are
    // all left out.
    if (in.battleButton) {
        SceneObject* hint = EquipMonsterHint(*in.battleButton);
        hint->SetActive(false);
        ui->equipMonsterText = hint;

        if (!in.battleButton->gameObject().GetComponent<UIGreyscale>()) {
            in.battleButton->gameObject().AddComponent<UIGreyscale>();
        }
        ui->battleButton = in.battleButton;
        // Shut until the shell has seen the deck: a tap in the first frame's input, before
        // anything has looked, would start a battle with four locked cards.
        in.battleButton->interactable = false;
        // Drops the handlers the button came with, so that a tap runs the two subscribed here and
        // not an older one as well.
        in.battleButton->onClick.Clear();
        in.battleButton->onClick.Subscribe(ui, &UIManager::GameStart);
        // Copied into the handler, which outlives this call. Each reference is tested before use,
        // so a scene without a home panel still switches to the battle.
        Ref<SceneObject> battleRef = battle, homeRef = in.homePanel, menuRef = out.bottomMenu;
        in.battleButton->onClick.Subscribe([battleRef, homeRef, menuRef] {
            if (homeRef) homeRef->SetActive(false);
            if (menuRef) menuRef->SetActive(false);
            if (battleRef) battleRef->SetActive(true);
        });
    }
    return out;
}

}  // namespace game
