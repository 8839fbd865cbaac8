/*
 * Compares two ways of finding the nearest entry of a unit list: Nearest, which uses a grid, and
 * NearestByWalk, which serves as the reference. Both must return the same object, and at equal
 * distances the earliest listed one. The first test runs many query points over layouts rich in
 * ties. The others fix the tie rule, the order kept through removals, and the refresh of the grid
 * after units move. Entries are plain scene objects, since the list needs their handles, positions
 * and active state but no unit logic.
 */
#include "battle/UnitList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/Time.h"

namespace game {
namespace {

using platform::SceneObject;

class UnitListTest : public ::testing::Test {
  public:  // the layouts below are filled through these
    void SetUp() override { platform::Time::ResetForTests(); }
    void TearDown() override { platform::Time::ResetForTests(); }

    // Sets the local position of an object without a parent, so it is the world position too.
    SceneObject* At(glm::vec3 p) {
        SceneObject* o = scene.CreateObject("unit");
        o->transform().localPosition = p;
        return o;
    }
    // Every query point of a lattice over the entries' bounds and 6 m beyond, at a pitch that
    // falls on the entries, between them and on the grid's cell borders alike.
    void ExpectGridMatchesWalk(const UnitList& list, const std::string& layout) {
        // The bounds start inverted, so the first live entry sets both corners. If no entry is
        // live they stay inverted, and the check after the loop falls back to the origin.
        glm::vec2 lo(1e9f), hi(-1e9f);
        for (const auto& e : list) {
            // Destroyed entries yield null and are skipped. Switched-off ones still widen the
            // bounds, which merely adds query points.
            if (SceneObject* o = e.Get()) {
                const glm::vec3 p = o->transform().position();
                lo = glm::min(lo, glm::vec2(p.x, p.z));
                hi = glm::max(hi, glm::vec2(p.x, p.z));
            }
        }
        if (lo.x > hi.x) lo = hi = glm::vec2(0.0f);
        int checked = 0;
        // A step of 0.5 is exact in a float, so the sum does not drift and the points land on
        // whole and half positions. The 10 by 10 lattice spans 21 each way with the margin, which
        // gives 43 x 43 = 1849 queries.
        for (float x = lo.x - 6.0f; x <= hi.x + 6.0f; x += 0.5f) {
            for (float z = lo.y - 6.0f; z <= hi.y + 6.0f; z += 0.5f) {
                const glm::vec3 from(x, 0.0f, z);
                // Objects are compared, not distances, so choosing another entry at the same
                // distance counts as a mismatch. The 0 is the move count, which stays the same
                // because nothing moves during the queries.
                ASSERT_EQ(list.Nearest(from, 0), list.NearestByWalk(from))
                    << layout << " from " << x << "," << z;
                ++checked;
            }
        }
        // Fails if the bounds ever leave the loops empty, which would otherwise pass without a
        // single comparison.
        EXPECT_GT(checked, 0);
        // And from far outside, as a unit deep in its own side's block asks.
        const glm::vec2 mid = (lo + hi) * 0.5f;
        // 48 directions of 7.5 degrees make the full circle.
        for (int i = 0; i < 48; ++i) {
            const float angle = static_cast<float>(i) * 0.1309f;  // 7.5 degrees apart
            for (const float reach : {12.0f, 25.0f, 60.0f}) {
                const glm::vec3 from(mid.x + reach * std::cos(angle), 0.0f,
                                     mid.y + reach * std::sin(angle));
                ASSERT_EQ(list.Nearest(from, 0), list.NearestByWalk(from))
                    << layout << " from " << from.x << "," << from.z;
            }
        }
    }

    platform::Scene scene;
};

// Layouts where many entries lie at exactly the same distance from the query points: the grid
// must pick the same one as the walk, the earliest listed.
TEST_F(UnitListTest, GridSearchFindsWhatTheWalkFindsTiesIncluded) {
    struct Layout {
        std::string name;
        // The lambdas capture nothing; they get the fixture as a parameter and create their
        // objects through it.
        std::function<void(UnitListTest&, UnitList&)> fill;
    };
    const std::vector<Layout> layouts = {
        {"whole-number points at distances 5 and 10 from the origin, listed backwards",
         [](UnitListTest& t, UnitList& list) {
             std::vector<SceneObject*> made;
             for (const float r : {5.0f, 10.0f}) {
                 // 0.6 and 0.8 scale the 3-4-5 triangle: r = 5 gives 3 and 4, r = 10 gives 6 and
                 // 8. With the four points on the axes that makes twelve points on each circle.
                 const float a = r * 0.6f, b = r * 0.8f;
                 for (const glm::vec2 p :
                      {glm::vec2(a, b), glm::vec2(b, a), glm::vec2(-a, b), glm::vec2(-b, a),
                       glm::vec2(a, -b), glm::vec2(b, -a), glm::vec2(-a, -b), glm::vec2(-b, -a),
                       glm::vec2(r, 0), glm::vec2(-r, 0), glm::vec2(0, r), glm::vec2(0, -r)}) {
                     made.push_back(t.At({p.x, 0.0f, p.y}));
                 }
             }
             // Listed in reverse, so the order of creation and the order in the list disagree. A
             // search that went by creation would pick the wrong one.
             for (auto it = made.rbegin(); it != made.rend(); ++it) list.emplace_back(*it);
         }},
        {"a 10 by 10 lattice, 1 m apart",
         [](UnitListTest& t, UnitList& list) {
             // The column is i % 10 and the row i / 10. A query at 0.5, 0.5 is equally far from
             // four entries, and 0, 0 must win as the first listed.
             for (int i = 0; i < 100; ++i) {
                 list.emplace_back(
                     t.At({static_cast<float>(i % 10), 0.0f, static_cast<float>(i / 10)}));
             }
         }},
        {"thirty on one spot, one of them listed three times",
         [](UnitListTest& t, UnitList& list) {
             // With 33 entries on one point, each query is a tie among all of them, and this
             // object wins through its first entry.
             SceneObject* twice = t.At({2.0f, 0.0f, 2.0f});
             list.emplace_back(twice);
             for (int i = 0; i < 30; ++i) list.emplace_back(t.At({2.0f, 0.0f, 2.0f}));
             list.emplace_back(twice);
             list.emplace_back(twice);
         }},
        {"a line across the lane, no depth",
         [](UnitListTest& t, UnitList& list) {
             // x runs from -8 to 7.6 while z stays at 5, so the bounds have width but no depth.
             for (int i = 0; i < 40; ++i) {
                 list.emplace_back(t.At({-8.0f + 0.4f * static_cast<float>(i), 0.0f, 5.0f}));
             }
         }},
        {"two clusters 300 m apart, some raised off the ground",
         [](UnitListTest& t, UnitList& list) {
             for (int i = 0; i < 30; ++i) {
                 // Even entries go near z 0 and odd ones near 300, which leaves a long empty
                 // stretch between the two groups. Each third entry is raised by 2, so both
                 // searches must treat height alike.
                 const float z = i % 2 == 0 ? 0.0f : 300.0f;
                 const float y = i % 3 == 0 ? 2.0f : 0.0f;
                 list.emplace_back(t.At({static_cast<float>(i % 5), y, z + i % 7}));
             }
         }},
        {"a fight's block, 300 on a quarter-metre lattice across the lane",
         [](UnitListTest& t, UnitList& list) {
             // The fixed seed gives the same layout on each run, so a mismatch can be repeated.
             platform::Random random(5);
             for (int i = 0; i < 300; ++i) {
                 const float x = static_cast<float>(random.Range(-26, 27)) * 0.25f;
                 const float z = static_cast<float>(random.Range(64, 120)) * 0.25f;
                 list.emplace_back(t.At({x, 0.0f, z}));
             }
         }},
        {"scattered, with entries taken out, switched off and destroyed",
         [](UnitListTest& t, UnitList& list) {
             platform::Random random(11);
             std::vector<SceneObject*> made;
             for (int i = 0; i < 200; ++i) {
                 // Rounded to a quarter metre, so that distances tie often.
                 const float x = static_cast<float>(random.Range(-32, 33)) * 0.25f;
                 const float z = static_cast<float>(random.Range(-40, 120)) * 0.25f;
                 made.push_back(t.At({x, 0.0f, z}));
                 list.emplace_back(made.back());
             }
             // The strides of 3, 7 and 11 overlap on purpose-built indices: 15 is removed and
             // switched off, 24 is removed and destroyed, and 57 meets all three.
             for (std::size_t i = 0; i < made.size(); i += 3) list.Remove(made[i]->Handle());
             for (std::size_t i = 1; i < made.size(); i += 7) made[i]->SetActive(false);
             for (std::size_t i = 2; i < made.size(); i += 11) t.scene.Destroy(made[i]);
             t.scene.Step();
         }},
    };
    for (const Layout& layout : layouts) {
        // A new list for each layout. Objects of earlier layouts stay in the scene, but they are
        // not in this list and cannot be found.
        UnitList list;
        layout.fill(*this, list);
        ExpectGridMatchesWalk(list, layout.name);
    }
}

TEST_F(UnitListTest, TheEarliestListedOfEqualDistancesWins) {
    // The twelve whole-number points 5 m from the origin, each listed three times.
    std::vector<SceneObject*> ring;
    for (const glm::vec2 p :
         {glm::vec2(3, 4), glm::vec2(4, 3), glm::vec2(-3, 4), glm::vec2(-4, 3), glm::vec2(3, -4),
          glm::vec2(4, -3), glm::vec2(-3, -4), glm::vec2(-4, -3), glm::vec2(5, 0), glm::vec2(-5, 0),
          glm::vec2(0, 5), glm::vec2(0, -5)}) {
        ring.push_back(At({p.x, 0.0f, p.y}));
    }
    const glm::vec3 origin(0.0f);
    for (const bool backwards : {false, true}) {
        UnitList list;
        // 36 entries go three times round the ring of twelve. Backwards the index runs 11, 10 and
        // so on to 0, so a different point leads the list.
        for (int i = 0; i < 36; ++i) list.emplace_back(ring[backwards ? 11 - i % 12 : i % 12]);
        EXPECT_EQ(list[0].Get(), ring[backwards ? 11 : 0]);
        // Taking out the winner's first entry hands the tie to the next one listed.
        for (int round = 0; round < 8; ++round) {
            // Read again in each round, because a removal moves the next entry to the front.
            SceneObject* first = list[0].Get();
            EXPECT_EQ(&list.Nearest(origin, 0)->gameObject(), first) << round;
            list.Remove(first->Handle());
        }
        // Listed last but at distance 1, it beats the ring at 5: the order in the list matters for
        // ties alone.
        SceneObject* nearer = At({0.0f, 0.0f, 1.0f});
        list.emplace_back(nearer);
        EXPECT_EQ(&list.Nearest(origin, 0)->gameObject(), nearer);
    }
}

TEST_F(UnitListTest, RemovalKeepsTheOrderThatDecidesTies) {
    // A and B tie from the origin; the 60 between them are taken out, which squeezes the
    // list's holes out more than once.
    UnitList list;
    SceneObject* a = At({-2.0f, 0.0f, 0.0f});
    SceneObject* b = At({2.0f, 0.0f, 0.0f});
    std::vector<SceneObject*> others;
    list.emplace_back(a);
    for (int i = 0; i < 60; ++i) {
        // These lie at z 10 to 17, far beyond the 2 of A and B, so they do not compete for nearest
        // from the origin.
        others.push_back(At({static_cast<float>(i % 8), 0.0f, 10.0f + i / 8}));
        list.emplace_back(others.back());
    }
    list.emplace_back(b);
    for (int i = 0; i < 30; ++i) list.emplace_back(At({static_cast<float>(i), 0.0f, 30.0f}));
    // 1 + 60 + 1 + 30 = 92, and without the 60 there are 32.
    ASSERT_EQ(list.size(), 92u);
    for (SceneObject* o : others) EXPECT_TRUE(list.Remove(o->Handle()));
    // A handle that is no longer listed makes Remove return false and leaves the size alone.
    EXPECT_FALSE(list.Remove(others[0]->Handle()));
    ASSERT_EQ(list.size(), 32u);
    EXPECT_EQ(list[0].Get(), a);
    // B was at index 61 and is now at 1, so indexing counts the live entries and not the gaps left
    // by removals.
    EXPECT_EQ(list[1].Get(), b);
    EXPECT_EQ(&list.Nearest(glm::vec3(0.0f), 0)->gameObject(), a);
    // Listed again, A comes after B.
    list.Remove(a->Handle());
    // The new entry goes to the end and does not take back the old place at the front.
    list.emplace_back(a);
    EXPECT_EQ(&list.Nearest(glm::vec3(0.0f), 0)->gameObject(), b);
    std::vector<SceneObject*> order;
    for (const auto& e : list) {
        // Iteration may come across entries without an object, so they are skipped before the
        // order is compared.
        if (e.Get()) order.push_back(e.Get());
    }
    ASSERT_EQ(order.size(), 32u);
    EXPECT_EQ(order.front(), b);
    EXPECT_EQ(order.back(), a);
}

TEST_F(UnitListTest, TheGridFollowsUnitsThatMoved) {
    UnitList list;
    std::vector<SceneObject*> made;
    for (int i = 0; i < 40; ++i) {
        made.push_back(At({static_cast<float>(i % 5), 0.0f, static_cast<float>(i / 5)}));
        list.emplace_back(made.back());
    }
    const glm::vec3 from(20.0f, 0.0f, 20.0f);
    // This first query works on the original positions, so the moves below would go unnoticed if
    // the grid were kept.
    ASSERT_EQ(list.Nearest(from, 0), list.NearestByWalk(from));
    // A navigation step moves them (a new move count), and so does a new frame.
    made[0]->transform().localPosition = {19.0f, 0.0f, 19.0f};
    // The object moved without the list being told; the changed count, 1 instead of 0, is the
    // signal. It now lies about 1.41 away.
    EXPECT_EQ(&list.Nearest(from, 1)->gameObject(), made[0]);
    made[1]->transform().localPosition = {20.0f, 0.0f, 19.5f};
    scene.Step();
    // The count is still 1, so here the new frame alone makes the list look again. At distance 0.5
    // this object beats the one moved before.
    EXPECT_EQ(&list.Nearest(from, 1)->gameObject(), made[1]);
    ExpectGridMatchesWalk(list, "after the moves");
}

}  // namespace
}  // namespace game
