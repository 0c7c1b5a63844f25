#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace bench {

// A lumora-server child process; the constructor returns once it printed its listening line.
class ServerRun {
public:
    // Runs `program`, by default the lumora-server of this build tree.
    explicit ServerRun(const std::vector<std::string>& arguments,
                       const std::string& program = LUMORA_SERVER_BIN);
    ~ServerRun();
    ServerRun(const ServerRun&) = delete;
    ServerRun& operator=(const ServerRun&) = delete;

    int port() const { return m_port; }
    pid_t pid() const { return m_pid; }
    double secondsToReady() const { return m_secondsToReady; }

private:
    pid_t m_pid = -1;
    int m_port = 0;
    double m_secondsToReady = 0;
};

} // namespace bench
