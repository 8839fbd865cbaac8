/*
 * Holds what the derived readers share: the file that problems are reported against, references to
 * the data and notes being filled, and helpers that bind an enumeration to its parser, its values
 * and its printer.
 */
#include "data/DataFileReader.h"

#include <array>
#include <utility>

namespace game {

DataFileReader::DataFileReader(File file, GameData& data, CrossFileNotes& notes)
    : file_(std::move(file)), data_(data), notes_(notes) {}

bool DataFileReader::ReadTierType(FieldReader& reader, std::string_view key, TierType& out) {
    return reader.Enum(key, out, ParseTierType, "TierType", allTierTypes, ToString);
}

bool DataFileReader::ReadMonsterType(FieldReader& reader, std::string_view key, MonsterType& out) {
    return reader.Enum(key, out, ParseMonsterType, "MonsterType", allMonsterTypes, ToString);
}

bool DataFileReader::ReadStatType(FieldReader& reader, std::string_view key, StatType& out) {
    // The list is spelled out here, so it has to be extended by hand along with StatType.
    static constexpr std::array<StatType, 2> statTypes{StatType::HEALTH, StatType::DAMAGE};
    return reader.Enum(key, out, ParseStatType, "StatType", statTypes, ToString);
}

}  // namespace game
