// One monster the player owns: which definition it is, its 0-based level (the player reads
// level + 1) and whether it sits in the deck. Owned monsters are told apart by identity, so
// every list holds shared references to the instances the collection owns.
#pragma once

#include <algorithm>
#include <memory>

#include "collection/Monster.h"

namespace game {

class MonsterInfo {
  public:
    const Monster* monster = nullptr;  // shared designer record, never owned
    // As stored: a saved level outside the record's table is kept, so a load and a save give
    // back what was written, and a negative one keeps the monster out of the list.
    int level = 0;
    bool equipped = false;

    // The level that stats, prices and labels read: `level` clamped to the record's table.
    int TableLevel() const { return monster ? monster->ClampLevel(level) : std::max(level, 0); }
};

// The collection, the deck, the merge board and the card views all point at the same
// instances; comparing two of these compares identity.
using MonsterInfoPtr = std::shared_ptr<MonsterInfo>;

}  // namespace game
