// The battle's pause: the pause button or Escape holds the battle (the time scale goes to 0
// through GameManager, so no game time passes and nothing on the field moves) and shows the
// pause panel, which continues, restarts the level or goes home. While it is shown the battle's
// own controls take no taps.
#pragma once

#include <string>

#include "platform/CanvasGroup.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/SceneObject.h"
#include "platform/Text.h"

namespace game {

class PauseMenu : public platform::Component {
  public:
    // The pause panel, hidden while the battle runs.
    platform::Ref<platform::SceneObject> panel;
    // The battle interface: a pause needs a battle, and its controls go quiet while paused.
    platform::Ref<platform::SceneObject> battleInterface;
    platform::Ref<platform::CanvasGroup> battleControls;
    // The line under HOME: what a retreat would pay at this moment.
    platform::Ref<platform::Text> homeNote;

    void OnUpdate() override;

    // Only a running battle pauses: not on the home screen, not once a result has come, and
    // not while the skill offer already holds the battle (continuing would release it unchosen).
    bool CanPause() const;
    bool paused() const { return paused_; }

    void Pause();
    void Continue();
    // The same level again from its home screen: the battle's coins go with it, as after a
    // defeat; the level and the battle upgrades stay.
    void Restart();
    // Leaving for the home screen is a retreat: half the coins the battle gained become gems,
    // then the level reloads, which opens on the home screen.
    void Home();

    // The Home line for a retreat that would pay `gems`.
    static std::string HomeNoteText(float gems);

  private:
    void Hide();
    void RefreshHomeNote();

    bool paused_ = false;
    bool leaving_ = false;
};

}  // namespace game
