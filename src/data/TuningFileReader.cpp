/*
 * Walks the parsed JSON tree section by section and writes the values straight into data_.tuning.
 * A bad value is reported and reading goes on, so one pass can list several mistakes. Single
 * values are held to their range as they are read, while rules that span entries, such as a
 * missing or repeated key, are checked once the entries are in. Those later checks run only on
 * values that were read cleanly, which the readers signal through their bool results and the two
 * currency flags. What other files must be compared with is left in notes_.
 */
#include "data/TuningFileReader.h"

#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/SavedKeys.h"
#include "data/FieldLayoutReader.h"
#include "ui/ParticleLook.h"
#include "ui/SoundBank.h"

namespace game {

namespace {

// A currency key equal to a saved key would overwrite that progress.
constexpr auto& savedProgressKeys = SavedKeys::All;
// The only upgrade keys the game creates, resets at the next level and reads.
constexpr auto& upgradeKeys = SavedKeys::UpgradeLevels;

// The pop-ups are taken in a fixed cycle of 10 and 11 entries.
constexpr int minEarnedCoinAnims = 10;
constexpr int minEarnedEnergyAnims = 11;

// The smallest battlefield drawing a designer may ask for.
constexpr int minWorldWidth = 180;
constexpr int minWorldHeight = 320;

}  // namespace

void TuningFileReader::Read(const Json& root) {
    FieldReader top(file_, &root, "");
    Tuning& tuning = data_.tuning;
    ReadCurrencies(top.Object("currencies"), tuning.currencies);
    ReadEnergy(top.Object("energy"), tuning.energy);
    ReadUpgrades(top.Object("upgrades"), tuning.upgrades);
    ReadResults(top.Object("results"), tuning.results);
    ReadStarters(top.Object("starterMonsters"), tuning.starterMonsters);
    ReadEffects(top.Object("effects"), tuning.effects);
    ReadPacks(top.Object("packs"), tuning.packs);
    // Both the section and its text are optional: Has is asked before either is opened, so a file
    // without them leaves the value already in tuning untouched.
    if (top.Has("merge")) {
        FieldReader merge = top.Object("merge");
        if (merge.Has("mergedMonsterText"))
            merge.String("mergedMonsterText", tuning.merge.mergedMonsterText);
    }
    top.Object("reward").String("newMonsterText", tuning.reward.newMonsterText);
    FieldReader tutorial = top.Object("tutorial");
    tutorial.String("battleText", tuning.tutorial.battleText);
    tutorial.String("cardText", tuning.tutorial.cardText);
    ReadAudio(top.Object("audio"), tuning.audio);
    ReadPools(top.Object("pools"), tuning.pools);
    FieldLayoutReader(tuning.field).Read(top.Object("field"));
    if (top.Has("display")) ReadDisplay(top.Object("display"), tuning.display);
    // Must come after ReadCurrencies, which sets the two flags and names this check works on.
    CheckPreferenceKeys();
}

// Keeps the outcome of each read in a member, because the names can be compared only when both are
// in, and a name that failed to read must not be compared at all.
void TuningFileReader::ReadCurrencies(FieldReader reader, Tuning::Currencies& out) {
    FieldReader money = reader.Object("money");
    moneyKeyRead_ = money.String("currencyName", out.money.currencyName);
    FieldReader gem = reader.Object("gem");
    gemKeyRead_ = gem.String("currencyName", out.gem.currencyName);
}

void TuningFileReader::ReadEnergy(FieldReader reader, Tuning::Energy& out) {
    reader.Int("startingEnergy", out.startingEnergy, Range::NON_NEGATIVE);
    // The result is noted along with the value, so a later check can tell a maximum that was read
    // from one that was not.
    notes_.maxEnergyRead = reader.Int("maxEnergy", out.maxEnergy, Range::POSITIVE);
    reader.Float("energyRegenSpeedMultiplier", out.energyRegenSpeedMultiplier, Range::POSITIVE);
}

void TuningFileReader::ReadUpgrades(FieldReader reader, Tuning::Upgrades& out) {
    reader.Float("energyUpgradePerIncreaseValue", out.energyUpgradePerIncreaseValue,
                 Range::NON_NEGATIVE);
    reader.Float("startingCoinUpgradePerIncreaseValue", out.startingCoinUpgradePerIncreaseValue,
                 Range::NON_NEGATIVE);
    // The coins are the castle's life: a battle that starts at 0 falls at the first hit.
    reader.Float("startingCoinUpgradeStartingValue", out.startingCoinUpgradeStartingValue,
                 Range::POSITIVE);
    reader.Float("incomeUpgradePerIncreaseValue", out.incomeUpgradePerIncreaseValue,
                 Range::NON_NEGATIVE);
    reader.Float("movementUpgradePerIncreaseValue", out.movementUpgradePerIncreaseValue,
                 Range::NON_NEGATIVE);
    ReadUpgradeButtons(reader, out);
}

// Works on the caller's reader, since the button list sits beside the plain upgrade fields and not
// in a section of its own. Entries are appended in file order, and the completeness check at the
// end asks that each upgrade key has a button.
void TuningFileReader::ReadUpgradeButtons(FieldReader& reader, Tuning::Upgrades& out) {
    const Json* buttons = reader.Array("upgradeButtons");
    if (buttons == nullptr) return;
    const std::string listPath = reader.PathOf("upgradeButtons");
    std::map<std::string, size_t> byKey;
    bool allKeysRead = true;
    for (size_t i = 0; i < buttons->size(); ++i) {
        FieldReader button = reader.Element("upgradeButtons", *buttons, i);
        Tuning::UpgradeButton record;
        // An entry that is not an object is not read any further and counts as a key that was not
        // read. Its default record is still appended, so positions in the list keep matching
        // positions in the file.
        const bool keyRead =
            button.IsObject() && ReadUpgradeButton(button, record, byKey, i, listPath);
        allKeysRead = allKeysRead && keyRead;
        out.upgradeButtons.push_back(std::move(record));
    }
    // With one key unreadable, nobody can say which upgrade it was meant for. A misspelt "enrgy"
    // therefore gives one error at its button and not a second one claiming that energy has no
    // button.
    if (!allKeysRead) return;
    for (const char* key : upgradeKeys) {
        if (byKey.count(key) == 0) {
            reader.Error("upgradeButtons", std::string("no button for ") + FieldReader::Quote(key));
        }
    }
}

// The result speaks for the key alone: a bad cost or name does not change it. A repeated key still
// counts as read, so with energy, startGold, income and income the last button is reported as a
// duplicate and the caller then reports that movement has no button.
bool TuningFileReader::ReadUpgradeButton(FieldReader& button, Tuning::UpgradeButton& record,
                                         std::map<std::string, size_t>& byKey, size_t index,
                                         const std::string& listPath) {
    bool keyRead = button.String("valueString", record.valueString);
    if (keyRead && !IsUpgradeKey(record.valueString)) {
        // The message spells the keys out, so it has to be changed together with
        // SavedKeys::UpgradeLevels.
        button.Error("valueString", FieldReader::Quote(record.valueString) +
                                        " is not one of energy, startGold, income, movement");
        keyRead = false;
    }
    if (keyRead) {
        // emplace leaves an existing entry alone, so the map keeps the first index for a key. If
        // buttons 0, 2 and 3 all say "income", the errors at 2 and 3 both point to button 0.
        auto [it, added] = byKey.emplace(record.valueString, index);
        if (!added) {
            button.Error("valueString", FieldReader::Quote(record.valueString) +
                                            " is already the key of " +
                                            FieldReader::ElementPath(listPath, it->second));
        }
    }
    button.Int("upgradeStartingCost", record.upgradeStartingCost, Range::NON_NEGATIVE);
    button.Int("upgradeIncreaseCost", record.upgradeIncreaseCost, Range::NON_NEGATIVE);
    button.String("displayName", record.displayName);
    button.String("description", record.description, true);
    if (button.Has("icon")) button.String("icon", record.icon, true);
    return keyRead;
}

bool TuningFileReader::IsUpgradeKey(std::string_view key) {
    for (const char* upgradeKey : upgradeKeys) {
        if (key == upgradeKey) return true;
    }
    return false;
}

void TuningFileReader::ReadResults(FieldReader reader, Tuning::Results& out) {
    FieldReader victory = reader.Object("victoryPanel");
    victory.Int("baseGemGained", out.victoryPanel.baseGemGained, Range::NON_NEGATIVE);
    // The coins are divided by this rate, so 0 would credit infinite gems.
    victory.Float("howMuchCoinConvertToGem", out.victoryPanel.howMuchCoinConvertToGem,
                  Range::POSITIVE);
    FieldReader lose = reader.Object("losePanel");
    lose.Int("baseGemGained", out.losePanel.baseGemGained, Range::NON_NEGATIVE);
}

void TuningFileReader::ReadStarters(FieldReader reader, Tuning::StarterMonsters& out) {
    for (const char* key : {"firstToAddMonster", "secondToAddMonster"}) {
        // The key is wrapped in a string_view to compare its characters; comparing the bare
        // pointers would only compare addresses.
        int& id = std::string_view(key) == "firstToAddMonster" ? out.firstToAddMonster
                                                               : out.secondToAddMonster;
        if (reader.Int(key, id)) {
            // The path is stored with the id so that an error found later, against the monster
            // list, can still name the field it came from. An id that failed to read is not noted.
            notes_.starterMonsters.push_back({reader.PathOf(key), std::to_string(id)});
        }
    }
}

void TuningFileReader::ReadEffects(FieldReader reader, Tuning::Effects& out) {
    reader.Float("burningDamage", out.burningDamage, Range::POSITIVE);
    reader.Float("poisonDamage", out.poisonDamage, Range::POSITIVE);
    reader.Float("lightningDamage", out.lightningDamage, Range::POSITIVE);
}

void TuningFileReader::ReadPacks(FieldReader reader, Tuning::Packs& out) {
    reader.Int("newMonsterStartingPrice", out.newMonsterStartingPrice, Range::NON_NEGATIVE);
    reader.Int("newMonsterPriceIncreaseValue", out.newMonsterPriceIncreaseValue,
               Range::NON_NEGATIVE);
}

void TuningFileReader::ReadAudio(FieldReader reader, Tuning::Audio& out) {
    // A reference, not a copy: the condition below reads the new sound through it, because the
    // left side of && has filled the field before IsEffect runs.
    const std::string& key = out.cardPurchaseSound;
    // A music loop is no purchase sound: it would ring on for its whole length at every tap.
    if (reader.String("cardPurchaseSound", out.cardPurchaseSound) && !SoundBank::IsEffect(key)) {
        reader.Error("cardPurchaseSound", FieldReader::Unknown("sound", FieldReader::Quote(key),
                                                               SoundBank::EffectKeys()));
    }
}

void TuningFileReader::ReadPools(FieldReader reader, Tuning::Pools& out) {
    ReadParticlePools(reader, out);
    // The minimum is tested only when the number was read. A count of 9 is refused and 10 passes.
    // The limit is written out in this message and the next one, so both texts must follow the
    // constants.
    if (reader.Int("earnedCoinAnimCount", out.earnedCoinAnimCount) &&
        out.earnedCoinAnimCount < minEarnedCoinAnims) {
        reader.Error("earnedCoinAnimCount",
                     "must be at least 10, found " + std::to_string(out.earnedCoinAnimCount));
    }
    if (reader.Int("earnedEnergyAnimCount", out.earnedEnergyAnimCount) &&
        out.earnedEnergyAnimCount < minEarnedEnergyAnims) {
        reader.Error("earnedEnergyAnimCount",
                     "must be at least 11, found " + std::to_string(out.earnedEnergyAnimCount));
    }
}

// Same scheme as the upgrade buttons: read each entry, remember the types met, and look for absent
// types only if no entry left its type in doubt.
void TuningFileReader::ReadParticlePools(FieldReader& reader, Tuning::Pools& out) {
    const Json* pools = reader.Array("particlePools");
    if (pools == nullptr) return;
    std::set<ParticleType> seen;
    bool allTypesRead = true;
    for (size_t i = 0; i < pools->size(); ++i) {
        FieldReader pool = reader.Element("particlePools", *pools, i);
        Tuning::ParticlePool record;
        // The call stands to the left of && on purpose. The other way round, one entry with a bad
        // type would short-circuit the rest, and their fields would be neither read nor checked.
        allTypesRead = ReadParticlePool(pool, record, seen) && allTypesRead;
        out.particlePools.push_back(std::move(record));
    }
    if (!allTypesRead) return;
    for (ParticleType type : allParticleTypes) {
        if (seen.count(type) == 0) {
            reader.Error("particlePools", std::string("no ") + ToString(type) + " pool");
        }
    }
}

bool TuningFileReader::ReadParticlePool(FieldReader& pool, Tuning::ParticlePool& record,
                                        std::set<ParticleType>& seen) {
    // Only the type decides the result; a wrong look, lifetime or size is reported without
    // affecting it. A repeated type also returns true, so the caller's search for absent types
    // still runs.
    const bool typeRead =
        pool.IsObject() && pool.Enum("particleType", record.particleType, ParseParticleType,
                                     "ParticleType", allParticleTypes, ToString);
    // insert yields false in second when the type is already in the set. The typeRead test comes
    // first so that the record's default type never enters the set and hides a pool that is really
    // absent.
    if (typeRead && !seen.insert(record.particleType).second) {
        pool.Error("particleType", std::string("a second ") + ToString(record.particleType) +
                                       " pool (only the first is ever used)");
    }
    if (pool.String("particleGameobject", record.particleGameobject) &&
        !ParticleLook::Find(record.particleGameobject)) {
        pool.Error(
            "particleGameobject",
            FieldReader::Unknown("particle look", FieldReader::Quote(record.particleGameobject),
                                 ParticleLook::All(), &ParticleLook::key));
    }
    pool.Float("lifeTime", record.lifeTime, Range::POSITIVE);
    pool.Int("particlePoolSize", record.particlePoolSize, Range::POSITIVE);
    return typeRead;
}

void TuningFileReader::ReadDisplay(FieldReader reader, Tuning::Display& out) {
    // Below a sixth of the canvas a side the field is a few blurred blocks: a slip, not a look.
    const struct {
        const char* key;
        // Refers to the field in out, so the Int call in the loop writes the tuning itself even
        // though the table is const.
        int& value;
        int least;
    } bounds[] = {{"worldMaxWidth", out.worldMaxWidth, minWorldWidth},
                  {"worldMaxHeight", out.worldMaxHeight, minWorldHeight}};
    for (const auto& bound : bounds) {
        if (!reader.Has(bound.key)) continue;  // the shipped default stays
        // The bound is inclusive: a worldMaxWidth of 180 passes and 179 is reported. Each field is
        // judged alone, so one may be given without the other.
        if (reader.Int(bound.key, bound.value) && bound.value < bound.least) {
            reader.Error(bound.key, "must be at least " + std::to_string(bound.least) + ", found " +
                                        std::to_string(bound.value));
        }
    }
}

void TuningFileReader::CheckPreferenceKeys() {
    const Tuning::Currencies& currencies = data_.tuning.currencies;
    // Reports through file_ with the full path written out, since the section readers are gone by
    // now. It returns at the first match, so a name gives at most one such error.
    auto check = [&](const std::string& key, const char* path) {
        for (const char* saved : savedProgressKeys) {
            if (key == saved) {
                file_.Error(path, FieldReader::Quote(key) + " is already a saved progress key");
                return;
            }
        }
    };
    if (moneyKeyRead_) check(currencies.money.currencyName, "currencies.money.currencyName");
    if (gemKeyRead_) check(currencies.gem.currencyName, "currencies.gem.currencyName");
    // Two currencies under one key would share a single stored amount. The error is placed on the
    // gem, and it comes in addition to any clash with a saved key found above.
    if (moneyKeyRead_ && gemKeyRead_ &&
        currencies.money.currencyName == currencies.gem.currencyName) {
        file_.Error("currencies.gem.currencyName", FieldReader::Quote(currencies.gem.currencyName) +
                                                       " is the money currency's key too");
    }
}

}  // namespace game
