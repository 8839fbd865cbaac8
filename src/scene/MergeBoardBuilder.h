// Builds the merge board of the home screen: the board over the deck with its three slots,
// its merge, remove and close controls, its animation, and a cover over the rest of the home
// screen below the collection list, which shows the board's candidates meanwhile.
#pragma once

#include <memory>

#include "data/GameData.h"
#include "platform/AnimatorController.h"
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

    // The board opens from `OpenMergeButton` on the collection panel and sits on the home
    // panel, over the deck; it starts closed.
    static MergeArea* Build(platform::Scene& scene, const GameData& data,
                            const CollectionScreen& collection, platform::SceneObject* homePanel);
    // A monster placed on the board (object name "MergeSlotCard"): it takes no taps, so a tap
    // on it reaches the slot's remove control.
    static platform::Template CardTemplate(const GameData& data);
    static std::shared_ptr<const platform::AnimatorController> BoardController();
};

}  // namespace game
