// The collection as a player reads it: named cards in a list that scrolls, the shop's odds,
// the marks on the shop's and the cards' tabs, and the detail panel's next-level preview, all
// played through the automation protocol over the shipped data.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "ScreenLabels.h"
#include "ScriptRunner.h"
#include "ShippedGame.h"
#include "app/Controls.h"
#include "collection/MonsterPack.h"
#include "collection/MonsterSlot.h"
#include "economy/EconomyManager.h"
#include "platform/Input.h"

using namespace game;
using namespace game::testing;
using namespace game::testing::screens;
using nlohmann::json;

namespace {

struct Owned {
    int id;
    int level;
    bool equipped;
};

// A home screen past the first-battle overlay, with these gems, this collection and level.
class HomeScreen {
  public:
    // The callback fills the preferences while the ShippedGame is being constructed, so each test
    // describes its player by the arguments alone. The collection goes in as JSON text inside a
    // string preference, hence the dump().
    HomeScreen(float gems, const std::vector<Owned>& owned, int levelIndex = 0)
        : game_(ShippedData(), 1, [&](platform::PreferenceStore& prefs) {
              json list = json::array();
              for (const Owned& o : owned)
                  list.push_back(
                      {{"uniqueId", o.id}, {"level", o.level}, {"equipped", o.equipped}});
              prefs.SetInt("FirstOpenGame", 1);
              prefs.SetInt("LevelIndex", levelIndex);
              prefs.SetFloat("gems", gems);
              prefs.SetString("Inventory", json{{"monsterList", list}}.dump());
          }) {
        screens::Home(game_);
    }
    ShippedGame& game() { return game_; }
    json State() { return game_.State(); }
    // A failed lookup is recorded but does not end the test: the caller then gets a null value,
    // and the name and index in the message tell which lookup it was.
    json Object(const std::string& name, int index = 0) {
        json reply = game_.Run({{"cmd", "object"}, {"name", name}, {"index", index}});
        EXPECT_EQ(reply["ok"], true) << name << " " << index << ": " << reply.dump();
        return reply["object"];
    }
    bool Shown(const std::string& name) { return Object(name)["activeInHierarchy"] == true; }
    // The monster the collection list shows at this place, from the state.
    json Listed(int index) {
        // The match is on the entry's own index field, not on its position in the array, so the
        // order of the state's inventory does not matter. A miss records a failure and yields an
        // empty object.
        const json state = State();
        for (const json& m : state["inventory"]) {
            if (m["index"] == index) return m;
        }
        ADD_FAILURE() << "nothing listed at " << index;
        return json::object();
    }
    MonsterSlot& Card(const std::string& name, int index) {
        platform::SceneObject* o = Controls::FindButtonObject(game_.game().scene(), name, index);
        EXPECT_NE(o, nullptr) << name << " " << index;
        // The component is looked for on the found object first and among its direct children only
        // when it is not there, so one helper serves both InventoryCard and DeckCard.
        MonsterSlot* card = o ? o->GetComponent<MonsterSlot>() : nullptr;
        if (!card && o) {
            // A deck slot holds its card as a child.
            for (platform::Transform* child : o->transform().children()) {
                if (auto* c = child->gameObject().GetComponent<MonsterSlot>()) card = c;
            }
        }
        EXPECT_NE(card, nullptr);
        return *card;
    }
    // These three only queue pointer events. Callers run a frame between them so that the press,
    // each move and the release are handled in separate frames.
    void Press(glm::vec2 at) { game_.game().scene().input().QueuePointerDown(at); }
    void Move(glm::vec2 to) { game_.game().scene().input().QueuePointerMove(to); }
    void Release(glm::vec2 at) { game_.game().scene().input().QueuePointerUp(at); }

  private:
    ShippedGame game_;
};

// A rect is x, y, width, height with y growing downwards. For 10, 20, 100, 40 the top is 20, the
// bottom 60 and the centre (60, 40).
float Top(const json& rect) { return rect[1].get<float>(); }
float Bottom(const json& rect) { return rect[1].get<float>() + rect[3].get<float>(); }
glm::vec2 Centre(const json& rect) {
    return {rect[0].get<float>() + rect[2].get<float>() * 0.5f,
            rect[1].get<float>() + rect[3].get<float>() * 0.5f};
}

// Twenty monsters outside the deck, of every common kind and several tiers, two in it.
std::vector<Owned> TwentyInTheList() {
    // The order matters: the first twenty ids stay outside the deck and the last two, 601 and 701,
    // are the equipped ones. Both ids also occur among the first twenty, so the list holds copies
    // of the deck's monsters.
    const int ids[] = {101, 201, 301, 401, 501, 601, 701, 102, 202, 302, 402,
                       502, 103, 203, 303, 403, 104, 204, 105, 205, 601, 701};
    std::vector<Owned> owned;
    // Levels cycle through 0, 1 and 2; only entries 20 and 21 are equipped, so 601 sits in the
    // deck at level 2 and 701 at level 0.
    for (int i = 0; i < 22; ++i) owned.push_back({ids[i], i % 3, i >= 20});
    return owned;
}

// Card and state are compared place by place, so the test does not depend on how the list is
// sorted.
TEST(CollectionCards, EveryCardOfTheListAndOfTheDeckCarriesItsMonstersName) {
    HomeScreen home(0, TwentyInTheList());
    Tap(home.game(), "MenuButton_Collection");
    Frames(home.game(), 2);
    for (int i = 0; i < 20; ++i) {
        EXPECT_EQ(home.Card("InventoryCard", i).nameText->text, home.Listed(i)["name"]) << i;
    }
    // Deck slot 0 holds the first monster equipped (the Demon King), slot 1 the Black Knight.
    EXPECT_EQ(home.Card("DeckCard", 0).nameText->text, "Demon King");
    EXPECT_EQ(home.Card("DeckCard", 1).nameText->text, "Black Knight");
}

TEST(CollectionCards, AListLongerThanItsWindowScrollsAndATapReachesTheCardItNames) {
    HomeScreen home(0, TwentyInTheList());
    Tap(home.game(), "MenuButton_Collection");
    Frames(home.game(), 2);
    // The window's rect is read once because only the cards move when the list scrolls; the card
    // rects are read again after each tap.
    const json window = home.Object("InventoryScroll")["rect"];
    // The last card lies below the window: the list is longer than the screen shows.
    ASSERT_GT(Top(home.Object("InventoryCard", 19)["rect"]), Bottom(window));

    // Far to near and back: each tap brings its card into sight and opens that very monster.
    for (int index : {19, 0, 13, 19, 4}) {
        Tap(home.game(), "InventoryCard", index);
        Frames(home.game(), 20);
        const json detail = home.State()["detail"];
        // This one is an assertion because, with the panel shut, the id below would mean nothing
        // and there would be no panel to close.
        ASSERT_EQ(detail["open"], true) << index;
        EXPECT_EQ(detail["id"], home.Listed(index)["id"]) << index;
        const json card = home.Object("InventoryCard", index)["rect"];
        // Top and bottom are both checked, so a card that is only partly scrolled into the window
        // fails.
        EXPECT_GE(Top(card), Top(window)) << index;
        EXPECT_LE(Bottom(card), Bottom(window)) << index;
        // The panel is closed and given its frames before the next round, so every tap starts from
        // the bare list.
        Tap(home.game(), "CloseDetailButton");
        Frames(home.game(), 20);
    }
}

TEST(CollectionCards, ADragScrollsTheListAndOpensNothingWhileAShortPressOpensTheCard) {
    HomeScreen home(0, TwentyInTheList());
    Tap(home.game(), "MenuButton_Collection");
    Frames(home.game(), 2);
    const json window = home.Object("InventoryScroll")["rect"];
    // Taken before the drag, as the mark from which the scrolled distance is measured.
    const float firstTop = Top(home.Object("InventoryCard", 0)["rect"]);

    // Up by a whole screen's worth: the list stops at its end, with the last card in sight.
    const glm::vec2 from = Centre(home.Object("InventoryCard", 4)["rect"]);
    home.Press(from);
    Frames(home.game(), 1);
    // The drag goes in steps of 200: eight moves, from no offset up to 1400, with a frame after
    // each, and the release then lands at 1600.
    for (float y = from.y; y > from.y - 1600.0f; y -= 200.0f) {
        home.Move({from.x, y});
        Frames(home.game(), 1);
    }
    home.Release({from.x, from.y - 1600.0f});
    Frames(home.game(), 10);
    EXPECT_EQ(home.State()["detail"]["open"], false);
    // The first card must have risen by more than 300, which proves that the list moved and not
    // merely that no panel opened.
    EXPECT_LT(Top(home.Object("InventoryCard", 0)["rect"]), firstTop - 300.0f);
    const json last = home.Object("InventoryCard", 19)["rect"];
    // At the end of its travel the list leaves 6 units below the last card. The tolerance of 1
    // catches a list that stops short as well as one that runs past its end.
    EXPECT_NEAR(Bottom(last), Bottom(window) - 6.0f, 1.0f);

    // A press that stays put is a tap on the card under it.
    const glm::vec2 at = Centre(last);
    // Press and release share one point and nothing has scrolled since the rect was read, so the
    // card under the pointer is still number 19.
    home.Press(at);
    Frames(home.game(), 1);
    home.Release(at);
    Frames(home.game(), 20);
    EXPECT_EQ(home.State()["detail"]["id"], home.Listed(19)["id"]);
}

TEST(CollectionCards, TheShopPrintsTheOddsOfThePlayersLevelAsTheRollDrawsThem) {
    for (int level : {0, 1, 4}) {
        HomeScreen home(0, {{101, 0, true}}, level);
        Tap(home.game(), "MenuButton_Shop");
        Frames(home.game(), 2);
        const json odds = home.State()["pack"]["odds"];
        // Exactly three entries, together with the three tiers looked up below, means that the
        // odds list no other tier.
        ASSERT_EQ(odds.size(), 3u) << level;
        // Count the roll's own answers over every draw.
        for (TierType tier : {TierType::COMMON, TierType::UNCOMMON, TierType::RARE}) {
            int draws = 0;
            // Each comparison adds 0 or 1, and r takes all hundred values from 0 to 99, so the
            // count is already a percentage: 70 matching draws must be printed as 70.
            for (int r = 0; r < 100; ++r) draws += MonsterPack::TierForDraw(r, level) == tier;
            EXPECT_EQ(odds[ToString(tier)], draws) << level << " " << ToString(tier);
        }
    }
}

TEST(CollectionCards, TheShopTabsMarkShowsExactlyWhileAPackIsAffordable) {
    // The price comes from the shipped tuning data, so the test still starts exactly one gem short
    // when the price is retuned.
    const int price =
        testing_support::ShippedJson("tuning.json")["packs"]["newMonsterStartingPrice"].get<int>();
    HomeScreen home(static_cast<float>(price - 1), {{101, 0, true}});
    EXPECT_FALSE(home.Shown("ShopExclamation"));
    // One gem makes the balance equal to the price, which must already count as affordable. The
    // test asks for no frames before looking at the mark again.
    EconomyManager::Gems()->AddCurrency(1);
    EXPECT_TRUE(home.Shown("ShopExclamation"));
    Tap(home.game(), "MenuButton_Shop");
    Tap(home.game(), "BuyMonsterButton");
    Frames(home.game(), 2);
    // The purchase spent the whole balance. This reads the mark's own active flag instead of
    // activeInHierarchy, so a hidden parent cannot make the check pass.
    EXPECT_FALSE(home.Object("ShopExclamation")["active"].get<bool>());
}

TEST(CollectionCards, TheCardsTabsMarkShowsWhileAMonsterWaitsOutsideADeckWithRoom) {
    struct Case {
        const char* what;
        std::vector<Owned> owned;
        bool marked;
    };
    // The mark needs both a free slot among the deck's four and a waiting monster whose kind is
    // not in the deck yet. Monster 102 is a Skeleton like the equipped 101, so it does not count
    // although three slots are free.
    const Case cases[] = {
        {"a Naga waits, three slots free", {{101, 0, true}, {301, 0, false}}, true},
        {"only a Skeleton of another tier waits", {{101, 0, true}, {102, 0, false}}, false},
        {"the deck is full",
         {{101, 0, true}, {201, 0, true}, {301, 0, true}, {401, 0, true}, {501, 0, false}},
         false},
        {"nobody waits", {{101, 0, true}}, false},
    };
    for (const Case& c : cases) {
        // Every case builds its own game, since the collection is handed over only at
        // construction.
        HomeScreen home(0, c.owned);
        EXPECT_EQ(home.Shown("MonsterExclamation"), c.marked) << c.what;
    }

    // The mark follows the deck: the waiting Naga goes in, and out again.
    HomeScreen home(0, {{101, 0, true}, {301, 0, false}});
    Tap(home.game(), "MenuButton_Collection");
    Tap(home.game(), "InventoryCard");
    Frames(home.game(), 20);
    Tap(home.game(), "EquipButton");
    Frames(home.game(), 20);
    EXPECT_FALSE(home.Shown("MonsterExclamation"));
    // The Skeleton keeps slot 0, so the Naga just equipped is found in slot 1.
    Tap(home.game(), "DeckCard", 1);
    Frames(home.game(), 20);
    Tap(home.game(), "UnequipButton");
    Frames(home.game(), 20);
    EXPECT_TRUE(home.Shown("MonsterExclamation"));
}

TEST(CollectionCards, TheDetailPanelPreviewsWhatTheNextLevelAddsFromTheStatsTable) {
    constexpr int kSkeleton = 101;
    const json record = testing_support::ShippedMonster(kSkeleton);
    // The price table has one entry per level and levels count from 0, so five entries would make
    // 4 the highest, and the loop would try levels 0, 2, 3 and 4.
    const int highest = static_cast<int>(record["upgradeCoinValue"].size()) - 1;
    for (int level : {0, highest / 2, highest - 1, highest}) {
        HomeScreen home(0, {{kSkeleton, level, true}});
        Tap(home.game(), "MenuButton_Collection");
        Tap(home.game(), "DeckCard");
        Frames(home.game(), 20);
        const json detail = home.State()["detail"];
        // At the highest level there is no next one to preview: the state must give null, not
        // zero, and the label must be empty.
        if (level == highest) {
            EXPECT_TRUE(detail["healthGain"].is_null());
            EXPECT_TRUE(detail["damageGain"].is_null());
            EXPECT_EQ(home.Object("DetailHealthGain")["text"], "");
            continue;
        }
        // The expected gain is the difference between the two figures as ShownStat gives them for
        // this level and the next, so the preview has to agree with the numbers on the panel.
        EXPECT_EQ(detail["healthGain"], testing_support::ShownStat(record, "HEALTH", level + 1) -
                                            testing_support::ShownStat(record, "HEALTH", level))
            << level;
        EXPECT_EQ(detail["damageGain"], testing_support::ShownStat(record, "DAMAGE", level + 1) -
                                            testing_support::ShownStat(record, "DAMAGE", level))
            << level;
        // The state holds the bare number; the plus sign belongs to the label's text only.
        EXPECT_EQ(home.Object("DetailHealthGain")["text"].get<std::string>().front(), '+');
    }
}

}  // namespace
