// The material a renderer or an image draws with. It starts out shared with others; asking
// for material() gives this holder a private copy on first access, so changing it never
// touches anyone else, while sharedMaterial() hands out whatever is drawn without copying.
#pragma once

#include <memory>

#include "platform/Material.h"

namespace platform {

class MaterialSlot {
  public:
    // What is drawn: the private copy once there is one, else the shared material (may be
    // empty: draw plainly).
    const std::shared_ptr<Material>& sharedMaterial() const { return current_; }
    // Draws with `material` as it is, shared with whoever else holds it; the next material()
    // call copies it again.
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // This holder's own material, copied from the shared one on first access (a default
    // material when there is none).
    const std::shared_ptr<Material>& material();
    // Takes `material` as this holder's own: material() returns it without copying.
    void SetMaterial(std::shared_ptr<Material> material);
    bool hasOwnCopy() const { return own_; }

  private:
    std::shared_ptr<Material> current_;
    bool own_ = false;
};

}  // namespace platform
