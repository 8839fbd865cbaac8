// Runs the game binary on a script fed one command at a time through a pipe, so a test can act
// between a reply and the next command: read the save folder, or kill the process the way a
// phone's task switcher does, with no quit hooks.
#pragma once

#include <signal.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>
#include <utility>
#include <vector>

#include "ScriptRunner.h"

namespace testing_support {

class GameProcess {
  public:
    // `lanekeep --headless --script - <args>`; standard error goes to `errorFile`.
    GameProcess(const std::vector<std::string>& args, const std::string& errorFile) {
        // A game that died must fail the test, not kill it on the next write.
        ::signal(SIGPIPE, SIG_IGN);
        int toGame[2], fromGame[2];
        if (::pipe(toGame) != 0 || ::pipe(fromGame) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::dup2(toGame[0], 0);
            ::dup2(fromGame[1], 1);
            if (std::FILE* err = std::fopen(errorFile.c_str(), "w")) ::dup2(::fileno(err), 2);
            ::close(toGame[1]);
            ::close(fromGame[0]);
            std::vector<std::string> all = {"--headless", "--script", "-"};
            all.insert(all.end(), args.begin(), args.end());
            ExecGame(all);
        }
        ::close(toGame[0]);
        ::close(fromGame[1]);
        in_ = ::fdopen(toGame[1], "w");
        out_ = ::fdopen(fromGame[0], "r");
    }
    ~GameProcess() {
        Stop(SIGKILL);
        if (in_) std::fclose(in_);
        if (out_) std::fclose(out_);
    }
    GameProcess(const GameProcess&) = delete;
    GameProcess& operator=(const GameProcess&) = delete;

    // Sends one command and waits for its reply; a discarded value when the game has gone.
    nlohmann::json Send(const std::string& line) {
        if (!in_ || !out_) return nlohmann::json(nlohmann::json::value_t::discarded);
        std::fputs((line + "\n").c_str(), in_);
        std::fflush(in_);
        std::string reply;
        for (int c; (c = std::fgetc(out_)) != EOF && c != '\n';)
            reply.push_back(static_cast<char>(c));
        return nlohmann::json::parse(reply, nullptr, false);
    }

    // Sends `signal` and waits for the process to end: its exit code, or -1 when the signal
    // (or another) ended it.
    int Stop(int signal) {
        if (pid_ <= 0) return -1;
        ::kill(pid_, signal);
        return WaitExit(std::exchange(pid_, -1));
    }

    // Ends the script (end of input), as a player's quit does, and waits: the exit code, or
    // -1 when the game did not exit by itself.
    int Finish() {
        if (pid_ <= 0) return -1;
        if (in_) std::fclose(in_);
        in_ = nullptr;
        return WaitExit(std::exchange(pid_, -1));
    }

  private:
    pid_t pid_ = -1;
    std::FILE* in_ = nullptr;
    std::FILE* out_ = nullptr;
};

}  // namespace testing_support
