#include "ui/CastleFeedback.h"

#include <algorithm>
#include <cmath>

#include "battle/CastleManager.h"
#include "core/GameManager.h"
#include "economy/EconomyManager.h"
#include "platform/Format.h"
#include "platform/Time.h"
#include "ui/DamageFlash.h"
#include "ui/DamageNumbersPopUp.h"

namespace game {

namespace {
// Two unrelated rates side to side and back to front, so the shake never settles into a sway.
constexpr float kShakeRateX = 47.0f;
constexpr float kShakeRateZ = 31.0f;
}  // namespace

void CastleFeedback::OnStart() {
    if (platform::SceneObject* b = body.Get()) restPosition_ = b->transform().localPosition;
    GameManager::OnGameStart().Subscribe(this, &CastleFeedback::OnBattleStart);
    // The bar is part of the battle's view: a result panel shows nothing of it.
    GameManager::OnGameSuccess().Subscribe(this, &CastleFeedback::OnBattleOver);
    GameManager::OnGameFail().Subscribe(this, &CastleFeedback::OnBattleOver);
    CastleManager::OnCastleDamage().Subscribe(this, &CastleFeedback::OnCastleHit);
    if (platform::SceneObject* panel = lifePanel.Get()) panel->SetActive(false);
}

void CastleFeedback::OnDisable() {
    CastleManager::OnCastleDamage().Unsubscribe(this, &CastleFeedback::OnCastleHit);
    // Through the handle: looking the service up here could make a new one at a reload.
    if (EconomyManager* economy = heard_.Get()) {
        economy->money.OnChangeCurrency.Unsubscribe(this, &CastleFeedback::ShowCoins);
    }
    heard_ = nullptr;
}

void CastleFeedback::OnBattleStart() {
    mostCoins_ = 0.0f;
    if (!heard_) {
        if (EconomyManager* economy = EconomyManager::Instance()) {
            economy->money.OnChangeCurrency.Subscribe(this, &CastleFeedback::ShowCoins);
            heard_ = economy;
        }
    }
    if (platform::SceneObject* panel = lifePanel.Get()) panel->SetActive(true);
    ShowCoins();
}

void CastleFeedback::OnBattleOver() {
    if (platform::SceneObject* panel = lifePanel.Get()) panel->SetActive(false);
}

void CastleFeedback::ShowCoins() {
    EconomyManager* economy = heard_.Get();
    if (!economy) return;
    coins_ = std::max(0.0f, economy->money.Currency());
    // The most the castle has held this battle is a full bar: kills fill it up again, hits
    // and skills paid for empty it.
    mostCoins_ = std::max(mostCoins_, coins_);
    if (platform::Slider* bar = lifeBar.Get()) {
        bar->SetMinValue(0.0f);
        bar->SetMaxValue(1.0f);
        bar->SetValueWithoutNotify(lifeFill());
    }
    if (platform::Text* text = lifeText.Get()) text->text = platform::FormatF0(coins_);
}

float CastleFeedback::lifeFill() const {
    return mostCoins_ > 0.0f ? std::clamp(coins_ / mostCoins_, 0.0f, 1.0f) : 0.0f;
}

void CastleFeedback::OnCastleHit() {
    if (DamageFlash* f = flash.Get()) f->TakeDamage();
    shakeLeft_ = shakeDuration;
    shakeAge_ = 0.0f;
    CastleManager* c = castle.Get();
    platform::SceneObject* pile = coinPile.Get();
    DamageNumbersPopUp* numbers = DamageNumbersPopUp::Instance();
    if (c && pile && numbers) {
        numbers->SpawnNumber(coinNumber, pile->transform().position(), c->lastHitCoins());
    }
}

void CastleFeedback::OnUpdate() {
    if (shakeLeft_ <= 0.0f) return;
    const float dt = platform::Time::deltaTime();
    shakeAge_ += dt;
    shakeLeft_ = std::max(0.0f, shakeLeft_ - dt);
    if (shakeLeft_ <= 0.0f) {
        SetBodyOffset(glm::vec3(0.0f));
        return;
    }
    const float fade = shakeDuration > 0.0f ? shakeLeft_ / shakeDuration : 0.0f;
    const float a = shakeAmplitude * fade;
    SetBodyOffset({a * std::sin(kShakeRateX * shakeAge_), 0.0f,
                   0.5f * a * std::sin(kShakeRateZ * shakeAge_ + 1.0f)});
}

void CastleFeedback::SetBodyOffset(glm::vec3 offset) {
    if (platform::SceneObject* b = body.Get())
        b->transform().localPosition = restPosition_ + offset;
}

}  // namespace game
