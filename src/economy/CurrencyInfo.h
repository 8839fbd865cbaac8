// One currency: its amount lives in the preference store under its own key (the store is the
// source of truth; every read goes there), shown on a label, with an icon that pulses on
// every addition and listeners called after every change.
#pragma once

#include <string>

#include "platform/Event.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/TweenManager.h"

namespace platform {
class PreferenceStore;
class Text;
}  // namespace platform

namespace game {

class CurrencyInfo {
  public:
    std::string currencyName;
    platform::Ref<platform::Text> currencyText;
    platform::Ref<platform::SceneObject> currencyIcon;
    platform::Event<> OnChangeCurrency;

    // The store and tween manager of the scene this currency belongs to.
    void Bind(platform::PreferenceStore& prefs, platform::TweenManager& tweens) {
        prefs_ = &prefs;
        tweens_ = &tweens;
    }

    float Currency();
    void SetCurrency(float value);

    void AddCurrency(float changeValue);
    // Sets the amount outright, despite the name; no pulse.
    void ChangeCurrency(float changeValue) { SetCurrency(changeValue); }
    bool CanIBuy(float cost) { return Currency() >= cost; }
    void RefreshCurrencyText();

  private:
    float currency_ = 0.0f;
    platform::TweenHandle iconAnimationTween_;
    platform::PreferenceStore* prefs_ = nullptr;
    platform::TweenManager* tweens_ = nullptr;
};

}  // namespace game
