// Every key the game keeps in the preference store, in one place. The two currency keys and
// the upgrade buttons' keys are designer data and live in data/tuning.json instead.
#pragma once

namespace game {

struct SavedKeys {
    static constexpr const char* LevelIndex = "LevelIndex";
    static constexpr const char* Energy = "energy";
    static constexpr const char* StartGold = "startGold";
    static constexpr const char* Income = "income";
    static constexpr const char* Movement = "movement";
    static constexpr const char* NewMonster = "NewMonster";
    static constexpr const char* FirstOpenGame = "FirstOpenGame";
    static constexpr const char* Inventory = "Inventory";
    static constexpr const char* TutDeck = "TutDeck";
    static constexpr const char* FirstCard = "FirstCard";
    static constexpr const char* TryCount = "TryCount";
    static constexpr const char* FirstTutorialBattle = "FirstTutorialBattle";
    // The player's settings (GameSettings): two volumes 0..1, the battle speed 1, 2 or 4 and
    // what draws the window, "auto", "gpu" or "software".
    static constexpr const char* MusicVolume = "musicVolume";
    static constexpr const char* EffectsVolume = "effectsVolume";
    static constexpr const char* BattleSpeed = "battleSpeed";
    static constexpr const char* Renderer = "renderer";

    // The keys the game itself names; designer keys must differ from all of them.
    static constexpr const char* All[] = {
        LevelIndex,    Energy,        StartGold,   Income,    Movement, NewMonster,
        FirstOpenGame, Inventory,     TutDeck,     FirstCard, TryCount, FirstTutorialBattle,
        MusicVolume,   EffectsVolume, BattleSpeed, Renderer};
    // The battle-upgrade levels, in the order the next level resets them.
    static constexpr const char* UpgradeLevels[] = {Energy, StartGold, Income, Movement};
};

}  // namespace game
