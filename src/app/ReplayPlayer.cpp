#include "app/ReplayPlayer.h"

#include "app/Controls.h"
#include "app/Game.h"
#include "app/StateHash.h"
#include "collection/Monster.h"
#include "platform/Time.h"

namespace game {

namespace {

// Gives one recorded input to the coming frame; false with `why` when the game as replayed
// has no such control, so the recorded tap cannot land.
bool Give(Game& game, const ReplayFile::Input& input, std::string& why) {
    using Kind = ReplayFile::Input::Kind;
    platform::Input& in = game.scene().input();
    switch (input.kind) {
        case Kind::TAP: {
            std::string cover;
            switch (Controls::Tap(game.scene(), input.name, input.index, &cover)) {
                case Controls::TapResult::CLICKED:
                    return true;
                case Controls::TapResult::COVERED:
                    why = "the tap on " + input.name + " " + std::to_string(input.index) +
                          " found it covered by " + cover;
                    return false;
                case Controls::TapResult::NOT_INTERACTABLE:
                    why = "the tap on " + input.name + " " + std::to_string(input.index) +
                          " found it not interactable";
                    return false;
                case Controls::TapResult::NOT_FOUND:
                    why = "the tap on " + input.name + " " + std::to_string(input.index) +
                          " found no active control of that name";
                    return false;
            }
            return false;
        }
        case Kind::POINTER_DOWN:
            in.QueuePointerDown(input.point);
            return true;
        case Kind::POINTER_UP:
            in.QueuePointerUp(input.point);
            return true;
        case Kind::POINTER_MOVE:
            in.QueuePointerMove(input.point);
            return true;
        case Kind::KEY:
            in.QueueKeyDown(input.key);
            return true;
        case Kind::WHEEL:
            in.QueueWheel(input.wheel);
            return true;
        case Kind::DEPLOY: {
            const Monster* monster = game.data().FindMonsterById(input.monsterId);
            if (monster && input.index > monster->GetMaxLevel()) {
                why = "the deployment asks for level " + std::to_string(input.index) +
                      ", beyond the monster's tables";
                return false;
            }
            std::string error;
            if (game.Deploy(input.monsterId, input.index, error)) return true;
            why = "the deployment failed: " + error;
            return false;
        }
    }
    return false;
}

}  // namespace

ReplayPlayer::Outcome ReplayPlayer::Play(Game& game, const ReplayFile::Contents& replay) {
    Outcome outcome;
    StateHash hash;
    std::size_t nextInput = 0;
    std::size_t nextCheck = 0;
    auto differs = [&](std::int64_t frame, std::string part, std::string detail) {
        outcome.matched = false;
        outcome.frame = frame;
        outcome.part = std::move(part);
        outcome.detail = std::move(detail);
        return outcome;
    };
    // The first frame runs before anyone can give input, as in every recorded run.
    game.Start();
    for (;;) {
        const std::int64_t frame = platform::Time::frameCount();
        while (nextCheck < replay.checks.size() && replay.checks[nextCheck].frame <= frame) {
            const ReplayFile::Check& check = replay.checks[nextCheck++];
            if (check.frame != frame) continue;  // before the first frame: nothing to compare
            const StateHash::Digest now = hash.Take(game.scene());
            // Every part on its own: a recorded part can differ while the recorded whole
            // still matches (an edited line), and the part is what the reader wants named.
            for (std::size_t i = 0; i < StateHash::kPartCount; ++i) {
                if (now.parts[i] == check.digest.parts[i]) continue;
                return differs(frame, StateHash::PartName(i),
                               "recorded " + StateHash::Hex(check.digest.parts[i]) + ", replayed " +
                                   StateHash::Hex(now.parts[i]));
            }
            // Every part matches, so the recorded whole is not the hash of its own parts.
            if (now.total != check.digest.total) {
                return differs(frame, "",
                               "line " + std::to_string(check.line) + " records the hash " +
                                   StateHash::Hex(check.digest.total) +
                                   ", which is not the hash of its parts, " +
                                   StateHash::Hex(now.total));
            }
            ++outcome.checks;
        }
        if (frame >= replay.endFrame || game.hasQuit()) break;
        // Input for frames that have already run (the first one) cannot be given any more.
        if (nextInput < replay.inputs.size() && replay.inputs[nextInput].frame <= frame) {
            const ReplayFile::Input& input = replay.inputs[nextInput];
            return differs(input.frame, "input",
                           "line " + std::to_string(input.line) + " gives input to frame " +
                               std::to_string(input.frame) + ", which ran before any input");
        }
        while (nextInput < replay.inputs.size() && replay.inputs[nextInput].frame == frame + 1) {
            const ReplayFile::Input& input = replay.inputs[nextInput++];
            std::string why;
            if (!Give(game, input, why)) return differs(frame + 1, "input", why);
        }
        game.Step(1);
    }
    outcome.frame = platform::Time::frameCount();
    // A replay cut short (a signal) has not shown that the rest would match.
    if (outcome.frame < replay.endFrame) {
        return differs(outcome.frame, "stopped",
                       "the game quit before frame " + std::to_string(replay.endFrame));
    }
    outcome.matched = true;
    return outcome;
}

}  // namespace game
