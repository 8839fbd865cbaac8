// Every designer value that is not a monster, an enemy, a level or a tier colour: currency
// keys, energy, battle upgrades, result rewards, starters, pack prices, the reveal caption,
// sounds, effect pools, the field layout and the display. The groups mirror the objects of
// tuning.json one to one.
#pragma once

#include <glm/vec3.hpp>
#include <string>
#include <vector>

#include "ui/ParticleType.h"

namespace game {

struct Tuning {
    struct Currency {
        std::string currencyName;  // preference-store key of the amount
    };
    struct Currencies {
        Currency money;  // battle coins, also the castle's life
        Currency gem;    // lasting gems
    };

    struct Energy {
        int startingEnergy = 0;
        int maxEnergy = 0;                        // regeneration stops at or above this
        float energyRegenSpeedMultiplier = 0.0f;  // energy units per second
    };

    struct UpgradeButton {
        std::string valueString;      // "energy", "startGold", "income" or "movement"
        int upgradeStartingCost = 0;  // gems for the first level
        int upgradeIncreaseCost = 0;  // gems added per level bought
        std::string displayName;
        std::string description;
        std::string icon;  // sprite key of its picture; empty for none
    };
    struct Upgrades {
        float energyUpgradePerIncreaseValue = 0.0f;        // regen per second per level
        float startingCoinUpgradePerIncreaseValue = 0.0f;  // starting coins per level
        float startingCoinUpgradeStartingValue = 0.0f;     // starting coins at level 0
        float incomeUpgradePerIncreaseValue = 0.0f;        // coins added to every kill
        float movementUpgradePerIncreaseValue = 0.0f;      // share of walking speed per level
        std::vector<UpgradeButton> upgradeButtons;         // display order
    };

    struct VictoryPanel {
        int baseGemGained = 0;
        float howMuchCoinConvertToGem = 0.0f;  // coins per gem; positive
    };
    struct LosePanel {
        int baseGemGained = 0;
    };
    struct Results {
        VictoryPanel victoryPanel;
        LosePanel losePanel;
    };

    struct StarterMonsters {
        int firstToAddMonster = 0;   // monsterID granted equipped on the first launch
        int secondToAddMonster = 0;  // monsterID granted unequipped
    };

    // The battle-wide effect damages at battle start; skills raise them.
    struct Effects {
        float burningDamage = 0.0f;    // per tick of burning
        float poisonDamage = 0.0f;     // per tick of poison
        float lightningDamage = 0.0f;  // of one lightning strike
    };

    struct Packs {
        int newMonsterStartingPrice = 0;       // gems for the first pack
        int newMonsterPriceIncreaseValue = 0;  // gems added per pack ever bought
    };

    // The merge board's own words.
    struct Merge {
        std::string mergedMonsterText = "MERGED!";  // the reveal's caption over a merged monster
    };

    struct Reward {
        std::string newMonsterText;  // the reveal's new-monster caption
    };

    // What the tutorial's boxes say.
    struct Tutorial {
        std::string battleText;  // under the first-battle overlay's title
        std::string cardText;    // under the card tutorial's title
    };

    struct Audio {
        std::string cardPurchaseSound;  // clip key played on every battle-card purchase
    };

    struct ParticlePool {
        ParticleType particleType = ParticleType::COIN;
        std::string particleGameobject;  // effect template key
        float lifeTime = 0.0f;           // seconds an instance stays busy after a play
        int particlePoolSize = 0;
    };
    struct Pools {
        std::vector<ParticlePool> particlePools;  // exactly one per ParticleType
        int earnedCoinAnimCount = 0;              // coin pop-ups made; at least 10
        int earnedEnergyAnimCount = 0;            // energy pop-ups made; at least 11

        const ParticlePool* GetPool(ParticleType particleType) const {
            for (const ParticlePool& pool : particlePools) {
                if (pool.particleType == particleType) return &pool;
            }
            return nullptr;
        }
    };

    // World units are metres; y is up, the lane runs along +z away from the castle.
    struct Box {
        glm::vec3 center{0.0f};
        glm::vec3 size{0.0f};  // full extents

        bool Contains(const glm::vec3& point) const {
            const glm::vec3 half = size * 0.5f;
            return point.x >= center.x - half.x && point.x <= center.x + half.x &&
                   point.y >= center.y - half.y && point.y <= center.y + half.y &&
                   point.z >= center.z - half.z && point.z <= center.z + half.z;
        }
    };
    struct Lane {
        float width = 0.0f;   // walkable x runs from -width/2 to +width/2
        float startZ = 0.0f;  // castle end
        float endZ = 0.0f;    // enemy end
    };
    struct Deployment {
        float z = 0.0f;  // units are placed on this line
        float minX = 0.0f;
        float maxX = 0.0f;
    };
    struct SpawnArea {
        float minX = 0.0f;
        float maxX = 0.0f;
        float minZ = 0.0f;
        float maxZ = 0.0f;
    };
    struct Castle {
        glm::vec3 position{0.0f};
        std::vector<glm::vec3> proxies;  // the damage proxies enemies attack
        float proxyRadius = 0.0f;
    };
    // Two physics layers (BattleLayers numbers) whose colliders may form trigger pairs.
    struct LayerPair {
        int a = 0;
        int b = 0;
        bool operator==(const LayerPair&) const = default;
    };
    struct Field {
        Lane lane;
        Deployment deployment;
        SpawnArea enemySpawn;
        Box monsterAdder;  // leaving it makes a unit a target for enemies
        Box energyWall;    // entering it consumes a unit and refunds 1 energy
        Castle castle;
        // The only layer pairs whose colliders can touch as triggers; no other pair is looked
        // at, so a crowd of bodies costs nothing among itself.
        std::vector<LayerPair> triggerPairs;
    };

    // How the game is drawn where that is the designer's choice.
    struct Display {
        // The most pixels the battlefield is drawn at without a GPU; a larger window gets it
        // scaled up, the interface staying sharp at the window's own size.
        int worldMaxWidth = 1080;
        int worldMaxHeight = 1920;
    };

    Currencies currencies;
    Energy energy;
    Upgrades upgrades;
    Results results;
    StarterMonsters starterMonsters;
    Effects effects;
    Packs packs;
    Merge merge;
    Reward reward;
    Tutorial tutorial;
    Audio audio;
    Pools pools;
    Field field;
    Display display;
};

}  // namespace game
