#pragma once

#include "core/i18n/app_language.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QTranslator>

class QQmlEngine;

namespace lumora {

// The one translation of the running app, over Qt's translator list. French, the source
// language, installs nothing; another language installs its catalogue from the app's resources
// (:/i18n/lumora_<code>.qm). A change takes effect at once: the QML engines that follow it
// re-evaluate their qsTr bindings, and `languageChanged` tells C++ texts (view-models, the
// router's window title) to signal theirs.
class Translations : public QObject {
    Q_OBJECT
public:
    static Translations* instance();

    AppLanguage language() const { return m_language; }
    // Installs the catalogue of `language` in place of the one before. False, and French
    // stays, when the catalogue cannot be loaded.
    bool apply(AppLanguage language);
    // An engine whose bindings are retranslated on every change, for as long as it lives.
    void follow(QQmlEngine* engine);

    static QString catalogue(AppLanguage language);

Q_SIGNALS:
    void languageChanged();

private:
    Translations() = default;

    AppLanguage m_language = AppLanguage::French;
    QTranslator m_translator;
    bool m_installed = false;
    QList<QPointer<QQmlEngine>> m_engines;
};

} // namespace lumora
