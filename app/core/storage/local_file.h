#pragma once

#include <QString>
#include <QUrl>

#include <optional>

namespace lumora {

// The path on this machine of a file a dialog chose; empty when it is not a local file.
QString localFilePath(const QUrl& file);

// Writes the bytes to the file whole, or leaves the file as it was: the reason when it could not.
std::optional<QString> writeWholeFile(const QString& path, const QByteArray& bytes);

} // namespace lumora
