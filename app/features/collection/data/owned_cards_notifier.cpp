/*
 * Ownership changes here are optimistic: a toggle writes the overlay map first, then sends the
 * request, and the answer either confirms the new value or puts the old one back. Readers ask the
 * map before the flag carried by the printing. An accepted toggle invalidates the collection value
 * and then publishes an event carrying the card. A refused one goes to the message queue, whose
 * action enters togglePrinting again.
 */
#include "features/collection/data/owned_cards_notifier.h"

#include "core/error.h"
#include "core/messages/message_queue.h"
#include "features/collection/data/collection_providers.h"

namespace lumora {

OwnedCardsNotifier::OwnedCardsNotifier(std::shared_ptr<CollectionRepository> repository,
                                       ProviderContainer* scope)
    : StateHolder({})
    , m_repository(std::move(repository))
    , m_scope(scope) {}

// An entry wins even when it is false: a printing sent as owned but removed since then reads as
// not owned.
bool OwnedCardsNotifier::isPrintingOwned(const PrintingModel& printing) const {
    const auto entry = state().constFind(printing.id());
    return entry != state().constEnd() ? *entry : printing.owned();
}

// One owned printing is enough. The card's own flag counts only without printings, because the map
// is keyed by printing id and can hold nothing for such a card.
bool OwnedCardsNotifier::isCardOwned(const CardModel& card) const {
    if (card.printings().isEmpty())
        return card.owned();
    for (const PrintingModel& printing : card.printings()) {
        if (isPrintingOwned(printing))
            return true;
    }
    return false;
}

void OwnedCardsNotifier::setEntry(qint64 printingId, bool owned) {
    QHash<qint64, bool> next = state();
    next.insert(printingId, owned);
    setState(std::move(next));
}

// Toggles of one printing may overlap. Say an add and then a removal are sent and the removal is
// answered first: the map holds false when the add is accepted, which equals its wasOwned, so the
// entry is set to true again.
QCoro::Task<std::optional<PrintingModel>> OwnedCardsNotifier::togglePrinting(PrintingModel printing,
                                                                             CardModel card) {
    // Read before the map changes: it picks the request, the value to restore and the wording of a
    // refusal.
    const bool wasOwned = isPrintingOwned(printing);
    setEntry(printing.id(), !wasOwned);
    // The notifier may be destroyed during the await. The local shared_ptr keeps the repository
    // alive, and self turns null, so no member is touched before it is checked.
    const auto repository = m_repository;
    QPointer<OwnedCardsNotifier> self(this);
    bool accepted = false;
    QString refusal;
    std::optional<CardModel> answered;
    try {
        if (wasOwned)
            co_await repository->removePrinting(printing.id());
        else
            answered = co_await repository->addPrinting(printing.id());
        accepted = true;
    } catch (...) {
        refusal = errorText(std::current_exception());
    }
    if (!self)
        co_return std::nullopt;
    if (!accepted || !self->m_scope) {
        // Only this toggle's own starting value is restored, over whatever the map holds now.
        self->setEntry(printing.id(), wasOwned);
        if (!accepted)
            self->reportRefusal(printing, card, wasOwned, refusal);
        co_return std::nullopt;
    }
    // Answers may come back in another order than the requests went out: the last one accepted
    // is what the backend holds now.
    if (self->isPrintingOwned(printing) == wasOwned)
        self->setEntry(printing.id(), !wasOwned);
    invalidateCollectionValue(*self->m_scope);
    ownedToggleEventProvider.set(*self->m_scope, std::make_shared<const OwnedToggleEvent>(
                                                     OwnedToggleEvent{std::move(card)}));
    // Only an add fills this; a removal ends with no record, as does an answer that lacks the
    // toggled printing.
    if (answered) {
        for (const PrintingModel& now : answered->printings()) {
            if (now.id() == printing.id())
                co_return now;
        }
    }
    co_return std::nullopt;
}

// The control is back as it was; the message says what did not happen and why, and offers the
// same change again.
void OwnedCardsNotifier::reportRefusal(const PrintingModel& printing, const CardModel& card,
                                       bool wasOwned, const QString& why) {
    const QString what = wasOwned
                             ? tr("« %1 » n'a pas été retirée de ta collection").arg(card.name())
                             : tr("« %1 » n'a pas été ajoutée à ta collection").arg(card.name());
    // The action can run long after this call, so it holds copies and a guarded pointer instead of
    // references.
    MessageQueue::instance()->showFailure(
        what, why, [self = QPointer<OwnedCardsNotifier>(this), printing, card, wasOwned] {
            // Only while the printing is still as the refusal left it.
            if (self && self->isPrintingOwned(printing) == wasOwned)
                self->togglePrinting(printing, card);
        });
}

QCoro::Task<> OwnedCardsNotifier::toggleCard(CardModel card) {
    if (card.printings().isEmpty())
        co_return;
    // Copied out before the card is moved into the same call, since constFirst refers into the
    // card's list.
    PrintingModel first = card.printings().constFirst();
    co_await togglePrinting(std::move(first), std::move(card));
}

const NotifierProvider<OwnedCardsNotifier> ownedCardsProvider(
    QStringLiteral("ownedCardsProvider"), Scope::Session, Lifetime::KeepAlive, [](Ref& ref) {
        return std::make_unique<OwnedCardsNotifier>(ref.read(collectionRepositoryProvider),
                                                    &ref.container());
    });

const StateProvider<std::shared_ptr<const OwnedToggleEvent>>
    ownedToggleEventProvider(QStringLiteral("ownedToggleEventProvider"), Scope::Session,
                             Lifetime::KeepAlive,
                             [](Ref&) { return std::shared_ptr<const OwnedToggleEvent>(); });

} // namespace lumora
