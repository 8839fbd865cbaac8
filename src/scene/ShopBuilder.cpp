/*
 * Puts together the object trees of the shop, the reward panel and the cards they show, and stores
 * the parts in the components that run them later. The two templates are recipes: each run builds
 * a new pack or card, and both use BuildRewardCard, so their cards look alike. Later children draw
 * over earlier ones, so the build order here is also the layering. y grows downwards, from the top
 * or the centre of the parent. Templates and cards keep pointers into GameData, which therefore
 * has to outlive them.
 */
#include "scene/ShopBuilder.h"

#include <glm/gtc/quaternion.hpp>
#include <string>

#include "collection/BuyMonsterButton.h"
#include "collection/MonsterPack.h"
#include "collection/MonsterSlot.h"
#include "platform/CanvasGroup.h"
#include "platform/ParticleSystem.h"
#include "platform/TweenManager.h"
#include "platform/UiParticles.h"
#include "scene/UiBuilder.h"
#include "ui/PackOpening.h"
#include "ui/RewardPanel.h"

namespace game {

namespace {

using platform::HorizontalAlign;
using platform::Scene;
using platform::SceneObject;

// Fully opaque, so the home screen does not show through during a reveal.
constexpr glm::vec4 kBackdrop{0.03f, 0.02f, 0.10f, 1.0f};
constexpr glm::vec4 kShowcase{0.16f, 0.10f, 0.34f, 0.92f};
constexpr glm::vec4 kRays{1.0f, 0.86f, 0.45f, 0.22f};
constexpr glm::vec4 kGold{1.0f, 0.80f, 0.24f, 1.0f};
constexpr glm::vec4 kVeil{0.04f, 0.04f, 0.08f, 0.62f};
constexpr glm::vec4 kLevelBar{0.04f, 0.05f, 0.10f, 0.72f};
// Alpha 0: the image shows nothing, yet gives the close button a full-screen area to be tapped on.
constexpr glm::vec4 kClear{0.0f, 0.0f, 0.0f, 0.0f};

// Turns the object about the screen's normal forever, one turn per `seconds`.
void Spin(Scene& scene, platform::Image& image, float seconds) {
    // The tween's setter keeps this bare pointer, so the transform has to stay alive for as long
    // as the tween runs.
    platform::Transform* t = &image.transform();
    scene.System<platform::TweenManager>()
        .Float(&image, 0.0f, 360.0f, seconds,
               [t](float degrees) {
                   // The angle is absolute, not added up, and 360 degrees looks the same as 0, so
                   // the restart shows no jump. The even pace matters too: an eased turn would
                   // slow down and speed up on every lap. At 24 seconds a turn this is 15 degrees
                   // a second.
                   t->localRotation = glm::angleAxis(glm::radians(degrees), glm::vec3(0, 0, 1));
               })
        .SetEase(platform::Ease::LINEAR)
        .SetLoops(-1, platform::LoopType::RESTART);
}

// Moves the object up and back by `rise` canvas units, forever.
void Bob(Scene& scene, SceneObject& object, float rise, float seconds) {
    // The goal is worked out from the y the object has now, so it must be in its final place
    // before this is called.
    scene.System<platform::TweenManager>()
        .LocalMoveY(object.transform(), object.transform().localPosition.y - rise, seconds)
        .SetEase(platform::Ease::IN_OUT_QUAD)
        .SetLoops(-1, platform::LoopType::YOYO);
}

// One tier the pack can roll, as a chip in the tier's card colour with its chance on the
// player's level under the name; the seller fills the chance in.
void TierChip(SceneObject* parent, const GameData& data, TierType tier, glm::vec2 centre,
              BuyMonsterButton* seller) {
    // A tier without settings still gets a chip, in the muted colour, and its odds label still
    // goes to the seller.
    const TierSettings* settings = data.tierColors.GetTierSettings(tier);
    const glm::vec4 color =
        settings ? settings->monsterSelectionPanelMonsterSlotBackgroundColor : Palette::kMuted;
    const std::string name = std::string("TierChip") + ToString(tier);
    platform::Image* chip =
        UiBuilder::Decor(parent, name, Anchors::At(0.5f, 0, centre, {240, 104}), "rounded", color);
    // The two labels split the chip's 104 units in the middle: the name takes rows 6 to 52, the
    // chance rows 52 to 98.
    UiBuilder::Label(&chip->gameObject(), name + "Text", {{0, 0}, {1, 0.5f}, {6, 6}, {-6, 0}},
                     ToString(tier), 28, Palette::kText, HorizontalAlign::CENTER, true);
    platform::Text* odds =
        UiBuilder::Label(&chip->gameObject(), name + "Odds", {{0, 0.5f}, {1, 1}, {6, 0}, {-6, -6}},
                         "", 40, Palette::kText, HorizontalAlign::CENTER, true);
    // Stored together with its tier, so a label can be found by tier and not by the order in which
    // the chips were built.
    seller->oddsTexts.push_back({tier, odds});
}

// The pack as it is printed: the foil, its top strip, the star on its medallion and its name.
// The medallion sits 42 % down the foil below the top strip (see the "pack" picture).
SceneObject* PackPicture(SceneObject* parent, const std::string& name, const Anchors& a) {
    // Child names are made from `name`, which keeps the pack on show and the pack that opens
    // apart. CardPackTemplate looks the strip up by the resulting name, so the "Top" suffix has to
    // stay in step with it.
    SceneObject* o = &UiBuilder::Decor(parent, name, a, "pack")->gameObject();
    UiBuilder::Decor(o, name + "Top", {{0, 0}, {1, 0.14f}, {0, 0}, {0, 0}}, "pack_top");
    // This comes to about 0.472 of the picture's height, so the star's box runs from about 0.322
    // to 0.622. As fractions, the numbers hold for the 400 x 570 pack on show as well as the 520 x
    // 740 one that opens.
    constexpr float kMedallionY = 0.14f + 0.79f * 0.42f;
    UiBuilder::Decor(o, name + "Emblem",
                     {{0.25f, kMedallionY - 0.15f}, {0.75f, kMedallionY + 0.15f}, {0, 0}, {0, 0}},
                     "star", kGold);
    UiBuilder::Label(o, name + "Label", {{0, 0.68f}, {1, 0.82f}, {10, 0}, {-10, 0}}, "MONSTER PACK",
                     44, kGold, HorizontalAlign::CENTER, true);
    return o;
}

}  // namespace

// The root fills its parent, so the parent sets the card's size: 440 x 580 inside the pack's
// content. `parent` may be null, as RewardCardTemplate passes it.
MonsterSlot* ShopBuilder::BuildRewardCard(Scene& s, const GameData& data, SceneObject* parent) {
    SceneObject* root = s.CreateObject("RewardCard", parent);
    root->AddComponent<platform::UiRect>()->FillParent();
    auto* card = root->AddComponent<MonsterSlot>();
    card->tierColors = &data.tierColors;
    card->exclamationOpen = false;
    // The glow reaches past the card and reads as its tier-coloured frame.
    card->slotBackgroundGlowImage = UiBuilder::Decor(root, "Glow", Anchors::Fill(-18), "rounded");
    card->slotBackgroundImage = UiBuilder::Decor(root, "Background", Anchors::Fill(), "rounded");
    card->slotBackgroundLightImage =
        UiBuilder::Decor(root, "Light", {{0, 0}, {1, 0.55f}, {14, 14}, {-14, 0}}, "rounded");
    // The box ends at 0.78 of the height, just above the level bar at 0.8. On a 440 x 580 card it
    // is about 370 x 418, and keeping the aspect stops a square picture from being stretched to
    // that shape.
    card->itemIconImage =
        UiBuilder::Decor(root, "Icon", {{0.08f, 0.06f}, {0.92f, 0.78f}, {0, 0}, {0, 0}}, "");
    card->itemIconImage->preserveAspect = true;
    card->slotBackgroundCornerImage =
        UiBuilder::Decor(root, "Corner", Anchors::At(0.0f, 0.0f, {44, 44}, {64, 64}), "star");
    card->slotRangedIcon =
        UiBuilder::Decor(root, "Ranged", Anchors::At(1.0f, 0.0f, {-44, 44}, {60, 60}), "arrow");
    // Starts hidden, so a card shows the arrow only after something turns it on.
    card->slotRangedIcon->gameObject().SetActive(false);
    UiBuilder::Decor(root, "LevelBar", {{0, 0.8f}, {1, 1}, {14, 0}, {-14, -14}}, "rounded",
                     kLevelBar);
    // Same anchors as the bar and built after it, so the text is centred on the bar and drawn over
    // it.
    card->levelText = UiBuilder::Label(root, "Level", {{0, 0.8f}, {1, 1}, {14, 0}, {-14, -14}},
                                       "Lvl 1", 48, Palette::kText, HorizontalAlign::CENTER, true);
    return card;
}

platform::Template ShopBuilder::RewardCardTemplate(const GameData& data) {
    // The lambda holds only this pointer and runs when the template is used, after this function
    // has returned; the GameData must still be there then.
    const GameData* d = &data;
    return platform::Template{"RewardCard", [d](Scene& s) -> SceneObject* {
                                  // Built without a parent; as its root fills its parent, it takes
                                  // the size of whatever it is put under.
                                  return &BuildRewardCard(s, *d, nullptr)->gameObject();
                              }};
}

platform::Template ShopBuilder::CardPackTemplate(const GameData& data) {
    const GameData* d = &data;
    return platform::Template{
        "CardPack", [d](Scene& s) -> SceneObject* {
            SceneObject* root = s.CreateObject("CardPack");
            root->AddComponent<platform::UiRect>()->FillParent();
            auto* pack = root->AddComponent<MonsterPack>();
            auto* opening = root->AddComponent<PackOpening>();

            // Behind the wrapper until the top tears.
            SceneObject* content = UiBuilder::Rect(
                root, "PackContent",
                Anchors::At(0.5f, 0.5f, {0, kCardCentreY}, {kCardWidth, kCardHeight}));
            pack->newMonsterSlot = BuildRewardCard(s, *d, content);
            content->SetActive(false);
            opening->packContent = content;

            // Built after the content, so the wrapper covers the card. It is also larger: 520 x
            // 740 centred at -20 spans rows -390 to 350, while the 440 x 580 card centred at -60
            // spans -350 to 230, and the card's 18-unit glow still stays inside. Whoever changes
            // one size has to check the other.
            SceneObject* body = PackPicture(
                root, "PackBody", Anchors::At(0.5f, 0.5f, {0, kCardCentreY + 40}, {520, 740}));
            // One group on the foil also covers its strip, star and name, so a single alpha can
            // fade them together.
            body->AddComponent<platform::CanvasGroup>();
            opening->packBody = body;
            // The name is "PackBody" plus the suffix PackPicture adds. The lookup has to succeed,
            // so the two can only be renamed together.
            opening->packTop = &body->transform().Find("PackBodyTop")->gameObject();
            return root;
        }};
}

// `seller` is purely an output: whatever it holds on entry is overwritten. All positions on the
// panel are measured from its top edge.
SceneObject* ShopBuilder::BuildShop(Scene& scene, const GameData& data, SceneObject* parent,
                                    BuyMonsterButton*& seller) {
    SceneObject* panel = UiBuilder::Rect(parent, "ShopPanel", Anchors::Fill());
    UiBuilder::Label(panel, "ShopTitle", Anchors::At(0.5f, 0.0f, {0, 250}, {900, 120}), "SHOP", 96,
                     Palette::kText, HorizontalAlign::CENTER, true);
    UiBuilder::Label(panel, "ShopSubtitle", Anchors::At(0.5f, 0.0f, {0, 340}, {900, 70}),
                     "Summon a new monster", 48, Palette::kText);

    // Centred at 905 and 930 high, the plate covers rows 440 to 1370: below the subtitle, which
    // ends at 375, and above the button, which starts at 1430.
    SceneObject* showcase =
        &UiBuilder::Decor(panel, "PackShowcase", Anchors::At(0.5f, 0.0f, {0, 905}, {900, 930}),
                          "panel", kShowcase)
             ->gameObject();
    // The rays share the pack's centre, 380 down the plate, and are built first so that they turn
    // behind it.
    platform::Image* rays = UiBuilder::Decor(
        showcase, "PackShowcaseRays", Anchors::At(0.5f, 0.0f, {0, 380}, {860, 860}), "rays", kRays);
    Spin(scene, *rays, 24.0f);
    SceneObject* pack =
        PackPicture(showcase, "PackShowcasePack", Anchors::At(0.5f, 0.0f, {0, 380}, {400, 570}));
    Bob(scene, *pack, 18.0f, 1.2f);
    UiBuilder::Label(showcase, "PackName", Anchors::At(0.5f, 0.0f, {0, 715}, {800, 76}),
                     "Monster Pack", 60, Palette::kText, HorizontalAlign::CENTER, true);
    UiBuilder::Label(showcase, "PackContents", Anchors::At(0.5f, 0.0f, {0, 782}, {800, 52}),
                     "One random monster, by these odds", 38, Palette::kMuted);

    // The button gets no caption of its own: the gem and the price built on it take that place.
    platform::Button* buy =
        UiBuilder::Button(panel, "BuyMonsterButton", Anchors::At(0.5f, 0.0f, {0, 1520}, {620, 180}),
                          "", 0, Palette::kGood);
    SceneObject* b = &buy->gameObject();
    UiBuilder::Decor(b, "BuyMonsterGemIcon", Anchors::At(0.5f, 0.5f, {-95, -6}, {96, 96}), "gem");
    // The gem's box ends 47 left of the button's centre and this one starts 35 left of it. Left
    // alignment keeps the price beside the gem however many digits it has. The "0" is a
    // placeholder.
    platform::Text* price =
        UiBuilder::Label(b, "BuyMonsterPrice", Anchors::At(0.5f, 0.5f, {85, -6}, {240, 110}), "0",
                         84, Palette::kText, HorizontalAlign::LEFT, true);
    // Over the button while the gems fall short: the price stays readable under the veil.
    platform::Image* veil =
        UiBuilder::Decor(b, "BuyMonsterDeactivated", Anchors::Fill(), "rounded", kVeil);
    // A child of the veil, so switching the veil on or off takes the lock with it.
    UiBuilder::Decor(&veil->gameObject(), "BuyMonsterLock",
                     Anchors::At(1.0f, 0.5f, {-70, -6}, {80, 80}), "lock");

    // The seller has to exist before the first TierChip call, because each chip appends its label
    // to the seller's odds list.
    seller = scene.CreateObject("MonsterShop")->AddComponent<BuyMonsterButton>();
    seller->myButton = buy;
    seller->deactivatedImage = &veil->gameObject();
    seller->newMonsterText = price;
    seller->newMonsterStartingPrice = data.tuning.packs.newMonsterStartingPrice;
    seller->newMonsterPriceIncreaseValue = data.tuning.packs.newMonsterPriceIncreaseValue;
    buy->onClick.Subscribe(seller, &BuyMonsterButton::ClickButton);
    // Chips 240 wide and 256 apart leave gaps of 16, and the whole row of 752 fits the 900-wide
    // plate. They take rows 814 to 918, between the odds line, which ends at 808, and the plate's
    // lower edge at 930.
    TierChip(showcase, data, TierType::COMMON, {-256, 866}, seller);
    TierChip(showcase, data, TierType::UNCOMMON, {0, 866}, seller);
    TierChip(showcase, data, TierType::RARE, {256, 866}, seller);
    // The mark on the shop's tab (the menu puts it on the tab's corner).
    seller->exclamationImage =
        UiBuilder::Mark(panel, "ShopExclamation", Anchors::At(0.5f, 0.0f, {0, 0}, {46, 46}));
    return panel;
}

// The fixed parts are created up front, and those that belong to a later stage of the reveal are
// switched off, to be turned on through the references stored in RewardPanel.
RewardPanel* ShopBuilder::BuildRewardPanel(Scene& scene, const GameData& data,
                                           SceneObject* canvas) {
    // The backdrop catches every tap that the controls on it do not.
    platform::Image* backdrop =
        UiBuilder::Image(canvas, "RewardPanel", Anchors::Fill(), "", kBackdrop);
    SceneObject* panel = &backdrop->gameObject();
    auto* reward = panel->AddComponent<RewardPanel>();
    reward->cardPackPrefab = CardPackTemplate(data);
    reward->monsterSlotRewardPrefab = RewardCardTemplate(data);
    reward->tierColors = &data.tierColors;
    // Both captions are stored because one label serves bought and merged monsters; it starts with
    // the text for a new one.
    reward->newMonsterCaption = data.tuning.reward.newMonsterText;
    reward->mergedMonsterCaption = data.tuning.merge.mergedMonsterText;

    // One rect for the deck slot and both bursts, with the centre and size of the pack's content,
    // so a revealed card stands in the same place whether it comes from a pack or a merge.
    const Anchors card = Anchors::At(0.5f, 0.5f, {0, kCardCentreY}, {kCardWidth, kCardHeight});
    platform::Image* rays =
        UiBuilder::Decor(panel, "RewardRays",
                         Anchors::At(0.5f, 0.5f, {0, kCardCentreY}, {1300, 1300}), "rays", kRays);
    Spin(scene, *rays, 18.0f);

    SceneObject* slot = UiBuilder::Rect(panel, "RewardDeckSlot", card);
    slot->SetActive(false);
    reward->rewardDeckSlot = slot;

    // Built after the slot, so the particles draw over a card standing in it.
    reward->particles.emplace_back(UiBuilder::Burst(panel, "RewardSparkles", card, kGold, 48,
                                                    900.0f, 54.0f, 1.1f, 71,
                                                    platform::UiParticles::Shape::SPARKLE));
    reward->particles.emplace_back(UiBuilder::Burst(panel, "RewardGlints", card,
                                                    {0.75f, 0.95f, 1.0f, 1.0f}, 36, 650.0f, 26.0f,
                                                    0.9f, 73, platform::UiParticles::Shape::DOT));

    reward->newMonsterText = UiBuilder::Label(
        panel, "NewMonsterText", Anchors::At(0.5f, 0.0f, {0, 330}, {1000, 120}),
        data.tuning.reward.newMonsterText, 96, kGold, HorizontalAlign::CENTER, true);
    reward->monsterNameText =
        UiBuilder::Label(panel, "MonsterNameText", Anchors::At(0.5f, 0.0f, {0, 1310}, {1000, 110}),
                         "", 84, Palette::kText, HorizontalAlign::CENTER, true);
    reward->monsterTierText =
        UiBuilder::Label(panel, "MonsterTierText", Anchors::At(0.5f, 0.0f, {0, 1405}, {700, 70}),
                         "", 56, Palette::kMuted, HorizontalAlign::CENTER, true);
    reward->tapToContinueText = UiBuilder::Label(
        panel, "TapToContinueText", Anchors::At(0.5f, 0.0f, {0, 1640}, {1000, 80}),
        RewardPanel::kOpenCaption, 56, Palette::kText, HorizontalAlign::CENTER, true);
    // Started once, here, and never ending, so showing the panel again does not add a second pulse
    // on top of the first.
    scene.System<platform::TweenManager>()
        .ScaleBy(reward->tapToContinueText->transform(), 0.06f, 0.6f)
        .SetEase(platform::Ease::IN_OUT_QUAD)
        .SetLoops(-1, platform::LoopType::YOYO);
    // These three describe the revealed monster and start hidden, so they cannot give it away
    // early. The tap caption stays active, since it prompts the first tap.
    for (platform::Text* label : {reward->newMonsterText.Get(), reward->monsterNameText.Get(),
                                  reward->monsterTierText.Get()}) {
        label->gameObject().SetActive(false);
    }

    // "Tap To Continue!": the whole screen closes the panel once the monster is revealed.
    platform::Image* close =
        UiBuilder::Image(panel, "RewardCloseButton", Anchors::Fill(), "", kClear);
    // Built last and as large as the panel, so while it is active it takes taps ahead of the
    // backdrop.
    auto* closeButton = close->gameObject().AddComponent<platform::Button>();
    // The handler tests this reference before using it, so a click that comes after the panel is
    // gone does nothing.
    platform::Ref<SceneObject> panelRef = panel;
    closeButton->onClick.Subscribe([panelRef] {
        if (panelRef) panelRef->SetActive(false);
    });
    // Left active, it would let a tap close the panel before the monster is shown.
    close->gameObject().SetActive(false);
    reward->closeButton = &close->gameObject();

    // Hiding the panel leaves each child's own state alone, so when it is shown, just the children
    // left active above appear.
    panel->SetActive(false);
    return reward;
}

}  // namespace game
