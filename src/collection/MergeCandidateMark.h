// What the merge board lays over a card of the collection list while it is shown: how many of
// the card's kind the player holds against the three a merge takes, a veil over a card that
// cannot join the board now, and the empty place a card leaves while its monster is on the board.
#pragma once

#include <glm/glm.hpp>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"

namespace game {

class MergeCandidateMark : public platform::Component {
  public:
    enum class Look {
        OFFERED,  // a tap puts it on the board: the count shows
        DIMMED,   // of another kind than the board holds: veiled
        GAP,      // on the board: its place in the list stays, empty
    };

    platform::Ref<platform::SceneObject> countBadge;
    platform::Ref<platform::Text> countText;
    platform::Ref<platform::SceneObject> veil;
    platform::Ref<platform::SceneObject> gap;
    // The count's colour once the player holds enough of the kind for a merge, and before.
    glm::vec4 enoughColor{1.0f};
    glm::vec4 shortColor{1.0f};

    // `held` of the kind against `needed` for one merge ("2/3").
    void Show(Look look, int held, int needed);
};

}  // namespace game
