/*
 * Turns world positions into battle feedback along two paths. Damage and heal numbers go through
 * SpawnNumber, which lets the spread pick a free spot in the world before the spawner gets it.
 * Coin and energy rewards go through ShowNext, which projects the position to the canvas and
 * reuses a ready-made pop-up, each list with its own turn counter. The main camera is looked up on
 * each call, so none is kept between scenes.
 */
#include "ui/DamageNumbersPopUp.h"

#include <algorithm>

#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Scene.h"
#include "platform/UiRect.h"

namespace game {

namespace {

// Puts the pop-up's pivot on a point of the canvas, whatever its anchors.
void PlaceOnCanvas(platform::SceneObject& popup, glm::vec2 canvasPoint) {
    if (auto* rect = popup.GetComponent<platform::UiRect>()) {
        const platform::RectF parent = rect->ParentLayoutRect();
        // The point an anchored position of zero puts the pivot on. With a 1000 by 600 parent at
        // the origin and both anchors at 0.5 it is (500, 300), so canvas point (620, 200) becomes
        // an anchored position of (120, -100).
        const glm::vec2 anchorPoint =
            parent.min() +
            (rect->anchorMin + (rect->anchorMax - rect->anchorMin) * rect->pivot) * parent.size();
        rect->SetAnchoredPosition(canvasPoint - anchorPoint);
        return;
    }
    popup.transform().localPosition = glm::vec3(canvasPoint, 0.0f);
}

}  // namespace

void DamageNumbersPopUp::SpawnDamageNumber(glm::vec3 position, float number) {
    SpawnNumber(enemyDamageNumber, position, number);
}

void DamageNumbersPopUp::SpawnHealNumber(glm::vec3 position, float number) {
    SpawnNumber(healNumber, position, number);
}

void DamageNumbersPopUp::SpawnNumber(const platform::FloatingNumbers::Style& style,
                                     glm::vec3 position, float number) {
    auto& numbers = scene().System<platform::FloatingNumbers>();
    if (!numbers.shown) return;
    if (const platform::Camera* camera = platform::Camera::Main(scene())) {
        // The spread sizes the number's box by its character count, so it needs the finished text,
        // prefix included. Without a camera the wanted position is used as it is.
        const std::string text =
            style.prefix + platform::FloatingNumbers::FormatNumber(number, style.decimals);
        position = spread_.Place(numbers, *camera, style, text, position);
    }
    numbers.Spawn(style, position, number);
}

void DamageNumbersPopUp::SpawnEarnedCoinAnim(glm::vec3 position, glm::vec3 offset, int coinValue) {
    ShowNext(earnedCoinAnims, kCoinAnimCycle, index, position, offset, coinValue);
}

void DamageNumbersPopUp::SpawnEarnedEnergyAnim(glm::vec3 position, glm::vec3 offset,
                                               int coinValue) {
    ShowNext(earnedEnergyAnims, kEnergyAnimCycle, indexEnergy, position, offset, coinValue);
}

void DamageNumbersPopUp::ShowNext(std::vector<platform::Ref<EarnedCoinAnim>>& anims, int cycle,
                                  int& next, glm::vec3 position, glm::vec3 offset, int value) {
    const int count = std::min(cycle, static_cast<int>(anims.size()));
    if (count <= 0) return;
    // The counter outlives the call while the list is public, so a list that has become shorter
    // restarts at its first entry.
    if (next < 0 || next >= count) next = 0;

    // Without a main camera there is no screen point to show it at; the turn still passes.
    EarnedCoinAnim* anim = anims[static_cast<std::size_t>(next)].Get();
    platform::Camera* camera = platform::Camera::Main(scene());
    if (anim && camera) {
        // Canvas units stand in for pixels: the canvas is scaled to the window as a whole.
        const glm::vec3 p = camera->WorldToScreenPoint(position, platform::Canvas::referenceSize);
        // Canvas y grows downwards, so an upward offset is subtracted. Place and text are set
        // before activation, which starts the rise of a hidden pop-up.
        PlaceOnCanvas(anim->gameObject(), glm::vec2(p.x + offset.x, p.y - offset.y));
        anim->SetText(value);
        anim->gameObject().SetActive(true);
    }
    // With ten entries, 8 leads to 9 and 9 back to 0.
    next = next + 1 > count - 1 ? 0 : next + 1;
}

}  // namespace game
