/*
 * Reduces the running game to nine 64-bit part hashes and one total, so two runs can be compared
 * without keeping their states. `Take` finds the components of a part, feeds their values through
 * `Bytes` into one shared buffer, hashes it and stores the result in the part's slot. The buffer
 * is reused, so a part must be hashed before the next `Bytes` is made. Changing the order or the
 * width of the values added changes the hashes, and recorded ones stop matching.
 */
#include "app/StateHash.h"

#include <xxhash.h>

#include <cstdio>
#include <cstring>
#include <type_traits>

#include "battle/Combatant.h"
#include "battle/EnemyBase.h"
#include "battle/StateMachineBase.h"
#include "battle/UnitBase.h"
#include "battle/WaveManager.h"
#include "combat/GameplayDeckController.h"
#include "combat/Projectile.h"
#include "core/LevelManager.h"
#include "economy/EconomyManager.h"
#include "platform/Time.h"
#include "ui/UIManager.h"

namespace game {

namespace {

// Appends values by their bytes: floats by their bit patterns, so -0 and 0 differ, as they
// would in a later computation.
class Bytes {
  public:
    explicit Bytes(std::vector<unsigned char>& out) : out_(out) { out_.clear(); }

    // The argument's type decides how many bytes go in: a `std::uint8_t` 1 adds one byte, a
    // `std::uint64_t` 1 adds eight. A getter that starts to return a wider type therefore changes
    // the hash even when the value stays the same.
    template <class T>
    void Add(T value) {
        static_assert(std::is_trivially_copyable_v<T>);
        const auto* p = reinterpret_cast<const unsigned char*>(&value);
        out_.insert(out_.end(), p, p + sizeof(T));
    }
    void Add(bool value) { Add(static_cast<std::uint8_t>(value)); }
    void Add(const glm::vec3& v) {
        Add(v.x);
        Add(v.y);
        Add(v.z);
    }
    std::uint64_t Hash() const { return XXH3_64bits(out_.data(), out_.size()); }

  private:
    std::vector<unsigned char>& out_;
};

// Which of its own states a fighter is in: 0 none, 1 run, 2 attack, 3 death, 4 another (idle).
std::uint8_t StateOf(const Combatant& fighter) {
    const StateMachineBase* machine = fighter.Machine();
    const UnitState* current = machine ? machine->currentState.Get() : nullptr;
    if (!current) return 0;
    if (current == fighter.runState.Get()) return 1;
    if (current == fighter.attackState.Get()) return 2;
    if (current == fighter.deathState.Get()) return 3;
    return 4;
}

// A target by the creation number of its component, 0 for none: the same in every run of the
// same inputs, unlike its address.
std::uint64_t TargetId(const DamageableRef& target) {
    IDamageable* t = target.Get();
    return t ? t->AsComponent().creationIndex() : 0;
}

// The creation number leads the record, so a fighter replaced by a new one with equal figures
// still changes the hash. No separator is needed, as the fields are the same for each fighter.
void AddFighter(Bytes& b, Combatant& fighter) {
    b.Add(fighter.creationIndex());
    b.Add(fighter.transform().position());
    b.Add(fighter.health);
    b.Add(fighter.attackPower);
    b.Add(StateOf(fighter));
    b.Add(TargetId(fighter.targetMonster));
    b.Add(fighter.gameObject().activeInHierarchy());
}

}  // namespace

const char* StateHash::PartName(Part part) {
    switch (part) {
        case Part::CLOCK:
            return "clock";
        case Part::RANDOM:
            return "random";
        case Part::CURRENCIES:
            return "currencies";
        case Part::ENERGY:
            return "energy";
        case Part::WAVES:
            return "waves";
        case Part::KILLS:
            return "kills";
        case Part::UNITS:
            return "units";
        case Part::ENEMIES:
            return "enemies";
        case Part::SHOTS:
            return "shots";
    }
    return "?";
}

StateHash::Digest StateHash::Take(platform::Scene& scene) {
    Digest d;
    // The slot is chosen by the enum value, so the blocks below need not follow the order of the
    // parts.
    auto put = [&](Part part, const Bytes& b) {
        d.parts[static_cast<std::size_t>(part)] = b.Hash();
    };
    {
        Bytes b(bytes_);
        b.Add(platform::Time::frameCount());
        b.Add(platform::Time::time());
        b.Add(platform::Time::timeScale);
        b.Add(scene.loadCount());
        const LevelManager* levels = scene.FindComponent<LevelManager>();
        // A scene without a level manager hashes as level -1, and one without the shell as no
        // battle result, so the part keeps its full set of values.
        b.Add(levels ? levels->levelIndex() : -1);
        const UIManager* shell = scene.FindComponent<UIManager>();
        b.Add(static_cast<int>(shell ? shell->battleResult() : UIManager::BattleResult::NONE));
        put(Part::CLOCK, b);
    }
    {
        Bytes b(bytes_);
        for (std::uint64_t word : scene.random().state()) b.Add(word);
        put(Part::RANDOM, b);
    }
    {
        Bytes b(bytes_);
        if (EconomyManager* economy = scene.FindComponent<EconomyManager>()) {
            b.Add(economy->money.Currency());
            b.Add(economy->gem.Currency());
        }
        put(Part::CURRENCIES, b);
    }
    {
        Bytes b(bytes_);
        for (const GameplayDeckController* row :
             scene.FindComponents<GameplayDeckController>(true)) {
            b.Add(row->currentEnergy());
            b.Add(row->energyTime());
            b.Add(row->regenerating());
            b.Add(row->energyRegenSpeedMultiplier);
            b.Add(row->gameObject().activeInHierarchy());
        }
        put(Part::ENERGY, b);
    }
    // Found once for both the wave and the kill parts, which read different counters of the same
    // spawners.
    const std::vector<WaveManager*> spawners = scene.FindComponents<WaveManager>(true);
    {
        Bytes b(bytes_);
        for (const WaveManager* waves : spawners) {
            b.Add(waves->GetCurrentWaveIndex());
            b.Add(waves->GetTotalWaveCount());
            b.Add(waves->GetCurrentWaveTotalDuration());
            b.Add(waves->GetAliveEnemiesCount());
            b.Add(waves->IsWaveRoutineRunning());
        }
        put(Part::WAVES, b);
    }
    {
        Bytes b(bytes_);
        for (const WaveManager* waves : spawners) {
            b.Add(waves->enemyDieCountForReward);
            b.Add(waves->GetDeathEnemyCount());
            b.Add(waves->GetSkillPanelIndex());
        }
        put(Part::KILLS, b);
    }
    {
        Bytes b(bytes_);
        for (UnitBase* unit : scene.FindComponents<UnitBase>(true)) AddFighter(b, *unit);
        put(Part::UNITS, b);
    }
    {
        Bytes b(bytes_);
        for (EnemyBase* enemy : scene.FindComponents<EnemyBase>(true)) {
            AddFighter(b, *enemy);
            b.Add(enemy->targetedCastle);
        }
        put(Part::ENEMIES, b);
    }
    {
        Bytes b(bytes_);
        for (const Projectile* shot : scene.FindComponents<Projectile>(true)) {
            if (!shot->active()) continue;
            b.Add(shot->creationIndex());
            b.Add(shot->transform().position());
            const platform::SceneObject* target = shot->target();
            // A shot without a target adds a zero position, which keeps the shot records equally
            // long.
            b.Add(target ? target->transform().position() : glm::vec3(0.0f));
            b.Add(shot->damage());
            b.Add(shot->toxic);
            b.Add(shot->fire);
        }
        put(Part::SHOTS, b);
    }
    // Hashes the nine finished slots as 72 bytes in enum order, so this must come after the last
    // `put`.
    d.total = XXH3_64bits(d.parts.data(), sizeof(d.parts));
    return d;
}

std::string StateHash::Hex(std::uint64_t value) {
    // Sixteen digits and the closing zero. The format pads with zeros: 255 gives
    // `00000000000000ff`.
    char text[17];
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(value));
    return text;
}

// A wrong length leaves `value` as it was, but a bad character leaves it partly filled, so it is
// meaningful only when the result is true. Upper-case digits are refused; `Hex` does not write
// them.
bool StateHash::FromHex(const std::string& text, std::uint64_t& value) {
    if (text.size() != 16) return false;
    value = 0;
    for (char c : text) {
        int digit;
        if (c >= '0' && c <= '9') {
            digit = c - '0';
        } else if (c >= 'a' && c <= 'f') {
            digit = c - 'a' + 10;
        } else {
            return false;
        }
        // Each digit moves the earlier ones up four bits: a final `2a` gives 2, then 2 * 16 + 10 =
        // 42. Sixteen digits fill the 64 bits exactly.
        value = value << 4 | static_cast<std::uint64_t>(digit);
    }
    return true;
}

}  // namespace game
