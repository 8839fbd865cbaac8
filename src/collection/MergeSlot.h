// One of the three places of the merge board: free, or holding the card of a placed monster.
// The board reads and sets its flag; the card itself is the board's to keep.
#pragma once

#include "platform/Component.h"

namespace game {

class MergeSlot : public platform::Component {
  public:
    bool isEmpty = true;

    void EmptyIt();

    void OnStart() override;
};

}  // namespace game
