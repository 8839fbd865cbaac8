// Reads tiers.json: the colour set of each tier, one set for every tier and no second one.
#pragma once

#include <set>

#include "data/DataFileReader.h"

namespace game {

class TierFileReader : public DataFileReader {
  public:
    using DataFileReader::DataFileReader;

    void Read(const Json& root) override;

  private:
    // Answers whether the tier type was read cleanly.
    bool ReadSettings(FieldReader& reader, TierSettings& settings);

    std::set<TierType> seen_;
};

}  // namespace game
