// Builds the merge board of the home screen: the board over the deck with its three slots,
// its merge, remove and close controls, its animation and the tier ladder, and a band over the
// collection list's heading; the list shows the board's candidates meanwhile.
#pragma once

#include <memory>

#include "data/GameData.h"
#include "platform/AnimatorController.h"
#include "platform/Button.h"
#include "platform/Scene.h"
#include "platform/Template.h"

namespace game {

struct CollectionScreen;
class MergeArea;

class MergeBoardBuilder {
  public:
    // The board's merge clip; its event makes the merge as the flash peaks.
    static constexpr float kMergeClipSeconds = 1.0f;
    static constexpr float kMergeEventSeconds = 0.8f;
    static constexpr const char* kIdleState = "Idle";
    static constexpr const char* kMergeState = "Merge";

    struct Result {
        MergeArea* board = nullptr;
        platform::SceneObject* panel = nullptr;  // "MergePanel", the board's object
        // They show and hide the panel; whoever switches panels may bind them anew.
        platform::Button* openButton = nullptr;   // "OpenMergeButton", on the list's heading
        platform::Button* closeButton = nullptr;  // "CloseMergeButton", on the board
    };

    // The board sits on the panel that holds the deck and the list (`collectionPanel`), over
    // the deck; it starts closed.
    static Result Build(platform::Scene& scene, const GameData& data,
                        const CollectionScreen& collection, platform::SceneObject* collectionPanel);
    // A monster placed on the board (object name "MergeSlotCard"): it takes no taps, so a tap
    // on it reaches the slot's remove control.
    static platform::Template CardTemplate(const GameData& data);
    // Laid over each card of the collection list while the board is shown: the "2/3" count of
    // its kind, the veil of a card that cannot join, the gap of a placed one.
    static platform::Template CandidateMarkTemplate();
    static std::shared_ptr<const platform::AnimatorController> BoardController();
};

}  // namespace game
