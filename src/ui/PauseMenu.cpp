#include "ui/PauseMenu.h"

#include "core/GameManager.h"
#include "platform/Format.h"
#include "platform/Input.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "ui/UIManager.h"

namespace game {

bool PauseMenu::CanPause() const {
    if (paused_ || leaving_) return false;
    if (!battleInterface || !battleInterface->activeInHierarchy()) return false;
    if (platform::Time::timeScale <= 0.0f) return false;
    const UIManager* shell = scene().FindComponent<UIManager>();
    return !shell || shell->battleResult() == UIManager::BattleResult::NONE;
}

void PauseMenu::OnUpdate() {
    // The coins may still change under the panel (the developer key adds some), so the line
    // follows them for as long as it is shown.
    if (paused_) RefreshHomeNote();
    if (!scene().input().GetKeyDown(platform::Key::ESCAPE)) return;
    if (paused_) {
        Continue();
    } else {
        Pause();
    }
}

void PauseMenu::Pause() {
    if (!CanPause()) return;
    GameManager* flow = GameManager::Instance();
    if (!flow) return;
    flow->PauseGame();
    paused_ = true;
    if (panel) panel->SetActive(true);
    if (battleControls) battleControls->interactable = false;
    RefreshHomeNote();
}

std::string PauseMenu::HomeNoteText(float gems) {
    if (gems <= 0.0f) return "Retreat: nothing gained yet";
    return "Retreat: +" + platform::FormatF0(gems) + " gems (half the gain)";
}

void PauseMenu::RefreshHomeNote() {
    if (!homeNote) return;
    const UIManager* shell = UIManager::Instance();
    std::string text = HomeNoteText(shell ? shell->RetreatGems() : 0.0f);
    if (homeNote->text != text) homeNote->text = std::move(text);
}

void PauseMenu::Hide() {
    paused_ = false;
    if (panel) panel->SetActive(false);
    if (battleControls) battleControls->interactable = true;
}

void PauseMenu::Continue() {
    if (!paused_ || leaving_) return;
    Hide();
    if (GameManager* flow = GameManager::Instance()) flow->ContinueGame();
}

void PauseMenu::Restart() {
    if (!paused_ || leaving_) return;
    leaving_ = true;
    // The time scale outlives the reload: left at 0, the next battle would never move.
    if (GameManager* flow = GameManager::Instance()) flow->ContinueGame();
    if (UIManager* shell = UIManager::Instance()) shell->RestartLevel();
}

void PauseMenu::Home() {
    if (!paused_ || leaving_) return;
    leaving_ = true;
    // Going home alone would leave the battle running behind the home screen; the retreat
    // pays for the battle and reloads the level, which opens on the home screen.
    if (GameManager* flow = GameManager::Instance()) flow->GoToHome();
    if (UIManager* shell = UIManager::Instance()) shell->Retreat();
}

}  // namespace game
