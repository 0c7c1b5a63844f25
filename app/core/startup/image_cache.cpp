/*
 * Serves card pictures to Qt Quick in three steps on different threads. `requestImageResponse`
 * returns a response at once and queues the download on the network manager's thread; the finished
 * reply hands its bytes to a thread pool, where `decode` builds the image. A shared job links
 * these steps to the response, and each lambda holds a reference to it, so the job outlives a
 * response deleted early. `finish` passes on the result under the job's mutex.
 */
#include "core/startup/image_cache.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImageReader>
#include <QMutex>
#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QNetworkReply>
#include <QPointer>
#include <QQmlEngine>
#include <QRecursiveMutex>
#include <QRunnable>
#include <QStandardPaths>
#include <QThreadPool>
#include <QUrl>

#include <memory>

namespace lumora {

namespace {

// What a response and the work done for it share. The response may be deleted by Qt Quick while
// a download or a decode is still running: the work then finds `response` null and drops its
// result.
struct PictureJob {
    // Guards the fields below across threads. Recursive because `deliver` emits `finished` with it
    // held, and a handler on the same thread may cancel or delete the response, which locks it
    // again.
    QRecursiveMutex mutex;
    class PictureResponse* response = nullptr;
    bool cancelled = false;
    QPointer<QNetworkReply> reply;
};

class PictureResponse : public QQuickImageResponse {
public:
    explicit PictureResponse(std::shared_ptr<PictureJob> job)
        : m_job(std::move(job)) {
        // Goes through `m_job`, as `job` has been moved from.
        m_job->response = this;
    }
    ~PictureResponse() override {
        // Waits for a delivery in progress on another thread; once the pointer is null, `finish`
        // drops later results.
        QMutexLocker lock(&m_job->mutex);
        m_job->response = nullptr;
    }

    QQuickTextureFactory* textureFactory() const override {
        return QQuickTextureFactory::textureFactoryForImage(m_image);
    }
    QString errorString() const override { return m_error; }

    void cancel() override {
        QPointer<QNetworkReply> reply;
        {
            QMutexLocker lock(&m_job->mutex);
            // Set even when no reply exists yet, so the queued download can notice it before it
            // starts.
            m_job->cancelled = true;
            reply = m_job->reply;
        }
        // Queued because the reply lives on the manager's thread and must be aborted there. The
        // QPointer is null if the reply has already been deleted.
        if (reply)
            QMetaObject::invokeMethod(reply, &QNetworkReply::abort, Qt::QueuedConnection);
    }

    // Called with the job's mutex held, so the response cannot go meanwhile.
    void deliver(QImage image, QString error) {
        // Image and error are stored before the signal, since its receivers read them.
        m_image = std::move(image);
        m_error = std::move(error);
        emit finished();
    }

private:
    std::shared_ptr<PictureJob> m_job;
    QImage m_image;
    QString m_error;
};

// Called from the manager's thread for a network error and from a pool thread after decoding.
void finish(const std::shared_ptr<PictureJob>& job, QImage image, QString error) {
    QMutexLocker lock(&job->mutex);
    if (job->response)
        job->response->deliver(std::move(image), std::move(error));
}

// Decodes at the requested width keeping the proportions (SVG pictures are drawn at that size,
// bitmaps are scaled down while reading; a bitmap is never enlarged, which would only cost
// memory).
QImage decode(const QByteArray& bytes, const QSize& requested, QString* error) {
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize natural = reader.size();
    const bool vector = reader.format() == "svg" || reader.format() == "svgz";
    // With no requested width, or a size the reader cannot tell, the picture is read at its
    // natural size. An SVG of 100 x 50 asked for at width 400 is drawn at 400 x 200; a bitmap of
    // that size stays 100 x 50.
    if (requested.width() > 0 && natural.isValid() && natural.width() > 0 &&
        (vector || requested.width() < natural.width())) {
        // A requested height is used as given; otherwise it follows the proportions: 745 x 1040 at
        // width 149 gives 1040 * 149 / 745 = 208. The minimum of 1 below matters for flat
        // pictures: 1000 x 2 at width 100 would round to 0.
        const int height =
            requested.height() > 0
                ? requested.height()
                : qRound(double(natural.height()) * requested.width() / natural.width());
        reader.setScaledSize(QSize(requested.width(), qMax(1, height)));
    }
    QImage image = reader.read();
    // `error` is written only on failure; left empty, it tells Qt Quick that the image loaded.
    if (image.isNull())
        *error = QCoreApplication::translate("ImageCache", "Image illisible : %1")
                     .arg(reader.errorString());
    return image;
}

} // namespace

CardImageProvider::CardImageProvider(QString directory, qint64 maxBytes)
    : m_directory(directory.isEmpty()
                      ? QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
                            QStringLiteral("/images")
                      : std::move(directory))
    , m_network(new QNetworkAccessManager) {
    if (maxBytes > 0) {
        // Child of the manager, so it is deleted along with it.
        auto* cache = new QNetworkDiskCache(m_network);
        cache->setCacheDirectory(m_directory);
        cache->setMaximumCacheSize(maxBytes);
        m_network->setCache(cache);
    }
}

CardImageProvider::~CardImageProvider() {
    // Deferred so that the manager is deleted by the event loop of its own thread, whichever
    // thread destroys the provider.
    m_network->deleteLater();
}

QString CardImageProvider::sourceFor(const QString& url) {
    // Slashes and question marks of the address are encoded too, so the whole address travels as a
    // single id; `requestImageResponse` decodes it.
    return QStringLiteral("image://%1/%2")
        .arg(QLatin1String(scheme), QString::fromLatin1(QUrl::toPercentEncoding(url)));
}

QQuickImageResponse* CardImageProvider::requestImageResponse(const QString& id,
                                                             const QSize& requestedSize) {
    auto job = std::make_shared<PictureJob>();
    auto* response = new PictureResponse(job);
    const QUrl url(QUrl::fromPercentEncoding(id.toLatin1()));
    // The download runs on the manager's (the UI) thread; this is the image loader's thread.
    QMetaObject::invokeMethod(m_network, [network = m_network, job, url, requestedSize] {
        {
            QMutexLocker lock(&job->mutex);
            if (job->cancelled || !job->response)
                return;
        }
        QNetworkRequest request(url);
        // A cached copy is used even when it is out of date; the network is asked only when there
        // is none.
        request.setAttribute(QNetworkRequest::CacheLoadControlAttribute,
                             QNetworkRequest::PreferCache);
        QNetworkReply* reply = network->get(request);
        {
            QMutexLocker lock(&job->mutex);
            // Published under the mutex so that `cancel`, on another thread, can find the download
            // to abort.
            job->reply = reply;
        }
        QObject::connect(reply, &QNetworkReply::finished, reply, [reply, job, requestedSize] {
            // Deferred, as the reply is still emitting its signal and is read below.
            reply->deleteLater();
            if (reply->error() != QNetworkReply::NoError) {
                finish(job, {}, reply->errorString());
                return;
            }
            // Read here, on the reply's thread; the pool task gets the bytes and never touches the
            // reply.
            const QByteArray bytes = reply->readAll();
            QThreadPool::globalInstance()->start([job, bytes, requestedSize] {
                QString error;
                QImage image = decode(bytes, requestedSize, &error);
                finish(job, std::move(image), std::move(error));
            });
        });
    });
    return response;
}

void installCardImages(QQmlEngine& engine, QString directory, qint64 maxBytes) {
    engine.addImageProvider(QLatin1String(CardImageProvider::scheme),
                            new CardImageProvider(std::move(directory), maxBytes));
}

} // namespace lumora
