/*
 * Routes each change through SetCurrency, which stores the amount, redraws the label and then
 * calls the listeners, so a listener already reads the new amount. Until Bind is called, the
 * amount lives only in currency_.
 */
#include "economy/CurrencyInfo.h"

#include "platform/Format.h"
#include "platform/PreferenceStore.h"
#include "platform/Text.h"

namespace game {

float CurrencyInfo::Currency() {
    if (prefs_) currency_ = prefs_->GetFloat(currencyName, currency_);
    return currency_;
}

void CurrencyInfo::SetCurrency(float value) {
    currency_ = value;
    if (prefs_) prefs_->SetFloat(currencyName, value);
    RefreshCurrencyText();
    OnChangeCurrency.Raise();
}

void CurrencyInfo::AddCurrency(float changeValue) {
    // Completing the running pulse first puts the icon back at rest before the next one.
    iconAnimationTween_.Complete();
    if (tweens_ && currencyIcon) {
        iconAnimationTween_ = tweens_->ScaleBy(currencyIcon->transform(), glm::vec3(0.2f), 0.15f)
                                  .SetLoops(2, platform::LoopType::YOYO);
    }
    // A negative value spends: 100 and -30 store 70. Nothing clamps at zero, so the caller checks
    // CanIBuy first.
    SetCurrency(Currency() + changeValue);
}

void CurrencyInfo::RefreshCurrencyText() {
    float amount = Currency();
    if (currencyText) currencyText->text = platform::FormatF0(amount);
}

}  // namespace game
