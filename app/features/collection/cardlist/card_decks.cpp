/*
 * Links one card to the user's decks: it lists them for a menu, adds a copy of the card to one,
 * and tells which decks already hold it. The deck list is read from the shared provider on each
 * call, while the holding decks are fetched from the repository and kept here. A new card, a
 * change of the watch flag and a successful add all ask for a fresh fetch, which runs only with a
 * card set and the watch on.
 */
#include "features/collection/cardlist/card_decks.h"

#include "core/async/delivered.h"
#include "core/messages/message_queue.h"
#include "features/decks/data/decks_providers.h"

namespace lumora {

CardDecks::CardDecks(ProviderContainer* scope, QObject* parent)
    : ViewModel(scope, parent) {
    watch(decksProvider, [this] { emit decksChanged(); });
}

void CardDecks::setCard(const CardModel& card) {
    // The flag lets the first card through even if it equals the default-built one.
    if (m_hasCard && card == m_card)
        return;
    m_card = card;
    m_hasCard = true;
    emit cardChanged();
    reloadHolding();
}

void CardDecks::setWatchHolding(bool watchIt) {
    if (watchIt == m_watchHolding)
        return;
    m_watchHolding = watchIt;
    emit cardChanged();
    reloadHolding();
}

QVariantList CardDecks::choices() const {
    QVariantList list;
    for (const DeckModel& deck : scope().read(decksProvider)->currentItems())
        list.append(QVariantMap{{QStringLiteral("text"), deck.name()},
                                {QStringLiteral("value"), QString::number(deck.id())}});
    return list;
}

QString CardDecks::holdingText() const {
    if (m_holding.isEmpty())
        return {};
    QStringList links;
    for (const DeckModel& deck : m_holding)
        links.append(QStringLiteral("<a href=\"%1\">%2</a>")
                         .arg(deck.id())
                         .arg(deck.name().toHtmlEscaped()));
    return tr("Dans les decks : %1").arg(links.join(QStringLiteral(", ")));
}

bool CardDecks::offerDecks() const {
    if (!scope().read(decksProvider)->currentItems().isEmpty())
        return true;
    MessageQueue::instance()->show(
        tr("Aucun deck pour l'instant : crée-en un dans l'onglet Decks"));
    return false;
}

void CardDecks::reloadHolding() {
    if (!m_watchHolding || !m_hasCard)
        return;
    // Each request takes the next number. If the card changes while request 4 is pending, the
    // counter becomes 5, and answer 4 no longer matches even if it arrives last.
    const quint64 asked = ++m_holdingAsked;
    deliverTo<QList<DeckModel>>(this, read(decksRepositoryProvider)->decksHolding(m_card.id()),
                                [this, asked](std::optional<QList<DeckModel>> decks, QString) {
                                    // A failure leaves the line out; an older answer is dropped.
                                    if (asked != m_holdingAsked)
                                        return;
                                    m_holding = decks.value_or(QList<DeckModel>());
                                    emit holdingChanged();
                                });
}

void CardDecks::addTo(qint64 deckId) {
    DeckCardChoice card;
    card.cardId = m_card.id();
    // Copied now because the view may be given another card before the answer comes, and the
    // message must name the card that was added.
    const QString cardName = m_card.name();
    deliverTo<DeckModel>(
        this, read(decksRepositoryProvider)->addCard(deckId, card, 1, QStringLiteral("main")),
        [this, cardName, deckId](std::optional<DeckModel> deck, QString failure) {
            if (!deck) {
                // The two-argument arg fills both places in one pass, so a percent marker inside
                // the card's name is left as it is.
                MessageQueue::instance()->showError(
                    tr("« %1 » n'a pas été ajoutée : %2").arg(cardName, failure));
                return;
            }
            MessageQueue::instance()->show(
                tr("« %1 » ajoutée à « %2 »").arg(cardName, deck->name()));
            // The list's figures and the decks holding the card follow.
            read(decksProvider)->reload();
            scope().invalidate(deckDetailProvider(deckId));
            reloadHolding();
        });
}

} // namespace lumora
