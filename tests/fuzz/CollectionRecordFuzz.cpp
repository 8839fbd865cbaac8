// The saved collection record alone: any text must read as a record or as none, and a record
// written back must read the same, entry for entry, with nothing malformed.
#include <string>

#include "FuzzSupport.h"
#include "collection/Inventory.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Record = game::Inventory::MonsterSerialization;
    const std::string text(reinterpret_cast<const char*>(data), size);
    int malformed = 0;
    std::optional<Record> record = Record::FromJson(text, malformed);
    if (!record) return 0;
    const std::string written = record->ToJson();
    int malformedAgain = 0;
    std::optional<Record> again = Record::FromJson(written, malformedAgain);
    if (!again || malformedAgain != 0)
        fuzzing::Broken("a written record does not read: " + written);
    if (again->monsterList.size() != record->monsterList.size()) {
        fuzzing::Broken("entries lost in a round trip: " + written);
    }
    for (std::size_t i = 0; i < record->monsterList.size(); ++i) {
        const auto& a = record->monsterList[i];
        const auto& b = again->monsterList[i];
        if (a.uniqueId != b.uniqueId || a.level != b.level || a.equipped != b.equipped) {
            fuzzing::Broken("an entry changed in a round trip: " + written);
        }
    }
    if (again->ToJson() != written) fuzzing::Broken("a record is not written the same twice");
    return 0;
}
