#pragma once

#include "core/api/api_error.h"

#include <QNetworkReply>
#include <QTimer>

#include <chrono>
#include <optional>

namespace lumora {

// Qt's transfer timeout is a single inactivity timer over the whole exchange, so it cannot tell
// a server that never accepts the connection from one that accepts and never answers. This
// watchdog follows the reply through three phases, each with its own limit, and aborts it when
// one runs out; `expired()` then says which.
//
//  connecting: from the start (or a new socket) until the first sign of a live connection;
//  sending:    until the request is handed over, bounded by the send limit when there is one,
//              else by the receive limit re-armed on every upload progress;
//  receiving:  re-armed on every piece of response data.
class ReplyWatchdog : public QObject {
    Q_OBJECT
public:
    struct Limits {
        std::chrono::milliseconds connect;
        std::optional<std::chrono::milliseconds> send;
        std::chrono::milliseconds receive;
    };

    // Becomes a child of `reply`, so it goes with it.
    ReplyWatchdog(QNetworkReply* reply, Limits limits);

    std::optional<ApiError::Kind> expired() const { return m_expired; }
    bool sawSslErrors() const { return m_sawSslErrors; }

private:
    enum class Phase { Connecting, Sending, Receiving, Done };

    void enter(Phase phase);
    void onConnectionAlive();
    void onUploadProgress(qint64 sent, qint64 total);
    void onRequestSent();
    void onResponseData();
    void onTimeout();

    QNetworkReply* m_reply;
    Limits m_limits;
    QTimer m_timer;
    Phase m_phase = Phase::Connecting;
    std::optional<ApiError::Kind> m_expired;
    bool m_sawSslErrors = false;
};

} // namespace lumora
