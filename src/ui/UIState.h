// The home-screen mode: what a tap on a monster card does (feed the merge board, open the
// detail panel, or nothing). The merge board switches it; nothing else writes it.
#pragma once

#include <array>
#include <optional>
#include <string_view>

namespace game {

enum class UIState : int { MERGEPANEL = 0, INVENTORYPANEL = 1, CLOSED = 2 };

inline constexpr std::array<UIState, 3> allUIStates{UIState::MERGEPANEL, UIState::INVENTORYPANEL,
                                                    UIState::CLOSED};

// The enumerator as written; "?" for an undeclared value.
inline const char* ToString(UIState state) {
    switch (state) {
        case UIState::MERGEPANEL:
            return "MERGEPANEL";
        case UIState::INVENTORYPANEL:
            return "INVENTORYPANEL";
        case UIState::CLOSED:
            return "CLOSED";
    }
    return "?";
}

inline std::optional<UIState> ParseUIState(std::string_view name) {
    for (UIState state : allUIStates) {
        if (name == ToString(state)) return state;
    }
    return std::nullopt;
}

}  // namespace game
