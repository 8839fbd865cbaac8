// The panel that holds the upgrade buttons; it makes sure the four upgrade levels exist in
// the preference store before anything reads them.
#pragma once

#include "platform/Component.h"

namespace game {

class UpgradePanel : public platform::Component {
  public:
    void OnCreate() override;
};

}  // namespace game
