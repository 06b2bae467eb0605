/*
 * Starts other programs without a shell. StartFrontEnd finds the front end beside the running
 * executable, located through /proc/self/exe, and execs it with this process's arguments;
 * OpenInBrowser spawns xdg-open on a URL and does not wait. Both flush standard I/O first so that
 * output already buffered is written before another program takes over.
 */
#include "cli/launch.h"

#include <spawn.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

extern char** environ;

namespace varnel::cli {

namespace {

bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    // A variable set to an empty value counts as unset.
    return value && value[0];
}

bool HasGraphicalSession() { return IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY"); }

std::string OwnFolder() {
    char buffer[4096];
    // readlink does not add a terminating NUL, so only n bytes are used; failure or an empty
    // result gives no folder.
    ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return {};
    std::string path(buffer, static_cast<size_t>(n));
    // The trailing slash is kept so that relative program names can be appended directly.
    return path.substr(0, path.find_last_of('/') + 1);
}

}  // namespace

bool HasDisplay() { return HasGraphicalSession() || IsSet("QT_QPA_PLATFORM"); }

void StartFrontEnd(char** argv) {
    std::string folder = OwnFolder();
    if (folder.empty()) return;
    for (const char* relative : {"varnel-gui", "src/app/varnel-gui"}) {
        std::string program = folder + relative;
        if (::access(program.c_str(), X_OK) != 0) continue;
        std::vector<char*> arguments;
        arguments.push_back(program.data());
        // argv[0] is replaced by the found program's path; every later argument is passed on
        // unchanged.
        for (char** a = argv + 1; *a; ++a) arguments.push_back(*a);
        arguments.push_back(nullptr);
        std::fflush(nullptr);
        ::execv(program.c_str(), arguments.data());
        // execv returns only on failure, and the remaining candidate is then not tried.
        return;  // found but not startable
    }
}

void OpenInBrowser(const std::string& url) {
    if (url.empty() || !HasGraphicalSession()) return;
    std::string program = "xdg-open";
    std::string target = url;
    // Copies are taken because the argument array needs non-const char pointers.
    char* arguments[] = {program.data(), target.data(), nullptr};
    pid_t child = 0;
    std::fflush(nullptr);
    ::posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments, environ);
}

}  // namespace varnel::cli
