#pragma once

#include <QQmlNetworkAccessManagerFactory>
#include <QString>

namespace lumora {

// Gives the QML engine's network access (card images) a disk cache under the user's cache
// folder, capped in size; the least recently used images go first when it is full.
class ImageCacheFactory : public QQmlNetworkAccessManagerFactory {
public:
    static constexpr qint64 defaultMaxBytes = 256ll * 1024 * 1024;

    explicit ImageCacheFactory(QString directory = {}, qint64 maxBytes = defaultMaxBytes);
    QNetworkAccessManager* create(QObject* parent) override;

    const QString& directory() const { return m_directory; }

private:
    QString m_directory;
    qint64 m_maxBytes;
};

} // namespace lumora
