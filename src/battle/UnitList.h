// One side's list of targetable units, in the order they were registered, and the search for
// the nearest live, active one. The search runs over a grid of the entries' positions and gives
// exactly the answer of a walk over the whole list: the smallest distance, and on equal
// distances the earlier entry.
#pragma once

#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "platform/RefList.h"
#include "platform/SceneObject.h"

namespace game {

class UnitList : public platform::RefList<platform::SceneObject> {
  public:
    using RefList::RefList;
    using RefList::operator=;

    // The grid holds the positions read at its first search after a change: `moves` is the
    // navigation's move count, which, with the frame count and the list's version, tells when
    // units may have moved or been listed since. nullptr when no entry is live and active.
    platform::Transform* Nearest(const glm::vec3& from, std::uint64_t moves) const;
    // The same answer by walking every entry.
    platform::Transform* NearestByWalk(const glm::vec3& from) const;

  private:
    struct Item {
        glm::vec3 position;
        std::uint32_t slot;
    };

    void Build() const;
    // Looks at one cell's entries; keeps the best one found so far.
    void Visit(int cx, int cz, const glm::vec3& from, float& best, std::uint32_t& bestSlot,
               platform::Transform*& result) const;
    float CellDistance(int cx, int cz, const glm::vec3& from) const;

    mutable bool built_ = false;
    mutable std::uint64_t builtVersion_ = 0;
    mutable std::int64_t builtFrame_ = 0;
    mutable std::uint64_t builtMoves_ = 0;
    mutable float minX_ = 0.0f;
    mutable float minZ_ = 0.0f;
    mutable float cellSize_ = 1.0f;
    mutable int columns_ = 0;
    mutable int rows_ = 0;
    mutable std::vector<Item> items_;  // by cell, row after row; in list order in a cell
    mutable std::vector<std::uint32_t>
        cells_;  // where each cell's items start; one more at the end
};

}  // namespace game
