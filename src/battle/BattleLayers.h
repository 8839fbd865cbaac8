// The physics layers of the battlefield under the names designer data uses for them: what a
// sphere query such as a lightning strike looks at is a set of these ("Enemy"). The templates
// put every fighter, proxy, shot and lane volume on its layer.
#pragma once

#include <optional>
#include <span>
#include <string_view>

namespace game {

struct BattleLayers {
    static constexpr int Default = 0;
    static constexpr int Monster = 8;  // player units
    static constexpr int Enemy = 9;    // enemies
    static constexpr int Castle = 10;  // the castle's damage proxies
    static constexpr int Projectile = 11;
    static constexpr int Volume = 12;  // the "monsteradder" and "energywall" volumes

    struct Named {
        std::string_view name;
        int layer;
    };
    // Every named layer, in a fixed order (the data check lists them).
    static std::span<const Named> All();
    static std::optional<int> Find(std::string_view name);
    // The mask bit of a layer.
    static constexpr int Bit(int layer) { return 1 << layer; }
};

}  // namespace game
