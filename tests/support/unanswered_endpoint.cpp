/*
 * The constructor saturates a local listener's queue, so that requests to the built URLs hang
 * while the object lives.
 */
#include "support/unanswered_endpoint.h"

namespace lumora::test {

UnansweredEndpoint::UnansweredEndpoint() {
    m_server.setListenBacklogSize(0);
    if (!m_server.listen(QHostAddress::LocalHost, 0))
        return;
    // Otherwise a running event loop would accept queued connections and free their slots.
    m_server.pauseAccepting();
    // Fill the queue until a connection attempt hangs; that attempt's successors hang as well.
    for (int attempt = 0; attempt < 64 && !m_ready; ++attempt) {
        auto probe = std::make_unique<QTcpSocket>();
        probe->connectToHost(QHostAddress::LocalHost, m_server.serverPort());
        // Connected probes stay open to hold their slots; only a timeout counts as full.
        if (probe->waitForConnected(300))
            m_fillers.push_back(std::move(probe));
        else
            m_ready = probe->error() == QAbstractSocket::SocketTimeoutError;
    }
}

QUrl UnansweredEndpoint::url(const QString& path) const {
    // The path is substituted last, so percent escapes in it are not taken as placeholders.
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path));
}

} // namespace lumora::test
