// One earned-coin (or earned-energy) pop-up on the screen: it shows an amount, rises for a
// second on game time from the moment it is shown, plays its extra animations and hides
// itself again. Showing it while it is still up only moves it and changes its number.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/TweenAnimation.h"
#include "platform/TweenHandle.h"

namespace platform {
class Text;
}

namespace game {

class EarnedCoinAnim : public platform::Component {
  public:
    // Canvas units climbed by `parent` over one show.
    static constexpr float kRiseHeight = 25.0f;
    static constexpr float kRiseDuration = 1.0f;

    std::vector<platform::Ref<platform::TweenAnimation>> anims;
    platform::Ref<platform::Text> coinText;
    platform::Ref<platform::SceneObject> parent;  // the part that rises

    void OnEnable() override;
    void SetText(int amount);

  private:
    void EndRise();

    platform::TweenHandle riseTween_;
};

}  // namespace game
