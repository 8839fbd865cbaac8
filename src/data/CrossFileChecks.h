// The checks that span files, run once every file has been read: melee reach between the
// monsters and the enemies, the enemy keys of the waves, the starter monsters, the skills'
// monster types and the cards' energy costs. Each is reported against the file that is wrong.
#pragma once

#include "data/CrossFileNotes.h"
#include "data/FieldReader.h"
#include "data/GameData.h"

namespace game {

class CrossFileChecks {
  public:
    struct Files {
        FieldReader::File monsters;
        FieldReader::File enemies;
        FieldReader::File levels;
        FieldReader::File tuning;
        FieldReader::File skills;
    };

    CrossFileChecks(Files files, const GameData& data, const CrossFileNotes& notes);

    void Run() const;

  private:
    // Every kind of `list` must reach the widest of `opponents`.
    template <typename Attacker, typename Opponent, typename Name>
    void CheckReach(const FieldReader::File& file, const char* list,
                    const std::vector<Attacker>& attackers, const std::vector<Opponent>& opponents,
                    Name opponentName) const;
    void CheckWaveEnemies() const;
    void CheckStarterMonsters() const;
    void CheckSkillTypes() const;
    void CheckSkillAbilities() const;
    void CheckEnergyCosts() const;

    Files files_;
    const GameData& data_;
    const CrossFileNotes& notes_;
};

}  // namespace game
