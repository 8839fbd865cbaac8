/*
 * Writes and reads a replay as text, one JSON object a line: the header first, then inputs and
 * check points, last the end line. The writing functions return one line each, without its line
 * break, and Read turns the whole text back into Contents. Read gives up at the first line that
 * breaks a rule and names it by number. Field errors are thrown by the helpers and turned into
 * such a message in one place.
 */
#include "app/ReplayFile.h"

#include <algorithm>
#include <istream>
#include <limits>

#include "app/CommandFields.h"
#include "platform/JsonText.h"
#include "platform/PreferenceFile.h"
#include "platform/Utf8.h"

namespace game {

using nlohmann::json;

namespace {

// The header carries a whole save; anything longer than this is no line the recorder wrote.
constexpr std::size_t kMaxLineBytes = 16u << 20;
// Frames are held in 64 bits but kept within int's range, so the difference of two cannot
// overflow. The same bound serves for the version, tap indexes and levels.
constexpr int kMaxFrame = std::numeric_limits<int>::max();

// nlohmann sorts the keys of an object; a line reads better with "frame" first, so it is put
// together in the order given.
std::string Line(std::initializer_list<std::pair<const char*, json>> fields) {
    std::string text = "{";
    bool first = true;
    for (const auto& [key, value] : fields) {
        if (!first) text += ',';
        first = false;
        // With no indentation the dump stays on one line, and a line break inside a string is
        // escaped, so a value cannot split a record. Bytes that are not UTF-8 are replaced; the
        // default handler would throw.
        text += json(key).dump() + ':' + value.dump(-1, ' ', false, json::error_handler_t::replace);
    }
    return text + "}";
}

// A double holds every float exactly, so the written number gives the same float again when Read
// narrows it.
double Coordinate(float v) { return static_cast<double>(v); }

// Compares against KeyName, so the spelling lives in one place. A new key needs an entry both in
// this list and in KeyName's switch, or its recorded lines will not read.
bool ParseKey(const std::string& name, platform::Key& key) {
    for (platform::Key k :
         {platform::Key::A, platform::Key::H, platform::Key::ESCAPE, platform::Key::F}) {
        if (name == ReplayFile::KeyName(k)) {
            key = k;
            return true;
        }
    }
    return false;
}

// A missing field, one that is not a string and one that is not hex all throw the same error.
// Serves the header as well as the nested "parts" object.
std::uint64_t HexField(const json& line, const char* key) {
    auto it = line.find(key);
    std::uint64_t value = 0;
    if (it == line.end() || !it->is_string() || !StateHash::FromHex(it->get<std::string>(), value))
        throw CommandFields::Error(std::string("\"") + key + "\" must be 16 hex digits");
    return value;
}

// One line into `out`; throws CommandFields::Error for what does not read.
void ReadHeader(const json& line, ReplayFile::Header& out) {
    const CommandFields fields(line);
    const int version = fields.RequiredWholeNumber("lanekeepReplay", 0, kMaxFrame);
    // Checked before the other fields, so a replay of another format is refused for its version
    // and not for some field that differs.
    if (version != ReplayFile::kVersion) {
        throw CommandFields::Error("this is a replay of format version " + std::to_string(version) +
                                   "; this game reads version " +
                                   std::to_string(ReplayFile::kVersion));
    }
    auto seed = line.find("seed");
    // The JSON parser keeps unsigned, signed and floating numbers apart, so -1 and 1.0 are both
    // refused.
    if (seed == line.end() || !seed->is_number_unsigned())
        throw CommandFields::Error("\"seed\" must be a whole number from 0 to 2^64 - 1");
    out.seed = seed->get<std::uint64_t>();
    out.dataHash = HexField(line, "data");
    out.startFrame = fields.RequiredWholeNumber("startFrame", 0, kMaxFrame);
    auto save = line.find("save");
    if (save == line.end() || !save->is_object())
        throw CommandFields::Error("\"save\" must be the starting save, a JSON object");
    // Kept as text, the form in which RunReplay writes it to prefs.json.
    out.save = save->dump();
    // A save that the store would read only in part would start another game.
    const platform::PreferenceFile::Contents contents = platform::PreferenceFile::Read(out.save);
    if (!contents.readable) throw CommandFields::Error("\"save\" is not a save the game reads");
    if (!contents.problems.empty()) {
        throw CommandFields::Error("\"save\" entry \"" + contents.problems.front().key +
                                   "\": " + contents.problems.front().what);
    }
}

}  // namespace

const char* ReplayFile::KeyName(platform::Key key) {
    switch (key) {
        case platform::Key::A:
            return "A";
        case platform::Key::H:
            return "H";
        case platform::Key::ESCAPE:
            return "Escape";
        case platform::Key::F:
            return "F";
    }
    // ParseKey knows no such name, so a line written with it would be refused on reading.
    return "?";
}

// The save is parsed so that it stands in the line as a nested object, which ReadHeader demands,
// and not as a quoted string.
std::string ReplayFile::HeaderLine(const Header& header) {
    return Line({{"lanekeepReplay", kVersion},
                 {"seed", header.seed},
                 {"data", StateHash::Hex(header.dataHash)},
                 {"startFrame", header.startFrame},
                 {"save", platform::JsonText::Parse(header.save).value}});
}

std::string ReplayFile::InputLine(const Input& input) {
    switch (input.kind) {
        case Input::Kind::TAP:
            return Line({{"frame", input.frame}, {"tap", input.name}, {"index", input.index}});
        case Input::Kind::POINTER_DOWN:
        case Input::Kind::POINTER_UP:
        case Input::Kind::POINTER_MOVE: {
            const char* what = input.kind == Input::Kind::POINTER_DOWN ? "down"
                               : input.kind == Input::Kind::POINTER_UP ? "up"
                                                                       : "move";
            return Line({{"frame", input.frame},
                         {"pointer", what},
                         {"x", Coordinate(input.point.x)},
                         {"y", Coordinate(input.point.y)}});
        }
        case Input::Kind::KEY:
            return Line({{"frame", input.frame}, {"key", KeyName(input.key)}});
        // A deploy has no field of its own for the level: it travels in `index`, which for a tap
        // is the control's index. Read fills it the same way.
        case Input::Kind::DEPLOY:
            return Line(
                {{"frame", input.frame}, {"deploy", input.monsterId}, {"level", input.index}});
        case Input::Kind::WHEEL:
            return Line({{"frame", input.frame}, {"wheel", Coordinate(input.wheel)}});
    }
    return "{}";
}

// Put together by hand so that the parts stand in index order; a json object would sort them by
// name. Read looks them up by name, so the order matters only to the eye.
std::string ReplayFile::CheckLine(std::int64_t frame, const StateHash::Digest& digest) {
    std::string parts = "{";
    for (std::size_t i = 0; i < StateHash::kPartCount; ++i) {
        if (i) parts += ',';
        parts += std::string("\"") + StateHash::PartName(i) + "\":\"" +
                 StateHash::Hex(digest.parts[i]) + "\"";
    }
    parts += "}";
    return "{\"frame\":" + std::to_string(frame) + ",\"hash\":\"" + StateHash::Hex(digest.total) +
           "\",\"parts\":" + parts + "}";
}

std::string ReplayFile::EndLine(std::int64_t frame) { return Line({{"end", frame}}); }

// True only for a complete replay, from header to end line. After false, `out` may hold the lines
// read before the fault and must not be played. `stopped` may be empty; then nothing interrupts
// the read.
bool ReplayFile::Read(std::istream& in, Contents& out, std::string& error,
                      const std::function<bool()>& stopped) {
    out = Contents{};
    // Counts from 1 and includes blank lines, so it agrees with what an editor shows.
    int number = 0;
    bool haveHeader = false;
    bool ended = false;
    std::int64_t lastFrame = 0;
    std::int64_t lastInputFrame = 0;
    std::int64_t lastCheckFrame = 0;
    std::int64_t bytes = 0;
    std::string text;
    auto fail = [&](const std::string& what) {
        error = "line " + std::to_string(number) + ": " + what;
        return false;
    };
    // Carries no line number, since no line is at fault; RunReplay recognises this case by the
    // signal itself.
    auto stop = [&] {
        error = "stopped";
        return false;
    };
    // How far the replay would run from the check point before, or from the start.
    auto unchecked = [&](std::int64_t frame, const std::string& what) {
        // An empty answer means the gap is allowed, the limit itself included. With check points
        // at 100 and then 350, the second is measured from 100 and its gap is 250.
        const std::int64_t from =
            out.checks.empty() ? out.header.startFrame : out.checks.back().frame;
        if (frame - from <= kMaxCheckGap) return std::string();
        return what + " comes " + std::to_string(frame - from) + " frames after " +
               (out.checks.empty() ? "the start, frame " : "the check point of frame ") +
               std::to_string(from) + "; check points come at least every " +
               std::to_string(kMaxCheckGap) + " frames";
    };
    // Within a line the stop is looked at once per 1,048,576 bytes, so a huge line can be
    // interrupted without a call for each byte.
    constexpr std::size_t kStopLookBytes = 1u << 20;
    for (;;) {
        if (stopped && stopped()) return stop();
        text.clear();
        bool any = false;
        bool tooLong = false;
        std::size_t lineBytes = 0;
        // An int, so that the byte 0xFF (255) stays distinct from the end of the input.
        for (int c; (c = in.rdbuf()->sbumpc()) != std::char_traits<char>::eof();) {
            any = true;
            if (++bytes > kMaxFileBytes) {
                // The line being read is not counted until it ends, so it is counted here for the
                // message.
                ++number;
                return fail("the file goes on beyond " + std::to_string(kMaxFileBytes >> 20) +
                            " MiB, more than any recording");
            }
            if (c == '\n') break;
            if (++lineBytes % kStopLookBytes == 0 && stopped && stopped()) return stop();
            // A line of exactly kMaxLineBytes passes; one byte more marks it as too long. The rest
            // is read but not kept, which bounds the memory.
            if (text.size() >= kMaxLineBytes) {
                tooLong = true;
                continue;
            }
            text.push_back(static_cast<char>(c));
        }
        // Tells an empty line, whose line break was read, from the end of the input. A last line
        // without a line break is still handled.
        if (!any) break;
        ++number;
        if (tooLong) return fail("longer than " + std::to_string(kMaxLineBytes) + " bytes");
        // Accepts files whose lines end in CR LF.
        if (!text.empty() && text.back() == '\r') text.pop_back();
        // Blank lines are allowed anywhere, even after the end line.
        if (text.find_first_not_of(" \t") == std::string::npos) continue;
        if (ended) return fail("a line after the end line");
        if (platform::FirstBadUtf8Byte(text) != std::string::npos) return fail("not UTF-8");
        platform::JsonText::Result<json> parsed = platform::JsonText::Parse(text);
        // These two failures pass on the parser's own reason; the others share the plain message
        // below.
        if (parsed.failure == platform::JsonText::Failure::NUMBER_OUT_OF_RANGE ||
            parsed.failure == platform::JsonText::Failure::TOO_DEEP)
            return fail(parsed.reason);
        const json& line = parsed.value;
        if (!parsed.ok() || !line.is_object()) return fail("not a JSON object");
        try {
            const CommandFields fields(line);
            if (!haveHeader) {
                if (!line.contains("lanekeepReplay"))
                    return fail("not a lanekeep replay (no \"lanekeepReplay\" header)");
                ReadHeader(line, out.header);
                haveHeader = true;
                lastFrame = out.header.startFrame;
                continue;
            }
            if (line.contains("end")) {
                out.endFrame = fields.RequiredWholeNumber("end", 0, kMaxFrame);
                // lastFrame is the highest frame of any line so far, so no input or check point
                // can lie beyond the end.
                if (out.endFrame < lastFrame)
                    return fail("the end comes before frame " + std::to_string(lastFrame));
                const std::string gap =
                    unchecked(out.endFrame, "the end, frame " + std::to_string(out.endFrame) + ",");
                if (!gap.empty()) return fail(gap);
                // The recorder checks the last frame too; without that check the end line
                // could send a replay on for as long as it says, checking nothing.
                if (out.checks.empty() || out.checks.back().frame != out.endFrame) {
                    return fail("the end, frame " + std::to_string(out.endFrame) +
                                ", has no check point of its own");
                }
                ended = true;
                continue;
            }
            const std::int64_t frame = fields.RequiredWholeNumber("frame", 0, kMaxFrame);
            // The start frame counts as already played: with a start of 0, the first input or
            // check point can be at frame 1.
            if (frame <= out.header.startFrame) {
                return fail("frame " + std::to_string(frame) + " is not after the start, frame " +
                            std::to_string(out.header.startFrame));
            }
            // Inputs and check points each come in frame order; how the two interleave does
            // not matter.
            const bool isCheck = line.contains("hash");
            std::int64_t& previous = isCheck ? lastCheckFrame : lastInputFrame;
            // Equal frames pass, so several inputs may share one frame and keep their order in the
            // file. After an input at 40, a check point at 30 is still fine, but an input at 39 is
            // not.
            if (frame < previous) {
                return fail("frame " + std::to_string(frame) + " comes after frame " +
                            std::to_string(previous));
            }
            previous = frame;
            // The maximum is needed because the two sequences interleave: a check point at 30
            // after an input at 40 leaves this at 40.
            lastFrame = std::max(lastFrame, frame);
            if (isCheck) {
                Check check;
                check.frame = frame;
                check.line = number;
                // Must run before the push below, because the gap is measured from the last check
                // point in the list.
                const std::string gap = unchecked(frame, "check point " + std::to_string(frame));
                if (!gap.empty()) return fail(gap);
                check.digest.total = HexField(line, "hash");
                auto parts = line.find("parts");
                if (parts == line.end() || !parts->is_object())
                    return fail("\"parts\" must hold the hash of every part");
                // Each known part must be present; other names in the object are ignored.
                for (std::size_t i = 0; i < StateHash::kPartCount; ++i)
                    check.digest.parts[i] = HexField(*parts, StateHash::PartName(i));
                out.checks.push_back(check);
                continue;
            }
            Input input;
            input.frame = frame;
            input.line = number;
            // The first key found decides the kind, so a line with both "tap" and "key" is a tap.
            if (line.contains("tap")) {
                input.kind = Input::Kind::TAP;
                input.name = fields.RequiredString("tap");
                input.index = fields.WholeNumber("index", 0, 0, kMaxFrame);
            } else if (line.contains("pointer")) {
                const std::string what = fields.RequiredString("pointer");
                if (what == "down") {
                    input.kind = Input::Kind::POINTER_DOWN;
                } else if (what == "up") {
                    input.kind = Input::Kind::POINTER_UP;
                } else if (what == "move") {
                    input.kind = Input::Kind::POINTER_MOVE;
                } else {
                    return fail("\"pointer\" must be down, up or move, not " +
                                platform::JsonText::Quote(what));
                }
                // The range keeps the narrowing to float defined; a double too large for a float
                // has no defined result.
                constexpr double kFar = 100000.0;
                input.point = {static_cast<float>(fields.Number("x", 0.0, -kFar, kFar)),
                               static_cast<float>(fields.Number("y", 0.0, -kFar, kFar))};
            } else if (line.contains("key")) {
                input.kind = Input::Kind::KEY;
                const std::string name = fields.RequiredString("key");
                if (!ParseKey(name, input.key))
                    return fail("unknown key " + platform::JsonText::Quote(name));
            } else if (line.contains("wheel")) {
                input.kind = Input::Kind::WHEEL;
                constexpr double kFar = 100000.0;
                input.wheel = static_cast<float>(fields.Number("wheel", 0.0, -kFar, kFar));
            } else if (line.contains("deploy")) {
                input.kind = Input::Kind::DEPLOY;
                // The whole int range, negative ids included: whether such a monster exists is not
                // judged here.
                input.monsterId = fields.RequiredWholeNumber(
                    "deploy", std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
                input.index = fields.WholeNumber("level", 0, 0, kMaxFrame);
            } else {
                return fail("neither an input nor a check point");
            }
            out.inputs.push_back(input);
        } catch (const CommandFields::Error& e) {
            // ReadHeader and HexField do not know which line they read; fail puts its number in
            // front.
            return fail(e.what());
        } catch (const json::exception& e) {
            return fail(e.what());
        }
    }
    if (in.bad()) return fail("the file cannot be read to its end");
    // Reached only when the input is empty or blank, as a first line without the header has
    // already failed.
    if (!haveHeader) {
        error = "an empty file, not a lanekeep replay";
        return false;
    }
    if (!ended) {
        ++number;
        return fail("the end line is missing: the recording was cut short");
    }
    return true;
}

}  // namespace game
