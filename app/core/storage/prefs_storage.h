#pragma once

#include "core/error.h"
#include "core/i18n/app_language.h"
#include "core/theme/theme_state.h"

#include <QColor>
#include <QCoroTask>
#include <QSettings>
#include <QVariantMap>
#include <memory>
#include <optional>

namespace lumora {

class PrefsStorageError : public Error {
public:
    using Error::Error;
};

// The display preferences (theme, accent colour, the two list layouts, the interface language),
// over the per-user QSettings store. The whole store is read into memory by init(); getters read
// that copy synchronously; setters update it before they return and complete once the value is
// on disk (failing with PrefsStorageError when it cannot be).
class PrefsStorage {
public:
    static constexpr auto themeModeKey = "theme_mode";
    static constexpr auto accentColorKey = "accent_color";
    static constexpr auto collectionViewModeKey = "collection_view_mode";
    static constexpr auto searchViewModeKey = "search_view_mode";
    static constexpr auto languageKey = "language";
    static constexpr auto alertedWishesKey = "alerted_wishes";

    // Opens the store at `filePath`, or at the user's default location (Lumora/lumora.ini
    // under the configuration directory). Throws PrefsStorageError when it cannot be read.
    static QCoro::Task<std::shared_ptr<PrefsStorage>> init(std::optional<QString> filePath = {});

    ThemeMode getThemeMode() const;
    QCoro::Task<> setThemeMode(ThemeMode mode);
    QColor getAccentColor() const;
    QCoro::Task<> setAccentColor(QColor color);
    bool getCollectionGridView() const;
    QCoro::Task<> setCollectionGridView(bool grid);
    bool getSearchGridView() const;
    QCoro::Task<> setSearchGridView(bool grid);
    // Stored as its code ("fr", "en"); anything else reads as French.
    AppLanguage getLanguage() const;
    QCoro::Task<> setLanguage(AppLanguage language);
    // The wishes whose price alert the desktop was last told of (ids), so that a start does not
    // tell it again.
    QList<qint64> getAlertedWishes() const;
    QCoro::Task<> setAlertedWishes(const QList<qint64>& ids);

    QString fileName() const { return m_settings->fileName(); }

    explicit PrefsStorage(std::unique_ptr<QSettings> settings, QVariantMap values);

private:
    QCoro::Task<> write(const char* key, QVariant value);

    std::unique_ptr<QSettings> m_settings;
    QVariantMap m_values;
};

} // namespace lumora
