// Reads levels.json: the scripted levels, the pool of random levels and the test level, with
// their waves. The enemy keys the waves name are noted for the check against enemies.json.
#pragma once

#include <vector>

#include "data/DataFileReader.h"

namespace game {

class LevelFileReader : public DataFileReader {
  public:
    using DataFileReader::DataFileReader;

    void Read(const Json& root) override;

  private:
    // `kind` names the list in the message about its length.
    void ReadLevelList(FieldReader& top, const char* key, size_t expected, const char* kind,
                       std::vector<LevelRecord>& out);
    void ReadLevel(FieldReader& reader, LevelRecord& level);
    void ReadWave(FieldReader& wave, WaveConfig& config);
};

}  // namespace game
