/*
 * Turns a style's name into its kind and a kind into the object that decides, and reads cards and
 * skill prices the same way for each style.
 */
#include "app/PlayStyle.h"

#include "app/CasualStyle.h"
#include "app/ExpertStyle.h"

namespace game {

std::optional<PlayStyle::Kind> PlayStyle::Parse(const std::string& name) {
    if (name == "expert") return Kind::EXPERT;
    if (name == "casual") return Kind::CASUAL;
    return std::nullopt;
}

const char* PlayStyle::Name(Kind kind) { return kind == Kind::CASUAL ? "casual" : "expert"; }

std::unique_ptr<PlayStyle> PlayStyle::Make(Kind kind) {
    if (kind == Kind::CASUAL) return std::make_unique<CasualStyle>();
    return std::make_unique<ExpertStyle>();
}

bool PlayStyle::Playable(const BattleLook::Card& card) {
    return card.interactable && !card.locked && card.hasMonster;
}

double PlayStyle::CostOf(const nlohmann::json& skill) {
    const std::string text = skill.value("costText", "");
    if (text == "Free" || text.empty()) return 0.0;
    // std::stod takes the number at the front and ignores the rest, so "12 gems" gives 12. Text
    // without one throws and counts as 0.
    try {
        return std::stod(text);
    } catch (const std::exception&) {
        return 0.0;
    }
}

}  // namespace game
