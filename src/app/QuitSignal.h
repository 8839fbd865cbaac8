// SIGTERM and SIGINT ask the game to quit the way a player's quit does. The handler only notes
// the signal; the frame loop sees the note, runs the quit hooks (which save) and the program
// exits with 128 + the signal's number. A signal sent again during that quit ends it at once;
// one repeated within half a second (a process group signalled as well) counts once.
#pragma once

#include <csignal>
#include <ctime>
#include <string>

namespace game {

class QuitSignal {
  public:
    // Catches SIGTERM and SIGINT from now on. Standard input ends with the signal, so a
    // script waiting there for its next line quits too.
    static void Install();
    // The signal that asked to quit, 0 while none has.
    static int Received() { return received_; }
    // "SIGTERM", "SIGINT" or "signal N".
    static std::string Name(int signal);

  private:
    static void Handle(int signal);

    // The one thing a handler may safely write; the process has one set of signal handlers.
    static volatile std::sig_atomic_t received_;
    // When the first signal came; written only by the handler, which never runs nested.
    static timespec firstAt_;
};

}  // namespace game
