#include "core/storage/local_file.h"

#include <QDir>
#include <QSaveFile>

namespace lumora {

QString localFilePath(const QUrl& file) {
    if (file.isLocalFile())
        return file.toLocalFile();
    // Qt Quick's own file dialog gives the name typed in its field as a bare path.
    if (file.scheme().isEmpty() && QDir::isAbsolutePath(file.path()))
        return file.path();
    return {};
}

std::optional<QString> writeWholeFile(const QString& path, const QByteArray& bytes) {
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(bytes) < 0 || !out.commit())
        return out.errorString();
    return std::nullopt;
}

} // namespace lumora
