// `lanekeep replay FILE`: reads the replay, checks that it was made with this designer data,
// restores its starting save in a throw-away folder and plays it back headless, printing one
// line. Exit code 0 when every check point matches, 1 when one differs, 2 when the file cannot
// be used (missing, damaged, another format, other designer data).
#pragma once

#include <optional>
#include <string>

namespace game {

// `dataOption` is --data, if given.
int RunReplay(const std::string& path, const std::optional<std::string>& dataOption);

}  // namespace game
