#include "ui/BattleSpeedButton.h"

#include "platform/Input.h"
#include "platform/Scene.h"

namespace game {

void BattleSpeedButton::OnCreate() {
    if (button) button->onClick.Subscribe(this, &BattleSpeedButton::Cycle);
    if (settings) settings->onChanged.Subscribe(this, &BattleSpeedButton::Refresh);
    Refresh();
}

void BattleSpeedButton::OnUpdate() {
    // The key does what the button does, and only while the button could be tapped.
    if (scene().input().GetKeyDown(platform::Key::F) && button && button->IsInteractable()) Cycle();
}

void BattleSpeedButton::Cycle() {
    if (settings) settings->CycleBattleSpeed();
}

void BattleSpeedButton::Refresh() {
    if (label && settings) label->text = GameSettings::SpeedText(settings->battleSpeed());
}

}  // namespace game
