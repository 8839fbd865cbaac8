// The replay file: JSON lines, one header (format version, seed, designer-data hash, the
// frame the recording began after, the starting save), then the input of every frame and the
// state hash at check points, in frame order, and an end line. Reading trusts nothing: every
// line and field is checked, and the first problem is reported with its line number.
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <nlohmann/json.hpp>

#include "app/StateHash.h"
#include "platform/Input.h"

namespace game {

class ReplayFile {
  public:
    static constexpr int kVersion = 1;
    // A check point every second of the fixed step, and after every frame that took input.
    static constexpr int kCheckEveryFrames = 60;
    // The longest a replay may run unchecked: a longer gap between two check points (or from
    // the start to the first, or from the last to the end) is a damaged file, so a forged end
    // line cannot send a replay on for hours before anything is compared.
    static constexpr int kMaxCheckGap = 600;
    // No recording the game makes comes near this; a file beyond it is refused before it
    // is played.
    static constexpr std::int64_t kMaxFileBytes = std::int64_t{256} << 20;

    struct Input {
        enum class Kind { TAP, POINTER_DOWN, POINTER_UP, POINTER_MOVE, KEY, DEPLOY, WHEEL };
        Kind kind = Kind::TAP;
        std::int64_t frame = 0;  // the frame that takes it
        std::string name;        // TAP: the control's name
        int index = 0;           // TAP: which of that name; DEPLOY: the level
        glm::vec2 point{0.0f};   // POINTER_*: canvas point
        platform::Key key = platform::Key::A;
        int monsterId = 0;   // DEPLOY
        float wheel = 0.0f;  // WHEEL: canvas units down the page
        int line = 0;        // where it was read
    };
    struct Check {
        std::int64_t frame = 0;  // the hash at the end of this frame
        StateHash::Digest digest;
        int line = 0;
    };
    struct Header {
        std::uint64_t seed = 1;
        std::uint64_t dataHash = 0;
        // Frames the program had run when the recording began (0 for a fresh start).
        std::int64_t startFrame = 0;
        // The preference store as it was then, in the text of prefs.json.
        std::string save;
    };
    struct Contents {
        Header header;
        std::vector<Input> inputs;  // frame order
        std::vector<Check> checks;  // frame order
        std::int64_t endFrame = 0;
    };

    // The lines as the recorder writes them, each without its line break.
    static std::string HeaderLine(const Header& header);
    static std::string InputLine(const Input& input);
    static std::string CheckLine(std::int64_t frame, const StateHash::Digest& digest);
    static std::string EndLine(std::int64_t frame);

    // False with "line N: what is wrong" in `error` for anything that is not a whole replay.
    // `stopped`, when given, is asked between lines (and within a long one); once it answers
    // true the reading ends, false, with "stopped" in `error`.
    static bool Read(std::istream& in, Contents& out, std::string& error,
                     const std::function<bool()>& stopped = {});

    static const char* KeyName(platform::Key key);
};

}  // namespace game
