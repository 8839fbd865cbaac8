// prefs.json: any bytes in the save folder. The store must open (moving a bad file aside), a
// save of what it holds must read back the same, and a game must start and quit on it,
// reading every saved progress key as it is.
#include <memory>
#include <string>

#include "FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::QuietStandardStreams();
    static const std::shared_ptr<const game::GameData> shipped = fuzzing::ShippedData();
    const fuzzing::fs::path save = fuzzing::FreshFolder("save");
    fuzzing::WriteBytes(save / platform::PreferenceStore::kFileName,
                        std::string(reinterpret_cast<const char*>(data), size));

    nlohmann::json held;
    {
        platform::PreferenceStore store(save);
        held = store.EntriesAsJson();
        store.SetInt("FuzzMark", 1);  // a change, so the save below writes
        if (!store.Save()) fuzzing::Broken("a save into a writable folder failed");
    }
    {
        platform::PreferenceStore again(save);
        nlohmann::json reread = again.EntriesAsJson();
        reread.erase("FuzzMark");
        if (reread != held) {
            fuzzing::Broken("a saved store reads back different: " +
                            held.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
        }
    }
    // A file the store set aside leaves a first launch, which every other input plays too.
    if (held.empty()) return 0;
    {
        fuzzing::GameRun run(shipped, std::make_unique<platform::PreferenceStore>(save));
        run.game().Step(3);
        run.game().State();
    }
    return 0;
}
