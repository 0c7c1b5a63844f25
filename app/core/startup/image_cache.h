#pragma once

#include <QQuickAsyncImageProvider>
#include <QString>

class QNetworkAccessManager;
class QQmlEngine;

namespace lumora {

// Card pictures for QML, as `image://card/<percent-encoded address>`: downloaded through one
// network access manager with a disk cache under the user's cache folder (capped in size, the
// least recently used pictures go first), and decoded off the UI thread at the width the view
// asks for (`sourceSize.width`). A request the view cancels (a delegate scrolled away) aborts
// its download.
//
// Qt Quick's own network image loading hands the answer of a cancelled request to another image
// in this Qt version (pictures swapped between cells while scrolling); each response here owns
// its download and its result, so that cannot happen.
class CardImageProvider : public QQuickAsyncImageProvider {
public:
    static constexpr qint64 defaultMaxBytes = 256ll * 1024 * 1024;
    static constexpr auto scheme = "card";

    // No directory: the user's cache folder; an empty `maxBytes` of 0: no disk cache at all.
    explicit CardImageProvider(QString directory = {}, qint64 maxBytes = defaultMaxBytes);
    ~CardImageProvider() override;

    QQuickImageResponse* requestImageResponse(const QString& id,
                                              const QSize& requestedSize) override;

    const QString& directory() const { return m_directory; }

    // The source a QML Image gives for the picture at `url`.
    static QString sourceFor(const QString& url);

private:
    QString m_directory;
    QNetworkAccessManager* m_network;
};

// Registers the card picture provider with `engine` (which owns it).
void installCardImages(QQmlEngine& engine, QString directory = {},
                       qint64 maxBytes = CardImageProvider::defaultMaxBytes);

} // namespace lumora
