#pragma once

#include <QTcpServer>
#include <QTcpSocket>
#include <QUrl>

#include <memory>
#include <vector>

namespace lumora::test {

// A port on 127.0.0.1 where a TCP connection never completes: the listening socket has the
// smallest backlog, never accepts, and its queue is filled up front, so the kernel drops the
// next handshake. This stands in for an unreachable host without leaving the machine.
//
// Whether a full backlog drops handshakes is up to the kernel (Linux does); `isReady()` says
// whether this one did, so a test can skip rather than pass for the wrong reason.
class UnansweredEndpoint {
public:
    UnansweredEndpoint();

    bool isReady() const { return m_ready; }
    QUrl url(const QString& path = QStringLiteral("/api/v1")) const;

private:
    QTcpServer m_server;
    std::vector<std::unique_ptr<QTcpSocket>> m_fillers;
    bool m_ready = false;
};

} // namespace lumora::test
