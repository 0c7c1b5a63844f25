/*
 * Follows the ownership and wishlist state of one card for a single view. A change in the owned
 * cards or in the wishlist's ids, or a new card, recomputes a stored boolean, which signals only
 * when it flips. The toggles leave these booleans alone: they ask the shared notifiers for the
 * change, and the view follows when the watches report it.
 */
#include "features/collection/cardlist/card_status.h"

#include "core/messages/failure_report.h"
#include "features/collection/data/owned_cards_notifier.h"
#include "features/wishlist/data/wishlist_providers.h"

namespace lumora {

CardStatus::CardStatus(ProviderContainer* scope, QObject* parent)
    : ViewModel(scope, parent) {
    watch(ownedCardsProvider, [this] { refreshOwned(); });
    watch(wishlistCardIdsProvider, [this] { refreshWished(); });
}

void CardStatus::setCard(const CardModel& card) {
    if (m_hasCard && card == m_card)
        return;
    m_card = card;
    m_hasCard = true;
    emit cardChanged();
    refreshOwned();
    refreshWished();
}

QUrl CardStatus::imageUrl() const {
    if (m_card.printings().isEmpty() || !m_card.printings().constFirst().imageUri())
        return {};
    return QUrl(*m_card.printings().constFirst().imageUri());
}

QString CardStatus::pictureSource() const {
    return m_card.pictureSource();
}

void CardStatus::refreshOwned() {
    const bool owned = read(ownedCardsProvider)->isCardOwned(m_card);
    if (owned != m_owned) {
        m_owned = owned;
        emit ownedChanged();
    }
}

void CardStatus::refreshWished() {
    // Until a card is set, the id of the default-built one must not be looked up, so the answer is
    // simply false.
    const bool wished = m_hasCard && read(wishlistCardIdsProvider).contains(m_card.id());
    if (wished != m_wished) {
        m_wished = wished;
        emit wishedChanged();
    }
}

void CardStatus::toggleOwned() {
    if (!m_hasCard)
        return;
    read(ownedCardsProvider)->toggleCard(m_card);
}

void CardStatus::toggleWished() {
    if (!m_hasCard)
        return;
    // The lambdas below capture this guarded pointer and a plain id instead of the view, so the
    // request does not depend on the view living on or keeping the same card.
    const QPointer<WishlistNotifier> wishlist(read(wishlistProvider));
    const qint64 cardId = m_card.id();
    if (!m_wished) {
        attemptReportingFailure(
            [wishlist, cardId]() -> QCoro::Task<> {
                if (wishlist)
                    co_await wishlist->add(cardId);
            },
            tr("« %1 » n'a pas été ajoutée à la wishlist").arg(m_card.name()));
        return;
    }
    // Removal goes by the wishlist entry's id, not the card's, so the entry is looked up first: if
    // entry 7 holds card 42, remove receives 7. When no current item holds the card, nothing is
    // sent.
    for (const WishlistItemModel& item : wishlist->currentItems()) {
        if (item.card().id() == cardId) {
            const qint64 itemId = item.id();
            attemptReportingFailure(
                [wishlist, itemId]() -> QCoro::Task<> {
                    if (wishlist)
                        co_await wishlist->remove(itemId);
                },
                tr("« %1 » n'a pas été retirée de la wishlist").arg(m_card.name()));
            return;
        }
    }
}

} // namespace lumora
