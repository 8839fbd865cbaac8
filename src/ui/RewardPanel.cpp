#include "ui/RewardPanel.h"

#include "collection/MonsterSlot.h"
#include "platform/Scene.h"
#include "platform/UiRect.h"
#include "ui/UIManager.h"

namespace game {

namespace {

// Anchors on the parent's corners, no offsets: the instance covers its parent exactly.
void Stretch(platform::SceneObject& object) {
    auto* rect = object.GetComponent<platform::UiRect>();
    if (!rect) rect = object.AddComponent<platform::UiRect>();
    rect->FillParent();
}

}  // namespace

void RewardPanel::NewMonsterCard() {
    SetCaption(newMonsterCaption);
    platform::SceneObject* pack = cardPackPrefab
                                      ? scene().CreateInstance(cardPackPrefab, glm::vec3(0.0f),
                                                               glm::quat(1, 0, 0, 0), &gameObject())
                                      : nullptr;
    if (!pack) {
        // A pack that cannot be shown cannot be opened; its seller gives the price back
        // before this frame's write.
        gameObject().SetActive(false);
        return;
    }
    pack->transform().localPosition = glm::vec3(0.0f);
    pack->transform().localRotation = glm::quat(1, 0, 0, 0);
    Stretch(*pack);
    // The pack takes the merged card's place in the drawing order: above the backdrop, below
    // the captions and the close control.
    if (rewardDeckSlot && rewardDeckSlot->transform().parent() == &transform())
        pack->transform().SetSiblingIndex(rewardDeckSlot->transform().GetSiblingIndex());
    cardPackPrefabNew = pack;
}

void RewardPanel::NewMergedCard(MonsterInfoPtr mergedMonsterInfo) {
    if (!mergedMonsterInfo || !mergedMonsterInfo->monster) return;
    SetCaption(mergedMonsterCaption);
    platform::SceneObject* parent = rewardDeckSlot.Get();
    if (parent) parent->SetActive(true);
    MonsterSlot* card =
        MonsterSlot::Instantiate(scene(), monsterSlotRewardPrefab, parent ? parent : &gameObject());
    if (card) {
        // Stretched over its frame, with a short pulse as it appears.
        card->SetItemSlotPosToCenter(false);
        newMonsterSlot = card;
        card->ItemInit(mergedMonsterInfo);
    }
    const Monster& monster = *mergedMonsterInfo->monster;
    OpenParticles(monster.monsterName, ToString(monster.monsterTier));
}

void RewardPanel::OpenParticles(std::string monsterName, std::string monsterTier) {
    SetShown(tapToContinueText, false);
    for (const auto& system : particles) {
        if (system) system->Play();
    }
    revealName_ = std::move(monsterName);
    revealTier_ = std::move(monsterTier);
    StopRoutine(reveal_);
    reveal_ = StartRoutine(Reveal());
}

platform::Routine RewardPanel::Reveal() {
    co_await platform::WaitForSeconds{kRevealDelay};
    SetShown(tapToContinueText, true);
    SetShown(newMonsterText, true);
    if (closeButton) closeButton->SetActive(true);
    if (monsterNameText) monsterNameText->text = revealName_;
    if (monsterTierText) {
        monsterTierText->text = revealTier_;
        const std::optional<TierType> tier = ParseTierType(revealTier_);
        const TierSettings* settings =
            tierColors && tier ? tierColors->GetTierSettings(*tier) : nullptr;
        if (settings)
            monsterTierText->color = settings->monsterSelectionPanelMonsterSlotCornerColor;
    }
    SetShown(monsterNameText, true);
    SetShown(monsterTierText, true);
    if (tapToContinueText) tapToContinueText->text = kContinueCaption;
}

void RewardPanel::SetCaption(const std::string& wording) {
    if (newMonsterText && !wording.empty()) newMonsterText->text = wording;
}

void RewardPanel::SetShown(const platform::Ref<platform::Text>& label, bool shown) {
    if (label) label->gameObject().SetActive(shown);
}

void RewardPanel::OnEnable() {
    // The shell raises its show requests right after showing this panel, so the panel listens
    // from the moment it is shown; listening again after a close must not double up.
    UIManager* shell = UIManager::Instance();
    if (!shell) return;
    if (UIManager* before = shell_.Get()) {
        before->OnNewMonsterCard().Unsubscribe(this, &RewardPanel::NewMonsterCard);
        before->OnNewMergedCard().Unsubscribe(this, &RewardPanel::NewMergedCard);
    }
    shell_ = shell;
    shell->OnNewMonsterCard().Subscribe(this, &RewardPanel::NewMonsterCard);
    shell->OnNewMergedCard().Subscribe(this, &RewardPanel::NewMergedCard);
}

void RewardPanel::OnStart() {
    // Never unsubscribed: the shell empties the event before every reload.
    UIManager::MonsterPackOpened().Subscribe(this, &RewardPanel::OpenParticles);
}

void RewardPanel::OnDisable() {
    if (platform::SceneObject* pack = cardPackPrefabNew.Get()) scene().Destroy(pack);
    if (MonsterSlot* card = newMonsterSlot.Get()) scene().Destroy(&card->gameObject());
    cardPackPrefabNew.Reset();
    newMonsterSlot.Reset();
    if (rewardDeckSlot) rewardDeckSlot->SetActive(false);
    for (const auto& system : particles) {
        if (system) system->Stop(true);
    }
    SetShown(tapToContinueText, true);
    SetShown(newMonsterText, false);
    SetShown(monsterNameText, false);
    SetShown(monsterTierText, false);
    if (closeButton) closeButton->SetActive(false);
    if (tapToContinueText) tapToContinueText->text = kOpenCaption;
}

}  // namespace game
