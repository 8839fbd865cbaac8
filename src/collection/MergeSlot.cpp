/*
 * Marks the slot free, both on request and at start.
 */
#include "collection/MergeSlot.h"

namespace game {

void MergeSlot::EmptyIt() { isEmpty = true; }

void MergeSlot::OnStart() { isEmpty = true; }

}  // namespace game
