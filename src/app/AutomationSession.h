// The automation protocol: one JSON command per input line, exactly one JSON reply per
// command on standard output. Scripts, tests and quality checks play the game through it.
// Every line is checked (UTF-8, length, each field by kind and range) before it acts.
#pragma once

#include <cstddef>
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <string>

namespace game {

class Game;

class AutomationSession {
  public:
    // What one command may ask for. The defaults are the protocol's; a fuzzer lowers the frame
    // count so that its runs stay short, and turns off screenshots, which write files.
    // Nearly two days of game time: more is a slip (a number with too many digits) that
    // would otherwise run for hours.
    static constexpr int kMaxFramesPerCommand = 10'000'000;
    struct Limits {
        int maxFramesPerCommand = kMaxFramesPerCommand;
        std::size_t maxLineBytes = 1 << 20;
        bool screenshots = true;
    };

    explicit AutomationSession(Game& game);
    AutomationSession(Game& game, Limits limits) : game_(game), limits_(limits) {}

    // Runs every command of the stream; false when any reply was not ok.
    bool Run(std::istream& in, std::ostream& out);
    // One line in, one reply out. Blank and comment lines give no reply (nullopt-like: null).
    nlohmann::json Execute(const std::string& line);
    bool quitRequested() const { return quit_; }

    // The reply as one line of JSON. It cannot throw, whatever bytes its strings hold.
    static std::string ReplyText(const nlohmann::json& reply);

  private:
    nlohmann::json Dispatch(const nlohmann::json& command);
    nlohmann::json RunCommand(const std::string& cmd, const nlohmann::json& command);
    nlohmann::json Tap(const nlohmann::json& command);
    nlohmann::json Until(const nlohmann::json& command);
    nlohmann::json DescribeObject(const nlohmann::json& command);
    nlohmann::json Deploy(const nlohmann::json& command);

    Game& game_;
    Limits limits_;
    bool quit_ = false;
};

}  // namespace game
