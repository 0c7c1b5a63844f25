#include "core/startup/image_cache.h"

#include <QNetworkAccessManager>
#include <QNetworkDiskCache>
#include <QStandardPaths>

namespace lumora {

ImageCacheFactory::ImageCacheFactory(QString directory, qint64 maxBytes)
    : m_directory(directory.isEmpty()
                      ? QStandardPaths::writableLocation(QStandardPaths::CacheLocation) +
                            QStringLiteral("/images")
                      : std::move(directory))
    , m_maxBytes(maxBytes) {}

QNetworkAccessManager* ImageCacheFactory::create(QObject* parent) {
    // Called on the engine's loader threads too: everything made here belongs to `parent`.
    auto* manager = new QNetworkAccessManager(parent);
    auto* cache = new QNetworkDiskCache(manager);
    cache->setCacheDirectory(m_directory);
    cache->setMaximumCacheSize(m_maxBytes);
    manager->setCache(cache);
    return manager;
}

} // namespace lumora
