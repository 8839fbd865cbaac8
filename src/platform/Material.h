// How a surface is drawn: a shader name, a main colour, named float and colour properties and
// shader keywords. Materials are shared between the things that draw with them; anything that
// wants to change one for itself alone takes its own copy (see MaterialSlot).
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>

#include <glm/glm.hpp>

namespace platform {

class Material {
  public:
    explicit Material(std::string shader = "Default") : shader(std::move(shader)) {}

    std::string name;
    std::string shader;
    glm::vec4 color{1.0f};

    void SetFloat(const std::string& property, float value) { floats_[property] = value; }
    // 0 for a property never set, as a shader reads an unset uniform.
    float GetFloat(const std::string& property) const;
    bool HasFloat(const std::string& property) const { return floats_.count(property) > 0; }

    void SetColor(const std::string& property, glm::vec4 value) { colors_[property] = value; }
    glm::vec4 GetColor(const std::string& property) const;
    bool HasColor(const std::string& property) const { return colors_.count(property) > 0; }

    void EnableKeyword(const std::string& keyword) { keywords_.insert(keyword); }
    void DisableKeyword(const std::string& keyword) { keywords_.erase(keyword); }
    bool IsKeywordEnabled(const std::string& keyword) const { return keywords_.count(keyword) > 0; }

    // A fresh material with the same shader, colour, properties and keywords.
    std::shared_ptr<Material> Clone() const { return std::make_shared<Material>(*this); }

    const std::map<std::string, float>& floats() const { return floats_; }
    const std::map<std::string, glm::vec4>& colors() const { return colors_; }
    const std::set<std::string>& keywords() const { return keywords_; }

  private:
    std::map<std::string, float> floats_;
    std::map<std::string, glm::vec4> colors_;
    std::set<std::string> keywords_;
};

}  // namespace platform
