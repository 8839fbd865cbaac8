// The saved collection record as a running game loads it: the input is the text under
// "Inventory" in a prefs.json of a player past the first launch. The game must start, show
// the collection, open a card, and leave a record on disk that reads back in full, every level
// as it was stored or raised inside its monster's table.
#include <memory>
#include <set>
#include <string>

#include "FuzzSupport.h"
#include "app/Controls.h"
#include "collection/Inventory.h"
#include "core/SavedKeys.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzzing::QuietStandardStreams();
    static const std::shared_ptr<const game::GameData> shipped = fuzzing::ShippedData();
    const std::string record(reinterpret_cast<const char*>(data), size);
    const nlohmann::json file = {{"version", 1},
                                 {"entries",
                                  {{game::SavedKeys::FirstOpenGame, {{"int", 1}}},
                                   {game::SavedKeys::Inventory, {{"string", record}}}}}};
    const fuzzing::fs::path save = fuzzing::FreshFolder("save");
    // Bytes that are not UTF-8 cannot reach a saved string; they stand in as U+FFFD.
    fuzzing::WriteBytes(save / platform::PreferenceStore::kFileName,
                        file.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace));
    {
        fuzzing::GameRun run(shipped, std::make_unique<platform::PreferenceStore>(save));
        game::Game& game = run.game();
        game.Step(2);
        // The list is on the collection's panel, behind its bottom-menu button.
        game::Controls::Tap(game.scene(), "MenuButton_Collection");
        game.Step(2);
        game::Controls::Tap(game.scene(), "InventoryCard", 0);
        game.Step(2);
        game::Controls::Tap(game.scene(), "LevelUpButton");
        game.Step(2);
        game.State();
    }

    const nlohmann::json saved = nlohmann::json::parse(
        fuzzing::ReadBytes(save / platform::PreferenceStore::kFileName), nullptr, false);
    if (saved.is_discarded()) fuzzing::Broken("prefs.json does not parse after the run");
    const nlohmann::json& stored = saved["entries"][game::SavedKeys::Inventory]["string"];
    if (!stored.is_string()) fuzzing::Broken("no collection record after the run");
    int malformed = 0;
    auto written =
        game::Inventory::MonsterSerialization::FromJson(stored.get<std::string>(), malformed);
    if (!written || malformed != 0) fuzzing::Broken("the record left behind is damaged");
    // A level outside the table is kept as stored; nothing the game does puts one there.
    int storedMalformed = 0;
    const auto input = game::Inventory::MonsterSerialization::FromJson(record, storedMalformed);
    std::set<std::pair<int, int>> storedLevels;
    if (input) {
        for (const auto& entry : input->monsterList)
            storedLevels.insert({entry.uniqueId, entry.level});
    }
    for (const auto& entry : written->monsterList) {
        const game::Monster* monster = shipped->FindMonsterById(entry.uniqueId);
        if (!monster) fuzzing::Broken("an unknown monster left in the record");
        if ((entry.level < 0 || entry.level > monster->GetMaxLevel()) &&
            storedLevels.count({entry.uniqueId, entry.level}) == 0) {
            fuzzing::Broken("a level outside the table that the record did not hold");
        }
    }
    return 0;
}
