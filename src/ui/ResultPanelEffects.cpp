/*
 * Starts a result panel's one-off motions when it is enabled, then watches the figure's text each
 * frame. A text change counts as the figure rising: it sets the swell to full and restarts the
 * rest timer. Once the text has stayed the same for settleSeconds, the finale bursts play, once
 * per opening. Every reference is optional, and without a figure the update does nothing.
 */
#include "ui/ResultPanelEffects.h"

#include <algorithm>

#include "platform/Ease.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/TweenManager.h"

namespace game {

void ResultPanelEffects::OnEnable() {
    platform::TweenManager& tweens = scene().System<platform::TweenManager>();
    if (platform::SceneObject* b = box.Get()) {
        // An earlier pop is finished before the scale is set, so two tweens never pull on the box.
        tweens.Kill(b->transform(), true);
        b->transform().localScale = glm::vec3(popScale);
        tweens.Scale(b->transform(), 1.0f, popDuration).SetEase(platform::Ease::OUT_BACK);
    }
    for (const auto& burst : openingBursts) {
        if (platform::ParticleSystem* p = burst.Get()) p->Play();
    }
    if (platform::SceneObject* castle = fallingCastle.Get()) {
        // A shake of the last hit still under way ends first, so the fall starts from rest.
        tweens.Kill(castle->transform(), true);
        const glm::vec3 at = castle->transform().localPosition;
        tweens.LocalMoveY(castle->transform(), at.y - fallDepth, fallDuration)
            .SetEase(platform::Ease::IN_QUAD);
        tweens.LocalRotate(castle->transform(), {fallTiltDegrees, 0.0f, 0.0f}, fallDuration)
            .SetEase(platform::Ease::IN_QUAD);
    }
    // The text at opening is the baseline; only a later change counts as rising.
    lastFigure_ = risingFigure ? risingFigure->text : std::string();
    figureRose_ = false;
    finalePlayed_ = false;
    swell_ = 0.0f;
    restSeconds_ = 0.0f;
}

void ResultPanelEffects::OnUpdate() {
    if (!risingFigure) return;
    const float dt = platform::Time::deltaTime();
    const bool changed = risingFigure->text != lastFigure_;
    lastFigure_ = risingFigure->text;
    if (changed) {
        figureRose_ = true;
        restSeconds_ = 0.0f;
        swell_ = 1.0f;
    } else {
        restSeconds_ += dt;
        // Falls linearly from 1 to 0 over settleSeconds: with 0.25 s, a 0.05 s frame takes off
        // 0.2. A setting of 0 drops it at once and avoids the division.
        swell_ = settleSeconds > 0.0f ? std::max(0.0f, swell_ - dt / settleSeconds) : 0.0f;
    }
    // At swell 0.8 the ease gives 0.96, so a swellScale of 1.2 yields a scale of 1.192.
    ScaleFigure(1.0f + (swellScale - 1.0f) * platform::EaseValue(platform::Ease::OUT_QUAD, swell_));
    // The count has run out: the last gem lands with a second burst.
    if (figureRose_ && !finalePlayed_ && restSeconds_ >= settleSeconds) {
        finalePlayed_ = true;
        for (const auto& burst : finaleBursts) {
            if (platform::ParticleSystem* p = burst.Get()) p->Play();
        }
    }
}

void ResultPanelEffects::ScaleFigure(float scale) {
    if (risingFigure) risingFigure->transform().localScale = glm::vec3(scale);
    if (platform::SceneObject* icon = figureIcon.Get())
        icon->transform().localScale = glm::vec3(scale);
}

}  // namespace game
