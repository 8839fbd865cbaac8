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
    // Floats, 0 to 1 (GameSounds).
    static constexpr const char* MusicVolume = "MusicVolume";
    static constexpr const char* EffectsVolume = "EffectsVolume";

    // The keys the game itself names; designer keys must differ from all of them.
    static constexpr const char* All[] = {
        LevelIndex,    Energy,       StartGold, Income,    Movement, NewMonster,
        FirstOpenGame, Inventory,    TutDeck,   FirstCard, TryCount, FirstTutorialBattle,
        MusicVolume,   EffectsVolume};
    // The battle-upgrade levels, in the order the next level resets them.
    static constexpr const char* UpgradeLevels[] = {Energy, StartGold, Income, Movement};
};

}  // namespace game
