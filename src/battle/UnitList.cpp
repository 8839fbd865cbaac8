#include "battle/UnitList.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "platform/Time.h"

namespace game {

namespace {

// Below this many entries a walk is as quick as building a grid.
constexpr std::size_t kWalkBelow = 24;
// The grid aims at about two entries a cell and stays within 128 cells a side.
constexpr float kItemsPerCell = 2.0f;
constexpr int kMaxCellsPerSide = 128;
constexpr float kMinCellSize = 0.5f;
constexpr std::uint32_t kNoSlot = std::numeric_limits<std::uint32_t>::max();

// Distances are rounded floats: a cell is passed over only when it is clearly farther.
float Slack(float best) { return 1e-3f + best * 1e-5f; }

bool Finite(const glm::vec3& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}

int CellOf(float v, float min, float cellSize, int cells) {
    const float t = std::clamp((v - min) / cellSize, 0.0f, static_cast<float>(cells - 1));
    return static_cast<int>(t);
}

}  // namespace

platform::Transform* UnitList::NearestByWalk(const glm::vec3& from) const {
    float best = std::numeric_limits<float>::infinity();
    platform::Transform* result = nullptr;
    for (const auto& entry : *this) {
        platform::SceneObject* object = entry.Get();
        // A unit consumed by the energy wall is switched off, never destroyed; a unit that
        // left the monsteradder volume twice keeps a second entry. Chasing it would hold an
        // enemy in place for the rest of the battle.
        if (!object || !object->activeInHierarchy()) continue;
        const float d = glm::distance(from, object->transform().position());
        if (d < best) {
            best = d;
            result = &object->transform();
        }
    }
    return result;
}

platform::Transform* UnitList::Nearest(const glm::vec3& from, std::uint64_t moves) const {
    // A point off the grid's arithmetic (not finite) finds what the walk finds: nothing.
    if (size() < kWalkBelow || !Finite(from)) return NearestByWalk(from);
    if (!built_ || builtVersion_ != version() || builtFrame_ != platform::Time::frameCount() ||
        builtMoves_ != moves) {
        Build();
        builtMoves_ = moves;
    }
    if (items_.empty()) return nullptr;

    const int cx = CellOf(from.x, minX_, cellSize_, columns_);
    const int cz = CellOf(from.z, minZ_, cellSize_, rows_);
    const int rings = std::max({cx, columns_ - 1 - cx, cz, rows_ - 1 - cz});
    // How far the point lies outside the grid on each axis: every cell is at least that far on
    // that axis. A unit deep in its own side's block asks from well outside the other side's.
    const float gapX = std::max(
        {0.0f, minX_ - from.x, from.x - (minX_ + static_cast<float>(columns_) * cellSize_)});
    const float gapZ =
        std::max({0.0f, minZ_ - from.z, from.z - (minZ_ + static_cast<float>(rows_) * cellSize_)});
    float best = std::numeric_limits<float>::infinity();
    std::uint32_t bestSlot = kNoSlot;
    platform::Transform* result = nullptr;
    for (int k = 0; k <= rings; ++k) {
        // Every cell of ring k lies k - 1 cells beyond the start on one axis, past the gap on
        // that axis, and at least the gap away on the other.
        if (result) {
            const float reach = static_cast<float>(std::max(k - 1, 0)) * cellSize_;
            const float alongX = reach + gapX, alongZ = reach + gapZ;
            const float nearest =
                std::sqrt(std::min(alongX * alongX + gapZ * gapZ, gapX * gapX + alongZ * alongZ));
            if (nearest > best + Slack(best)) break;
        }
        const int x0 = cx - k, x1 = cx + k, z0 = cz - k, z1 = cz + k;
        for (int z = std::max(z0, 0); z <= std::min(z1, rows_ - 1); ++z) {
            if (z == z0 || z == z1) {
                for (int x = std::max(x0, 0); x <= std::min(x1, columns_ - 1); ++x) {
                    Visit(x, z, from, best, bestSlot, result);
                }
                continue;
            }
            if (x0 >= 0) Visit(x0, z, from, best, bestSlot, result);
            if (x1 < columns_) Visit(x1, z, from, best, bestSlot, result);
        }
    }
    return result;
}

void UnitList::Visit(int cx, int cz, const glm::vec3& from, float& best, std::uint32_t& bestSlot,
                     platform::Transform*& result) const {
    const std::size_t cell = static_cast<std::size_t>(cz) * columns_ + cx;
    // Most cells a search passes over are empty.
    if (cells_[cell] == cells_[cell + 1]) return;
    if (result && CellDistance(cx, cz, from) > best + Slack(best)) return;
    for (std::uint32_t i = cells_[cell]; i < cells_[cell + 1]; ++i) {
        const Item& item = items_[i];
        const float d = glm::distance(from, item.position);
        // The walk keeps the first of equal distances: the lower slot wins a tie.
        if (!(d < best || (result && d == best && item.slot < bestSlot))) continue;
        // Taken out, destroyed or switched off since the grid was built: not a target.
        platform::SceneObject* object = AtSlot(item.slot).Get();
        if (!object || !object->activeInHierarchy()) continue;
        best = d;
        bestSlot = item.slot;
        result = &object->transform();
    }
}

float UnitList::CellDistance(int cx, int cz, const glm::vec3& from) const {
    const float x0 = minX_ + static_cast<float>(cx) * cellSize_;
    const float z0 = minZ_ + static_cast<float>(cz) * cellSize_;
    const float dx = std::max({0.0f, x0 - from.x, from.x - (x0 + cellSize_)});
    const float dz = std::max({0.0f, z0 - from.z, from.z - (z0 + cellSize_)});
    return std::sqrt(dx * dx + dz * dz);
}

void UnitList::Build() const {
    built_ = true;
    builtVersion_ = version();
    builtFrame_ = platform::Time::frameCount();
    std::vector<Item> found;
    found.reserve(size());
    for (std::size_t slot = 0; slot < slotCount(); ++slot) {
        const platform::SceneObject* object = AtSlot(slot).Get();
        if (!object) continue;
        // Switched-off entries stay in: whether one is active is asked when it is found.
        const glm::vec3 p = object->transform().position();
        // The walk never picks a point at no finite distance.
        if (!Finite(p)) continue;
        found.push_back({p, static_cast<std::uint32_t>(slot)});
    }
    items_.clear();
    if (found.empty()) {
        columns_ = rows_ = 0;
        cells_.assign(1, 0);
        return;
    }

    float maxX = found[0].position.x, maxZ = found[0].position.z;
    minX_ = maxX;
    minZ_ = maxZ;
    for (const Item& item : found) {
        minX_ = std::min(minX_, item.position.x);
        minZ_ = std::min(minZ_, item.position.z);
        maxX = std::max(maxX, item.position.x);
        maxZ = std::max(maxZ, item.position.z);
    }
    const float width = maxX - minX_;
    const float depth = maxZ - minZ_;
    const float area = std::max(width * depth, 1e-4f);
    cellSize_ = std::sqrt(area * kItemsPerCell / static_cast<float>(found.size()));
    cellSize_ = std::max({cellSize_, kMinCellSize, std::max(width, depth) / kMaxCellsPerSide});
    columns_ = std::min(kMaxCellsPerSide, static_cast<int>(width / cellSize_) + 1);
    rows_ = std::min(kMaxCellsPerSide, static_cast<int>(depth / cellSize_) + 1);

    // A counting sort by cell, stable, so each cell keeps list order.
    const std::size_t cellCount = static_cast<std::size_t>(columns_) * rows_;
    cells_.assign(cellCount + 1, 0);
    std::vector<std::uint32_t> cellOf(found.size());
    for (std::size_t i = 0; i < found.size(); ++i) {
        const int x = CellOf(found[i].position.x, minX_, cellSize_, columns_);
        const int z = CellOf(found[i].position.z, minZ_, cellSize_, rows_);
        cellOf[i] = static_cast<std::uint32_t>(z * columns_ + x);
        ++cells_[cellOf[i] + 1];
    }
    for (std::size_t c = 0; c < cellCount; ++c) cells_[c + 1] += cells_[c];
    items_.resize(found.size());
    std::vector<std::uint32_t> fill(cells_.begin(), cells_.end() - 1);
    for (std::size_t i = 0; i < found.size(); ++i) items_[fill[cellOf[i]]++] = found[i];
}

}  // namespace game
