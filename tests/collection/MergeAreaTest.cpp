#include "collection/MergeArea.h"

#include <gtest/gtest.h>

#include "collection/CollectionScene.h"
#include "collection/MergeAnimation.h"
#include "collection/MergeCandidateMark.h"
#include "collection/MergePreview.h"
#include "collection/MergeSlot.h"
#include "core/SavedKeys.h"
#include "platform/Animator.h"

using namespace game;
using game::testing::CollectionScene;
using game::testing::MakeMonster;

namespace {

constexpr int kSkeleton = 3, kSkeletonUncommon = 4, kNaga = 7, kImp = 9, kWolfLegendary = 12;

// Skeletons at levels 0 (in the deck), 4 and 2, and a fourth at level 1; three Nagas, whose
// line has no UNCOMMON record; an UNCOMMON Imp and a LEGENDARY Wolf.
constexpr const char* kStored =
    R"({"monsterList":[{"uniqueId":3,"level":0,"equipped":true},{"uniqueId":7,"level":0,"equipped":false},)"
    R"({"uniqueId":3,"level":4,"equipped":false},{"uniqueId":9,"level":1,"equipped":false},)"
    R"({"uniqueId":3,"level":2,"equipped":false},{"uniqueId":12,"level":0,"equipped":false},)"
    R"({"uniqueId":7,"level":0,"equipped":false},{"uniqueId":7,"level":0,"equipped":false},)"
    R"({"uniqueId":3,"level":1,"equipped":false}]})";

// The board's animation: the merge clip ends in the event that makes the merge.
std::shared_ptr<const platform::AnimatorController> BoardController() {
    auto c = std::make_shared<platform::AnimatorController>();
    c->AddClip({"Idle", 1.0f, true, {}});
    c->AddClip({"Merge", 0.5f, false, {{0.4f, MergeArea::kMergeEvent}}});
    c->AddState("Idle", "Idle");
    c->AddState("Merge", "Merge");
    c->AddTrigger(MergeArea::kMergeTrigger, "Merge");
    return c;
}

class MergeAreaTest : public ::testing::Test {
  protected:
    MergeAreaTest() {
        // Skeletons reach level 4 here (levels 0 to 4), so the stored levels are all sound.
        for (Monster& m : home.catalogue) {
            if (m.monsterID == kSkeleton) m.upgradeCoinValue = {10, 20, 30, 40, 50};
        }
        home.catalogue.push_back(
            MakeMonster(kSkeletonUncommon, "Skeleton", TierType::UNCOMMON, {10, 20, 30, 40, 50}));
        home.catalogue.push_back(MakeMonster(kWolfLegendary, "Wolf", TierType::LEGENDARY));
        home.extraBuild = [](platform::Scene& s) { BuildBoard(s); };
    }

    static void BuildBoard(platform::Scene& s) {
        auto* inventory = s.FindComponents<Inventory>(true).front();
        auto* deck = s.FindComponents<PlayerDeck>(true).front();
        auto* shell = s.CreateObject("UIManager")->AddComponent<UIManager>();
        shell->uiState = UIState::INVENTORYPANEL;
        shell->playerDeck = deck;
        shell->rewardPanel = s.CreateObject("RewardPanel");
        shell->rewardPanel->SetActive(false);

        platform::SceneObject* panel = s.CreateObject("MergePanel");
        panel->SetActive(false);
        auto* animator = panel->AddComponent<platform::Animator>();
        animator->SetController(BoardController());
        animator->SetEnabled(false);
        auto* board = panel->AddComponent<MergeArea>();
        for (int i = 0; i < MergeArea::kSlotCount; ++i) {
            platform::SceneObject* slot = s.CreateObject("MergeSlot", panel);
            slot->AddComponent<platform::UiRect>();
            board->mergeSlots.emplace_back(slot->AddComponent<MergeSlot>());
        }
        platform::SceneObject* button = s.CreateObject("MergeButton", panel);
        board->mergeMonstersButton = button->AddComponent<platform::Button>();
        button->SetActive(false);
        board->mergeDescText = s.CreateObject("Hint", panel);
        board->mergeMonsterSlotPrefab = inventory->itemSlotPrefab;
        board->inventory = inventory;
        board->playerDeck = deck;
        shell->mergeArea = board;
        auto* animation = panel->AddComponent<MergeAnimation>();
        animation->mergeArea = board;
        animation->flash = s.CreateObject("Flash", panel)->AddComponent<platform::Image>();
        board->candidateMarkPrefab = MarkTemplate();

        platform::SceneObject* row = s.CreateObject("Preview", panel);
        auto* preview = row->AddComponent<MergePreview>();
        preview->body = s.CreateObject("Result", row);
        preview->nameText = s.CreateObject("Name", row)->AddComponent<platform::Text>();
        preview->detailText = s.CreateObject("Tier", row)->AddComponent<platform::Text>();
        preview->needText = s.CreateObject("Need", row)->AddComponent<platform::Text>();
        row->SetActive(false);
        board->mergePreview = preview;
    }

    static platform::Template MarkTemplate() {
        return platform::Template{
            "Mark", [](platform::Scene& s) {
                platform::SceneObject* root = s.CreateObject("Mark");
                auto* mark = root->AddComponent<MergeCandidateMark>();
                mark->countBadge = s.CreateObject("Badge", root);
                mark->countText = s.CreateObject("Count", root)->AddComponent<platform::Text>();
                mark->veil = s.CreateObject("Veil", root);
                mark->gap = s.CreateObject("Gap", root);
                mark->enoughColor = kEnough;
                mark->shortColor = kShort;
                return root;
            }};
    }
    static constexpr glm::vec4 kEnough{0.0f, 1.0f, 0.0f, 1.0f};
    static constexpr glm::vec4 kShort{1.0f, 1.0f, 1.0f, 1.0f};

    void Launch(const std::string& stored = kStored) {
        home.store().SetInt(SavedKeys::FirstOpenGame, 1);
        home.store().SetString(SavedKeys::Inventory, stored);
        home.Launch();
    }
    MergeArea& board() { return *home.scene->FindComponents<MergeArea>(true).front(); }
    UIManager& shell() { return *home.scene->FindComponent<UIManager>(); }
    MonsterInfoPtr Owned(std::size_t i) { return home.inventory().monsterInfos[i]; }

    void Open() {
        board().gameObject().SetActive(true);
        home.scene->Step();
    }
    void Close() {
        board().gameObject().SetActive(false);
        home.scene->Step();
    }
    // A tap on the list's card of that monster, as a player makes it.
    void Tap(const MonsterInfoPtr& monster) {
        for (const auto& card : home.inventory().spawnedMonsterSlots) {
            if (card && card->gameObject().activeSelf() && card->monsterInfo == monster) {
                card->SelectItem();
                return;
            }
        }
        ADD_FAILURE() << "the list shows no card of that monster";
    }
    // The Skeletons at levels 0, 4 and 2, which fill the board in that order.
    void TapThreeSkeletons() {
        Tap(Owned(0));
        Tap(Owned(2));
        Tap(Owned(4));
    }
    // Plays the merge to its end.
    void Merge() {
        board().MergeAnimationStart();
        for (int i = 0; i < 120 && board().onAnimationPlaying; ++i) home.scene->Step();
        EXPECT_FALSE(board().onAnimationPlaying);
    }

    std::vector<int> Ids(const std::vector<MonsterInfoPtr>& list) {
        std::vector<int> ids;
        for (const MonsterInfoPtr& m : list) ids.push_back(m ? m->monster->monsterID : -1);
        return ids;
    }
    std::vector<int> Candidates() { return Ids(board().candidates()); }
    std::vector<int> Placed() { return Ids(board().copyMonsterInfos); }
    bool ButtonShown() { return board().mergeMonstersButton->gameObject().activeSelf(); }
    MergePreview& Preview() { return *board().mergePreview; }

    std::vector<MonsterSlot*> ListCards() {
        std::vector<MonsterSlot*> cards;
        for (const auto& card : home.inventory().spawnedMonsterSlots) cards.push_back(card.Get());
        return cards;
    }
    MergeCandidateMark* MarkOn(MonsterSlot* card) {
        return card ? card->gameObject().GetComponentInChildren<MergeCandidateMark>() : nullptr;
    }
    // The list's places as the player sees them: "O" a card on offer, "-" one veiled, "_" the
    // gap of a placed monster; "?" a card without the board's mark.
    std::string Looks() {
        std::string out;
        for (MonsterSlot* card : ListCards()) {
            const MergeCandidateMark* mark = MarkOn(card);
            if (!out.empty()) out += ' ';
            if (!mark) {
                out += '?';
                continue;
            }
            const bool offered = mark->countBadge->activeSelf();
            const bool veiled = mark->veil->activeSelf();
            const bool gap = mark->gap->activeSelf();
            out += offered + veiled + gap != 1 ? '!' : offered ? 'O' : veiled ? '-' : '_';
        }
        return out;
    }

    CollectionScene home;
};

TEST_F(MergeAreaTest, ThreeOfAKindBecomeTheNextTierAtTheHighestLevelAndInTheDeckIfOneWas) {
    Launch();
    Open();
    EXPECT_EQ(shell().uiState, UIState::MERGEPANEL);
    // Equipped monsters are candidates too; the LEGENDARY Wolf never is.
    EXPECT_EQ(Candidates(), (std::vector<int>{3, 7, 3, 3, 7, 7, 3, 9}));
    EXPECT_EQ(home.ListedIds(), Candidates());

    const MonsterInfoPtr fourth = Owned(8);
    Tap(Owned(0));
    EXPECT_EQ(Candidates(), (std::vector<int>{3, 3, 3}));
    EXPECT_FALSE(board().mergeDescText->activeSelf());
    Tap(Owned(2));
    EXPECT_FALSE(ButtonShown());
    Tap(Owned(4));
    EXPECT_TRUE(ButtonShown());
    EXPECT_EQ(Candidates(), std::vector<int>{3});
    // The board is full: a fourth of the kind stays where it is.
    Tap(fourth);
    EXPECT_EQ(Placed(), (std::vector<int>{3, 3, 3}));

    MonsterInfoPtr revealed;
    shell().OnNewMergedCard().Subscribe([&](MonsterInfoPtr m) { revealed = std::move(m); });
    Merge();

    const auto& owned = home.inventory().monsterInfos;
    EXPECT_EQ(Ids(owned), (std::vector<int>{7, 9, 12, 7, 7, 3, 4}));
    EXPECT_EQ(owned[5], fourth);
    const MonsterInfoPtr merged = owned.back();
    EXPECT_EQ(merged->level, 4);
    EXPECT_TRUE(merged->equipped);
    // The reward panel shows a copy, not the collection's own monster.
    ASSERT_TRUE(revealed);
    EXPECT_NE(revealed, merged);
    EXPECT_EQ(revealed->monster, merged->monster);
    EXPECT_EQ(revealed->level, 4);
    // The board starts over; the merged monster is the newest of its tier.
    EXPECT_EQ(Placed(), (std::vector<int>{-1, -1, -1}));
    EXPECT_FALSE(ButtonShown());
    EXPECT_TRUE(board().mergeDescText->activeSelf());
    EXPECT_EQ(Candidates(), (std::vector<int>{7, 7, 7, 3, 9, 4}));

    // On disk with the frame of the merge.
    Inventory::MonsterSerialization record;
    for (const MonsterInfoPtr& m : owned)
        record.monsterList.push_back({m->monster->monsterID, m->level, m->equipped});
    EXPECT_EQ(home.SavedString(SavedKeys::Inventory), record.ToJson());

    // The deck keeps the merged-away card until the board closes.
    EXPECT_EQ(home.DeckIds(), std::vector<int>{kSkeleton});
    Close();
    EXPECT_EQ(shell().uiState, UIState::INVENTORYPANEL);
    EXPECT_EQ(home.DeckIds(), std::vector<int>{kSkeletonUncommon});
    EXPECT_EQ(home.slot(0).equippedMonsterId, kSkeletonUncommon);
    EXPECT_EQ(home.ListedIds(), (std::vector<int>{7, 7, 7, 3, 9, 12}));
}

TEST_F(MergeAreaTest, CardsKeepTheirPlacesWhileTheBoardFillsAndAPlacedOneLeavesAGap) {
    Launch();
    Open();
    // By tier: the Skeletons and Nagas in collection order, then the Imp.
    const std::vector<int> places{3, 7, 3, 3, 7, 7, 3, 9};
    const std::vector<MonsterSlot*> cards = ListCards();
    EXPECT_EQ(home.ListedIds(), places);
    EXPECT_EQ(Looks(), "O O O O O O O O");

    Tap(Owned(0));
    EXPECT_EQ(Looks(), "_ - O O - - O -");
    Tap(Owned(4));
    EXPECT_EQ(Looks(), "_ - O _ - - O -");
    // The card goes back to its own place.
    board().RemoveItemFromMergeSlot(1);
    EXPECT_EQ(Looks(), "_ - O O - - O -");
    board().RemoveItemFromMergeSlot(0);
    EXPECT_EQ(Looks(), "O O O O O O O O");
    // The very same cards all along, in the same order.
    EXPECT_EQ(ListCards(), cards);
    EXPECT_EQ(home.ListedIds(), places);

    // A merge changes the collection, and the places with it.
    TapThreeSkeletons();
    Merge();
    EXPECT_EQ(home.ListedIds(), (std::vector<int>{7, 7, 7, 3, 9, 4}));
    EXPECT_EQ(Looks(), "O O O O O O");
    // Closed, the list is the plain collection again, without the board's marks.
    Close();
    EXPECT_EQ(Looks(), "? ? ? ? ? ?");
}

TEST_F(MergeAreaTest, EachCardCountsWhatThePlayerHoldsOfItsKind) {
    Launch();
    Open();
    auto counts = [&] {
        std::string out;
        for (MonsterSlot* card : ListCards()) {
            const MergeCandidateMark* mark = MarkOn(card);
            if (!out.empty()) out += ' ';
            out += mark->countText->text;
            if (mark->countText->color == kEnough) out += '+';
        }
        return out;
    };
    // Four Skeletons, three Nagas: enough for a merge; one Imp is not.
    EXPECT_EQ(counts(), "4/3+ 3/3+ 4/3+ 4/3+ 3/3+ 3/3+ 4/3+ 1/3");
    // The one on the board is still held.
    Tap(Owned(0));
    EXPECT_EQ(MarkOn(ListCards()[2])->countText->text, "4/3");
}

TEST_F(MergeAreaTest, ThePreviewShowsTheNextTierAtTheLevelTheMergeKeeps) {
    Launch();
    Open();
    EXPECT_FALSE(Preview().gameObject().activeSelf());
    struct Step {
        std::size_t owned;
        const char* tier;
        const char* need;
    };
    for (const Step& step :
         {Step{0, "UNCOMMON  Lvl 1", "2 more to pick"},
          Step{2, "UNCOMMON  Lvl 5", "1 more to pick"}, Step{4, "UNCOMMON  Lvl 5", nullptr}}) {
        SCOPED_TRACE(step.owned);
        Tap(Owned(step.owned));
        ASSERT_TRUE(Preview().gameObject().activeSelf());
        ASSERT_NE(Preview().result(), nullptr);
        EXPECT_EQ(Preview().result()->monsterID, kSkeletonUncommon);
        EXPECT_TRUE(Preview().body->activeSelf());
        EXPECT_EQ(Preview().nameText->text, "Skeleton");
        EXPECT_EQ(Preview().detailText->text, step.tier);
        EXPECT_EQ(Preview().needText->gameObject().activeSelf(), step.need != nullptr);
        if (step.need) EXPECT_EQ(Preview().needText->text, step.need);
    }
    // Taking the best one back lowers the level it promises.
    board().RemoveItemFromMergeSlot(1);
    EXPECT_EQ(Preview().detailText->text, "UNCOMMON  Lvl 3");
    Tap(Owned(8));
    Merge();
    EXPECT_FALSE(Preview().gameObject().activeSelf());
}

TEST_F(MergeAreaTest, AStoredLevelBeyondTheTablePreviewsAsTheTablesEnd) {
    Launch(R"({"monsterList":[{"uniqueId":3,"level":50,"equipped":false},)"
           R"({"uniqueId":3,"level":0,"equipped":false}]})");
    Open();
    Tap(Owned(0));
    EXPECT_EQ(Preview().detailText->text, "UNCOMMON  Lvl 5");
}

TEST_F(MergeAreaTest, OnlyTheCandidateListPlacesMonsters) {
    Launch();
    Open();
    board().SetMonsterToMerge(Owned(5));  // the LEGENDARY Wolf, never a candidate
    EXPECT_EQ(Placed(), (std::vector<int>{-1, -1, -1}));
    // A deck card in merge mode does nothing.
    home.slot(0).myCopyMonsterSlot->SelectItem();
    EXPECT_EQ(Placed(), (std::vector<int>{-1, -1, -1}));

    Tap(Owned(0));
    board().SetMonsterToMerge(Owned(1));  // a Naga beside a Skeleton
    board().SetMonsterToMerge(Owned(0));  // the same Skeleton a second time
    board().copySlots[0]->SelectItem();   // the board's own card
    EXPECT_EQ(Placed(), (std::vector<int>{3, -1, -1}));
    EXPECT_EQ(board().copyMonsterInfos[0], Owned(0));
}

TEST_F(MergeAreaTest, RemovingASideMonsterFreesItsSlotAndRemovingTheCentreClearsTheBoard) {
    Launch();
    Open();
    TapThreeSkeletons();
    board().RemoveItemFromMergeSlot(1);
    EXPECT_EQ(Placed(), (std::vector<int>{3, -1, 3}));
    EXPECT_TRUE(board().mergeSlots[1]->isEmpty);
    EXPECT_FALSE(ButtonShown());
    EXPECT_EQ(Ids(board().candidates()), (std::vector<int>{3, 3}));
    // The next one lands in the freed slot.
    Tap(Owned(8));
    EXPECT_EQ(board().copyMonsterInfos[1], Owned(8));
    EXPECT_TRUE(ButtonShown());

    board().RemoveItemFromMergeSlot(0);
    EXPECT_EQ(Placed(), (std::vector<int>{-1, -1, -1}));
    for (const auto& slot : board().mergeSlots) EXPECT_TRUE(slot->isEmpty);
    EXPECT_FALSE(ButtonShown());
    EXPECT_EQ(Candidates(), (std::vector<int>{3, 7, 3, 3, 7, 7, 3, 9}));
    EXPECT_EQ(home.inventory().monsterInfos.size(), 9u);
}

TEST_F(MergeAreaTest, ALineWithoutItsNextTierLeavesTheThreeWhereTheyAreAndTheBoardUsable) {
    Launch();
    Open();
    const std::vector<MonsterInfoPtr> before = home.inventory().monsterInfos;
    Tap(Owned(1));
    Tap(Owned(6));
    Tap(Owned(7));
    // Nothing to preview: the board says what is missing and shows no result.
    EXPECT_TRUE(Preview().gameObject().activeSelf());
    EXPECT_EQ(Preview().result(), nullptr);
    EXPECT_FALSE(Preview().body->activeSelf());
    home.scene->Step(6);  // the flanks slide in
    board().MergeAnimationStart();
    home.scene->Step(20);
    // Mid-animation the flanks stand in the centre, under the flash.
    platform::Transform& flank = board().copySlots[1]->transform();
    const float slotX = board().mergeSlots[1]->transform().localPosition.x;
    ASSERT_LT(slotX, 0.0f);
    EXPECT_NEAR(flank.localPosition.x, -slotX, 1.0f);
    EXPECT_TRUE(
        board().gameObject().GetComponent<MergeAnimation>()->flash->gameObject().activeSelf());
    Merge();
    // Back in their places once the animation is over.
    home.scene->Step(60);
    EXPECT_EQ(flank.localPosition, glm::vec3(0.0f));
    EXPECT_FALSE(
        board().gameObject().GetComponent<MergeAnimation>()->flash->gameObject().activeSelf());
    EXPECT_EQ(home.inventory().monsterInfos, before);
    EXPECT_EQ(Placed(), (std::vector<int>{kNaga, kNaga, kNaga}));
    EXPECT_TRUE(ButtonShown());
    EXPECT_EQ(home.store().GetString(SavedKeys::Inventory), kStored);
    board().RemoveItemFromMergeSlot(2);
    EXPECT_EQ(Placed(), (std::vector<int>{kNaga, kNaga, -1}));
    Tap(Owned(7));
    EXPECT_EQ(Placed(), (std::vector<int>{kNaga, kNaga, kNaga}));
}

TEST_F(MergeAreaTest, TapsDuringTheMergeAndASecondMergeTapDoNothing) {
    Launch();
    Open();
    TapThreeSkeletons();
    board().MergeAnimationStart();
    board().MergeAnimationStart();  // the same frame
    EXPECT_FALSE(ButtonShown());
    home.scene->Step(3);
    ASSERT_TRUE(board().onAnimationPlaying);
    board().MergeAnimationStart();
    board().RemoveItemFromMergeSlot(0);
    board().RemoveItemFromMergeSlot(2);
    board().SetMonsterToMerge(Owned(8));
    EXPECT_EQ(Placed(), (std::vector<int>{3, 3, 3}));
    for (int i = 0; i < 120 && board().onAnimationPlaying; ++i) home.scene->Step();
    home.scene->Step(60);
    // One merge: one UNCOMMON, and the fourth Skeleton is still there.
    EXPECT_EQ(Ids(home.inventory().monsterInfos), (std::vector<int>{7, 9, 12, 7, 7, 3, 4}));
}

TEST_F(MergeAreaTest, AMergeStartedRightAfterAnotherStillEnds) {
    std::string six = R"({"monsterList":[)";
    for (int i = 0; i < 6; ++i)
        six += std::string(i ? "," : "") + R"({"uniqueId":3,"level":0,"equipped":false})";
    Launch(six + "]}");
    Open();
    for (std::size_t i = 0; i < 3; ++i) Tap(Owned(i));
    Merge();
    // Within the moment the board's animation is still switching off.
    for (std::size_t i = 0; i < 3; ++i) Tap(Owned(i));
    Merge();
    EXPECT_EQ(Ids(home.inventory().monsterInfos), (std::vector<int>{4, 4}));
}

TEST_F(MergeAreaTest, ClosingTheBoardDuringTheMergeDropsItAndTheBoardOpensUsable) {
    Launch();
    Open();
    TapThreeSkeletons();
    board().MergeAnimationStart();
    home.scene->Step(3);
    Close();
    EXPECT_FALSE(board().onAnimationPlaying);
    EXPECT_EQ(home.inventory().monsterInfos.size(), 9u);
    EXPECT_EQ(home.DeckIds(), std::vector<int>{kSkeleton});
    home.scene->Step(60);
    EXPECT_EQ(home.inventory().monsterInfos.size(), 9u);

    Open();
    EXPECT_EQ(Placed(), (std::vector<int>{-1, -1, -1}));
    TapThreeSkeletons();
    Merge();
    EXPECT_EQ(home.inventory().monsterInfos.back()->monster->monsterID, kSkeletonUncommon);
}

}  // namespace
