#pragma once

#include "core/state/providers.h"
#include "shared/models/card_model.h"

#include <QHash>
#include <QPointer>
#include <memory>

namespace lumora {

class CollectionRepository;

// One successful ownership change, made on behalf of `card`. Every toggle makes a new object, so
// two toggles of one card are two events.
struct OwnedToggleEvent {
    CardModel card;
};

// The one place where ownership changes. Its state maps the printings toggled during this run to
// their owned flag; the map overlays the flags the backend sent with each card, so every list and
// screen agrees at once. A toggle shows immediately, is sent, and is undone if the backend
// refuses it or cannot be reached; the message bar then says so and offers to try again.
class OwnedCardsNotifier : public StateHolder<QHash<qint64, bool>> {
    Q_OBJECT
public:
    OwnedCardsNotifier(std::shared_ptr<CollectionRepository> repository, ProviderContainer* scope);

    bool isPrintingOwned(const PrintingModel& printing) const;
    bool isCardOwned(const CardModel& card) const;

    // Completes once the backend answered and the follow-up is done; never fails. When the toggle
    // owned the printing and the backend sent the printing back, that record is the result (its
    // allocations are the copies the backend now holds); otherwise none.
    QCoro::Task<std::optional<PrintingModel>> togglePrinting(PrintingModel printing,
                                                             CardModel card);
    // Toggles the card's first printing; a card without printings is left alone.
    QCoro::Task<> toggleCard(CardModel card);

private:
    void setEntry(qint64 printingId, bool owned);
    void reportRefusal(const PrintingModel& printing, const CardModel& card, bool wasOwned,
                       const QString& why);

    std::shared_ptr<CollectionRepository> m_repository;
    QPointer<ProviderContainer> m_scope;
};

extern const NotifierProvider<OwnedCardsNotifier> ownedCardsProvider;
// The last successful toggle; null until there is one.
extern const StateProvider<std::shared_ptr<const OwnedToggleEvent>> ownedToggleEventProvider;

} // namespace lumora
