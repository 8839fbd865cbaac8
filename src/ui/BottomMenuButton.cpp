#include "ui/BottomMenuButton.h"

#include "ui/UIManager.h"

namespace game {

void BottomMenuButton::OnEnable() {
    // Enabled again after a hide, the button must not hear the event twice.
    UIManager::MenuBottomButtonClickAction().Unsubscribe(this, &BottomMenuButton::CloseButton);
    UIManager::MenuBottomButtonClickAction().Subscribe(this, &BottomMenuButton::CloseButton);
}

void BottomMenuButton::ClickButton() {
    if (active) return;
    if (UIManager* ui = UIManager::Instance()) ui->MenuBottomButtonClick();
    active = true;
    if (focusedButton) focusedButton->SetActive(true);
}

void BottomMenuButton::CloseButton() {
    active = false;
    if (focusedButton) focusedButton->SetActive(false);
}

}  // namespace game
