/*
 * Walks the interface's graphics in drawing order and turns each readable text into one line:
 * `name: text`, or `name: [text]` when a button sits above it, with ` (greyed)` added if that
 * button is off or looks it.
 */
#include "app/ScreenText.h"

#include <sstream>

#include "platform/Button.h"
#include "platform/Text.h"
#include "platform/UiSystem.h"
#include "ui/UIGreyscale.h"

namespace game {

namespace {
bool LooksGreyed(const UIGreyscale& look) {
    // One material above 0.5 is enough; null materials are skipped, so a button without materials
    // does not count as greyed.
    for (const auto& material : look.GetButtonMaterials()) {
        if (material && material->GetFloat(UIGreyscale::kEffectAmount) > 0.5f) return true;
    }
    return false;
}
}  // namespace

std::string ScreenText::Describe(platform::Scene& scene) {
    std::ostringstream out;
    scene.System<platform::UiSystem>().ForEachGraphicInDrawOrder(
        [&](const platform::UiSystem::DrawItem& item) {
            auto* text = dynamic_cast<platform::Text*>(&item.graphic);
            // Nearly transparent text counts as unseen, whether the fade comes from the item's
            // alpha or from its own colour.
            if (!text || item.alpha <= 0.01f || text->color.w <= 0.01f) return;
            std::string plain = text->PlainText();
            if (plain.empty()) return;
            platform::Button* button = text->gameObject().GetComponentInParent<platform::Button>();
            // The object name says what a bare number is (GemText: 55).
            if (button) {
                // A button can look greyed (unaffordable) and still take the tap.
                auto* look = button->gameObject().GetComponent<UIGreyscale>();
                bool live = button->IsInteractable() && button->isActiveAndEnabled() &&
                            !(look && LooksGreyed(*look));
                out << button->gameObject().name << ": [" << plain << "]"
                    << (live ? "" : " (greyed)") << '\n';
            } else {
                out << text->gameObject().name << ": " << plain << '\n';
            }
        });
    return out.str();
}

}  // namespace game
