#pragma once

#include <QString>
#include <QUrl>

#include <chrono>

namespace lumora {

// Fixed at creation. Tests pass short time-outs; the app keeps these defaults.
struct ApiConfig {
    QUrl baseUrl; // e.g. https://backend.example/api/v1; endpoint paths are appended to it
    std::chrono::milliseconds connectTimeout = std::chrono::seconds(10);
    std::chrono::milliseconds receiveTimeout = std::chrono::seconds(30);
    QString userAgent = QStringLiteral("Lumora");
};

// Why a base URL may not carry the bearer token, or an empty text when it may: only https, or
// plain http to a loopback host (127.0.0.0/8, ::1, localhost), so the token never crosses a
// network in clear.
QString baseUrlRefusal(const QUrl& baseUrl);

} // namespace lumora
