/*
 * Turns the argument list into LaunchOptions or a single error message. ParseCommandLine builds
 * the CLI11 parser with MakeApp, which ties the options to the strings and flags of one
 * RawArguments, and lets it fill them. Check then converts the texts, refuses combinations that
 * make no sense and picks the mode. Parsing has to come first, since Check asks the parser which
 * options and which subcommand it met. Help, version and unknown arguments are settled before
 * Check runs.
 */
#include "app/CommandLine.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>

#include "app/AutomationSession.h"

namespace game {

namespace {

// Succeeds only when the number takes up the whole text: "12x" stops at the x and fails, and so do
// "", " 5", "+5" and a value too large for T. An unsigned T also refuses "-1". After a failure out
// may still have changed ("12x" leaves 12 in it), so callers must not use it then.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}

// The highest level index `--levels` takes: far beyond any campaign a designer would wait for.
constexpr int kMaxLevelIndex = 999;
constexpr int kMaxBalanceBattles = 1'000'000;
constexpr int kMaxJobs = 256;
constexpr int kMaxStallSeconds = 86'400;

// Every value as typed; CLI11 finds them, the checks below read them, so each message names
// the option the way the player wrote it.
struct RawArguments {
    // The flags carry no text, so they need no later conversion; the strings stay empty unless
    // their option or argument was given.
    bool headless = false, autoplay = false, version = false, cheats = false;
    std::string battles, script, screenshot, data, saveDir, seed, frames;
    std::string validateDir, replayFile, record, player, renderer;
    // balanceBattles is kept apart from battles because `balance` has a --battles of its own, with
    // another default and an upper limit.
    std::string balanceBattles, jobs, levels, out, stallSeconds, campaignRoot;
};

// Used both as the footer of --help and by UsageText, so a mode added here shows up in both
// places.
const char* kModes =
    "Modes:\n"
    "  lanekeep                          play in a window\n"
    "  lanekeep --headless --autoplay    play with the built-in player, print a report\n"
    "           [--battles N]            (in a throw-away save folder unless --save-dir\n"
    "                                    or $LANEKEEP_SAVE_DIR names one)\n"
    "  lanekeep --autoplay [--battles N]  watch the built-in player in a window; after N\n"
    "                                    battles (10) the controls are yours\n"
    "  lanekeep --headless --script F    run automation commands from F (- for stdin)\n"
    "  lanekeep --screenshot F.png       draw one frame without a window (see --frames)\n"
    "  lanekeep validate [DIR]           check designer data\n"
    "  lanekeep replay FILE              play a recording back headless and check its hashes\n"
    "                                    (exit 0 all match, 1 one differs, 2 unusable)\n"
    "  --record FILE                     with a window, --headless or --script: record the\n"
    "                                    run's seed, save and input for `lanekeep replay`\n"
    "  lanekeep balance [--battles N] [--jobs J] [--seed S] [--levels A-B] [--out DIR]\n"
    "           [--player expert|casual] [--stall-seconds N]\n"
    "                                    campaigns of the built-in player: how hard is each "
    "level\n"
    "Exit codes: 0 success, 1 a failed command or script step, 2 bad arguments or data.\n";

// The options keep references to the fields of raw and write to them during parse, so raw must
// outlive the returned parser. Names given here are looked up again as text in Check; renaming one
// means changing it there too.
std::unique_ptr<CLI::App> MakeApp(RawArguments& raw) {
    auto app = std::make_unique<CLI::App>(
        "Lanekeep: a lane-defence game with a monster collection.", "lanekeep");
    app->set_help_flag("-h,--help", "print this help and exit");
    // Unknown arguments are collected instead of thrown, so that ParseCommandLine can word the
    // message itself.
    app->allow_extras();
    app->footer(kModes);
    app->add_flag("--version", raw.version, "print the version and exit");
    app->add_flag("--headless", raw.headless, "run without a window");
    app->add_flag("--autoplay", raw.autoplay, "hand the controls to the built-in player");
    app->add_option("--battles", raw.battles, "battles the built-in player plays (10)")
        ->type_name("N");
    app->add_option("--player", raw.player,
                    "the built-in player's style: expert plays at once and spends every gem, "
                    "casual glances at the cards every 4-6 s and only follows the tutorial "
                    "(expert)")
        ->type_name("expert|casual");
    app->add_option("--script", raw.script, "automation commands, one JSON object a line")
        ->type_name("FILE|-");
    app->add_option("--screenshot", raw.screenshot, "draw one frame into this PNG file")
        ->type_name("FILE");
    app->add_option("--data", raw.data, "the designer data folder (data/)")->type_name("DIR");
    app->add_option("--save-dir", raw.saveDir, "the save folder")->type_name("DIR");
    app->add_option("--seed", raw.seed, "seed of the random numbers (1)")->type_name("N");
    app->add_option("--frames", raw.frames, "frames to run before the screenshot or report")
        ->type_name("N");
    app->add_option("--record", raw.record, "write the run's replay into this file")
        ->type_name("FILE");
    app->add_option("--renderer", raw.renderer,
                    "what draws the window: auto takes the GPU where one opens and the software "
                    "renderer otherwise, gpu stops with an error where none opens (the settings' "
                    "choice, auto at first)")
        ->type_name("auto|gpu|software");
    app->add_flag("--cheats", raw.cheats,
                  "in a window, let the A key add 55 gems and 55 coins (always on with "
                  "--headless and --script)");

    CLI::App* validate = app->add_subcommand("validate", "check designer data and exit");
    // Fallthrough passes an option the subcommand does not know up to the main parser; that is how
    // `validate --data DIR` reaches raw.data. The other subcommands rely on it as well.
    validate->fallthrough()->allow_extras();
    validate->add_option("DIR", raw.validateDir, "the data folder (the shipped data)");
    validate->footer("Exit codes: 0 the data is valid, 2 it is not (every problem is listed).");

    CLI::App* replay = app->add_subcommand("replay", "play a recorded battle back, headless");
    replay->fallthrough()->allow_extras();
    // Not marked as required: Check finds the empty string and answers in its own words.
    replay->add_option("FILE", raw.replayFile, "the recording (from --record or the save folder)");
    replay->footer(
        "--data names the designer data it was recorded with, if not the shipped data; no\n"
        "other option goes with it, as the recording brings its seed, save, input and frames.\n"
        "Exit codes: 0 every hash matches, 1 a frame differs (named with the part of the state\n"
        "that differs first), 2 the file cannot be used (missing, damaged, other designer data)\n"
        "or bad arguments.");

    CLI::App* balance = app->add_subcommand(
        "balance", "play campaigns with the built-in player and report how hard each level is");
    balance->fallthrough()->allow_extras();
    // An option added to the subcommand is matched there before the main parser's option of the
    // same name, so `balance --battles 50` fills balanceBattles and leaves battles empty.
    balance
        ->add_option("--battles", raw.balanceBattles,
                     "battles to play in total; campaigns run until that many are done (1000)")
        ->type_name("N");
    balance->add_option("--jobs", raw.jobs, "worker processes (one per core)")->type_name("J");
    balance
        ->add_option("--levels", raw.levels,
                     "level indexes to record, A to B; a campaign stops once it has cleared B "
                     "(0-9)")
        ->type_name("A-B");
    balance
        ->add_option("--out", raw.out,
                     "folder for battles.csv, levels.csv and report.png (balance-report)")
        ->type_name("DIR");
    balance
        ->add_option("--stall-seconds", raw.stallSeconds,
                     "seconds a campaign may send nothing before its worker is killed and the "
                     "campaign played again (120)")
        ->type_name("N");
    balance->footer(
        "Each campaign starts from a fresh save in a throw-away folder, with seed S, S+1, ...\n"
        "--data and --seed apply as for every mode, and --player expert|casual picks the\n"
        "built-in player's style (expert). docs/balance.md explains the report.");

    // Started by `balance` itself: plays the campaigns it is handed on standard input.
    CLI::App* worker = app->add_subcommand("balance-worker", "");
    // An empty group name keeps the subcommand out of the help text.
    worker->group("");
    worker->fallthrough()->allow_extras();
    // Shares raw.levels with `balance`, so both go through the same check; just one of the two
    // subcommands is expected on a line.
    worker->add_option("--levels", raw.levels);
    worker->add_option("--campaign-root", raw.campaignRoot);
    return app;
}

// "A-B" or "A": level indexes, A at most B.
bool ParseLevels(const std::string& text, int& first, int& last) {
    // Without a dash, substr(0, npos) is the whole text and b copies it, so "3" means 3 to 3.
    // "2-5" splits into 2 and 5; "-3" leaves a empty and fails, and "1-2-3" fails on "2-3".
    const auto dash = text.find('-');
    const std::string a = text.substr(0, dash);
    const std::string b = dash == std::string::npos ? a : text.substr(dash + 1);
    // Testing first >= 0 and first <= last also keeps last from being negative, so only the upper
    // limit is left to check.
    return ParseNumber(a, first) && ParseNumber(b, last) && first >= 0 && first <= last &&
           last <= kMaxLevelIndex;
}

// Checks the values CLI11 found; the first problem wins, as the player reads one at a time.
std::string Check(const CLI::App& app, const RawArguments& raw, LaunchOptions& o) {
    // Sees the main parser's options only: the --battles of `balance --battles 50` does not count
    // here, while the --seed of `balance --seed 5` has fallen through and does. CLI11 throws on a
    // name that MakeApp never added.
    auto given = [&](const char* name) { return app.count(name) > 0; };
    // An empty value is a slip (an unset shell variable), never a file or a number.
    for (const auto& [name, value] :
         {std::pair<const char*, const std::string*>{"--battles", &raw.battles},
          {"--script", &raw.script},
          {"--screenshot", &raw.screenshot},
          {"--data", &raw.data},
          {"--save-dir", &raw.saveDir},
          {"--seed", &raw.seed},
          {"--frames", &raw.frames},
          {"--record", &raw.record},
          {"--player", &raw.player},
          {"--renderer", &raw.renderer}}) {
        // Runs before any conversion, so `--seed ""` is told that a value is needed, not that ''
        // is no whole number.
        if (given(name) && value->empty()) return std::string(name) + " needs a value";
    }
    o.headless = raw.headless;
    o.autoplay = raw.autoplay;
    // Tests and tools drive headless and scripted runs and lean on the cheat keys; a person
    // in a window asks for them.
    o.cheats = raw.cheats || raw.headless || !raw.script.empty();
    if (given("--player")) {
        // Parsed ahead of the mode, because the `balance` branch copies o.player into its own
        // options.
        const std::optional<PlayStyle::Kind> style = PlayStyle::Parse(raw.player);
        if (!style) return "--player needs expert or casual, not '" + raw.player + "'";
        o.player = *style;
    }
    if (given("--renderer")) {
        // The optional stays empty when --renderer is absent, which leaves the choice to the
        // settings.
        o.renderer = render::RendererChoice::Parse(raw.renderer);
        if (!o.renderer) {
            return "--renderer needs auto, gpu or software, not '" + raw.renderer + "'";
        }
    }
    // The tests run left to right, so o.battles is compared only after it has been read in full.
    if (given("--battles") && (!ParseNumber(raw.battles, o.battles) || o.battles < 1)) {
        return "--battles needs a positive whole number, not '" + raw.battles + "'";
    }
    o.script = raw.script;
    o.screenshot = raw.screenshot;
    o.record = raw.record;
    // These two stay nullopt when not given, so the reader of the options can tell "not named"
    // from a path.
    if (given("--data")) o.dataDir = raw.data;
    if (given("--save-dir")) o.saveDir = raw.saveDir;
    if (given("--seed") && !ParseNumber(raw.seed, o.seed)) {
        return "--seed needs a whole number, not '" + raw.seed + "'";
    }
    if (given("--frames")) {
        // As many as one protocol command may run.
        int n = 0;
        // n is a local so that o.frames is set only once the value has passed; until then it stays
        // nullopt, which differs from an explicit 0.
        if (!ParseNumber(raw.frames, n) || n < 0 || n > AutomationSession::kMaxFramesPerCommand) {
            return "--frames needs a whole number from 0 to " +
                   std::to_string(AutomationSession::kMaxFramesPerCommand) + ", not '" +
                   raw.frames + "'";
        }
        o.frames = n;
    }
    // Judged by the options themselves, as o.mode has not been chosen yet at this point.
    if (o.renderer && (o.headless || !o.script.empty() || !o.screenshot.empty())) {
        return "--renderer chooses what draws the window; --headless, --script and "
               "--screenshot open none";
    }
    if (!o.script.empty() && !o.screenshot.empty()) {
        return "--script and --screenshot do not go together (use the screenshot command)";
    }

    // get_subcommand throws for an unknown name, so these four must match the names in MakeApp.
    // They are fetched whether used or not; parsed() tells which one was on the line.
    const CLI::App* validate = app.get_subcommand("validate");
    const CLI::App* replay = app.get_subcommand("replay");
    const CLI::App* balance = app.get_subcommand("balance");
    const CLI::App* worker = app.get_subcommand("balance-worker");
    // A mode that plays no game of its own refuses the options it would ignore, as an unknown
    // one is refused, so nobody believes they applied.
    auto refusedOf = [&](std::initializer_list<const char*> names) {
        std::string refused;
        // Names come out in the order of the list, not as typed: `validate --seed 3 --headless`
        // reports "--headless --seed".
        for (const char* name : names) {
            if (given(name)) refused += std::string(refused.empty() ? "" : " ") + name;
        }
        return refused;
    };
    if (validate->parsed()) {
        // Kept out of the list below because it has a reason of its own to give.
        if (!o.record.empty()) return "--record does not go with validate: it plays no game";
        const std::string refused =
            refusedOf({"--headless", "--autoplay", "--battles", "--player", "--script",
                       "--screenshot", "--save-dir", "--seed", "--frames", "--cheats"});
        if (!refused.empty()) {
            return "validate takes only the data folder; these were not expected: " + refused;
        }
        // `validate --data DIR` means the folder it names, never the shipped one.
        if (given("--data") && !raw.validateDir.empty() && raw.validateDir != raw.data) {
            return "validate got two data folders (" + raw.validateDir + " and --data " + raw.data +
                   "): give one";
        }
        o.mode = LaunchOptions::Mode::VALIDATE;
        // DIR wins, then --data, else the string stays empty. Naming the same folder both ways has
        // passed the test above, which compares the texts, so "data" and "data/" count as two
        // folders.
        o.validateDir = raw.validateDir.empty() && given("--data") ? raw.data : raw.validateDir;
        return "";
    }
    // --data is left out of the refused list on purpose: it names the designer data the recording
    // was made with.
    if (replay->parsed()) {
        if (raw.replayFile.empty()) return "replay needs a FILE";
        // A replay brings its own seed, save, input and frames, and plays headless.
        const std::string refused = refusedOf({"--headless", "--autoplay", "--battles", "--player",
                                               "--script", "--screenshot", "--save-dir", "--seed",
                                               "--frames", "--record", "--cheats", "--renderer"});
        if (!refused.empty()) {
            return "replay takes only --data DIR besides its file; these were not expected: " +
                   refused;
        }
        o.mode = LaunchOptions::Mode::REPLAY;
        o.replayFile = raw.replayFile;
        return "";
    }
    // Both sides of a balance run share this branch, so a level range is held to the same limits
    // in the runner and in its workers.
    if (balance->parsed() || worker->parsed()) {
        BalanceOptions& b = o.balance;
        b.player = o.player;
        const CLI::App& sub = balance->parsed() ? *balance : *worker;
        // The worker takes only some of the options.
        auto subGiven = [&](const char* name) {
            // The no-throw lookup gives a null pointer for an option the worker lacks, such as
            // --jobs; it then counts as not given and its default stays.
            const CLI::Option* option = sub.get_option_no_throw(name);
            return option && option->count() > 0;
        };
        if (!o.record.empty()) {
            return "--record does not go with balance: its battles are played by worker "
                   "processes, each its own run";
        }
        if (o.saveDir) {
            return "--save-dir does not go with balance: every campaign plays in a throw-away "
                   "save folder of its own";
        }
        // An empty value needs no test of its own here, since ParseNumber refuses it. The same
        // goes for --jobs, --levels and --stall-seconds; --out is free text and has to check for
        // itself.
        if (subGiven("--battles") && (!ParseNumber(raw.balanceBattles, b.battles) ||
                                      b.battles < 1 || b.battles > kMaxBalanceBattles)) {
            return "--battles needs a whole number from 1 to " +
                   std::to_string(kMaxBalanceBattles) + ", not '" + raw.balanceBattles + "'";
        }
        if (subGiven("--jobs") &&
            (!ParseNumber(raw.jobs, b.jobs) || b.jobs < 1 || b.jobs > kMaxJobs)) {
            return "--jobs needs a whole number from 1 to " + std::to_string(kMaxJobs) + ", not '" +
                   raw.jobs + "'";
        }
        // The two ends are written straight into b. A refused text may leave them half changed,
        // which does not matter because the error ends the start.
        if (subGiven("--levels") && !ParseLevels(raw.levels, b.firstLevel, b.lastLevel)) {
            return "--levels needs A-B, two level indexes from 0 to " +
                   std::to_string(kMaxLevelIndex) + " with A at most B, not '" + raw.levels + "'";
        }
        if (subGiven("--stall-seconds") &&
            (!ParseNumber(raw.stallSeconds, b.stallSeconds) || b.stallSeconds < 1 ||
             b.stallSeconds > kMaxStallSeconds)) {
            return "--stall-seconds needs a whole number from 1 to " +
                   std::to_string(kMaxStallSeconds) + ", not '" + raw.stallSeconds + "'";
        }
        if (subGiven("--out")) {
            if (raw.out.empty()) return "--out needs a value";
            b.outDir = raw.out;
        }
        b.campaignRoot = raw.campaignRoot;
        // Only the worker defines --campaign-root, so for `balance` the string is empty and that
        // is no error.
        if (worker->parsed() && b.campaignRoot.empty()) {
            return "balance-worker needs --campaign-root DIR";
        }
        o.mode =
            balance->parsed() ? LaunchOptions::Mode::BALANCE : LaunchOptions::Mode::BALANCE_WORKER;
        return "";
    }
    // Order matters where options combine: `--headless --script F` is SCRIPT and `--headless
    // --screenshot F.png` is SCREENSHOT. With none of the three the mode keeps its default,
    // WINDOW; --autoplay alone does not change it.
    if (!o.script.empty()) {
        o.mode = LaunchOptions::Mode::SCRIPT;
    } else if (!o.screenshot.empty()) {
        o.mode = LaunchOptions::Mode::SCREENSHOT;
    } else if (o.headless) {
        o.mode = LaunchOptions::Mode::HEADLESS;
    }
    return "";
}

}  // namespace

std::string UsageText() {
    return std::string(kModes) +
           "'lanekeep --help' and 'lanekeep COMMAND --help' list every option.\n";
}

// Of the three outcomes, help and version set the mode and leave error empty, a bad line sets
// error, and a good one returns filled options. Test error first: after a failure in Check the
// options can be partly filled.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
    ParseResult r;
    RawArguments raw;
    std::unique_ptr<CLI::App> app = MakeApp(raw);
    // CLI11 takes a vector of arguments last first.
    std::vector<std::string> reversed(args.rbegin(), args.rend());
    try {
        // The handlers run from special to general. CallForHelp and ArgumentMismatch are both
        // kinds of ParseError, so putting that one first would turn a request for help into an
        // error.
        app->parse(reversed);
    } catch (const CLI::CallForHelp&) {
        r.options.mode = LaunchOptions::Mode::HELP;
        r.helpText = app->help();  // the help of the subcommand that was asked about
        return r;
    } catch (const CLI::ArgumentMismatch& e) {
        // "--script: 1 required TEXT missing": the option came last, without its value; or
        // it came twice, which CLI11 words the same way.
        const std::string what = e.what();
        // The option's name is what stands before the colon: "--script: 1 required TEXT missing"
        // gives "--script".
        const std::string name = what.substr(0, what.find(':'));
        // Counts both spellings of the option. `--seed 1 --seed=2` gives 2 and is told to give it
        // once; a lone `--seed` at the end gives 1 and is told it needs a value.
        const auto times = std::count_if(args.begin(), args.end(), [&](const std::string& a) {
            return a == name || a.rfind(name + "=", 0) == 0;
        });
        r.error =
            times > 1 ? name + " is given more than once; give it once" : name + " needs a value";
        return r;
    } catch (const CLI::ParseError& e) {
        r.error = e.what();
        return r;
    }
    // Comes before the unknown arguments are looked at, so `--version` still answers when
    // something odd stands beside it.
    if (raw.version) {
        r.options.mode = LaunchOptions::Mode::VERSION;
        return r;
    }
    // The argument true includes what the subcommands left over, not just the main parser. Only
    // the first leftover is named.
    const std::vector<std::string> extra = app->remaining(true);
    if (!extra.empty()) {
        r.error = "unknown argument '" + extra.front() + "'";
        return r;
    }
    r.error = Check(*app, raw, r.options);
    return r;
}

}  // namespace game
