#pragma once
// Runs a program to its end and collects how it ended, its standard output and standard error.
//
// posix_spawn rather than QProcess: QProcess starts its child with a clone() that qemu-user
// refuses, and the foreign builds run their tests under qemu-user. Standard input comes from a
// file and both outputs go to files of their own, so that no pipe can fill while the program is
// waited on.

#include <chrono>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

struct ProgramRun {
    enum class End { exited, signalled, hung, notStarted };
    End end = End::notStarted;
    int status = -1; // the exit code when the program exited, else -1
    int signal = 0;  // the signal that ended it, when one did
    std::string out; // empty when standard output went to a file of the caller's
    std::string err;
};

struct ProgramIo {
    std::string input;               // what the program reads from standard input
    std::string outputFile;          // where standard output goes; empty: kept in ProgramRun::out
    std::string workingDirectory;    // empty: this process's
    std::chrono::seconds limit{120}; // a program still running then is killed and called hung
};

inline ProgramRun runProgram(const std::vector<std::string>& command, const ProgramIo& io = {}) {
    ProgramRun run;
    char inName[] = "/tmp/boxproj-run-in-XXXXXX";
    char outName[] = "/tmp/boxproj-run-out-XXXXXX";
    char errName[] = "/tmp/boxproj-run-err-XXXXXX";
    const int inFd = mkstemp(inName);
    const int errFd = mkstemp(errName);
    const int outFd = io.outputFile.empty()
                          ? mkstemp(outName)
                          : open(io.outputFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    const auto cleanUp = [&] {
        for (const int fd : {inFd, outFd, errFd})
            if (fd >= 0)
                close(fd);
        std::remove(inName);
        std::remove(errName);
        if (io.outputFile.empty())
            std::remove(outName);
    };
    if (inFd < 0 || outFd < 0 || errFd < 0 ||
        write(inFd, io.input.data(), io.input.size()) != static_cast<ssize_t>(io.input.size()) ||
        lseek(inFd, 0, SEEK_SET) != 0) {
        cleanUp();
        return run;
    }

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, inFd, STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&actions, outFd, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errFd, STDERR_FILENO);
    if (!io.workingDirectory.empty())
        posix_spawn_file_actions_addchdir_np(&actions, io.workingDirectory.c_str());
    std::vector<char*> argv;
    for (const std::string& argument : command)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const bool started = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
    posix_spawn_file_actions_destroy(&actions);
    if (started) {
        const auto deadline = std::chrono::steady_clock::now() + io.limit;
        int wstatus = 0;
        pid_t waited = 0;
        while ((waited = waitpid(pid, &wstatus, WNOHANG)) == 0 &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        if (waited == 0) {
            kill(pid, SIGKILL);
            waitpid(pid, &wstatus, 0);
            run.end = ProgramRun::End::hung;
        } else if (waited == pid && WIFEXITED(wstatus)) {
            run.end = ProgramRun::End::exited;
            run.status = WEXITSTATUS(wstatus);
        } else if (waited == pid && WIFSIGNALED(wstatus)) {
            run.end = ProgramRun::End::signalled;
            run.signal = WTERMSIG(wstatus);
        }
    }
    const auto slurp = [](const char* name) {
        std::ifstream in(name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    if (io.outputFile.empty())
        run.out = slurp(outName);
    run.err = slurp(errName);
    cleanUp();
    return run;
}
