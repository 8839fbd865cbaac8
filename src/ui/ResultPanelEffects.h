// The flourish of a result panel as it opens: its box springs in, a victory plays bursts of
// particles and makes the gem figure swell while its count rises, a defeat brings the castle
// down. It only moves and plays what it is given; the texts stay the panel's own.
#pragma once

#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/ParticleSystem.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"

namespace game {

class ResultPanelEffects : public platform::Component {
  public:
    // Springs from a smaller size to its own as the panel opens.
    platform::Ref<platform::SceneObject> box;
    float popScale = 0.6f;
    float popDuration = 0.45f;

    // Played as the panel opens; `finaleBursts` once the figure has stopped rising.
    std::vector<platform::Ref<platform::ParticleSystem>> openingBursts;
    std::vector<platform::Ref<platform::ParticleSystem>> finaleBursts;

    // Swells (with its icon) while its text keeps changing, and settles when it stops.
    platform::Ref<platform::Text> risingFigure;
    platform::Ref<platform::SceneObject> figureIcon;
    float swellScale = 1.2f;
    float settleSeconds = 0.25f;

    // Sinks and leans back as the panel opens: the castle that fell.
    platform::Ref<platform::SceneObject> fallingCastle;
    float fallDepth = 3.0f;
    float fallTiltDegrees = -16.0f;
    float fallDuration = 1.4f;

    void OnEnable() override;
    void OnUpdate() override;

    // How far the figure is swollen, 0 (at rest) to 1.
    float swell() const { return swell_; }
    bool finalePlayed() const { return finalePlayed_; }

  private:
    void ScaleFigure(float scale);

    std::string lastFigure_;
    bool figureRose_ = false;
    bool finalePlayed_ = false;
    float swell_ = 0.0f;
    float restSeconds_ = 0.0f;
};

}  // namespace game
