/*
 * Looks up named values with find rather than operator[], so reading an unset property never makes
 * HasFloat or HasColor true.
 */
#include "platform/Material.h"

namespace platform {

float Material::GetFloat(const std::string& property) const {
    auto it = floats_.find(property);
    return it == floats_.end() ? 0.0f : it->second;
}

glm::vec4 Material::GetColor(const std::string& property) const {
    auto it = colors_.find(property);
    return it == colors_.end() ? glm::vec4(0.0f) : it->second;
}

}  // namespace platform
