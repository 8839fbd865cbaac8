#pragma once
#include <map>
#include <string>
#include <variant>
namespace platform {
class PreferenceStore {
  public:
    int GetInt(const std::string& k, int d = 0) const {
        auto it = m_.find(k);
        return it != m_.end() && std::holds_alternative<int>(it->second) ? std::get<int>(it->second)
                                                                         : d;
    }
    void SetInt(const std::string& k, int v) { m_[k] = v; }
    float GetFloat(const std::string& k, float d = 0) const {
        auto it = m_.find(k);
        return it != m_.end() && std::holds_alternative<float>(it->second)
                   ? std::get<float>(it->second)
                   : d;
    }
    void SetFloat(const std::string& k, float v) { m_[k] = v; }
    std::string GetString(const std::string& k, const std::string& d = "") const {
        auto it = m_.find(k);
        return it != m_.end() && std::holds_alternative<std::string>(it->second)
                   ? std::get<std::string>(it->second)
                   : d;
    }
    void SetString(const std::string& k, const std::string& v) { m_[k] = v; }
    bool HasKey(const std::string& k) const { return m_.count(k) > 0; }
    bool Save() { return true; }

  private:
    std::map<std::string, std::variant<int, float, std::string>> m_;
};
}  // namespace platform
