/*
 * Plays a card pack's opening as three steps chained by delayed calls: OnStart jolts the wrapper,
 * Tear throws off the strip and raises the card, Drop sends the wrapper away and settles the card.
 * With the header's times, Tear runs at 0.1 s, Drop at 0.34 s and the last tween ends at 0.79 s.
 * Canvas y grows downwards here, so negative moves go up. A part that is unset is skipped without
 * stopping the chain.
 */
#include "ui/PackOpening.h"

#include "platform/CanvasGroup.h"
#include "platform/Image.h"
#include "platform/Scene.h"
#include "platform/TweenManager.h"
#include "ui/SoundBank.h"

namespace game {

void PackOpening::OnStart() {
    SoundBank::Play(SoundBank::kPackOpen);
    platform::TweenManager& tweens = scene().System<platform::TweenManager>();
    if (packBody) {
        platform::Transform& body = packBody->transform();
        // Two YOYO loops of 0.05 s go out and back, so the jolt fills kShakeTime exactly.
        tweens.LocalRotate(body, {0.0f, 0.0f, 6.0f}, kShakeTime * 0.5f)
            .SetLoops(2, platform::LoopType::YOYO)
            .SetEase(platform::Ease::IN_OUT_QUAD);
        tweens.ScaleBy(body, 0.06f, kShakeTime * 0.5f).SetLoops(2, platform::LoopType::YOYO);
    }
    // The Ref guards against the pack being destroyed during the wait: the call then does nothing.
    tweens.DelayedCall(
        kShakeTime,
        [ref = platform::Ref<PackOpening>(this)] {
            if (ref) ref->Tear();
        },
        this);
}

void PackOpening::Tear() {
    platform::TweenManager& tweens = scene().System<platform::TweenManager>();
    if (packTop) {
        platform::Transform& top = packTop->transform();
        tweens.LocalMove(top, top.localPosition + glm::vec3(300.0f, -520.0f, 0.0f), kTearTime)
            .SetEase(platform::Ease::OUT_QUAD);
        tweens.LocalRotate(top, {0.0f, 0.0f, -50.0f}, kTearTime);
        if (auto* image = packTop->GetComponent<platform::Image>()) {
            // Only alpha changes; the strip keeps its own tint while it fades.
            const glm::vec4 from = image->color;
            tweens.Color(image, from, glm::vec4(from.x, from.y, from.z, 0.0f), kTearTime,
                         [image](const glm::vec4& c) { image->color = c; });
        }
    }
    if (packContent) {
        platform::Transform& content = packContent->transform();
        // Lowered before it is activated, so the card never shows at its resting place first.
        content.localPosition.y = cardStartDrop;
        packContent->SetActive(true);
        tweens.LocalMoveY(content, -cardRise, kRiseTime).SetEase(platform::Ease::OUT_QUAD);
    }
    tweens.DelayedCall(
        kRiseTime,
        [ref = platform::Ref<PackOpening>(this)] {
            if (ref) ref->Drop();
        },
        this);
}

void PackOpening::Drop() {
    platform::TweenManager& tweens = scene().System<platform::TweenManager>();
    if (packBody) {
        // Relative to where the wrapper stands now, unlike the card, whose targets are fixed
        // heights around 0.
        tweens
            .LocalMoveY(packBody->transform(), packBody->transform().localPosition.y + 900.0f,
                        kDropTime)
            .SetEase(platform::Ease::IN_QUAD);
        if (auto* group = packBody->GetComponent<platform::CanvasGroup>()) {
            // Faded before it has fallen far, so the settling card is not seen through it.
            tweens.Float(group, group->alpha, 0.0f, kDropTime * 0.6f,
                         [group](float a) { group->alpha = a; });
        }
    }
    if (packContent) {
        platform::Transform& content = packContent->transform();
        // From -200 back to 0; OUT_BACK carries it slightly past 0 before it rests.
        tweens.LocalMoveY(content, 0.0f, kDropTime).SetEase(platform::Ease::OUT_BACK);
        tweens.ScaleBy(content, 0.08f, kDropTime * 0.5f).SetLoops(2, platform::LoopType::YOYO);
    }
}

}  // namespace game
