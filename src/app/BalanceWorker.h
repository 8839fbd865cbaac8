// A worker process of a balance run (`lanekeep balance-worker`). It reads campaign seeds from
// standard input, one a line, and plays each campaign in a child forked from itself, so every
// campaign starts from the same untouched process (frame counter, shared records) whichever
// campaigns came before it. Results go to standard output as JSON lines:
//   {"battle":{...}}  one per battle as it ends
//   {"playing":SEED}  at most four times a second of wall time while no battle ends, so that the
//                     runner can tell a slow campaign from a hung or stopped one
//   {"end":SEED}      the campaign is over
//   {"failed":SEED,"why":"..."}  the campaign cannot be played to its end (it would fail the
//                                same way again)
//   {"lost":SEED,"why":"..."}    its process was killed or crashed: worth playing again
#pragma once

#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "app/BalanceTable.h"
#include "app/CommandLine.h"
#include "data/GameData.h"

namespace game {

class BalanceWorker {
  public:
    // Until standard input ends; 0, or 1 when a line was not a seed.
    static int Run(std::shared_ptr<const GameData> data, const BalanceOptions& options);

    static nlohmann::json ToJson(const BattleRow& row);
    // Null when the object is not a battle row.
    static std::optional<BattleRow> FromJson(const nlohmann::json& j);

    // How a process ended, from its wait status: "was killed by SIGKILL", "exited with code 2".
    static std::string Ended(int waitStatus);
};

}  // namespace game
