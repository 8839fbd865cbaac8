#include "ui/EarnedCoinAnim.h"

#include "platform/Ease.h"
#include "platform/Format.h"
#include "platform/Scene.h"
#include "platform/Text.h"
#include "platform/TweenManager.h"

namespace game {

void EarnedCoinAnim::OnEnable() {
    platform::TweenManager& tweens = scene().System<platform::TweenManager>();
    // Hidden mid-rise by someone else and shown again: the old rise must not end the new one.
    riseTween_.Kill();
    if (platform::SceneObject* rising = parent.Get()) {
        // The canvas grows downwards, so rising means a smaller y.
        platform::Ref<EarnedCoinAnim> self(this);
        riseTween_ = tweens.LocalMoveY(rising->transform(), -kRiseHeight, kRiseDuration)
                         .SetEase(platform::Ease::LINEAR)
                         .OnComplete([self] {
                             if (EarnedCoinAnim* anim = self.Get()) anim->EndRise();
                         });
    }
    for (const auto& anim : anims) {
        if (platform::TweenAnimation* a = anim.Get()) a->Restart();
    }
}

void EarnedCoinAnim::EndRise() {
    if (platform::SceneObject* rising = parent.Get()) {
        scene().System<platform::TweenManager>().LocalMoveY(rising->transform(), 0.0f, 0.0f);
    }
    gameObject().SetActive(false);
}

void EarnedCoinAnim::SetText(int amount) {
    if (coinText) coinText->text = platform::FormatF0(amount);
}

}  // namespace game
