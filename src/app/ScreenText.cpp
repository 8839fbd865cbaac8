#include "app/ScreenText.h"

#include <sstream>

#include "platform/Button.h"
#include "platform/Text.h"
#include "platform/UiSystem.h"

namespace game {

std::string ScreenText::Describe(platform::Scene& scene) {
    std::ostringstream out;
    scene.System<platform::UiSystem>().ForEachGraphicInDrawOrder(
        [&](const platform::UiSystem::DrawItem& item) {
            auto* text = dynamic_cast<platform::Text*>(&item.graphic);
            if (!text || item.alpha <= 0.01f || text->color.w <= 0.01f) return;
            std::string plain = text->PlainText();
            if (plain.empty()) return;
            platform::Button* button = text->gameObject().GetComponentInParent<platform::Button>();
            // The object name says what a bare number is (GemText: 55).
            if (button) {
                bool live = button->IsInteractable() && button->isActiveAndEnabled();
                out << button->gameObject().name << ": [" << plain << "]"
                    << (live ? "" : " (greyed)") << '\n';
            } else {
                out << text->gameObject().name << ": " << plain << '\n';
            }
        });
    return out.str();
}

}  // namespace game
