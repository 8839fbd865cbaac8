#include "platform/Physics.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <span>

#include "platform/Component.h"
#include "platform/Rigidbody.h"
#include "platform/SceneObject.h"
#include "platform/Time.h"

namespace platform {

namespace {

// A collider covering more cells than this is tested against everyone instead: a lane-wide
// volume would otherwise fill hundreds of cells for nothing.
constexpr std::int64_t kMaxCellsPerCollider = 64;
constexpr double kCellLimit = 1 << 30;

int CellOf(float coordinate, float cellSize) {
    double c = std::floor(static_cast<double>(coordinate) / cellSize);
    return static_cast<int>(std::clamp(c, -kCellLimit, kCellLimit));
}

std::uint64_t CellKey(int cx, int cz) {
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(cx)) << 32) |
           static_cast<std::uint32_t>(cz);
}

bool BoundsTouch(glm::vec3 amin, glm::vec3 amax, glm::vec3 bmin, glm::vec3 bmax) {
    return amin.x <= bmax.x && bmin.x <= amax.x && amin.y <= bmax.y && bmin.y <= amax.y &&
           amin.z <= bmax.z && bmin.z <= amax.z;
}

bool PairLess(std::uint64_t ia, std::uint64_t ib, std::uint64_t ja, std::uint64_t jb) {
    return ia != ja ? ia < ja : ib < jb;
}

bool MadeBefore(const Collider* x, const Collider* y) {
    return x->creationIndex() < y->creationIndex();
}

// Below this many live colliders every pair is tested: quicker than filling a grid, and the
// pairs come out in creation order.
constexpr std::size_t kGridFrom = 48;
// A cell with this few entries is searched pair by pair; a fuller one layer by layer.
constexpr std::size_t kSmallCell = 8;
// A collider's partners found by a step are put in order by an insertion sort up to this many,
// and by a sort beyond.
constexpr std::size_t kInsertionSortUpTo = 16;
// Most objects have fewer components than this: their listeners are copied on the stack.
constexpr std::size_t kInlineListeners = 32;

}  // namespace

template <class T>
void Physics::Compact(std::vector<T*>& list, std::size_t& holes) {
    if (holes == 0) return;
    std::erase(list, nullptr);
    for (std::size_t i = 0; i < list.size(); ++i) list[i]->physicsSlot_ = i;
    holes = 0;
}

template <class T>
void Physics::InsertByCreation(std::vector<T*>& list, std::size_t& holes, T& item) {
    if (!list.empty() && list.back() == nullptr) Compact(list, holes);
    if (list.empty() || list.back()->creationIndex() < item.creationIndex()) {
        item.physicsSlot_ = list.size();
        list.push_back(&item);
        return;
    }
    // Made earlier but woken later (an object that was switched off): it takes its place.
    Compact(list, holes);
    auto at = std::upper_bound(list.begin(), list.end(), &item, [](const T* x, const T* y) {
        return x->creationIndex() < y->creationIndex();
    });
    const auto slot = static_cast<std::size_t>(at - list.begin());
    list.insert(at, &item);
    for (std::size_t i = slot; i < list.size(); ++i) list[i]->physicsSlot_ = i;
}

template <class T>
void Physics::EraseSlot(std::vector<T*>& list, std::size_t& holes, T& item) {
    const std::size_t slot = item.physicsSlot_;
    if (slot >= list.size() || list[slot] != &item) return;
    list[slot] = nullptr;
    ++holes;
}

std::array<std::uint32_t, Physics::kLayerCount> Physics::MatrixAll() {
    std::array<std::uint32_t, kLayerCount> all;
    all.fill(~0u);
    return all;
}

void Physics::SetLayerCollision(int a, int b, bool collide) {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return;
    const std::uint32_t bitA = 1u << a, bitB = 1u << b;
    if (collide) {
        layerPairs_[a] |= bitB;
        layerPairs_[b] |= bitA;
    } else {
        layerPairs_[a] &= ~bitB;
        layerPairs_[b] &= ~bitA;
    }
}

bool Physics::LayersCollide(int a, int b) const {
    if (a < 0 || a >= kLayerCount || b < 0 || b >= kLayerCount) return false;
    return ((layerPairs_[a] >> b) & 1u) != 0;
}

void Physics::ClearLayerCollisions() { layerPairs_.fill(0u); }

void Physics::Register(Collider& c) { Wake(c); }

void Physics::Wake(Collider& c) {
    if (c.listing_ != Collider::Listing::NONE) return;
    c.listing_ = Collider::Listing::JOINING;
    // Few wake between two steps; a pooled collider made long ago goes in among them.
    joining_.insert(std::upper_bound(joining_.begin(), joining_.end(), &c, MadeBefore), &c);
}

template <class F>
void Physics::VisitListed(F&& visit) const {
    auto woken = joining_.begin();
    for (Collider* c : listed_) {
        if (!c) continue;
        for (; woken != joining_.end() && MadeBefore(*woken, c); ++woken) visit(*woken);
        visit(c);
    }
    for (; woken != joining_.end(); ++woken) visit(*woken);
}

void Physics::Register(Rigidbody& b) { InsertByCreation(bodies_, bodyHoles_, b); }

void Physics::Unregister(Rigidbody& b) { EraseSlot(bodies_, bodyHoles_, b); }

void Physics::Unregister(Collider& c) {
    if (c.listing_ == Collider::Listing::LISTED) {
        if (c.physicsSlot_ < listed_.size() && listed_[c.physicsSlot_] == &c)
            listed_[c.physicsSlot_] = nullptr;
    } else if (c.listing_ == Collider::Listing::JOINING) {
        std::erase(joining_, &c);
    }
    c.listing_ = Collider::Listing::NONE;
    if (c.physicsPairs_ == 0) return;
    // The collider is still whole while it is being destroyed, so the partners it touched
    // hear of the end now; after this call nothing refers to it.
    const std::uint64_t id = c.creationIndex();
    std::vector<Pair> gone;
    std::erase_if(pairs_, [&](const Pair& p) {
        if (p.ia != id && p.ib != id) return false;
        --p.ca->physicsPairs_;
        --p.cb->physicsPairs_;
        if (p.announced) gone.push_back(p);
        return true;
    });
    for (const Pair& p : gone) {
        Dispatch(p.a, p.b, false);
        Dispatch(p.b, p.a, false);
    }
}

void Physics::OnSceneCleared() {
    VisitListed([](Collider* c) {
        c->physicsPairs_ = 0;
        c->listing_ = Collider::Listing::NONE;
    });
    listed_.clear();
    joining_.clear();
    bodies_.clear();
    bodyHoles_ = 0;
    pairs_.clear();
}

void Physics::OnPhysics() {
    const float dt = Time::deltaTime();
    if (dt <= 0.0f) return;
    IntegrateBodies(dt);
    UpdateTriggers();
}

void Physics::IntegrateBodies(float dt) {
    Compact(bodies_, bodyHoles_);
    for (Rigidbody* b : bodies_) {
        if (b->isActiveAndEnabled()) b->Integrate(dt, *this);
    }
}

void Physics::GatherLive() {
    live_.clear();
    listedNext_.clear();
    VisitListed([&](Collider* c) {
        // Switched off since: it leaves the list, and comes back when it is switched on.
        if (!c->IsLive()) {
            c->listing_ = Collider::Listing::NONE;
            return;
        }
        c->listing_ = Collider::Listing::LISTED;
        c->physicsSlot_ = listedNext_.size();
        listedNext_.push_back(c);
        const int layer = c->gameObject().layer;
        if (layer < 0 || layer >= kLayerCount) return;
        const std::uint32_t pairsWith = layerPairs_[static_cast<std::size_t>(layer)];
        if (pairsWith == 0) return;
        Collider::WorldShape shape = c->Shape();
        if (!shape.IsFinite()) return;  // a shape at NaN touches nothing
        Live& l = live_.emplace_back();
        l.collider = c;
        l.creation = c->creationIndex();
        l.handle = c->Handle();
        l.object = &c->gameObject();
        l.shape = shape;
        l.lo = shape.Min();
        l.hi = shape.Max();
        l.layerBit = 1u << layer;
        l.pairsWith = pairsWith;
        l.trigger = c->isTrigger;
    });
    listed_.swap(listedNext_);
    joining_.clear();
}

void Physics::PlaceOnGrid() {
    for (Live& l : live_) {
        l.cx0 = CellOf(l.lo.x, cellSize);
        l.cz0 = CellOf(l.lo.z, cellSize);
        l.cx1 = CellOf(l.hi.x, cellSize);
        l.cz1 = CellOf(l.hi.z, cellSize);
        std::int64_t count = (static_cast<std::int64_t>(l.cx1) - l.cx0 + 1) *
                             (static_cast<std::int64_t>(l.cz1) - l.cz0 + 1);
        l.oversized = count > kMaxCellsPerCollider;
    }
}

void Physics::TestPair(std::uint32_t i, std::uint32_t j) {
    const Live& a = live_[i];
    const Live& b = live_[j];
    if ((a.pairsWith & b.layerBit) == 0) return;
    if (!BoundsTouch(a.lo, a.hi, b.lo, b.hi)) return;
    if (!a.trigger && !b.trigger) return;
    if (a.object == b.object) return;
    if (Collider::WorldShape::Intersect(a.shape, b.shape)) found_.push_back({i, j});
}

void Physics::FindOverlapsBruteForce() {
    const auto n = static_cast<std::uint32_t>(live_.size());
    // Most pairs are of layers that never pair: the layers are read from a row of their own,
    // four bytes a collider, and only a pair the matrix allows looks at the shapes.
    layerBits_.resize(n);
    for (std::uint32_t k = 0; k < n; ++k) layerBits_[k] = live_[k].layerBit;
    for (std::uint32_t i = 0; i < n; ++i) {
        const Live& a = live_[i];
        const std::uint32_t pairsWith = a.pairsWith;
        for (std::uint32_t j = i + 1; j < n; ++j) {
            if ((pairsWith & layerBits_[j]) == 0) continue;
            const Live& b = live_[j];
            if (BoundsTouch(a.lo, a.hi, b.lo, b.hi)) TestPair(i, j);
        }
    }
}

void Physics::FindOverlapsGrid() {
    PlaceOnGrid();
    cells_.clear();
    oversized_.clear();
    const auto n = static_cast<std::uint32_t>(live_.size());
    CellBounds bounds;
    for (std::uint32_t i = 0; i < n; ++i) {
        const Live& l = live_[i];
        if (l.oversized) {
            oversized_.push_back(i);
            continue;
        }
        bounds.Add(l.cx0, l.cz0, l.cx1, l.cz1);
        for (int cx = l.cx0; cx <= l.cx1; ++cx) {
            for (int cz = l.cz0; cz <= l.cz1; ++cz)
                cells_.push_back({CellKey(cx, cz), i, l.layerBit});
        }
    }
    GroupByCell(bounds);
    for (std::size_t s = 0; s < cells_.size();) {
        std::size_t e = s + 1;
        while (e < cells_.size() && cells_[e].key == cells_[s].key) ++e;
        FindInCell(s, e);
        s = e;
    }
    for (std::uint32_t o : oversized_) {
        for (std::uint32_t k = 0; k < n; ++k) {
            if (k == o || (live_[k].oversized && k < o)) continue;
            TestPair(std::min(o, k), std::max(o, k));
        }
    }
    SortFound();
}

void Physics::FindInCell(std::size_t begin, std::size_t end) {
    if (end - begin < 2) return;
    const std::uint64_t key = cells_[begin].key;
    auto test = [&](std::uint32_t i, std::uint32_t j) {
        if (j < i) std::swap(i, j);
        const Live& a = live_[i];
        const Live& b = live_[j];
        if ((a.pairsWith & b.layerBit) == 0) return;
        // Neighbours in a cell mostly do not touch: the cheapest geometric test first.
        if (!BoundsTouch(a.lo, a.hi, b.lo, b.hi)) return;
        // Two colliders sharing several cells are tested in the first one only.
        if (CellKey(std::max(a.cx0, b.cx0), std::max(a.cz0, b.cz0)) != key) return;
        TestPair(i, j);
    };
    std::uint32_t present = 0;
    for (std::size_t k = begin; k < end; ++k) present |= cells_[k].layerBit;
    // The layers here that pair with a layer here; a cell of bodies alone has none.
    std::uint32_t pairing = 0;
    for (std::uint32_t bits = present; bits != 0; bits &= bits - 1) {
        const int layer = std::countr_zero(bits);
        if ((layerPairs_[static_cast<std::size_t>(layer)] & present) != 0) pairing |= 1u << layer;
    }
    if (pairing == 0) return;
    if (end - begin <= kSmallCell) {
        for (std::size_t p = begin; p < end; ++p) {
            for (std::size_t q = p + 1; q < end; ++q) test(cells_[p].index, cells_[q].index);
        }
        return;
    }
    // A cell in a crowd holds a dozen bodies that never pair among themselves and now and then
    // a shot or a volume: grouped by layer, only the groups the matrix lets meet are crossed,
    // so the cost follows the pairs that can be and not the square of the crowd.
    byLayer_.clear();
    std::array<std::uint32_t, kLayerCount> from{}, to{};
    for (std::uint32_t bits = pairing; bits != 0; bits &= bits - 1) {
        const int layer = std::countr_zero(bits);
        from[static_cast<std::size_t>(layer)] = static_cast<std::uint32_t>(byLayer_.size());
        for (std::size_t k = begin; k < end; ++k) {
            if (cells_[k].layerBit == 1u << layer) byLayer_.push_back(cells_[k].index);
        }
        to[static_cast<std::size_t>(layer)] = static_cast<std::uint32_t>(byLayer_.size());
    }
    for (std::uint32_t bitsA = pairing; bitsA != 0; bitsA &= bitsA - 1) {
        const auto la = static_cast<std::size_t>(std::countr_zero(bitsA));
        for (std::uint32_t bitsB = bitsA & layerPairs_[la]; bitsB != 0; bitsB &= bitsB - 1) {
            const auto lb = static_cast<std::size_t>(std::countr_zero(bitsB));
            for (std::uint32_t p = from[la]; p < to[la]; ++p) {
                for (std::uint32_t q = la == lb ? p + 1 : from[lb]; q < to[lb]; ++q) {
                    test(byLayer_[p], byLayer_[q]);
                }
            }
        }
    }
}

void Physics::GroupByCell(const CellBounds& bounds) {
    if (cells_.empty()) return;
    const std::int64_t width = static_cast<std::int64_t>(bounds.maxX) - bounds.minX + 1;
    const std::int64_t area = width * (static_cast<std::int64_t>(bounds.maxZ) - bounds.minZ + 1);
    // A crowd on a lane covers a compact block of cells: a count per cell groups the entries in
    // linear time, each cell's in creation order. Colliders scattered far apart would need a
    // huge table; a sort serves them.
    if (area > 4 * static_cast<std::int64_t>(cells_.size()) + 64) {
        std::sort(cells_.begin(), cells_.end(), [](const CellEntry& x, const CellEntry& y) {
            return x.key != y.key ? x.key < y.key : x.index < y.index;
        });
        return;
    }
    auto slot = [&](const CellEntry& e) {
        const auto cx = static_cast<std::int32_t>(static_cast<std::uint32_t>(e.key >> 32));
        const auto cz = static_cast<std::int32_t>(static_cast<std::uint32_t>(e.key));
        return static_cast<std::size_t>((static_cast<std::int64_t>(cz) - bounds.minZ) * width +
                                        (static_cast<std::int64_t>(cx) - bounds.minX));
    };
    cellStarts_.assign(static_cast<std::size_t>(area) + 1, 0);
    for (const CellEntry& e : cells_) ++cellStarts_[slot(e) + 1];
    for (std::size_t k = 1; k < cellStarts_.size(); ++k) cellStarts_[k] += cellStarts_[k - 1];
    cellsGrouped_.resize(cells_.size());
    for (const CellEntry& e : cells_) cellsGrouped_[cellStarts_[slot(e)]++] = e;
    cells_.swap(cellsGrouped_);
}

void Physics::SortFound() {
    // The grid yields pairs cell by cell; dispatch wants them in creation order. Counting by
    // the first side orders them in linear time, and what is left is within each collider's
    // partners: a few for most, which an insertion sort puts right in a pass, and many for a
    // volume a crowd stands in, which a sort serves.
    const std::size_t n = live_.size();
    firstCounts_.assign(n + 1, 0);
    for (auto [i, j] : found_) ++firstCounts_[i + 1];
    for (std::size_t k = 1; k <= n; ++k) firstCounts_[k] += firstCounts_[k - 1];
    foundSorted_.resize(found_.size());
    for (auto p : found_) foundSorted_[firstCounts_[p.first]++] = p;
    // firstCounts_[k] is now where the partners of k end.
    std::size_t start = 0;
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t stop = firstCounts_[k];
        if (stop - start > kInsertionSortUpTo) {
            std::sort(foundSorted_.begin() + static_cast<std::ptrdiff_t>(start),
                      foundSorted_.begin() + static_cast<std::ptrdiff_t>(stop));
        } else {
            for (std::size_t a = start + 1; a < stop; ++a) {
                const auto v = foundSorted_[a];
                std::size_t m = a;
                for (; m > start && v < foundSorted_[m - 1]; --m) {
                    foundSorted_[m] = foundSorted_[m - 1];
                }
                foundSorted_[m] = v;
            }
        }
        start = stop;
    }
    found_.swap(foundSorted_);
}

void Physics::UpdateTriggers() {
    GatherLive();
    found_.clear();
    if (broadPhase == BroadPhase::GRID && cellSize > 0.0f && live_.size() >= kGridFrom) {
        FindOverlapsGrid();
    } else {
        FindOverlapsBruteForce();
    }

    // live_ is in creation order, so found_ is already sorted by creation indices.
    nextPairs_.clear();
    for (auto [i, j] : found_) {
        const Live& a = live_[i];
        const Live& b = live_[j];
        nextPairs_.push_back({a.creation, b.creation, a.handle, b.handle, a.collider, b.collider});
    }
    // Only pairs that begin or end change the colliders' counts: a crowd's standing pairs
    // touch no collider.
    exits_.clear();
    auto ended = [&](const Pair& gone) {
        --gone.ca->physicsPairs_;
        --gone.cb->physicsPairs_;
        if (gone.announced) exits_.push_back(gone);
    };
    auto old = pairs_.begin();
    for (Pair& p : nextPairs_) {
        while (old != pairs_.end() && PairLess(old->ia, old->ib, p.ia, p.ib)) ended(*old++);
        if (old != pairs_.end() && old->ia == p.ia && old->ib == p.ib) {
            p.announced = old->announced;
            ++old;
        } else {
            ++p.ca->physicsPairs_;
            ++p.cb->physicsPairs_;
        }
    }
    while (old != pairs_.end()) ended(*old++);
    pairs_.swap(nextPairs_);

    // Exits first: an object passing from one volume into the next leaves before it enters.
    std::vector<Pair> exits = exits_;
    for (const Pair& p : exits) {
        Dispatch(p.a, p.b, false);
        Dispatch(p.b, p.a, false);
    }
    std::vector<Pair> enters;
    for (const Pair& p : pairs_) {
        if (!p.announced) enters.push_back(p);
    }
    for (const Pair& e : enters) {
        // A callback before this one may have switched either side off; such a pair is told
        // nothing now and is found again, or dropped, by the next step.
        auto* a = static_cast<Collider*>(Object::Resolve(e.a));
        auto* b = static_cast<Collider*>(Object::Resolve(e.b));
        if (!a || !b || !a->IsLive() || !b->IsLive()) continue;
        auto at = std::lower_bound(
            pairs_.begin(), pairs_.end(), e,
            [](const Pair& x, const Pair& y) { return PairLess(x.ia, x.ib, y.ia, y.ib); });
        if (at == pairs_.end() || at->ia != e.ia || at->ib != e.ib) continue;
        at->announced = true;
        Dispatch(e.a, e.b, true);
        Dispatch(e.b, e.a, true);
    }
}

bool Physics::Receives(const SceneObject& o) {
    return o.activeInHierarchy() && !o.destroyPending();
}

void Physics::Dispatch(HandleId receiver, HandleId other, bool enter) {
    auto* self = static_cast<Collider*>(Object::Resolve(receiver));
    auto* partner = static_cast<Collider*>(Object::Resolve(other));
    if (!self || !partner) return;
    SceneObject& target = self->gameObject();
    if (!Receives(target)) return;
    // Like the engine we imitate, every component hears it, disabled ones included, as long
    // as its object is active; a callback that switches the object off stops the round.
    // Everything is looked up again by handle between calls, so a callback can do anything.
    // A callback may add components, so the list is copied first; on the stack, since a fight
    // sends hundreds of these a frame.
    const auto& components = target.components();
    std::array<HandleId, kInlineListeners> onStack;
    std::vector<HandleId> onHeap;
    std::span<HandleId> listeners(onStack.data(), components.size());
    if (components.size() > onStack.size()) {
        onHeap.resize(components.size());
        listeners = onHeap;
    }
    for (std::size_t k = 0; k < components.size(); ++k) listeners[k] = components[k]->Handle();
    for (HandleId id : listeners) {
        // A component goes with its object, so one still there means its object is too.
        auto* c = static_cast<Component*>(Object::Resolve(id));
        partner = static_cast<Collider*>(Object::Resolve(other));
        if (!c || !partner || !Receives(c->gameObject())) return;
        if (enter) {
            c->OnTriggerEnter(*partner);
        } else {
            c->OnTriggerExit(*partner);
        }
    }
}

std::vector<Collider*> Physics::OverlapSphere(glm::vec3 centre, float radius, int layerMask) const {
    std::vector<Collider*> out;
    Collider::WorldShape query;
    query.kind = Collider::WorldShape::Kind::SPHERE;
    query.centre = centre;
    query.radius = std::abs(radius);
    if (!query.IsFinite()) return out;
    const auto mask = static_cast<std::uint32_t>(layerMask);
    VisitListed([&](Collider* c) {
        if (!c->IsLive()) return;
        const int layer = c->gameObject().layer;
        if (layer < 0 || layer > 31 || ((mask >> layer) & 1u) == 0) return;
        Collider::WorldShape shape = c->Shape();
        if (shape.IsFinite() && Collider::WorldShape::Intersect(query, shape)) out.push_back(c);
    });
    return out;
}

std::vector<std::pair<Collider*, Collider*>> Physics::TriggerPairs() const {
    std::vector<std::pair<Collider*, Collider*>> out;
    for (const Pair& p : pairs_) {
        auto* a = static_cast<Collider*>(Object::Resolve(p.a));
        auto* b = static_cast<Collider*>(Object::Resolve(p.b));
        if (a && b) out.push_back({a, b});
    }
    return out;
}

}  // namespace platform
