/*
 * Polls the screen size every update and stores both dimensions again as soon as either differs
 * from the cache.
 */
#include "ui/WorldScreenScaler.h"

#include "platform/Screen.h"

namespace game {

void WorldScreenScaler::Refresh() {
    CachedWidth = platform::Screen::width();
    CachedHeight = platform::Screen::height();
}

void WorldScreenScaler::OnUpdate() {
    if (CachedWidth != platform::Screen::width() || CachedHeight != platform::Screen::height()) {
        Refresh();
    }
}

}  // namespace game
