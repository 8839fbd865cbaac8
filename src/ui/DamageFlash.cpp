#include "ui/DamageFlash.h"

namespace game {

void DamageFlash::OnStart() {
    if (platform::SkinnedMesh* body = characterRenderer.Get()) {
        // Asking for the material gives this character a copy of its own, so a flash never
        // lights up the others that share it.
        emissionMat = body->material();
    }
    if (!emissionMat) return;
    originalEmissionColor = emissionMat->GetColor(kEmissionColor);
    emissionMat->EnableKeyword(kEmissionKeyword);
}

void DamageFlash::TakeDamage() {
    StartRoutine(FlashEffect());
    if (platform::ParticleSystem* hit = particle.Get()) hit->Play();
}

platform::Routine DamageFlash::FlashEffect() {
    if (emissionMat) emissionMat->SetColor(kEmissionColor, flashColor);
    co_await platform::WaitForSeconds{flashDuration};
    if (emissionMat) emissionMat->SetColor(kEmissionColor, originalEmissionColor);
}

}  // namespace game
