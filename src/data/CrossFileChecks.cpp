#include "data/CrossFileChecks.h"

#include <set>
#include <string>
#include <utility>

namespace game {

namespace {

// How much nearer than touching a melee blow must reach, in metres.
constexpr float reachMargin = 0.25f;

}  // namespace

CrossFileChecks::CrossFileChecks(Files files, const GameData& data, const CrossFileNotes& notes)
    : files_(std::move(files)), data_(data), notes_(notes) {}

// Two bodies on the field come no closer than their radii, so a blow that must land from nearer
// never lands: such a unit walks up to its opponent and stands there. Every kind must reach the
// widest body it can meet, with a margin for the crowd's pushing.
template <typename Attacker, typename Opponent, typename Name>
void CrossFileChecks::CheckReach(const FieldReader::File& file, const char* list,
                                 const std::vector<Attacker>& attackers,
                                 const std::vector<Opponent>& opponents, Name opponentName) const {
    const Opponent* widest = nullptr;
    for (const Opponent& o : opponents) {
        if (!widest || o.radius > widest->radius) widest = &o;
    }
    if (!widest) return;
    for (size_t i = 0; i < attackers.size(); ++i) {
        const Attacker& a = attackers[i];
        // Unread or out-of-range values were reported where they were read.
        if (!(a.radius > 0.0f) || !(a.attackRange > 0.0f)) continue;
        const float needed = a.radius + widest->radius + reachMargin;
        if (a.attackRange > needed) continue;
        file.Error(FieldReader::ElementPath(list, i) + ".attackRange",
                   FieldReader::Number(a.attackRange) + " does not reach " + opponentName(*widest) +
                       " (radius " + FieldReader::Number(widest->radius) +
                       "): it must be more than " + FieldReader::Number(a.radius) + " + " +
                       FieldReader::Number(widest->radius) + " + " +
                       FieldReader::Number(reachMargin) + ", both bodies' radii and a margin");
    }
}

void CrossFileChecks::Run() const {
    if (notes_.monstersRead && notes_.enemiesRead) {
        CheckReach(
            files_.monsters, "monsters", data_.monsters, data_.enemies,
            [](const EnemyRecord& e) { return "the widest enemy " + FieldReader::Quote(e.key); });
        CheckReach(files_.enemies, "enemies", data_.enemies, data_.monsters, [](const Monster& m) {
            return "the widest monster " + FieldReader::Quote(m.monsterName);
        });
    }
    if (notes_.enemiesRead) CheckWaveEnemies();
    if (notes_.monstersRead) {
        CheckStarterMonsters();
        CheckSkillTypes();
        CheckSkillAbilities();
    }
    if (notes_.maxEnergyRead) CheckEnergyCosts();
}

void CrossFileChecks::CheckWaveEnemies() const {
    for (const CrossFileNotes::Reference& wave : notes_.waveEnemyKeys) {
        if (notes_.enemyKeys.count(wave.key) == 0) {
            files_.levels.Error(wave.path, "no enemy with key " + FieldReader::Quote(wave.key) +
                                               " in enemies.json");
        }
    }
}

void CrossFileChecks::CheckStarterMonsters() const {
    for (const CrossFileNotes::Reference& starter : notes_.starterMonsters) {
        bool found = false;
        for (size_t i = 0; i < data_.monsters.size(); ++i) {
            found = found || (notes_.monsterStatus[i].id &&
                              std::to_string(data_.monsters[i].monsterID) == starter.key);
        }
        if (!found) {
            files_.tuning.Error(starter.path,
                                "no monster with monsterID " + starter.key + " in monsters.json");
        }
    }
}

// A skill is offered only while a card of its type is in the deck.
void CrossFileChecks::CheckSkillTypes() const {
    std::set<MonsterType> types;
    for (size_t i = 0; i < data_.monsters.size(); ++i) {
        // A type that could not be read was reported where it was written.
        if (!notes_.monsterStatus[i].type) return;
        types.insert(data_.monsters[i].monsterType);
    }
    for (const CrossFileNotes::SkillType& skill : notes_.skillTypes) {
        if (types.count(skill.type) != 0) continue;
        files_.skills.Error(skill.path, std::string("no monster in monsters.json is of type ") +
                                            ToString(skill.type) +
                                            " (the skill could never be offered)");
    }
}

// A skill that needs an ability is offered only while a card brings it.
void CrossFileChecks::CheckSkillAbilities() const {
    for (const CrossFileNotes::SkillAbility& skill : notes_.skillAbilities) {
        const bool brought =
            std::any_of(data_.monsters.begin(), data_.monsters.end(),
                        [&](const Monster& m) { return MonsterHasAbility(m, skill.ability); });
        if (brought) continue;
        files_.skills.Error(skill.path, std::string("no monster in monsters.json brings ") +
                                            ToString(skill.ability) +
                                            " (the skill could never be offered)");
    }
}

// Regeneration stops at the maximum, so a card above it could never be paid for.
void CrossFileChecks::CheckEnergyCosts() const {
    const int maxEnergy = data_.tuning.energy.maxEnergy;
    for (size_t i = 0; i < data_.monsters.size(); ++i) {
        if (!notes_.monsterStatus[i].energyCost || data_.monsters[i].energyCost <= maxEnergy) {
            continue;
        }
        files_.monsters.Error(FieldReader::ElementPath("monsters", i) + ".energyCost",
                              std::to_string(data_.monsters[i].energyCost) +
                                  " is above energy.maxEnergy " + std::to_string(maxEnergy) +
                                  " in tuning.json");
    }
}

}  // namespace game
