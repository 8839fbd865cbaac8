/*
 * Connects game events to sounds for as long as the component is enabled. The handlers keep no
 * state of their own: each one simply asks SoundBank for music or an effect, so what is heard
 * follows from the order in which events arrive.
 */
#include "ui/GameSounds.h"

#include "battle/CastleManager.h"
#include "battle/EnemyBase.h"
#include "core/GameManager.h"
#include "platform/Audio.h"
#include "platform/Button.h"
#include "platform/Scene.h"
#include "platform/UiSystem.h"
#include "ui/SoundBank.h"

namespace game {

void GameSounds::OnEnable() {
    GameManager::OnGameStart().Subscribe(this, &GameSounds::HandleGameStart);
    GameManager::OnGameSuccess().Subscribe(this, &GameSounds::HandleGameSuccess);
    GameManager::OnGameFail().Subscribe(this, &GameSounds::HandleGameFail);
    EnemyBase::OnEnemyKilled().Subscribe(this, &GameSounds::HandleEnemyKilled);
    CastleManager::OnCastleDamage().Subscribe(this, &GameSounds::HandleCastleDamage);
    scene().System<platform::UiSystem>().onButtonClicked.Subscribe(
        this, &GameSounds::HandleButtonClicked);
}

// The battle events are reached through static functions rather than through the scene, so each
// subscription is taken back here with the same object and method. An event added to OnEnable
// needs its counterpart here.
void GameSounds::OnDisable() {
    GameManager::OnGameStart().Unsubscribe(this, &GameSounds::HandleGameStart);
    GameManager::OnGameSuccess().Unsubscribe(this, &GameSounds::HandleGameSuccess);
    GameManager::OnGameFail().Unsubscribe(this, &GameSounds::HandleGameFail);
    EnemyBase::OnEnemyKilled().Unsubscribe(this, &GameSounds::HandleEnemyKilled);
    CastleManager::OnCastleDamage().Unsubscribe(this, &GameSounds::HandleCastleDamage);
    scene().System<platform::UiSystem>().onButtonClicked.Unsubscribe(
        this, &GameSounds::HandleButtonClicked);
}

// Every scene load is the home screen, so a retreat or a result brings its music back.
void GameSounds::OnStart() { SoundBank::PlayMusic(SoundBank::kHomeMusic); }

void GameSounds::HandleGameStart() { SoundBank::PlayMusic(SoundBank::kBattleMusic); }

void GameSounds::HandleGameSuccess() {
    // The music stops first, so the victory call is not played over it.
    platform::Audio::StopMusic();
    SoundBank::Play(SoundBank::kVictory);
}

void GameSounds::HandleGameFail() {
    platform::Audio::StopMusic();
    SoundBank::Play(SoundBank::kDefeat);
}

void GameSounds::HandleEnemyKilled() {
    // One kill requests both sounds in the same call, without waiting for the first to finish.
    SoundBank::Play(SoundBank::kDeath);
    SoundBank::Play(SoundBank::kCoin);
}

void GameSounds::HandleCastleDamage() { SoundBank::Play(SoundBank::kCastleHit); }

void GameSounds::HandleButtonClicked(platform::Button& button) {
    // A button with tapSound off stays silent here.
    if (button.tapSound) SoundBank::Play(SoundBank::kButtonTap);
}

}  // namespace game
