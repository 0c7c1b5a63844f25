/*
 * Keeps preferences as a map in memory in front of an INI file. `init` opens the file, refuses it
 * if it cannot be read, copies its keys into the map and hands both to the constructor. From then
 * on the getters decode from the map alone, with a fallback for absent or unusable entries, while
 * the setters encode their value and pass it to `write`, which updates the map first and the file
 * later. Text in the file therefore has to match on both sides: a change to how a setter encodes
 * needs the same change in its getter.
 */
#include "core/storage/prefs_storage.h"

#include <QCoreApplication>
#include <QCoroTimer>
#include <QFileInfo>
#include <QTimer>

namespace lumora {

namespace {

QString describe(QSettings::Status status) {
    return status == QSettings::FormatError
               ? QCoreApplication::translate("PrefsStorage", "format illisible")
               : QCoreApplication::translate("PrefsStorage", "accès refusé");
}

} // namespace

PrefsStorage::PrefsStorage(std::unique_ptr<QSettings> settings, QVariantMap values)
    : m_settings(std::move(settings))
    , m_values(std::move(values)) {}

// Nothing here suspends, so the work is done by the time the call returns; a failure is held in
// the task and thrown when it is awaited.
QCoro::Task<std::shared_ptr<PrefsStorage>> PrefsStorage::init(std::optional<QString> filePath) {
    auto settings =
        filePath ? std::make_unique<QSettings>(*filePath, QSettings::IniFormat)
                 : std::make_unique<QSettings>(QSettings::IniFormat, QSettings::UserScope,
                                               QStringLiteral("Lumora"), QStringLiteral("lumora"));
    const QFileInfo file(settings->fileName());
    // A file that does not exist passes, as on a first start; a directory or an unreadable file at
    // that path does not.
    if (file.exists() && (!file.isFile() || !file.isReadable()))
        throw PrefsStorageError(
            QCoreApplication::translate("PrefsStorage", "Impossible d'ouvrir les préférences %1")
                .arg(file.filePath()));
    if (settings->status() != QSettings::NoError)
        throw PrefsStorageError(QCoreApplication::translate(
                                    "PrefsStorage", "Impossible d'ouvrir les préférences %1 (%2)")
                                    .arg(file.filePath(), describe(settings->status())));
    QVariantMap values;
    for (const QString& key : settings->allKeys())
        values.insert(key, settings->value(key));
    co_return std::make_shared<PrefsStorage>(std::move(settings), std::move(values));
}

ThemeMode PrefsStorage::getThemeMode() const {
    const QVariant stored = m_values.value(QLatin1String(themeModeKey));
    // Only text is compared. Any other content, "dark" included, ends at `defaultThemeMode`, so
    // that constant decides what a stored "dark" reads as.
    if (stored.typeId() == QMetaType::QString || stored.typeId() == QMetaType::QByteArray) {
        const QString text = stored.toString();
        if (text == QLatin1String("light"))
            return ThemeMode::Light;
        if (text == QLatin1String("system"))
            return ThemeMode::System;
    }
    return defaultThemeMode;
}

QCoro::Task<> PrefsStorage::setThemeMode(ThemeMode mode) {
    const char* text = mode == ThemeMode::Light    ? "light"
                       : mode == ThemeMode::System ? "system"
                                                   : "dark";
    return write(themeModeKey, QString::fromLatin1(text));
}

QColor PrefsStorage::getAccentColor() const {
    const QVariant stored = m_values.value(QLatin1String(accentColorKey));
    bool ok = false;
    const qint64 v = stored.toLongLong(&ok);
    if (!stored.isValid() || !ok)
        return QColor::fromRgba(defaultAccentColor);
    // The number is laid out as 0xAARRGGBB: 4281558681 is 0xFF336699, giving red 51, green 102,
    // blue 153 and alpha 255.
    return QColor::fromRgba(qRgba((v >> 16) & 255, (v >> 8) & 255, v & 255, (v >> 24) & 255));
}

QCoro::Task<> PrefsStorage::setAccentColor(QColor color) {
    const quint32 argb = color.rgba();
    return write(accentColorKey, qint64(argb));
}

bool PrefsStorage::getCollectionGridView() const {
    return m_values.value(QLatin1String(collectionViewModeKey), false).toBool();
}

QCoro::Task<> PrefsStorage::setCollectionGridView(bool grid) {
    return write(collectionViewModeKey, grid);
}

bool PrefsStorage::getSearchGridView() const {
    return m_values.value(QLatin1String(searchViewModeKey), false).toBool();
}

QCoro::Task<> PrefsStorage::setSearchGridView(bool grid) {
    return write(searchViewModeKey, grid);
}

// Order and duplicates are kept, and parts that are not whole numbers are dropped: "12,,x,7" gives
// 12 and 7. A missing entry gives an empty list.
QList<qint64> PrefsStorage::getAlertedWishes() const {
    QList<qint64> ids;
    for (const QString& part : m_values.value(QLatin1String(alertedWishesKey))
                                   .toString()
                                   .split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        const qint64 id = part.toLongLong(&ok);
        if (ok)
            ids.append(id);
    }
    return ids;
}

QCoro::Task<> PrefsStorage::setAlertedWishes(const QList<qint64>& ids) {
    QStringList parts;
    for (const qint64 id : ids)
        parts.append(QString::number(id));
    return write(alertedWishesKey, parts.join(QLatin1Char(',')));
}

AppLanguage PrefsStorage::getLanguage() const {
    const QVariant stored = m_values.value(QLatin1String(languageKey));
    return stored.isValid() ? languageOfCode(stored.toString()) : defaultLanguage;
}

QCoro::Task<> PrefsStorage::setLanguage(AppLanguage language) {
    return write(languageKey, languageCode(language));
}

// The key pointer and this object are used again after the wait, so both must outlive it; the
// callers pass static constants. If saving fails, the map still keeps the new value.
QCoro::Task<> PrefsStorage::write(const char* key, QVariant value) {
    // The in-memory copy changes now, before the caller gets the task back.
    m_values.insert(QLatin1String(key), value);
    // The disk write happens on the next turn of the event loop, so a caller that does not
    // await is not held up by it.
    QTimer tick;
    tick.setSingleShot(true);
    // Started before the await because QCoro does not suspend on an inactive timer.
    tick.start(0);
    co_await tick;
    m_settings->setValue(QLatin1String(key), value);
    // `setValue` alone may leave the change pending; syncing forces the file write, so that the
    // status below reflects it.
    m_settings->sync();
    if (m_settings->status() != QSettings::NoError)
        throw PrefsStorageError(
            QCoreApplication::translate("PrefsStorage",
                                        "Impossible d'enregistrer la préférence %1 (%2)")
                .arg(QLatin1String(key), describe(m_settings->status())));
}

} // namespace lumora
