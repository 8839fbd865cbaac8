// The automation protocol: one JSON command per input line, exactly one JSON reply per
// command on standard output. Scripts, tests and quality checks play the game through it.
#pragma once

#include <iosfwd>
#include <nlohmann/json.hpp>
#include <string>

namespace game {

class Game;

class AutomationSession {
  public:
    explicit AutomationSession(Game& game) : game_(game) {}

    // Runs every command of the stream; false when any reply was not ok.
    bool Run(std::istream& in, std::ostream& out);
    // One line in, one reply out. Blank and comment lines give no reply (nullopt-like: null).
    nlohmann::json Execute(const std::string& line);
    bool quitRequested() const { return quit_; }

  private:
    nlohmann::json Dispatch(const nlohmann::json& command);
    nlohmann::json Tap(const nlohmann::json& command);
    nlohmann::json Until(const nlohmann::json& command);
    nlohmann::json DescribeObject(const nlohmann::json& command);
    nlohmann::json Deploy(const nlohmann::json& command);

    Game& game_;
    bool quit_ = false;
};

}  // namespace game
