/*
 * Sends each change to a deck through the repository, then brings the session's list back in step
 * with the backend. The methods share one shape: take a guarded pointer to the notifier and a
 * share of the repository, wait for the answer, then touch the list if the notifier still exists.
 * remove and restore work as a pair, the first returning the full deck that the second rebuilds
 * request by request.
 */
#include "features/decks/data/decks_notifier.h"

#include <QPointer>

namespace lumora {

// setItems comes first, so the edit is on screen while the reload is under way.
void DecksNotifier::showThenReload(QList<DeckModel> items) {
    setItems(std::move(items));
    reload();
}

QCoro::Task<DeckModel> DecksNotifier::create(QString name, QString format) {
    // The notifier can go while the request is pending, so code after a co_await asks self before
    // it touches the list; the local share keeps the repository alive until the end.
    QPointer<DecksNotifier> self(this);
    const auto repository = m_repository;
    DeckModel made = co_await repository->createDeck(std::move(name), std::move(format));
    if (self)
        self->reload();
    co_return made;
}

QCoro::Task<DeckModel> DecksNotifier::rename(qint64 id, QString name) {
    QPointer<DecksNotifier> self(this);
    const auto repository = m_repository;
    std::optional<DeckModel> renamed;
    // The failure is held rather than passed on at once, so that the list is reloaded in that case
    // too; it is rethrown at the end.
    std::exception_ptr failure;
    json::Json change = json::Json::object();
    change["name"] = name.toStdString();
    try {
        renamed = co_await repository->updateDeck(id, std::move(change));
    } catch (...) {
        failure = std::current_exception();
    }
    if (self) {
        if (renamed) {
            QList<DeckModel> items = self->currentItems();
            for (DeckModel& deck : items) {
                if (deck.id() == id) {
                    // Just the name is taken from the answer: the row keeps its other fields,
                    // summary figures included, until the reload brings new ones.
                    DeckModel::Fields fields = deck.fields();
                    fields.name = renamed->name();
                    deck = DeckModel(std::move(fields));
                }
            }
            self->showThenReload(std::move(items));
        } else {
            self->reload();
        }
    }
    if (failure)
        std::rethrow_exception(failure);
    co_return *renamed;
}

QCoro::Task<DeckModel> DecksNotifier::duplicate(qint64 id) {
    QPointer<DecksNotifier> self(this);
    const auto repository = m_repository;
    DeckModel copy = co_await repository->copyDeck(id);
    if (self)
        self->reload();
    co_return copy;
}

QCoro::Task<DeckImportResult> DecksNotifier::importDeck(QString text, QString format,
                                                        QString fileName) {
    QPointer<DecksNotifier> self(this);
    const auto repository = m_repository;
    DeckImportResult result =
        co_await repository->importDeck(std::move(text), std::move(format), std::move(fileName));
    if (self)
        self->reload();
    co_return result;
}

QCoro::Task<DeckModel> DecksNotifier::remove(qint64 id) {
    QPointer<DecksNotifier> self(this);
    const auto repository = m_repository;
    // Read whole first, so that the removal can be undone.
    DeckModel removed = co_await repository->getDeck(id);
    // A failed read throws before this line, so no deck is deleted that could not be handed back.
    // A failed delete leaves the list as it was.
    co_await repository->deleteDeck(id);
    if (self) {
        QList<DeckModel> items = self->currentItems();
        items.removeIf([id](const DeckModel& deck) { return deck.id() == id; });
        self->showThenReload(std::move(items));
    }
    co_return removed;
}

QCoro::Task<DeckModel> DecksNotifier::restore(DeckModel deck) {
    QPointer<DecksNotifier> self(this);
    const auto repository = m_repository;
    DeckModel made = co_await repository->createDeck(deck.name(), deck.format(),
                                                     deck.description().value_or(QString()));
    std::exception_ptr failure;
    const QList<DeckCardModel> entries = deck.cards().value_or(QList<DeckCardModel>());
    try {
        // One request after the other, in the deck's order, each to the new deck's id.
        for (const DeckCardModel& entry : entries) {
            DeckCardChoice card;
            card.cardId = entry.card().id();
            card.printingId = entry.printingId();
            made = co_await repository->addCard(made.id(), card, entry.quantity(), entry.board());
        }
        // createDeck takes no public flag, hence one more request once the entries are in.
        if (deck.isPublic()) {
            json::Json change = json::Json::object();
            change["is_public"] = true;
            made = co_await repository->updateDeck(made.id(), std::move(change));
        }
    } catch (...) {
        // The deck is back, with the entries made so far; the list shows it either way.
        failure = std::current_exception();
    }
    if (self)
        self->reload();
    if (failure)
        std::rethrow_exception(failure);
    co_return made;
}

} // namespace lumora
