#include "scene/TutorialBuilder.h"

#include <functional>
#include <string>

#include "collection/DeckSlot.h"
#include "collection/Inventory.h"
#include "collection/ItemSelectionPanel.h"
#include "collection/MonsterSlot.h"
#include "collection/PlayerDeck.h"
#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/TweenManager.h"
#include "scene/UiBuilder.h"
#include "ui/ControlHighlight.h"
#include "ui/Hand.h"
#include "ui/TutorialManager.h"
#include "ui/UIManager.h"

namespace game {

namespace {

using platform::HorizontalAlign;
using platform::Ref;
using platform::SceneObject;
using Target = std::function<SceneObject*()>;

constexpr glm::vec4 kDim{0.02f, 0.03f, 0.08f, 0.74f};
constexpr glm::vec4 kCallout{0.11f, 0.13f, 0.22f, 0.97f};
// The ring around a highlighted control: light, so it reads on every colour of button.
constexpr glm::vec4 kRing{1.0f, 0.93f, 0.55f, 1.0f};
constexpr glm::vec2 kHandSize{170.0f, 170.0f};
// The tip of the index finger in the hand picture, which is what touches the control.
constexpr glm::vec2 kFingertip{0.485f, 0.04f};
constexpr int kLayerSortOrder = 100;

// Labels of the tutorial only show, as its pictures do; taps go through them to the game.
platform::Text* Caption(SceneObject* parent, const std::string& name, const Anchors& a,
                        const std::string& text, float size, glm::vec4 color, bool bold) {
    platform::Text* label =
        UiBuilder::Label(parent, name, a, text, size, color, HorizontalAlign::CENTER, bold);
    label->raycastTarget = false;
    return label;
}

Target Fixed(SceneObject* object) {
    Ref<SceneObject> ref = object;
    return [ref] { return ref.Get(); };
}

// A layer over the whole canvas whose pictures follow `target`; hidden until the tutorial
// shows it.
ControlHighlight* Layer(SceneObject* parent, const std::string& name, Target target) {
    SceneObject* root = UiBuilder::Rect(parent, name, Anchors::Fill());
    auto* highlight = root->AddComponent<ControlHighlight>();
    highlight->target = std::move(target);
    highlight->group = root->AddComponent<platform::CanvasGroup>();
    root->SetActive(false);
    return highlight;
}

// A lit frame around the control.
void Ring(ControlHighlight* highlight, const std::string& name) {
    highlight->frame = Obj(UiBuilder::Decor(Obj(highlight), name + "Frame",
                                            Anchors::At(0, 0, {0, 0}, {10, 10}), "frame", kRing))
                           ->GetComponent<platform::UiRect>();
}

// The dim with a hole over the control, and a lit frame around the hole.
void Spotlight(ControlHighlight* highlight, const std::string& name) {
    SceneObject* root = Obj(highlight);
    const char* sides[] = {"Top", "Bottom", "Left", "Right"};
    for (int i = 0; i < 4; ++i) {
        highlight->maskBands[i] = Obj(UiBuilder::Decor(root, name + sides[i],
                                                       Anchors::At(0, 0, {0, 0}, {0, 0}), "", kDim))
                                      ->GetComponent<platform::UiRect>();
    }
    Ring(highlight, name);
}

// A picture of `size` whose pivot the highlight puts at `anchor` of the control.
platform::UiRect* Attach(ControlHighlight* highlight, SceneObject* picture, glm::vec2 pivot,
                         glm::vec2 anchor, glm::vec2 offset, bool bobs) {
    auto* rect = picture->GetComponent<platform::UiRect>();
    rect->pivot = pivot;
    highlight->attachments.push_back({rect, anchor, offset, bobs});
    return rect;
}

// The pointing hand, its finger on `anchor` of the control, bobbing off it and back.
void PointingHand(ControlHighlight* highlight, const std::string& name, glm::vec2 anchor) {
    SceneObject* picture = Obj(
        UiBuilder::Decor(Obj(highlight), name + "Picture",
                         Anchors::At(0, 0, kHandSize * (glm::vec2(0.5f) - kFingertip), kHandSize),
                         "hand", Palette::kText));
    Attach(highlight, picture, kFingertip, anchor, {0, 0}, true);
}

// A box of text that stands above (or below) the control and is kept on the canvas.
SceneObject* CalloutBox(ControlHighlight* highlight, const std::string& name, glm::vec2 size,
                        glm::vec2 pivot, glm::vec2 anchor, glm::vec2 offset) {
    SceneObject* box = Obj(
        UiBuilder::Decor(Obj(highlight), name, Anchors::At(0, 0, {0, 0}, size), "panel", kCallout));
    Attach(highlight, box, pivot, anchor, offset, false);
    return box;
}

void BattleOverlay(SceneObject* layer, const TutorialBuilder::Inputs& in,
                   TutorialManager* manager) {
    SceneObject* battle = in.battleButton ? Obj(in.battleButton) : nullptr;
    ControlHighlight* overlay = Layer(layer, "TutorialBattle", Fixed(battle));
    Spotlight(overlay, "TutorialBattleMask");
    SceneObject* box = CalloutBox(overlay, "TutorialBattleCallout", {940, 470}, {0.5f, 1.0f},
                                  {0.5f, 0.0f}, {0, -44});
    Caption(box, "TutorialBattleTitle", Anchors::At(0.5f, 0, {0, 86}, {860, 90}),
            "DEFEND YOUR CASTLE!", 62, Palette::kAccent, true);
    Caption(box, "TutorialBattleText", Anchors::At(0.5f, 0, {0, 212}, {840, 150}), in.battleText,
            42, Palette::kText, false);
    UiBuilder::Button(box, "TutorialOverlayButton", Anchors::At(0.5f, 1, {0, -84}, {380, 116}),
                      "GOT IT", 54, Palette::kGood)
        ->onClick.Subscribe(manager, &TutorialManager::DismissBattleTutorial);
    manager->tutorialBattle = Obj(overlay);

    ControlHighlight* hand = Layer(layer, "TutorialBattleHand", Fixed(battle));
    PointingHand(hand, "TutorialBattleHand", {0.64f, 0.72f});
    manager->tutorialBattleHand = Obj(hand);
}

// The monster card the tutorial teaches on. While the deck has room, a card of the collection
// list: its panel offers the level-up and then EQUIP, so the player learns that a monster
// waiting outside can join the deck. Otherwise the first filled deck slot.
Target FirstMonsterCard(const TutorialBuilder::Inputs& in) {
    Ref<PlayerDeck> deckRef = in.playerDeck;
    Ref<Inventory> inventoryRef = in.inventory;
    return [deckRef, inventoryRef]() -> SceneObject* {
        SceneObject* firstInDeck = nullptr;
        bool deckHasRoom = false;
        if (PlayerDeck* deck = deckRef.Get()) {
            for (const Ref<DeckSlot>& ref : deck->deckSlots) {
                DeckSlot* slot = ref.Get();
                if (!slot || !slot->gameObject().activeInHierarchy()) continue;
                if (slot->isEmpty) {
                    deckHasRoom = true;
                } else if (!firstInDeck) {
                    firstInDeck = &slot->gameObject();
                }
            }
        }
        SceneObject* firstInList = nullptr;
        if (Inventory* inventory = inventoryRef.Get()) {
            for (const Ref<MonsterSlot>& ref : inventory->spawnedMonsterSlots) {
                MonsterSlot* card = ref.Get();
                if (card && card->gameObject().activeInHierarchy()) {
                    firstInList = &card->gameObject();
                    break;
                }
            }
        }
        if (firstInList && (deckHasRoom || !firstInDeck)) return firstInList;
        return firstInDeck;
    };
}

void CardStep(SceneObject* layer, const TutorialBuilder::Inputs& in, TutorialManager* manager) {
    ControlHighlight* mask = Layer(layer, "CardTutMask", FirstMonsterCard(in));
    Spotlight(mask, "CardTutMask");
    // Beside the card, over the dimmed rest of its row rather than over other cards.
    SceneObject* box =
        CalloutBox(mask, "CardTutCaption", {680, 190}, {0.0f, 0.5f}, {1.0f, 0.5f}, {40, 0});
    Caption(box, "CardTutTitle", Anchors::At(0.5f, 0, {0, 64}, {640, 76}), "TAP YOUR MONSTER", 52,
            Palette::kAccent, true);
    Caption(box, "CardTutText", Anchors::At(0.5f, 0, {0, 134}, {640, 56}), in.cardText, 36,
            Palette::kText, false);
    manager->cardTutMask = Obj(mask);

    ControlHighlight* hand = Layer(layer, "CardTutHand", FirstMonsterCard(in));
    PointingHand(hand, "CardTutHand", {0.76f, 0.94f});
    manager->cardTutHand = Obj(hand);
}

// The level-up hand and the one that follows it, on the detail panel, so they come and go
// with it. The second points at the equip control when the panel offers one (equipping
// closes the panel) and at the close control otherwise.
void DetailSteps(const TutorialBuilder::Inputs& in, TutorialManager* manager) {
    ItemSelectionPanel* panel = in.detailPanel;
    if (!panel) return;
    SceneObject* root = Obj(panel);
    manager->itemSelectionPanel = root;

    SceneObject* levelUp = panel->levelUpButton ? Obj(panel->levelUpButton.Get()) : nullptr;
    ControlHighlight* levelUpHand = Layer(root, "LevelUpSelectHand", Fixed(levelUp));
    Ring(levelUpHand, "LevelUpSelectHand");
    PointingHand(levelUpHand, "LevelUpSelectHand", {0.5f, 0.9f});
    manager->levelUpSelectHand = Obj(levelUpHand);

    Ref<platform::Button> equip = panel->buttonEquip;
    Ref<SceneObject> close;
    if (platform::Transform* t = root->transform().Find("CloseDetailButton"))
        close = &t->gameObject();
    ControlHighlight* equipHand = Layer(root, "EquipHand", [equip, close]() -> SceneObject* {
        if (equip && equip->gameObject().activeInHierarchy()) return &equip->gameObject();
        return close.Get();
    });
    Ring(equipHand, "EquipHand");
    PointingHand(equipHand, "EquipHand", {0.5f, 0.88f});
    manager->equipHand = Obj(equipHand);
}

// The arrow over the control that starts the card tutorial, and that control.
SceneObject* DeckPrompt(platform::Scene& scene, const TutorialBuilder::Inputs& in,
                        TutorialManager* manager, SceneObject*& arrowOut) {
    if (!in.deckTarget) return nullptr;
    platform::Image* face =
        UiBuilder::Image(in.deckTarget, "TutorialDeckButton", Anchors::Fill(), "", glm::vec4(0.0f));
    SceneObject* control = Obj(face);
    auto* button = control->AddComponent<platform::Button>();

    SceneObject* arrow = UiBuilder::Rect(control, "TutDeckArrow", Anchors::Fill());
    UiBuilder::Decor(arrow, "TutDeckArrowFrame", Anchors::Fill(-10.0f), "frame", kRing);
    // Light, so that it reads over the orange of the battle button as over the sky.
    SceneObject* picture = Obj(UiBuilder::Decor(
        arrow, "TutDeckArrowPicture", Anchors::At(0.5f, 0, {0, -92}, {130, 130}), "arrow", kRing));
    scene.System<platform::TweenManager>()
        .LocalMoveY(picture->transform(), -22.0f, 0.45f)
        .SetEase(platform::Ease::IN_OUT_QUAD)
        .SetLoops(-1, platform::LoopType::YOYO)
        .SetUpdate(true);
    arrow->SetActive(false);

    // The control it lies over keeps working: its press goes on to that control first.
    Ref<platform::Button> under = in.deckTarget->GetComponent<platform::Button>();
    Ref<TutorialManager> tutorial = manager;
    Ref<SceneObject> arrowRef = arrow;
    button->onClick.Subscribe([under, tutorial, arrowRef] {
        if (platform::Button* b = under.Get()) b->Click();
        if (TutorialManager* t = tutorial.Get()) t->StartCardTutorial();
        if (SceneObject* a = arrowRef.Get()) a->SetActive(false);
    });
    arrowOut = arrow;
    return control;
}

// The hand that follows the pointer, over everything on a canvas of its own.
Hand* PointerHand(platform::Scene& scene) {
    SceneObject* canvas = scene.CreateObject("HandCanvas");
    canvas->AddComponent<platform::Canvas>()->sortOrder = kLayerSortOrder;
    SceneObject* root = UiBuilder::Rect(canvas, "PointerHand", Anchors::Fill());
    auto* hand = root->AddComponent<Hand>();
    platform::Image* picture =
        UiBuilder::Decor(root, "PointerHandPicture",
                         Anchors::At(0, 0, kHandSize * (glm::vec2(0.5f) - kFingertip), kHandSize),
                         "hand", Palette::kText);
    Obj(picture)->GetComponent<platform::UiRect>()->pivot = kFingertip;
    hand->handTransform = Obj(picture);
    // Hidden from the start, so not even the frame before the hand's first shows it.
    Obj(picture)->SetActive(false);
    return hand;
}

}  // namespace

TutorialBuilder::Result TutorialBuilder::Build(platform::Scene& scene, const Inputs& in) {
    Result out;
    auto* manager = scene.CreateObject("TutorialManager")->AddComponent<TutorialManager>();
    out.manager = manager;

    // The overlay and the card mask lie over the home screen and the bottom menu, under the
    // detail panel and the reveal.
    SceneObject* layer = UiBuilder::Rect(in.canvas, "TutorialLayer", Anchors::Fill());
    if (in.detailPanel) {
        layer->transform().SetSiblingIndex(Obj(in.detailPanel)->transform().GetSiblingIndex());
    }
    BattleOverlay(layer, in, manager);
    CardStep(layer, in, manager);
    DetailSteps(in, manager);

    SceneObject* arrow = nullptr;
    out.deckButton = DeckPrompt(scene, in, manager, arrow);
    out.deckArrow = arrow;
    if (in.uiManager && arrow) in.uiManager->tutDeckArrow = arrow;

    out.hand = PointerHand(scene);
    return out;
}

}  // namespace game
