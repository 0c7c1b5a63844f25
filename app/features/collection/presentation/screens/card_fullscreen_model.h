#pragma once

#include "core/state/view_model.h"

#include <QCoroTask>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// The full-screen card view's translation overlay: shown or hidden, and what it holds — a lookup
// in flight, the card's French text, "none found", or "unavailable" after a failed lookup (the
// next showing asks again).
class CardFullscreenModel : public lumora::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString cardName READ cardName WRITE setCardName NOTIFY cardNameChanged)
    Q_PROPERTY(bool showing READ showing NOTIFY stateChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY stateChanged)
    Q_PROPERTY(QString translation READ translation NOTIFY stateChanged)
    Q_PROPERTY(bool notFound READ notFound NOTIFY stateChanged)
    Q_PROPERTY(bool unavailable READ unavailable NOTIFY stateChanged)

public:
    explicit CardFullscreenModel(ProviderContainer* scope = nullptr, QObject* parent = nullptr);

    QString cardName() const { return m_cardName; }
    void setCardName(const QString& name);
    bool showing() const { return m_showing; }
    bool loading() const { return m_loading; }
    QString translation() const { return m_translation.value_or(QString()); }
    bool notFound() const { return m_notFound; }
    bool unavailable() const { return m_unavailable; }

    // Hides the overlay, or shows it and looks the text up unless it is already held. The
    // returned task ends with the lookup (at once when none is needed).
    QCoro::Task<> toggle();
    Q_INVOKABLE void toggleTranslation();

Q_SIGNALS:
    void cardNameChanged();
    void stateChanged();

private:
    QString m_cardName;
    bool m_showing = false;
    bool m_loading = false;
    std::optional<QString> m_translation;
    bool m_notFound = false;
    bool m_unavailable = false;
};

} // namespace lumora
