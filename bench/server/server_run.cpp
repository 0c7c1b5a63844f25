/*
 * Starts a child program with its standard output on a pipe and reads that pipe until a listening
 * line gives the port. The time to ready runs from just before the fork to that line or to the end
 * of the output, and the destructor ends the child with SIGTERM and reaps it.
 */
#include "server_run.h"

#include <chrono>
#include <csignal>
#include <cstdio>
#include <stdexcept>
#include <sys/wait.h>
#include <unistd.h>

namespace bench {

ServerRun::ServerRun(const std::vector<std::string>& arguments, const std::string& program) {
    int fds[2];
    if (pipe(fds) != 0)
        throw std::runtime_error("pipe failed");
    const auto start = std::chrono::steady_clock::now();
    m_pid = fork();
    if (m_pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        std::vector<char*> argv;
        std::string path = program;
        argv.push_back(path.data());
        std::vector<std::string> copy = arguments;
        for (std::string& arg : copy)
            argv.push_back(arg.data());
        argv.push_back(nullptr);
        execv(path.c_str(), argv.data());
        _exit(127);
    }
    // The parent drops its write end, or fgets would never see end of file when the child exits
    // without listening.
    close(fds[1]);
    FILE* out = fdopen(fds[0], "r");
    char line[256];
    while (out && std::fgets(line, sizeof line, out)) {
        if (std::sscanf(line, "listening on http://127.0.0.1:%d", &m_port) == 1)
            break;
    }
    m_secondsToReady =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    if (m_port == 0)
        throw std::runtime_error("lumora-server did not start");
}

ServerRun::~ServerRun() {
    if (m_pid > 0) {
        kill(m_pid, SIGTERM);
        waitpid(m_pid, nullptr, 0);
    }
}

} // namespace bench
