/*
 * Drives the translation overlay: showing it either reuses the text already held or awaits a
 * lookup, and the outcome sets the text or one of two flags. The view hears of each step through
 * stateChanged.
 */
#include "features/collection/presentation/screens/card_fullscreen_model.h"

#include "features/collection/data/card_translation_service.h"

#include <QPointer>

namespace lumora {

CardFullscreenModel::CardFullscreenModel(ProviderContainer* scope, QObject* parent)
    : ViewModel(scope, parent) {}

void CardFullscreenModel::setCardName(const QString& name) {
    if (name == m_cardName)
        return;
    m_cardName = name;
    emit cardNameChanged();
}

// The returned task is dropped; the coroutine still runs to its end.
void CardFullscreenModel::toggleTranslation() {
    toggle();
}

QCoro::Task<> CardFullscreenModel::toggle() {
    if (m_showing) {
        // A lookup in flight goes on; its answer still lands.
        m_showing = false;
        emit stateChanged();
        co_return;
    }
    m_showing = true;
    // With text already held there is nothing to wait for, so no loading state appears.
    m_loading = !m_translation;
    m_notFound = false;
    m_unavailable = false;
    emit stateChanged();
    if (m_translation)
        co_return;

    QPointer<CardFullscreenModel> self(this);
    const auto service = read(cardTranslationServiceProvider);
    const TranslationLookup lookup = co_await service->fetchTranslatedText(m_cardName);
    if (!self)
        co_return; // the view closed; the service kept what it learned
    self->m_loading = false;
    self->m_translation = lookup.text;
    // No text counts as not found only if the lookup itself worked, so the two flags are never
    // both set.
    self->m_notFound = !lookup.text && !lookup.unavailable;
    self->m_unavailable = lookup.unavailable;
    emit self->stateChanged();
}

} // namespace lumora
