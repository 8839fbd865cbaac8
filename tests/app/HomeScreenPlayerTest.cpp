/*
 * Feeds the player hand-written home screens and checks the single tap, or the wait, that it
 * answers for each. The screens are JSON in the shape of the state report: a base screen is built
 * first, then a detail panel or a merge board is laid over a copy of it, and `Look` turns the
 * result into the struct the player reads. No game runs, so a tap changes nothing by itself and
 * each test writes out the screen that would follow. The player remembers things between calls,
 * such as prices it has read and merges it has tried, so the order of calls within a test matters
 * and each test starts with a fresh player.
 */
#include "app/HomeScreenPlayer.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "app/StateFields.h"

using namespace game;
using nlohmann::json;
using Tap = HomeScreenPlayer::Tap;

namespace {

constexpr int kSkeleton = 101, kSkeletonUncommon = 102, kNaga = 301;

// `index` is null for a monster in the deck and otherwise its number among the inventory cards.
// Taps on the Collection tab carry this number, not the position in the JSON list: a Naga listed
// second with index 0 is tapped as `InventoryCard` 0.
json Owned(int id, const std::string& tier, int level, bool equipped, json index) {
    // 101 / 100 and 102 / 100 are both 1, so the two tiers of Skeleton share one name under
    // different ids, which the one-name-per-deck test relies on. 301 / 100 is 3 and gives Naga, as
    // does any id outside 100 to 199.
    const std::string name = id / 100 == 1 ? "Skeleton" : "Naga";
    return {{"id", id},       {"name", name},        {"tier", tier},
            {"level", level}, {"shownLevel", level}, {"equipped", equipped},
            {"index", index}};
}

// The home screen as the state reports it: nothing open, the pack at `packPrice`.
json Screen(json inventory, json deck, const std::string& tab, double gems, double packPrice = 50) {
    // The pack button follows from the numbers: 55 gems against a price of 50 can buy, 5 against
    // 60 cannot. The closed panel has no id and the closed board no `candidateIndices`; the
    // helpers below replace those objects whole when they open them.
    return {{"gems", gems},
            {"inventory", inventory},
            {"deck", deck},
            {"ui", {{"tab", tab}, {"battleButtonInteractable", true}}},
            {"detail", {{"open", false}}},
            {"merge",
             {{"open", false},
              {"slots", {nullptr, nullptr, nullptr}},
              {"mergeButtonShown", false},
              {"candidates", json::array()}}},
            {"reward", {{"open", false}, {"closeShown", false}}},
            {"pack", {{"price", packPrice}, {"interactable", gems >= packPrice}}}};
}

// Takes the state by value, so one base screen can serve several panels. The inventory is left as
// it is, so the caller has to pass the level that the inventory already gives for this monster.
json WithDetail(json state, int id, int level, const std::string& upgradeText,
                const std::string& action) {
    // Levels are stored from 0 and shown from 1, so level 6 reads "Lvl 7". The level-up button
    // follows the colour in the text: green makes it interactable, while a red price or a white
    // MAX LEVEL does not.
    state["detail"] = {{"open", true},
                       {"id", id},
                       {"levelText", "Lvl " + std::to_string(level + 1)},
                       {"upgradeText", upgradeText},
                       {"levelUpInteractable", upgradeText.find("green") != std::string::npos},
                       {"action", action}};
    return state;
}

// The board open; the candidates sit at `places` of the list (by default the first ones).
json WithBoard(json state, json slots, json candidates, bool mergeShown, json places = nullptr) {
    // Only null asks for the default, which is 0, 1, 2 for three candidates. An explicit {2, 3}
    // says that two remaining candidates still sit at places 2 and 3 of the list.
    if (places.is_null()) {
        places = json::array();
        for (std::size_t i = 0; i < candidates.size(); ++i) places.push_back(i);
    }
    state["merge"] = {{"open", true},
                      {"slots", slots},
                      {"mergeButtonShown", mergeShown},
                      {"candidates", candidates},
                      {"candidateIndices", places}};
    state["ui"]["tab"] = "Merge";
    return state;
}

// Keeps an empty slot or a missing index apart from the valid number 0.
std::optional<int> OptionalInt(const json& v) {
    return v.is_number() ? std::optional<int>(v.get<int>()) : std::nullopt;
}

// The screen as the player reads it, from the state's fields of the same names.
HomeLook Look(const json& state) {
    using namespace state_fields;
    HomeLook look;
    look.gems = Number(state, "gems");
    look.ui.tab = Text(Field(state, "ui"), "tab");
    look.ui.battleButtonInteractable = Flag(Field(state, "ui"), "battleButtonInteractable");
    for (const json& m : Field(state, "inventory")) {
        HomeLook::Owned o;
        o.id = Int(m, "id");
        o.name = Text(m, "name");
        // A tier text that does not parse becomes COMMON, so a misspelt tier in a test raises no
        // error here and only shows up as an unexpected tap.
        o.tier = ParseTierType(Text(m, "tier")).value_or(TierType::COMMON);
        o.level = Int(m, "level", 0);
        o.shownLevel = Int(m, "shownLevel", 0);
        o.equipped = Flag(m, "equipped");
        o.index = OptionalInt(Field(m, "index"));
        look.inventory.push_back(o);
    }
    // `get<int>` throws on null, so a deck lists only real ids, unlike the board's slots.
    for (const json& id : Field(state, "deck")) look.deck.push_back(id.get<int>());
    const json& detail = Field(state, "detail");
    look.detail.open = Flag(detail, "open");
    look.detail.id = OptionalInt(Field(detail, "id"));
    look.detail.levelText = Text(detail, "levelText");
    look.detail.upgradeText = Text(detail, "upgradeText");
    look.detail.levelUpInteractable = Flag(detail, "levelUpInteractable");
    look.detail.action = Text(detail, "action");
    const json& merge = Field(state, "merge");
    look.merge.open = Flag(merge, "open");
    look.merge.mergeButtonShown = Flag(merge, "mergeButtonShown");
    // Empty slots are pushed too, so a slot's position in the vector stays its position on the
    // board.
    for (const json& v : Field(merge, "slots")) look.merge.slots.push_back(OptionalInt(v));
    for (const json& v : Field(merge, "candidates"))
        look.merge.candidates.push_back(OptionalInt(v));
    for (const json& v : Field(merge, "candidateIndices"))
        look.merge.candidateIndices.push_back(OptionalInt(v));
    look.reward.open = Flag(Field(state, "reward"), "open");
    look.reward.closeShown = Flag(Field(state, "reward"), "closeShown");
    look.pack.price = Int(Field(state, "pack"), "price", 0);
    look.pack.interactable = Flag(Field(state, "pack"), "interactable");
    return look;
}

// The player fed the screens below, written as the state report shows them.
class Player : public HomeScreenPlayer {
  public:
    // These names hide the base class's, so the calls to the base must be qualified.
    std::optional<Tap> Next(const json& state) { return HomeScreenPlayer::Next(Look(state)); }
    std::string Summary(const json& state) const { return HomeScreenPlayer::Summary(Look(state)); }
};

// Three COMMON Skeletons (one in the deck) and the Naga: a merge comes first, step by step.
TEST(HomeScreenPlayer, MergesThreeOfAKindThroughTheBoardBeforeAnythingElse) {
    // The three Skeletons have levels 0, 4 and 2 and one is in the deck; neither fact keeps them
    // from merging. The 500 gems would also buy a pack at 50, which shows that the merge takes
    // precedence.
    const json inventory = {
        Owned(kNaga, "COMMON", 0, true, nullptr), Owned(kSkeleton, "COMMON", 0, true, nullptr),
        Owned(kSkeleton, "COMMON", 4, false, 0), Owned(kSkeleton, "COMMON", 2, false, 1)};
    const json home = Screen(inventory, {kNaga, kSkeleton}, "Home", 500);
    // On the board, `InventoryCard` numbers are places in this list, not the `index` field. The
    // first Skeleton is at place 1, after the Naga, so the first card tapped is 1 although that
    // monster is in the deck and has a null index.
    const json all = {kNaga, kSkeleton, kSkeleton, kSkeleton};
    struct Step {
        json state;
        std::optional<Tap> tap;
    } steps[] = {
        {home, Tap{"MenuButton_Merge"}},
        {WithBoard(home, {nullptr, nullptr, nullptr}, all, false), Tap{"InventoryCard", 1}},
        // The placed one leaves a gap: the others are tapped where they stay.
        {WithBoard(home, {kSkeleton, nullptr, nullptr}, {kSkeleton, kSkeleton}, false, {2, 3}),
         Tap{"InventoryCard", 2}},
        {WithBoard(home, {kSkeleton, kSkeleton, kSkeleton}, json::array(), true),
         Tap{"MergeButton"}},
        // The animation plays, then the reveal waits for its close control.
        {WithBoard(home, {kSkeleton, kSkeleton, kSkeleton}, json::array(), false), std::nullopt},
    };
    // One player goes through all the steps, because a full board without its merge button only
    // follows from the press in the step before.
    Player player;
    for (std::size_t i = 0; i < std::size(steps); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(player.Next(steps[i].state), steps[i].tap);
    }
    json reveal = WithBoard(home, {nullptr, nullptr, nullptr}, json::array(), false);
    reveal["reward"] = {{"open", true}, {"closeShown", false}};
    EXPECT_EQ(player.Next(reveal), std::nullopt);
    reveal["reward"]["closeShown"] = true;
    EXPECT_EQ(player.Next(reveal), (Tap{"RewardCloseButton"}));
    // The press and the closing of its reveal count together as one merge.
    EXPECT_EQ(player.totals().merges, 1);
}

TEST(HomeScreenPlayer, AMergeThatMakesNothingIsClearedAndNotTriedAgain) {
    const json inventory = {Owned(kSkeleton, "COMMON", 0, true, nullptr),
                            Owned(kSkeleton, "COMMON", 0, false, 0),
                            Owned(kSkeleton, "COMMON", 0, false, 1)};
    const json full = WithBoard(Screen(inventory, {kSkeleton}, "Merge", 0),
                                {kSkeleton, kSkeleton, kSkeleton}, json::array(), true);
    Player player;
    EXPECT_EQ(player.Next(full), (Tap{"MergeButton"}));
    // The screen is unchanged after the press, with the slots full and the button still shown. The
    // player takes that as a merge that made nothing and empties the board from slot 0.
    EXPECT_EQ(player.Next(full), (Tap{"MergeRemove", 0}));
    // The board is left for the deck's level-up price, not filled again.
    const json cleared =
        WithBoard(Screen(inventory, {kSkeleton}, "Merge", 0), {nullptr, nullptr, nullptr},
                  {kSkeleton, kSkeleton, kSkeleton}, false);
    EXPECT_EQ(player.Next(cleared), (Tap{"MenuButton_Collection"}));
}

// The UNCOMMON Skeleton replaces the COMMON one: out first (one name per deck), then in.
TEST(HomeScreenPlayer, EquipsTheStrongestOfEachNameWeakerOnesOutFirst) {
    // Tier outranks level: the UNCOMMON at level 0 is preferred to the COMMON at level 6.
    const json inventory = {Owned(kSkeleton, "COMMON", 6, true, nullptr),
                            Owned(kNaga, "COMMON", 0, false, 0),
                            Owned(kSkeletonUncommon, "UNCOMMON", 0, false, 1)};
    const json deck = {kSkeleton};
    Player player;
    EXPECT_EQ(player.Next(Screen(inventory, deck, "Home", 0)), (Tap{"MenuButton_Collection"}));
    const json collection = Screen(inventory, deck, "Collection", 0);
    EXPECT_EQ(player.Next(collection), (Tap{"DeckCard", 0}));
    EXPECT_EQ(
        player.Next(WithDetail(collection, kSkeleton, 6, "<color=red>0</color>/80", "unequip")),
        (Tap{"UnequipButton"}));
    // Another monster's panel is closed first.
    EXPECT_EQ(player.Next(WithDetail(collection, kNaga, 0, "<color=red>0</color>/20", "equip")),
              (Tap{"CloseDetailButton"}));

    // Back in the inventory, the COMMON Skeleton takes index 1 and moves the UNCOMMON one from 1
    // to 2. The tap must therefore use the index of the current screen, not the earlier one.
    const json out = {Owned(kSkeleton, "COMMON", 6, false, 1), Owned(kNaga, "COMMON", 0, false, 0),
                      Owned(kSkeletonUncommon, "UNCOMMON", 0, false, 2)};
    const json unequipped = Screen(out, json::array(), "Collection", 0);
    EXPECT_EQ(player.Next(unequipped), (Tap{"InventoryCard", 2}));
    EXPECT_EQ(player.Next(
                  WithDetail(unequipped, kSkeletonUncommon, 0, "<color=red>0</color>/35", "equip")),
              (Tap{"EquipButton"}));
    // Taking the weaker Skeleton out is not counted, only the `EquipButton` tap.
    EXPECT_EQ(player.totals().equips, 1);
}

// A deck of one Skeleton: its price is read off its panel, then the cheaper of a level-up and
// a pack is bought while the gems reach it, then the battle.
TEST(HomeScreenPlayer, SpendsOnTheCheaperOfALevelUpAndAPackThenGoesToBattle) {
    const json inventory = {Owned(kSkeleton, "COMMON", 0, true, nullptr)};
    const json deck = {kSkeleton};
    Player player;
    const json collection = Screen(inventory, deck, "Collection", 75);
    EXPECT_EQ(player.Next(collection), (Tap{"DeckCard", 0}));
    // The panel shows 20: cheaper than the pack, and affordable.
    const json panel =
        WithDetail(collection, kSkeleton, 0, "<color=green>75</color>/20", "unequip");
    EXPECT_EQ(player.Next(panel), (Tap{"LevelUpButton"}));

    // Level 1 costs 70 on its panel now: the pack at 50 is cheaper.
    const json levelled = {Owned(kSkeleton, "COMMON", 1, true, nullptr)};
    // 75 gems less the 20 paid leaves 55, short of the 70 now asked. The panel has to close before
    // the Shop tab can be opened.
    json after = WithDetail(Screen(levelled, deck, "Collection", 55), kSkeleton, 1,
                            "<color=red>55</color>/70", "unequip");
    EXPECT_EQ(player.Next(after), (Tap{"CloseDetailButton"}));
    EXPECT_EQ(player.totals().levelUps, 1);
    EXPECT_EQ(player.Next(Screen(levelled, deck, "Collection", 55)), (Tap{"MenuButton_Shop"}));
    EXPECT_EQ(player.Next(Screen(levelled, deck, "Shop", 55)), (Tap{"BuyMonsterButton"}));

    // 5 gems reach neither: to battle.
    EXPECT_EQ(player.Next(Screen(levelled, deck, "Shop", 5, 60)), (Tap{"MenuButton_Home"}));
    EXPECT_EQ(player.Next(Screen(levelled, deck, "Home", 5, 60)), (Tap{"BattleButton"}));
    // 75 gems fall to 55 after the level-up and to 5 after the pack, so each purchase is counted
    // at the price shown when it was made.
    EXPECT_DOUBLE_EQ(player.totals().gemsSpent, 20.0 + 50.0);
}

TEST(HomeScreenPlayer, AMonsterAtTheHighestLevelIsNotLevelledAndTheSummaryNamesTheDeck) {
    const json inventory = {Owned(kSkeleton, "COMMON", 9, true, nullptr),
                            Owned(kNaga, "COMMON", 0, false, 0)};
    const json deck = {kSkeleton};
    Player player;
    const json collection = Screen(inventory, deck, "Collection", 10, 60);
    EXPECT_EQ(player.Next(collection), (Tap{"InventoryCard", 0}));  // the Naga joins first
    json both = Screen(
        {Owned(kSkeleton, "COMMON", 9, true, nullptr), Owned(kNaga, "COMMON", 0, true, nullptr)},
        {kSkeleton, kNaga}, "Collection", 10, 60);
    // With everyone placed, the player opens the deck cards in order to read their prices. MAX
    // LEVEL holds no price, yet it counts as read, so the next tap goes on to card 1 instead of
    // opening card 0 again.
    EXPECT_EQ(player.Next(both), (Tap{"DeckCard", 0}));
    EXPECT_EQ(
        player.Next(WithDetail(both, kSkeleton, 9, "<color=white>MAX LEVEL</color>", "unequip")),
        (Tap{"CloseDetailButton"}));
    EXPECT_EQ(player.Next(both), (Tap{"DeckCard", 1}));
    EXPECT_EQ(player.Next(WithDetail(both, kNaga, 0, "<color=red>10</color>/20", "unequip")),
              (Tap{"CloseDetailButton"}));
    // 10 gems reach neither the Naga's 20 nor the pack's 60.
    EXPECT_EQ(player.Next(both), (Tap{"MenuButton_Home"}));
    // Stored levels 9 and 0 are written as Lvl 10 and Lvl 1. The Naga entered the deck only in the
    // hand-written screen, without an `EquipButton` tap, so equips stays at 0.
    EXPECT_EQ(player.Summary(both),
              "collection: 2 monsters (COMMON 2); deck: Skeleton COMMON Lvl 10, Naga COMMON Lvl "
              "1\nhome: 0 packs bought, 0 merges, 0 level-ups, 0 equips, 0.0 gems spent");
}

}  // namespace
