// Reads tuning.json: currencies, energy, upgrades, results, starter monsters, effects, packs,
// the reveal caption, audio, pools, the field layout and the display. The starter monsters and the
// energy maximum are noted for the checks against monsters.json.
#pragma once

#include <map>
#include <set>
#include <string>
#include <string_view>

#include "data/DataFileReader.h"

namespace game {

class TuningFileReader : public DataFileReader {
  public:
    using DataFileReader::DataFileReader;

    void Read(const Json& root) override;

  private:
    void ReadCurrencies(FieldReader reader, Tuning::Currencies& out);
    void ReadEnergy(FieldReader reader, Tuning::Energy& out);
    void ReadUpgrades(FieldReader reader, Tuning::Upgrades& out);
    void ReadUpgradeButtons(FieldReader& reader, Tuning::Upgrades& out);
    // Answers whether the button's key was read cleanly.
    bool ReadUpgradeButton(FieldReader& button, Tuning::UpgradeButton& record,
                           std::map<std::string, size_t>& byKey, size_t index,
                           const std::string& listPath);
    static bool IsUpgradeKey(std::string_view key);
    static void ReadResults(FieldReader reader, Tuning::Results& out);
    void ReadStarters(FieldReader reader, Tuning::StarterMonsters& out);
    static void ReadEffects(FieldReader reader, Tuning::Effects& out);
    static void ReadPacks(FieldReader reader, Tuning::Packs& out);
    static void ReadAudio(FieldReader reader, Tuning::Audio& out);
    static void ReadPools(FieldReader reader, Tuning::Pools& out);
    static void ReadParticlePools(FieldReader& reader, Tuning::Pools& out);
    // Answers whether the pool's type was read cleanly.
    static bool ReadParticlePool(FieldReader& pool, Tuning::ParticlePool& record,
                                 std::set<ParticleType>& seen);
    static void ReadDisplay(FieldReader reader, Tuning::Display& out);
    // The currency keys are saved beside the progress, so they must not be its keys.
    void CheckPreferenceKeys();

    bool moneyKeyRead_ = false;
    bool gemKeyRead_ = false;
};

}  // namespace game
