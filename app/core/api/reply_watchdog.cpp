/*
 * Turns the reply's signals into phase changes and keeps one single-shot timer armed with the
 * current phase's limit. A new socket starts the connecting phase again; the first sign of a live
 * connection, the sent request and response data move it forward. When the timer fires, the phase
 * at that moment decides which kind is recorded.
 */
#include "core/api/reply_watchdog.h"

namespace lumora {

ReplyWatchdog::ReplyWatchdog(QNetworkReply* reply, Limits limits)
    : QObject(reply)
    , m_reply(reply)
    , m_limits(limits) {
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &ReplyWatchdog::onTimeout);

    connect(reply, &QNetworkReply::socketStartedConnecting, this,
            [this] { enter(Phase::Connecting); });
#if QT_CONFIG(ssl)
    connect(reply, &QNetworkReply::encrypted, this, &ReplyWatchdog::onConnectionAlive);
    connect(reply, &QNetworkReply::sslErrors, this, [this] { m_sawSslErrors = true; });
#endif
    connect(reply, &QNetworkReply::uploadProgress, this, &ReplyWatchdog::onUploadProgress);
    connect(reply, &QNetworkReply::requestSent, this, &ReplyWatchdog::onRequestSent);
    connect(reply, &QNetworkReply::metaDataChanged, this, &ReplyWatchdog::onResponseData);
    connect(reply, &QNetworkReply::readyRead, this, &ReplyWatchdog::onResponseData);
    connect(reply, &QNetworkReply::downloadProgress, this, &ReplyWatchdog::onResponseData);
    connect(reply, &QNetworkReply::finished, this, [this] { enter(Phase::Done); });

    // Armed here because a reply served over an already open connection may never report a socket
    // connecting.
    enter(Phase::Connecting);
}

void ReplyWatchdog::enter(Phase phase) {
    m_phase = phase;
    switch (phase) {
    case Phase::Connecting:
        m_timer.start(m_limits.connect);
        break;
    case Phase::Sending:
        m_timer.start(m_limits.send.value_or(m_limits.receive));
        break;
    case Phase::Receiving:
        m_timer.start(m_limits.receive);
        break;
    case Phase::Done:
        m_timer.stop();
        break;
    }
}

void ReplyWatchdog::onConnectionAlive() {
    if (m_phase == Phase::Connecting)
        enter(Phase::Sending);
}

void ReplyWatchdog::onUploadProgress(qint64 sent, qint64 total) {
    // Without TLS there is no encrypted signal, so the first bytes sent prove the connection is
    // live.
    if (m_phase == Phase::Connecting && sent > 0)
        enter(Phase::Sending);
    if (m_phase != Phase::Sending)
        return;
    // An unknown total (-1) or an empty body (0) doesn't count as complete here. With 40 of 100
    // bytes sent, the timer restarts only if there is no send limit; 100 of 100 moves on to
    // receiving.
    if (total > 0 && sent >= total)
        enter(Phase::Receiving);
    else if (!m_limits.send)
        enter(Phase::Sending); // without a send limit only a stalled upload counts
}

void ReplyWatchdog::onRequestSent() {
    if (m_phase == Phase::Connecting || m_phase == Phase::Sending)
        enter(Phase::Receiving);
}

void ReplyWatchdog::onResponseData() {
    // Entering the same phase again restarts the timer, which makes the receive limit one of
    // inactivity.
    if (m_phase != Phase::Done)
        enter(Phase::Receiving);
}

void ReplyWatchdog::onTimeout() {
    switch (m_phase) {
    case Phase::Connecting:
        m_expired = ApiError::Kind::ConnectionTimeout;
        break;
    case Phase::Sending:
        m_expired = ApiError::Kind::SendTimeout;
        break;
    case Phase::Receiving:
        m_expired = ApiError::Kind::ReceiveTimeout;
        break;
    case Phase::Done:
        return;
    }
    // The kind is recorded first because abort() emits finished at once, and its handlers may
    // already read it.
    m_reply->abort();
}

} // namespace lumora
