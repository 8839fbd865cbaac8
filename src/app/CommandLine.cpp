#include "app/CommandLine.h"

#include <charconv>

#include "app/AutomationSession.h"

namespace game {

namespace {
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}
}  // namespace

std::string UsageText() {
    return "usage:\n"
           "  lanekeep                          play in a window\n"
           "  lanekeep --headless --autoplay    play with the built-in player, print a report\n"
           "           [--battles N]            (in a throw-away save folder unless --save-dir\n"
           "                                    or $LANEKEEP_SAVE_DIR names one)\n"
           "  lanekeep --autoplay [--battles N]  watch the built-in player in a window; after N\n"
           "                                    battles (10) the controls are yours\n"
           "  lanekeep --headless --script F    run automation commands from F (- for stdin)\n"
           "  lanekeep --screenshot F.png       draw one frame without a window (see --frames)\n"
           "  lanekeep validate [DIR]           check designer data\n"
           "common options: --data DIR  --save-dir DIR  --seed N  --frames N  --help  --version\n";
}

ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    LaunchOptions& o = r.options;
    bool wantsValidate = false;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& out) {
            // An empty value is a slip (an unset shell variable), never a file or a number.
            if (i + 1 >= args.size() || args[i + 1].empty()) {
                r.error = a + " needs a value";
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") {
            o.mode = LaunchOptions::Mode::HELP;
            return r;
        } else if (a == "--version") {
            o.mode = LaunchOptions::Mode::VERSION;
            return r;
        } else if (a == "validate" && i == 0) {
            wantsValidate = true;
            if (i + 1 < args.size() && args[i + 1].rfind("--", 0) != 0) o.validateDir = args[++i];
        } else if (a == "--headless") {
            o.headless = true;
        } else if (a == "--autoplay") {
            o.autoplay = true;
        } else if (a == "--battles") {
            if (!value(v)) return r;
            if (!ParseNumber(v, o.battles) || o.battles < 1) {
                r.error = "--battles needs a positive whole number, not '" + v + "'";
                return r;
            }
        } else if (a == "--script") {
            if (!value(o.script)) return r;
        } else if (a == "--screenshot") {
            if (!value(o.screenshot)) return r;
        } else if (a == "--data") {
            if (!value(v)) return r;
            o.dataDir = v;
        } else if (a == "--save-dir") {
            if (!value(v)) return r;
            o.saveDir = v;
        } else if (a == "--seed") {
            if (!value(v)) return r;
            if (!ParseNumber(v, o.seed)) {
                r.error = "--seed needs a whole number, not '" + v + "'";
                return r;
            }
        } else if (a == "--frames") {
            if (!value(v)) return r;
            // As many as one protocol command may run.
            int n = 0;
            if (!ParseNumber(v, n) || n < 0 || n > AutomationSession::kMaxFramesPerCommand) {
                r.error = "--frames needs a whole number from 0 to " +
                          std::to_string(AutomationSession::kMaxFramesPerCommand) + ", not '" + v +
                          "'";
                return r;
            }
            o.frames = n;
        } else {
            r.error = "unknown argument '" + a + "'";
            return r;
        }
    }
    if (wantsValidate) {
        o.mode = LaunchOptions::Mode::VALIDATE;
    } else if (!o.script.empty()) {
        o.mode = LaunchOptions::Mode::SCRIPT;
    } else if (!o.screenshot.empty()) {
        o.mode = LaunchOptions::Mode::SCREENSHOT;
    } else if (o.headless) {
        o.mode = LaunchOptions::Mode::HEADLESS;
    }
    if (!o.script.empty() && !o.screenshot.empty()) {
        r.error = "--script and --screenshot do not go together (use the screenshot command)";
    }
    return r;
}

}  // namespace game
