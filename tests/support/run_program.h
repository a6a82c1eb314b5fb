#pragma once
// Runs a program to its end and collects its exit status, standard output and standard error.
//
// posix_spawn rather than QProcess: QProcess starts its child with a clone() that qemu-user
// refuses, and the foreign builds run their tests under qemu-user. Both outputs go to files of
// their own, so that neither can fill a pipe while the other is waited on.

#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

struct ProgramRun {
    int status = -1; // the exit code; -1 when the program could not start or was killed
    std::string out;
    std::string err;
};

inline ProgramRun runProgram(const std::vector<std::string>& command) {
    ProgramRun run;
    char outName[] = "/tmp/boxproj-run-out-XXXXXX";
    char errName[] = "/tmp/boxproj-run-err-XXXXXX";
    const int outFd = mkstemp(outName);
    const int errFd = mkstemp(errName);
    if (outFd < 0 || errFd < 0)
        return run;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, outFd, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, errFd, STDERR_FILENO);
    std::vector<char*> argv;
    for (const std::string& argument : command)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
        int wstatus = 0;
        if (waitpid(pid, &wstatus, 0) == pid && WIFEXITED(wstatus))
            run.status = WEXITSTATUS(wstatus);
    }
    posix_spawn_file_actions_destroy(&actions);
    close(outFd);
    close(errFd);
    const auto slurp = [](const char* name) {
        std::ifstream in(name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    };
    run.out = slurp(outName);
    run.err = slurp(errName);
    std::remove(outName);
    std::remove(errName);
    return run;
}
