// Thrown when the designer data cannot be loaded. It carries every problem found, each one
// naming its file and field path, so a designer can fix them all in one pass.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

namespace game {

class DataError : public std::runtime_error {
  public:
    explicit DataError(std::vector<std::string> messages)
        : std::runtime_error(Join(messages)), messages_(std::move(messages)) {}

    const std::vector<std::string>& Messages() const { return messages_; }

  private:
    static std::string Join(const std::vector<std::string>& messages) {
        std::string text;
        for (const std::string& message : messages) {
            if (!text.empty()) text += '\n';
            text += message;
        }
        return text;
    }

    std::vector<std::string> messages_;
};

}  // namespace game
