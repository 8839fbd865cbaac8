/*
 * Drives a game from a text stream: each line is one JSON command, and each command is answered by
 * one JSON line. Run pulls lines in, Execute checks and parses the text, Dispatch turns thrown
 * field errors into error replies, and RunCommand does the work on the shared game_. Game time
 * moves where a command calls game_.Step, so a script decides how many frames pass between two
 * looks. The loop ends at the end of input, after a quit command, when the game itself has quit,
 * or on a signal.
 */
#include "app/AutomationSession.h"

#include <cmath>
#include <cstdio>
#include <iostream>
#include <limits>

#include "app/AutoPlayer.h"
#include "app/CommandFields.h"
#include "app/Controls.h"
#include "app/Game.h"
#include "app/QuitSignal.h"
#include "battle/UnitBase.h"
#include "combat/GameplayCard.h"
#include "platform/Button.h"
#include "platform/CanvasGroup.h"
#include "platform/JsonText.h"
#include "platform/Text.h"
#include "platform/UiRect.h"
#include "platform/Utf8.h"

namespace game {

using nlohmann::json;

namespace {

json Fail(const std::string& error) { return {{"ok", false}, {"error", error}}; }

// Numbers compare by value (1 equals 1.0); everything else as JSON.
bool SameValue(const json& a, const json& b) {
    // The tolerance is absolute and lets rounded sums match: 0.1 + 0.2 equals 0.3 here. A number
    // and a string never match, so a script that waits for "3" does not see the number 3.
    if (a.is_number() && b.is_number()) {
        return std::abs(a.get<double>() - b.get<double>()) < 1e-9;
    }
    return a == b;
}

// Follows a dotted path down from root: "battle.skillOffer.0.header" goes through two object keys,
// then array slot 0, then a key. A step that does not exist gives null. The pointer leads into
// root's own tree, so root must outlive it.
const json* AtPath(const json& root, const std::string& path) {
    const json* node = &root;
    std::size_t start = 0;
    // The test is <= so that a trailing dot still counts as a step: for "a." start equals the
    // size, the last part is empty and is looked up as a key. With < the path would quietly mean
    // the same as "a".
    while (start <= path.size()) {
        std::size_t dot = path.find('.', start);
        std::string part =
            path.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (node->is_object()) {
            auto it = node->find(part);
            if (it == node->end()) return nullptr;
            node = &*it;
        } else if (node->is_array()) {
            char* end = nullptr;
            long index = std::strtol(part.c_str(), &end, 10);
            // The whole part must be the index: strtol stops at the x of "2x", so *end is not the
            // terminator and the part is refused. The empty part needs its own test, since strtol
            // reads it as 0 with end at the terminator, which would pass as the first element.
            if (part.empty() || *end != '\0' || index < 0 ||
                static_cast<std::size_t>(index) >= node->size())
                return nullptr;
            node = &(*node)[static_cast<std::size_t>(index)];
        } else {
            // The path goes on but a number, string, bool or null has nothing below it.
            return nullptr;
        }
        if (dot == std::string::npos) break;
        start = dot + 1;
    }
    return node;
}

// The start of a sound line for an error reply, cut at a character boundary.
std::string Shortened(const std::string& line) {
    constexpr std::size_t kShown = 80;
    if (line.size() <= kShown) return line;
    // line[80] exists because the line is longer than that. If a three-byte character fills bytes
    // 79 to 81, byte 80 is a continuation byte, so the cut moves back to 79 and the character is
    // left out whole.
    std::size_t cut = kShown;
    while (cut > 0 && (static_cast<unsigned char>(line[cut]) & 0xC0) == 0x80) --cut;
    return line.substr(0, cut) + "...";
}

// One line of at most `maxBytes` bytes; the rest of a longer line is read and dropped, so
// a binary file without line breaks costs no more memory than one line. False at the end.
bool ReadLine(std::istream& in, std::string& line, std::size_t maxBytes, bool& tooLong) {
    line.clear();
    tooLong = false;
    bool any = false;
    try {
        // Reading the buffer directly lets its exceptions reach the catch below; the stream's own
        // read functions would swallow them and just set badbit. It also means the stream's state
        // bits have to be set by hand here.
        std::streambuf* buffer = in.rdbuf();
        for (;;) {
            const int c = buffer->sbumpc();
            if (c == std::char_traits<char>::eof()) {
                in.setstate(std::ios::eofbit);
                // A last line without a line break still counts, since any is true by then. The
                // next call meets the end at once and returns false.
                return any;
            }
            any = true;
            if (c == '\n') return true;
            // The line break is not counted, so a line of exactly maxBytes passes and one byte
            // more sets tooLong.
            if (line.size() < maxBytes) {
                line.push_back(static_cast<char>(c));
            } else {
                tooLong = true;
            }
        }
    } catch (const std::ios_base::failure&) {
        // A file buffer reports a read error (a folder, a failing disk) by throwing.
        in.setstate(std::ios::badbit);
        // What was read of the line is dropped and the caller's loop ends as at the end of input;
        // badbit on the stream tells the two apart.
        return false;
    }
}

}  // namespace

AutomationSession::AutomationSession(Game& game) : AutomationSession(game, Limits{}) {}

std::string AutomationSession::ReplyText(const json& reply) {
    // Indent -1 keeps the reply on one line, as line breaks inside strings are escaped. The
    // replace handler puts a substitute character for bytes that are not UTF-8, where the default
    // would throw.
    return reply.dump(-1, ' ', false, json::error_handler_t::replace);
}

bool AutomationSession::Run(std::istream& in, std::ostream& out) {
    bool allOk = true;
    std::string line;
    bool tooLong = false;
    // The stop conditions come before ReadLine, so after a quit no further line is taken from the
    // input or waited for.
    while (!quit_ && !game_.hasQuit() && QuitSignal::Received() == 0 &&
           ReadLine(in, line, limits_.maxLineBytes, tooLong)) {
        json reply =
            tooLong ? Fail("line longer than " + std::to_string(limits_.maxLineBytes) + " bytes")
                    : Execute(line);
        // Blank lines and # comments get no reply, so a script's line numbers and its reply
        // numbers can differ.
        if (reply.is_null()) continue;
        // One failed command makes the whole run return false, but the commands after it are still
        // carried out.
        if (!reply.value("ok", false)) allOk = false;
        // Flushed per reply, so a program that waits for the answer before it sends the next
        // command does not hang.
        out << ReplyText(reply) << '\n' << std::flush;
    }
    return allOk;
}

json AutomationSession::Execute(const std::string& line) {
    // The \r is in the set so that an empty line of a file with Windows line ends counts as blank.
    std::size_t first = line.find_first_not_of(" \t\r");
    if (first == std::string::npos || line[first] == '#') return nullptr;
    // Checked before parsing because the error texts below quote the line, and Shortened relies on
    // whole characters.
    const std::size_t bad = platform::FirstBadUtf8Byte(line);
    if (bad != std::string::npos) {
        char hex[8];
        std::snprintf(hex, sizeof hex, "0x%02X", static_cast<unsigned char>(line[bad]));
        return Fail("not UTF-8: byte " + std::string(hex) + " at offset " + std::to_string(bad));
    }
    platform::JsonText::Result<json> parsed = platform::JsonText::Parse(line);
    // A number beyond a double or nesting beyond the limit is said as such; for the rest the
    // line itself shows best what is wrong.
    if (parsed.failure == platform::JsonText::Failure::NUMBER_OUT_OF_RANGE ||
        parsed.failure == platform::JsonText::Failure::TOO_DEEP) {
        return Fail(parsed.reason);
    }
    const json& command = parsed.value;
    if (!parsed.ok() || !command.is_object()) {
        return Fail("not a JSON object: " + Shortened(line));
    }
    // Noted beforehand so that a game that had already quit is not reported as stopped by this
    // command.
    const bool wasRunning = !game_.hasQuit();
    json reply = Dispatch(command);
    // The game quits in the middle of a command only when a signal tells it to.
    if (wasRunning && game_.hasQuit() && !quit_) {
        // This replaces even a successful reply, since the command's frames may not all have run.
        const int signal = QuitSignal::Received();
        reply = {{"ok", false},
                 {"error", (signal ? "stopped by " + QuitSignal::Name(signal) : "the game quit") +
                               " before the command was done; the quit hooks have run"},
                 {"frame", platform::Time::frameCount()}};
    }
    return reply;
}

json AutomationSession::Dispatch(const json& command) {
    // The field readers throw on a bad value, so the commands need no error path of their own for
    // it, and a bad command costs one error reply and not the session.
    try {
        // A missing "cmd" reads as empty, which RunCommand answers as missing.
        return RunCommand(CommandFields(command).String("cmd", ""), command);
    } catch (const CommandFields::Error& e) {
        return Fail(e.what());
    } catch (const json::exception& e) {
        return Fail(std::string("bad command: ") + e.what());
    }
}

json AutomationSession::RunCommand(const std::string& cmd, const json& command) {
    const CommandFields fields(command);
    const int maxFrames = limits_.maxFramesPerCommand;
    if (cmd == "frames") {
        game_.Step(fields.WholeNumber("n", 1, 0, maxFrames, "frames"));
        return {{"ok", true}, {"frame", platform::Time::frameCount()}};
    }
    if (cmd == "seconds") {
        const double s = fields.Number("s", 0.0, 0.0, std::numeric_limits<double>::max());
        // Part frames round up: 0.5 s is 30 frames, 0.51 s is 30.6 and so 31. The 1e-9 keeps a
        // product that rounding left a hair above a whole number from costing an extra frame.
        const double frames = std::ceil(s * 60.0 - 1e-9);
        // Compared as a double, before the cast: "s" may be as large as a double goes, and
        // converting such a value to int is undefined.
        if (frames > maxFrames) {
            return Fail("\"s\" is at most " + std::to_string(maxFrames) + " frames a command (" +
                        std::to_string(maxFrames / 60) + " seconds), not " +
                        ReplyText(command.at("s")));
        }
        game_.Step(static_cast<int>(frames));
        return {{"ok", true}, {"frame", platform::Time::frameCount()}};
    }
    if (cmd == "until") return Until(command);
    if (cmd == "tap") return Tap(command);
    if (cmd == "pointer") {
        // Off the canvas is allowed (a tap on the window's border), as long as it is a point.
        constexpr double kFar = 100000.0;
        glm::vec2 p(static_cast<float>(fields.Number("x", 0.0, -kFar, kFar)),
                    static_cast<float>(fields.Number("y", 0.0, -kFar, kFar)));
        // Press and release are queued at the same point before a single step, so this is a tap
        // and cannot make a drag.
        game_.scene().input().QueuePointerDown(p);
        game_.scene().input().QueuePointerUp(p);
        game_.Step(1);
        return {{"ok", true}};
    }
    if (cmd == "key") {
        std::string key = fields.String("key", "");
        platform::Key k;
        if (key == "A" || key == "a") {
            k = platform::Key::A;
        } else if (key == "H" || key == "h") {
            k = platform::Key::H;
        } else if (key == "Escape") {
            k = platform::Key::ESCAPE;
        } else if (key == "F" || key == "f") {
            k = platform::Key::F;
        } else {
            return Fail("unknown key '" + platform::JsonText::Cut(key) + "'");
        }
        if (!game_.PressKey(k))
            return Fail("the key '" + platform::JsonText::Cut(key) +
                        "' is a cheat, off in this game");
        game_.Step(1);
        return {{"ok", true}};
    }
    if (cmd == "state") return {{"ok", true}, {"state", game_.State()}};
    if (cmd == "object") return DescribeObject(command);
    if (cmd == "screenshot") {
        std::string path = fields.String("path", "");
        if (path.empty()) return Fail("screenshot needs a path");
        if (!limits_.screenshots) return Fail("screenshots are off in this session");
        std::string error;
        if (!game_.Screenshot(path, error)) return Fail(error);
        return {{"ok", true}};
    }
    if (cmd == "deploy") return Deploy(command);
    if (cmd == "autoplay") {
        if (!fields.Bool("on", true)) {
            game_.SetAutoPlayer(nullptr);
            return {{"ok", true}};
        }
        std::string scope = fields.String("scope", "battle");
        if (scope != "battle" && scope != "all") return Fail("scope must be battle or all");
        const std::optional<PlayStyle::Kind> style =
            PlayStyle::Parse(fields.String("player", "expert"));
        if (!style) return Fail("player must be expert or casual");
        // Each command makes a new AutoPlayer with empty records. Switched on in mid-battle, it
        // takes its first look as the battle's start, so that battle's seconds and gems count from
        // there.
        game_.SetAutoPlayer(std::make_unique<AutoPlayer>(
            scope == "all" ? AutoPlayer::Scope::ALL : AutoPlayer::Scope::BATTLE, *style));
        return {{"ok", true}};
    }
    if (cmd == "quit") {
        // Only the flag is set: the reply still goes out, and Run's loop test then ends the
        // session.
        quit_ = true;
        return {{"ok", true}};
    }
    if (cmd.empty()) return Fail("missing \"cmd\"");
    return Fail("unknown command '" + platform::JsonText::Cut(cmd) + "'");
}

json AutomationSession::Until(const json& command) {
    const CommandFields fields(command);
    const std::string path = fields.RequiredString("path");
    const json& wanted = fields.Required("equals");
    const int maxFrames =
        fields.WholeNumber("maxFrames", 600, 0, limits_.maxFramesPerCommand, "frames");
    // Looks first and steps after, so a condition that already holds costs no frame. With
    // maxFrames 2 there are three looks and two steps; with 0 there is a single look.
    for (int i = 0;; ++i) {
        json state = game_.State();
        const json* value = AtPath(state, path);
        // A path that does not exist is no error, only not yet a match, as it may appear in a
        // later frame.
        if (value && SameValue(*value, wanted)) {
            return {{"ok", true}, {"frame", platform::Time::frameCount()}};
        }
        if (i >= maxFrames || game_.hasQuit()) break;
        game_.Step(1);
    }
    return {{"ok", false}, {"error", "timeout"}, {"frame", platform::Time::frameCount()}};
}

json AutomationSession::Tap(const json& command) {
    const CommandFields fields(command);
    const std::string name = fields.String("name", "");
    const int index = fields.WholeNumber("index", 0, 0, std::numeric_limits<int>::max());
    std::string cover;
    // Only an unknown name is a failure. A control that is disabled or covered answers ok with
    // clicked false, so a script can probe it without failing the run, and no frame passes.
    switch (Controls::Tap(game_.scene(), name, index, &cover)) {
        case Controls::TapResult::NOT_FOUND:
            return Fail("no active control named " + platform::JsonText::Cut(name));
        case Controls::TapResult::NOT_INTERACTABLE:
            return {{"ok", true}, {"clicked", false}, {"reason", "not interactable"}};
        case Controls::TapResult::COVERED:
            return {{"ok", true}, {"clicked", false}, {"reason", "covered by " + cover}};
        case Controls::TapResult::CLICKED:
            break;
    }
    // The tap is only queued so far; this frame lets it take effect before the reply.
    game_.Step(1);
    return {{"ok", true}, {"clicked", true}};
}

json AutomationSession::Deploy(const json& command) {
    // A quality-assurance shortcut: the unit a battle card would place, without the card.
    const CommandFields fields(command);
    const int id = fields.RequiredWholeNumber("monsterId", std::numeric_limits<int>::min(),
                                              std::numeric_limits<int>::max());
    // Looked up before the level is read, because the record's highest level is the upper bound
    // for it.
    const Monster* monster = game_.data().FindMonsterById(id);
    if (!monster) return Fail("no monster with id " + std::to_string(id));
    // The levels this record's tables hold; a unit beyond them would not be one a card places.
    const int level = fields.WholeNumber("level", 0, 0, monster->GetMaxLevel());
    std::string error;
    UnitBase* base = game_.Deploy(id, level, error);
    if (!base) return Fail(error);
    const std::string unit = base->gameObject().name;
    game_.Step(1);
    return {
        {"ok", true}, {"unit", unit}, {"health", base->health}, {"attackPower", base->attackPower}};
}

json AutomationSession::DescribeObject(const json& command) {
    const CommandFields fields(command);
    const std::string name = fields.String("name", "");
    const int index = fields.WholeNumber("index", 0, 0, std::numeric_limits<int>::max());
    platform::SceneObject* target = nullptr;
    int seen = 0;
    // Inactive objects can be described too: a script may ask whether a panel is hidden.
    game_.scene().ForEachInHierarchy([&](platform::SceneObject& o) {
        // seen goes up only for objects whose name matches, since && stops before it otherwise.
        // Index 1 is therefore the second object of that name in hierarchy order, and once target
        // is set the rest of the walk changes nothing.
        if (!target && o.name == name && seen++ == index) target = &o;
    });
    if (!target) return Fail("no object named " + platform::JsonText::Cut(name));
    json object = {{"name", target->name},
                   {"active", target->activeSelf()},
                   {"activeInHierarchy", target->activeInHierarchy()}};
    platform::Text* text = target->GetComponent<platform::Text>();
    // An object's own text wins; without one a text below it is used, so a button can be described
    // by its label.
    if (!text) text = target->GetComponentInChildren<platform::Text>(true);
    if (text) object["text"] = text->PlainText();
    if (target->GetComponent<platform::Button>()) {
        // The field is present only for an object that carries a Button itself, so its absence
        // does not mean false.
        object["interactable"] = Controls::IsLive(*target);
    }
    // A screen element shows how opaque it is drawn; anything else where it stands.
    if (target->GetComponent<platform::UiRect>()) {
        object["alpha"] = platform::CanvasGroup::EffectiveAlpha(*target);
        // Where it lies on the canvas, for a script that presses or drags a point of it.
        const platform::RectF rect = platform::UiRect::CanvasRectOf(*target);
        object["rect"] = {rect.x, rect.y, rect.w, rect.h};
    } else {
        const glm::vec3 p = target->transform().position();
        object["position"] = {p.x, p.y, p.z};
    }
    return {{"ok", true}, {"object", object}};
}

}  // namespace game
