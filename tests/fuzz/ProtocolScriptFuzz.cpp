// A protocol script: any bytes as the lines of `--script`. Every command line gets exactly one
// reply, a JSON object with "ok", and the game goes on. A command runs at most a few seconds
// of frames here, and screenshots, which would write files where the input says, are off.
#include <memory>
#include <sstream>
#include <string>

#include "FuzzSupport.h"
#include "app/AutomationSession.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::QuietStandardStreams();
    static const std::shared_ptr<const game::GameData> shipped = fuzzing::ShippedData();
    fuzzing::GameRun run(shipped, std::make_unique<platform::PreferenceStore>());
    game::AutomationSession::Limits limits;
    limits.maxFramesPerCommand = 120;
    // Lines as long as the game takes them, so that nesting meets the depth limit before the
    // length limit.
    limits.screenshots = false;
    game::AutomationSession session(run.game(), limits);
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    std::ostringstream out;
    session.Run(in, out);

    std::istringstream replies(out.str());
    for (std::string line; std::getline(replies, line);) {
        const nlohmann::json reply = nlohmann::json::parse(line, nullptr, false);
        if (!reply.is_object() || !reply.contains("ok") || !reply["ok"].is_boolean()) {
            fuzzing::Broken("a reply that is not an answer: " + line);
        }
    }
    return 0;
}
