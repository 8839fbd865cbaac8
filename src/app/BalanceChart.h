// The balance report's chart: per level, the win rate with its 95 % interval against the left
// axis and the tries to clear (median and 90th percentile) against the right one, drawn with
// PLplot into a PNG file.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "app/BalanceTable.h"

namespace game {

class BalanceChart {
  public:
    // False, with `error` saying why, when no PNG could be drawn.
    static bool Write(const std::filesystem::path& path, const std::vector<LevelSummary>& levels,
                      std::string& error);
};

}  // namespace game
