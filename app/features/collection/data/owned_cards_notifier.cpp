/*
 * Keeps a map of toggled printings that overrides the owned flags carried by the models. A toggle
 * writes its new flag first, sends the request, then either puts the old flag back or confirms the
 * new one, refreshes the statistics and publishes an event. Readers should ask isPrintingOwned or
 * isCardOwned, since the models themselves are not changed.
 */
#include "features/collection/data/owned_cards_notifier.h"

#include "features/collection/data/collection_providers.h"

namespace lumora {

OwnedCardsNotifier::OwnedCardsNotifier(std::shared_ptr<CollectionRepository> repository,
                                       ProviderContainer* scope)
    : StateHolder({})
    , m_repository(std::move(repository))
    , m_scope(scope) {}

bool OwnedCardsNotifier::isPrintingOwned(const PrintingModel& printing) const {
    const auto entry = state().constFind(printing.id());
    return entry != state().constEnd() ? *entry : printing.owned();
}

// A card with printings is owned as soon as one of them is; its own flag counts only when it has
// none.
bool OwnedCardsNotifier::isCardOwned(const CardModel& card) const {
    if (card.printings().isEmpty())
        return card.owned();
    for (const PrintingModel& printing : card.printings()) {
        if (isPrintingOwned(printing))
            return true;
    }
    return false;
}

// Changes a copy and passes it to setState, so the new map is published as a whole.
void OwnedCardsNotifier::setEntry(qint64 printingId, bool owned) {
    QHash<qint64, bool> next = state();
    next.insert(printingId, owned);
    setState(std::move(next));
}

// Toggles of one printing may overlap. Say it starts unowned and is tapped twice: the first sends
// an add, the second a remove. If the remove is answered first, the map stays at false; the add's
// answer then finds false, its own starting value, and sets true.
QCoro::Task<std::optional<PrintingModel>> OwnedCardsNotifier::togglePrinting(PrintingModel printing,
                                                                             CardModel card) {
    // Must be read before setEntry, which flips the very value it looks up.
    const bool wasOwned = isPrintingOwned(printing);
    setEntry(printing.id(), !wasOwned);
    const auto repository = m_repository;
    QPointer<OwnedCardsNotifier> self(this);
    bool accepted = false;
    std::optional<CardModel> answered;
    try {
        if (wasOwned)
            co_await repository->removePrinting(printing.id());
        else
            answered = co_await repository->addPrinting(printing.id());
        accepted = true;
    } catch (...) {
        // Silent by design: the control simply flips back.
    }
    if (!self)
        co_return std::nullopt;
    if (!accepted || !self->m_scope) {
        // Only this toggle's own starting value is restored, over whatever the map holds now.
        self->setEntry(printing.id(), wasOwned);
        co_return std::nullopt;
    }
    // Answers may come back in another order than the requests went out: the last one accepted
    // is what the backend holds now.
    if (self->isPrintingOwned(printing) == wasOwned)
        self->setEntry(printing.id(), !wasOwned);
    self->m_scope->invalidate(collectionStatsProvider);
    ownedToggleEventProvider.set(*self->m_scope, std::make_shared<const OwnedToggleEvent>(
                                                     OwnedToggleEvent{std::move(card)}));
    // Filled only by an add. The card may list several printings, so the toggled one is picked by
    // id; if it is absent, the result is none.
    if (answered) {
        for (const PrintingModel& now : answered->printings()) {
            if (now.id() == printing.id())
                co_return now;
        }
    }
    co_return std::nullopt;
}

QCoro::Task<> OwnedCardsNotifier::toggleCard(CardModel card) {
    if (card.printings().isEmpty())
        co_return;
    // Copied out before the card is moved: within one call the order in which arguments are
    // evaluated is not fixed.
    PrintingModel first = card.printings().constFirst();
    co_await togglePrinting(std::move(first), std::move(card));
}

const NotifierProvider<OwnedCardsNotifier>
    ownedCardsProvider(QStringLiteral("ownedCardsProvider"), Lifetime::KeepAlive, [](Ref& ref) {
        return std::make_unique<OwnedCardsNotifier>(ref.read(collectionRepositoryProvider),
                                                    &ref.container());
    });

const StateProvider<std::shared_ptr<const OwnedToggleEvent>>
    ownedToggleEventProvider(QStringLiteral("ownedToggleEventProvider"), Lifetime::KeepAlive,
                             [](Ref&) { return std::shared_ptr<const OwnedToggleEvent>(); });

} // namespace lumora
