// The scene's physics: moves rigid bodies, then finds which colliders touch a trigger and tells
// both objects when such a pair begins and ends. A layer matrix says which layers' colliders
// may pair at all, and a uniform grid on the ground plane keeps the pair search linear in the
// number of live colliders; switched-off ones are not looked at. Everything runs in creation
// order, so the same battle gives the same callbacks in the same order.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/Collider.h"
#include "platform/Object.h"
#include "platform/SceneSystem.h"

namespace platform {

class Rigidbody;
class SceneObject;

class Physics : public SceneSystem {
  public:
    enum class BroadPhase { GRID, BRUTE_FORCE };

    explicit Physics(Scene& scene) : SceneSystem(scene) {}

    glm::vec3 gravity{0.0f, -9.81f, 0.0f};
    bool groundPlane = true;
    float groundHeight = 0.0f;
    // Share of a grounded body's sliding speed lost per second.
    float groundFriction = 6.0f;
    // Edge of a grid cell on the ground plane, in metres.
    float cellSize = 2.0f;
    // GRID tests every pair all the same while only a few dozen colliders are live.
    BroadPhase broadPhase = BroadPhase::GRID;

    // Layers are 0 to 31; a collider on any other layer pairs with nothing.
    static constexpr int kLayerCount = 32;
    // Whether colliders on layers a and b may form trigger pairs (the matrix is symmetric).
    // Every pair may until the matrix is changed; a scene that knows its rules allows only the
    // pairs they read, so that crowds of bodies cost nothing among themselves. The matrix
    // outlives a reload. Overlap queries ignore it: they have their own layer masks.
    void SetLayerCollision(int a, int b, bool collide);
    bool LayersCollide(int a, int b) const;
    // No two layers pair until SetLayerCollision allows them.
    void ClearLayerCollisions();

    // Physics runs on game time: with the time scale at 0 nothing moves and no trigger
    // callback fires until time runs again.
    void OnPhysics() override;
    void OnSceneCleared() override;

    // Live colliders (triggers included) whose shape touches the sphere and whose object's
    // layer is in the mask (bit 1 << layer), in creation order.
    std::vector<Collider*> OverlapSphere(glm::vec3 centre, float radius, int layerMask = ~0) const;

    // The trigger pairs found by the last step, lower creation index first, in dispatch
    // order. For tests and tools.
    std::vector<std::pair<Collider*, Collider*>> TriggerPairs() const;
    // Only the trigger part of a step; benchmarks call it to leave the bodies out.
    void UpdateTriggers();

    // Runtime internals, called by the components themselves.
    void Register(Collider& c);
    // The collider was switched on: it is looked at again from the next step.
    void Wake(Collider& c);
    void Unregister(Collider& c);
    void Register(Rigidbody& b);
    void Unregister(Rigidbody& b);

  private:
    struct Pair {
        std::uint64_t ia, ib;  // creation indices, ia < ib
        HandleId a, b;
        // Valid while the pair is listed: a collider leaves every pair before it goes.
        Collider* ca;
        Collider* cb;
        bool announced = false;  // both sides were told of the enter
    };
    // What the pair tests read of a live collider, copied once a step so that testing a
    // candidate pair reads no component or object.
    struct Live {
        Collider* collider;
        std::uint64_t creation;
        HandleId handle;
        const SceneObject* object;
        Collider::WorldShape shape;
        glm::vec3 lo, hi;                        // the shape's bounds
        std::uint32_t layerBit;                  // 1 << layer, or 0
        std::uint32_t pairsWith;                 // the matrix row of the layer
        int cx0 = 0, cz0 = 0, cx1 = 0, cz1 = 0;  // grid cells covered
        bool trigger;
        bool oversized = false;
    };
    struct CellEntry {
        std::uint64_t key;
        std::uint32_t index;
        std::uint32_t layerBit;  // the collider's, so a cell's layers are read from the cell
    };
    // The block of grid cells the colliders cover.
    struct CellBounds {
        int minX = 0, minZ = 0, maxX = -1, maxZ = -1;
        bool empty = true;
        void Add(int x0, int z0, int x1, int z1) {
            if (empty) {
                minX = x0, minZ = z0, maxX = x1, maxZ = z1;
                empty = false;
                return;
            }
            minX = std::min(minX, x0), minZ = std::min(minZ, z0);
            maxX = std::max(maxX, x1), maxZ = std::max(maxZ, z1);
        }
    };

    void IntegrateBodies(float dt);
    void GatherLive();
    // Puts every live collider on the grid: the cells it covers, or none when it is too big.
    void PlaceOnGrid();
    void FindOverlapsBruteForce();
    void FindOverlapsGrid();
    void TestPair(std::uint32_t i, std::uint32_t j);
    // The candidate pairs of one grid cell, cells_[begin, end).
    void FindInCell(std::size_t begin, std::size_t end);
    // Puts the cell entries of one cell next to each other, in creation order within a cell.
    void GroupByCell(const CellBounds& bounds);
    void SortFound();
    // Calls visit(collider) for every listed collider, live or not, in creation order.
    template <class F>
    void VisitListed(F&& visit) const;
    void Dispatch(HandleId receiver, HandleId other, bool enter);
    static bool Receives(const SceneObject& o);
    template <class T>
    static void Compact(std::vector<T*>& list, std::size_t& holes);
    template <class T>
    static void InsertByCreation(std::vector<T*>& list, std::size_t& holes, T& item);
    template <class T>
    static void EraseSlot(std::vector<T*>& list, std::size_t& holes, T& item);

    // Bit b of row a: layers a and b may pair.
    std::array<std::uint32_t, kLayerCount> layerPairs_ = MatrixAll();
    static std::array<std::uint32_t, kLayerCount> MatrixAll();

    // The colliders that may be live, in creation order: a collider is listed when it is made
    // or switched on, and leaves at the first step that finds it switched off. One woken since
    // the last step waits in joining_ (in creation order too) and takes its place at the next.
    // A collider that goes clears its slot, so leaving costs the same in a crowd as alone.
    std::vector<Collider*> listed_;
    std::vector<Collider*> joining_;
    std::vector<Collider*> listedNext_;
    // Creation order, with holes as above that close at the next step.
    std::vector<Rigidbody*> bodies_;
    std::size_t bodyHoles_ = 0;
    std::vector<Pair> pairs_;  // sorted by (ia, ib)

    // Scratch reused every step, so a step allocates nothing once warm.
    std::vector<Live> live_;
    std::vector<CellEntry> cells_;
    std::vector<CellEntry> cellsGrouped_;
    std::vector<std::uint32_t> cellStarts_;
    std::vector<std::uint32_t> oversized_;
    std::vector<std::uint32_t> byLayer_;
    std::vector<std::uint32_t> layerBits_;  // live_'s layer bits, side by side
    std::vector<std::pair<std::uint32_t, std::uint32_t>> found_;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> foundSorted_;
    std::vector<std::uint32_t> firstCounts_;
    std::vector<Pair> nextPairs_;
    std::vector<Pair> exits_;
};

}  // namespace platform
