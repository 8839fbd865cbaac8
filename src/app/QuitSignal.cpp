#include "app/QuitSignal.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

namespace game {

volatile std::sig_atomic_t QuitSignal::received_ = 0;

void QuitSignal::Install() {
    struct sigaction action {};
    action.sa_handler = &QuitSignal::Handle;
    sigemptyset(&action.sa_mask);
    // No SA_RESTART: a read that waits for the next script line returns, and the script ends.
    action.sa_flags = 0;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

void QuitSignal::Handle(int signal) {
    // Only calls that are safe in a handler.
    if (received_ == 0) received_ = signal;
    // A script read from standard input ends here: a read that is waiting returns at once
    // (no SA_RESTART), and one that was about to begin finds /dev/null, so the signal cannot
    // slip in between the session's look at the note and its next read.
    const int empty = ::open("/dev/null", O_RDONLY);
    if (empty >= 0) {
        ::dup2(empty, STDIN_FILENO);
        ::close(empty);
    }
    // Should the quit itself hang, the next signal ends the program at once.
    ::signal(SIGTERM, SIG_DFL);
    ::signal(SIGINT, SIG_DFL);
}

std::string QuitSignal::Name(int signal) {
    switch (signal) {
        case SIGTERM:
            return "SIGTERM";
        case SIGINT:
            return "SIGINT";
        default:
            return "signal " + std::to_string(signal);
    }
}

}  // namespace game
