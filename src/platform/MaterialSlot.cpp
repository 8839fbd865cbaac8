/*
 * Switches one pointer between shared and private use, with own_ telling material() whether it
 * must clone first.
 */
#include "platform/MaterialSlot.h"

namespace platform {

void MaterialSlot::SetSharedMaterial(std::shared_ptr<Material> material) {
    current_ = std::move(material);
    own_ = false;
}

const std::shared_ptr<Material>& MaterialSlot::material() {
    if (!own_) {
        current_ = current_ ? current_->Clone() : std::make_shared<Material>();
        own_ = true;
    }
    return current_;
}

void MaterialSlot::SetMaterial(std::shared_ptr<Material> material) {
    current_ = std::move(material);
    // Null is not owned, so material() then creates a default.
    own_ = current_ != nullptr;
}

}  // namespace platform
