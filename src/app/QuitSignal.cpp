#include "app/QuitSignal.h"

#include <fcntl.h>
#include <signal.h>
#include <time.h>
#include <unistd.h>

namespace game {

volatile std::sig_atomic_t QuitSignal::received_ = 0;
timespec QuitSignal::firstAt_{};

namespace {

// A signal sent to a whole process group reaches the game twice within a moment (timeout(1)
// signals its child and then its group): that is one request to quit, not two.
constexpr long kRepeatGraceNanoseconds = 500'000'000;

long NanosecondsBetween(const timespec& from, const timespec& to) {
    return (to.tv_sec - from.tv_sec) * 1'000'000'000L + (to.tv_nsec - from.tv_nsec);
}

}  // namespace

void QuitSignal::Install() {
    struct sigaction action {};
    action.sa_handler = &QuitSignal::Handle;
    // Neither handler interrupts the other, so the first signal's time is written whole.
    sigemptyset(&action.sa_mask);
    sigaddset(&action.sa_mask, SIGTERM);
    sigaddset(&action.sa_mask, SIGINT);
    // No SA_RESTART: a read that waits for the next script line returns, and the script ends.
    action.sa_flags = 0;
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
}

void QuitSignal::Handle(int signal) {
    // Only calls that are safe in a handler.
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    if (received_ != 0) {
        // Should the quit itself hang, a signal sent later ends the program at once.
        if (NanosecondsBetween(firstAt_, now) >= kRepeatGraceNanoseconds) {
            ::signal(signal, SIG_DFL);
            ::raise(signal);
        }
        return;
    }
    firstAt_ = now;
    received_ = signal;
    // A script read from standard input ends here: a read that is waiting returns at once
    // (no SA_RESTART), and one that was about to begin finds /dev/null, so the signal cannot
    // slip in between the session's look at the note and its next read.
    const int empty = ::open("/dev/null", O_RDONLY);
    if (empty >= 0) {
        ::dup2(empty, STDIN_FILENO);
        ::close(empty);
    }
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
