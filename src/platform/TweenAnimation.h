// A tween set up by the designer on an object (a pop, a slide, a spin, a fade) and played
// from its beginning whenever its owner restarts it, or once on its first frame when it plays
// on start (the flicker of a flame, the flash of a strike). The pose the object has when the
// component is created is where every play begins. A fade drives a canvas group, else an
// image's colour, else a mesh's tint.
#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "platform/Component.h"
#include "platform/Ease.h"
#include "platform/Tween.h"
#include "platform/TweenHandle.h"

namespace platform {

class TweenAnimation : public Component {
  public:
    enum class Kind { LOCAL_MOVE, SCALE, LOCAL_ROTATE, FADE };

    Kind kind = Kind::SCALE;
    // Local position, local scale or local Euler angles in degrees; FADE reads x as alpha.
    glm::vec3 endValue{1.0f};
    float duration = 0.3f;
    float delay = 0.0f;
    Ease ease = Ease::OUT_QUAD;
    int loops = 1;
    LoopType loopType = LoopType::RESTART;
    bool unscaled = false;
    // Plays by itself on the component's first frame.
    bool playOnStart = false;

    void OnCreate() override;
    void OnStart() override;
    // Back to the starting pose, then played again from the start.
    void Restart();
    // Stops the play where it is.
    void Kill() { tween_.Kill(); }
    bool IsPlaying() const { return tween_.IsActive(); }

  private:
    float Alpha() const;
    void SetAlpha(float alpha);

    TweenHandle tween_;
    bool captured_ = false;
    glm::vec3 startPosition_{0.0f};
    glm::vec3 startScale_{1.0f};
    glm::quat startRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    float startAlpha_ = 1.0f;
};

}  // namespace platform
