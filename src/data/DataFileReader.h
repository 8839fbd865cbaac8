// The reader of one designer data file: it turns the file's parsed JSON into its part of the
// GameData and notes what the checks across files need. Every problem is reported against the
// file with its field path; reading goes on past it.
#pragma once

#include <string_view>

#include "data/CrossFileNotes.h"
#include "data/FieldReader.h"
#include "data/GameData.h"

namespace game {

class DataFileReader {
  public:
    using Json = FieldReader::Json;
    using File = FieldReader::File;
    using Range = FieldReader::Range;

    DataFileReader(File file, GameData& data, CrossFileNotes& notes);
    virtual ~DataFileReader() = default;
    DataFileReader(const DataFileReader&) = delete;
    DataFileReader& operator=(const DataFileReader&) = delete;

    const File& GetFile() const { return file_; }
    // `root` is the whole file as parsed.
    virtual void Read(const Json& root) = 0;

  protected:
    // The game's enumerations as the files write them.
    static bool ReadTierType(FieldReader& reader, std::string_view key, TierType& out);
    static bool ReadMonsterType(FieldReader& reader, std::string_view key, MonsterType& out);
    static bool ReadStatType(FieldReader& reader, std::string_view key, StatType& out);

    File file_;
    GameData& data_;
    CrossFileNotes& notes_;
};

}  // namespace game
