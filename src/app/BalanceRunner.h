// `lanekeep balance`: hands campaigns of the built-in player (seeds S, S+1, ...) to worker
// processes from one queue, shows the progress on standard error, and writes the report:
// battles.csv, levels.csv and report.png, and the level table on standard output.
//
// A run is a function of its options, not of the number of workers: the battles kept are those
// of the campaigns in seed order, up to the count asked for, so the last campaign kept may be
// cut short, and any campaign beyond it is stopped and left out.
#pragma once

#include <filesystem>
#include <string>

#include "app/CommandLine.h"

namespace game {

class BalanceRunner {
  public:
    // `dataDir` is handed to the workers. 0 when the report is written, 1 when a campaign or
    // the report failed, 128 + the signal after SIGTERM or SIGINT.
    static int Run(const BalanceOptions& options, std::uint64_t seed,
                   const std::filesystem::path& dataDir);
};

}  // namespace game
