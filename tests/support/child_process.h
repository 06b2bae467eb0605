// Runs a program as a child process for the command-line tests: its own
// argument list and environment, a working folder, standard output (and
// standard error) caught in files, or standard error on a pseudo-terminal.
#pragma once

#include <fcntl.h>
#include <pty.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace varnel::test {

struct Outcome {
    int Status = -1;  // the exit status, or -1 when the child did not exit
    std::string Out;
    std::string Err;
};

inline std::string ReadBack(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

struct ChildRun {
    std::vector<std::string> Arguments;  // the program first
    std::vector<std::string> Environment;
    std::filesystem::path Folder;  // the working folder
    std::filesystem::path Out;     // where standard output is kept
    std::filesystem::path Err;     // where standard error is kept, unless Terminal
    bool Terminal = false;         // standard error on a pseudo-terminal, read into Err
};

inline Outcome RunChild(ChildRun run) {
    std::vector<char*> argv, envp;
    for (auto& a : run.Arguments) argv.push_back(a.data());
    for (auto& e : run.Environment) envp.push_back(e.data());
    argv.push_back(nullptr);
    envp.push_back(nullptr);
    int master = -1;
    pid_t child = run.Terminal ? ::forkpty(&master, nullptr, nullptr, nullptr) : ::fork();
    if (child == 0) {
        ::dup2(::open(run.Out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 1);
        if (!run.Terminal) ::dup2(::open(run.Err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), 2);
        if (::chdir(run.Folder.c_str()) != 0) ::_exit(126);
        ::execve(argv[0], argv.data(), envp.data());
        ::_exit(127);
    }
    Outcome outcome;
    if (run.Terminal && child > 0) {
        char buffer[4096];
        for (ssize_t n; (n = ::read(master, buffer, sizeof buffer)) > 0;)
            outcome.Err.append(buffer, static_cast<size_t>(n));
    }
    if (master >= 0) ::close(master);
    int status = 0;
    if (child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status)) outcome.Status = WEXITSTATUS(status);
    outcome.Out = ReadBack(run.Out);
    if (!run.Terminal) outcome.Err = ReadBack(run.Err);
    return outcome;
}

}  // namespace varnel::test
