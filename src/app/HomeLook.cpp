/*
 * Copies the home screen's state out of the live scene into a plain HomeLook value, which
 * HomeScreenPlayer then decides from without touching the scene. Read runs the piece readers one
 * after another; each looks up its own component and leaves its defaults in place when the scene
 * has none. ReadCollection and ReadMerge both turn monsters into tap indices through ListIndices,
 * and ReadTutorial gets its index from Controls, so the indices are meant for taps by name. The
 * look is a snapshot and has to be read again once the scene has moved on.
 */
#include "app/HomeLook.h"

#include "app/Controls.h"
#include "collection/BuyMonsterButton.h"
#include "collection/Inventory.h"
#include "collection/ItemSelectionPanel.h"
#include "collection/MergeArea.h"
#include "collection/Monster.h"
#include "collection/MonsterSlot.h"
#include "collection/PlayerDeck.h"
#include "core/SavedKeys.h"
#include "economy/EconomyManager.h"
#include "platform/PreferenceStore.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "ui/BottomMenuButton.h"
#include "ui/ControlHighlight.h"
#include "ui/RewardPanel.h"
#include "ui/TutorialManager.h"
#include "ui/UIManager.h"

namespace game {

namespace {

std::string LabelText(const platform::Ref<platform::Text>& label) {
    return label ? label->PlainText() : std::string();
}

// Tests the button's own active flag, not its parents'; ReadDetail asks only once it knows the
// panel itself is open.
bool Shown(const platform::Ref<platform::Button>& button) {
    return button && button->gameObject().activeSelf();
}

// An empty place becomes nullopt instead of being dropped, so the lists built from this keep their
// positions.
std::optional<int> IdOf(const MonsterInfoPtr& m) {
    if (m && m->monster) return m->monster->monsterID;
    return std::nullopt;
}

}  // namespace

HomeLook HomeLook::Read(platform::Scene& scene) {
    HomeLook look;
    if (auto* economy = scene.FindComponent<EconomyManager>()) look.gems = economy->gem.Currency();
    look.ui = ReadUi(scene);
    ReadCollection(scene, look.inventory, look.deck);
    look.detail = ReadDetail(scene);
    look.merge = ReadMerge(scene);
    look.reward = ReadReward(scene);
    look.pack = ReadPack(scene);
    look.tutorial = ReadTutorial(scene);
    return look;
}

HomeLook::Ui HomeLook::ReadUi(platform::Scene& scene) {
    Ui ui;
    if (auto* shell = scene.FindComponent<UIManager>()) {
        ui.battleButtonInteractable = shell->battleButton && shell->battleButton->IsInteractable();
    }
    static const std::string kMenuPrefix = "MenuButton_";
    for (const BottomMenuButton* button : scene.FindComponents<BottomMenuButton>(true)) {
        const std::string& name = button->gameObject().name;
        // rfind with position 0 matches only at the start of the name, so "MenuButton_Shop" gives
        // the tab "Shop" and a button without the prefix is passed over.
        if (!button->active || name.rfind(kMenuPrefix, 0) != 0) continue;
        ui.tab = name.substr(kMenuPrefix.size());
        break;
    }
    return ui;
}

// Keyed by the monster object, not its id, so two owned monsters of the same kind each find their
// own card.
std::map<const MonsterInfo*, int> HomeLook::ListIndices(const Inventory& inventory) {
    std::map<const MonsterInfo*, int> indices;
    int index = 0;
    for (const platform::Ref<MonsterSlot>& ref : inventory.spawnedMonsterSlots) {
        const MonsterSlot* card = ref.Get();
        // A skipped card must not advance the index: a tap by name counts active objects of that
        // name only, so counting a hidden card would shift every later tap by one.
        if (!card || !card->gameObject().activeSelf()) continue;
        // Counted by the name a tap finds it by (the merge board renames what it cannot take).
        if (card->gameObject().name != inventory.itemSlotPrefab.name) continue;
        // emplace leaves an existing entry alone, yet the index still moves on because the second
        // card takes up a place. Cards of monsters A, A, B give A 0 and B 2.
        indices.emplace(card->monsterInfo.get(), index);
        ++index;
    }
    return indices;
}

void HomeLook::ReadCollection(platform::Scene& scene, std::vector<Owned>& inventory,
                              std::vector<int>& deck) {
    // Both outputs are emptied first, so a caller that reuses its vectors gets no leftovers, even
    // when the scene has no collection.
    inventory.clear();
    deck.clear();
    // The collection objects may sit under a hidden panel during a battle; they still count.
    const std::vector<Inventory*> inventories = scene.FindComponents<Inventory>(true);
    if (!inventories.empty()) {
        const std::map<const MonsterInfo*, int> listIndices = ListIndices(*inventories.front());
        for (const MonsterInfoPtr& info : inventories.front()->monsterInfos) {
            if (!info || !info->monster) continue;
            Owned o;
            o.id = info->monster->monsterID;
            o.name = info->monster->monsterName;
            o.tier = info->monster->monsterTier;
            o.level = info->level;
            o.shownLevel = info->TableLevel();
            o.equipped = info->equipped;
            // Matched by object; a monster without a list card keeps an empty index, which
            // HomeScreenPlayer turns into -1 and does not try to equip.
            if (const auto shown = listIndices.find(info.get()); shown != listIndices.end())
                o.index = shown->second;
            inventory.push_back(std::move(o));
        }
    }
    const std::vector<PlayerDeck*> decks = scene.FindComponents<PlayerDeck>(true);
    if (!decks.empty()) {
        for (const MonsterInfoPtr& info : decks.front()->equippedMonsterInfos) {
            if (info && info->monster) deck.push_back(info->monster->monsterID);
        }
    }
}

HomeLook::Detail HomeLook::ReadDetail(platform::Scene& scene) {
    Detail detail;
    const std::vector<ItemSelectionPanel*> panels = scene.FindComponents<ItemSelectionPanel>(true);
    if (panels.empty()) return detail;
    const ItemSelectionPanel& panel = *panels.front();
    detail.open = panel.gameObject().activeInHierarchy();
    // The id is given only while the panel is open, so a selection left in a closed panel is not
    // taken for a monster on show.
    if (detail.open && panel.selectedMonsterInfo && panel.selectedMonsterInfo->monster)
        detail.id = panel.selectedMonsterInfo->monster->monsterID;
    // The labels keep their last texts while the panel is closed; the action then reads none.
    detail.name = LabelText(panel.showingItemNameText);
    detail.levelText = LabelText(panel.showingItemLevelText);
    detail.tierText = LabelText(panel.tierText);
    // Taken raw, unlike the labels above, because HomeScreenPlayer finds the price behind the
    // closing colour tag: "<color=red>12</color>/20" reads as 20, while text without the tag reads
    // as no price.
    detail.upgradeText = panel.upgradeCoinText ? panel.upgradeCoinText->text : "";
    detail.levelUpInteractable = panel.levelUpButton && panel.levelUpButton->IsInteractable();
    if (detail.open) {
        // The first match wins, in the order unequip, equip, deck full; with none of them shown
        // the action stays empty.
        if (Shown(panel.buttonUnequip)) {
            detail.action = "unequip";
        } else if (Shown(panel.buttonEquip)) {
            detail.action = "equip";
        } else if (panel.deckFullButton && panel.deckFullButton->activeSelf()) {
            detail.action = LabelText(panel.deckFullButtonText);
        }
    }
    return detail;
}

HomeLook::Merge HomeLook::ReadMerge(platform::Scene& scene) {
    Merge merge;
    // Without a board the look still has three empty slots; with one, they are replaced by as many
    // as the board holds.
    merge.slots.assign(3, std::nullopt);
    const std::vector<MergeArea*> boards = scene.FindComponents<MergeArea>(true);
    if (boards.empty()) return merge;
    const MergeArea& board = *boards.front();
    merge.open = board.gameObject().activeInHierarchy();
    merge.slots.clear();
    // Empty places stay in the list: the player takes slots[0] for the board's first place and
    // counts the filled ones to tell when three are in.
    for (const MonsterInfoPtr& m : board.copyMonsterInfos) merge.slots.push_back(IdOf(m));
    merge.mergeButtonShown =
        board.mergeMonstersButton && board.mergeMonstersButton->gameObject().activeInHierarchy();
    // A closed board leaves both candidate lists empty.
    if (!merge.open) return merge;
    for (const MonsterInfoPtr& m : board.candidates()) merge.candidates.push_back(IdOf(m));
    // Each candidate's index among the list's cards by name, as a tap finds it.
    const std::map<const MonsterInfo*, int> indices =
        board.inventory ? ListIndices(*board.inventory) : std::map<const MonsterInfo*, int>{};
    // Adds one entry per candidate, empty when it has no list card, so candidateIndices runs
    // parallel to candidates. HomeScreenPlayer compares the two sizes before it pairs them up, and
    // skips a candidate without a place.
    for (const MonsterInfoPtr& m : board.candidates()) {
        const auto at = indices.find(m.get());
        merge.candidateIndices.push_back(at == indices.end() ? std::nullopt
                                                             : std::optional<int>(at->second));
    }
    return merge;
}

HomeLook::Reward HomeLook::ReadReward(platform::Scene& scene) {
    Reward reward;
    const std::vector<RewardPanel*> panels = scene.FindComponents<RewardPanel>(true);
    if (panels.empty()) return reward;
    const RewardPanel& panel = *panels.front();
    reward.open = panel.gameObject().activeInHierarchy();
    // Kept apart from `open` because the player waits while the panel is open without its close
    // button, and taps only once the button shows.
    reward.closeShown = panel.closeButton && panel.closeButton->activeInHierarchy();
    return reward;
}

HomeLook::Pack HomeLook::ReadPack(platform::Scene& scene) {
    Pack pack;
    const std::vector<BuyMonsterButton*> sellers = scene.FindComponents<BuyMonsterButton>(true);
    if (sellers.empty()) return pack;
    const BuyMonsterButton& seller = *sellers.front();
    pack.price = seller.newMonsterPrice;
    // The player reads this flag before it goes to the Shop tab, so it has to be meaningful while
    // another tab is selected.
    pack.interactable = seller.myButton && seller.myButton->interactable;
    return pack;
}

HomeLook::Tutorial HomeLook::ReadTutorial(platform::Scene& scene) {
    Tutorial tutorial;
    // The key is checked first so that a stage never saved stays empty and can be told from a
    // saved 0. This holds even when the scene has no TutorialManager.
    if (scene.prefs().HasKey(SavedKeys::TutDeck))
        tutorial.tutDeck = scene.prefs().GetInt(SavedKeys::TutDeck, 0);
    const std::vector<TutorialManager*> managers = scene.FindComponents<TutorialManager>(true);
    if (managers.empty()) return tutorial;
    const TutorialManager& manager = *managers.front();
    tutorial.battleOverlay = manager.tutorialBattle && manager.tutorialBattle->activeInHierarchy();
    tutorial.step = manager.cardTutorialStep();
    // The order decides which hand is reported: the first one active in the hierarchy ends the
    // search, even if its control cannot be tapped.
    for (const platform::Ref<platform::SceneObject>* hand :
         {&manager.tutorialBattleHand, &manager.cardTutHand, &manager.levelUpSelectHand,
          &manager.equipHand}) {
        const platform::SceneObject* shown = hand->Get();
        if (!shown || !shown->activeInHierarchy()) continue;
        tutorial.hand = shown->name;
        const auto* highlight = shown->GetComponent<ControlHighlight>();
        const platform::SceneObject* control =
            highlight && highlight->target ? highlight->target() : nullptr;
        // IndexOf answers -1 for a control that is inactive or has no button. `pointsAt` then
        // stays empty although `hand` is set, so a negative index never gets into the look.
        const int index = control ? Controls::IndexOf(scene, *control) : -1;
        if (index >= 0) tutorial.pointsAt = Control{control->name, index};
        break;
    }
    return tutorial;
}

}  // namespace game
