/*
 * Swaps the app's single translator and has the texts on screen read again. `apply` takes the old
 * catalogue out, loads the new one and records the language really shown; only if that differs
 * from before does it retranslate the engines registered through `follow` and signal C++
 * listeners.
 */
#include "core/i18n/translations.h"

#include "core/logging.h"

#include <QCoreApplication>
#include <QQmlEngine>

namespace lumora {

Translations* Translations::instance() {
    // Made on first use and never deleted: the translator it holds must outlive every text
    // read through it, up to the app's last frame.
    static Translations* const translations = new Translations;
    return translations;
}

QString Translations::catalogue(AppLanguage language) {
    return QStringLiteral(":/i18n/lumora_%1.qm").arg(languageCode(language));
}

bool Translations::apply(AppLanguage language) {
    if (language == m_language)
        return true;
    // The same translator object is reused for the next catalogue, so it leaves Qt's list before
    // `load` refills it. For French this removal is all there is to do.
    if (m_installed) {
        QCoreApplication::removeTranslator(&m_translator);
        m_installed = false;
    }
    bool loaded = true;
    if (language != AppLanguage::French) {
        loaded = m_translator.load(catalogue(language));
        if (loaded)
            m_installed = QCoreApplication::installTranslator(&m_translator);
        else
            qCWarning(lumoraStartup,
                      "no translation catalogue at %s; the interface stays in French",
                      qPrintable(catalogue(language)));
    }
    // With French shown and the English catalogue missing, `shown` equals `m_language`: nothing is
    // signalled, and a later `apply` for English tries the load again.
    const AppLanguage shown = loaded ? language : AppLanguage::French;
    const bool changed = shown != m_language;
    m_language = shown;
    if (changed) {
        // Engines destroyed since they were registered have left null pointers, which must go
        // before the loop dereferences its entries.
        m_engines.removeAll(nullptr);
        for (const QPointer<QQmlEngine>& engine : std::as_const(m_engines))
            engine->retranslate();
        emit languageChanged();
    }
    return loaded;
}

void Translations::follow(QQmlEngine* engine) {
    if (engine && !m_engines.contains(engine))
        m_engines.append(engine);
}

} // namespace lumora
