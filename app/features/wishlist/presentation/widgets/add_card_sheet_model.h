#pragma once

#include "core/state/view_model.h"
#include "features/collection/data/card_pages.h"

#include <QTimer>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// The add-card sheet: the catalogue searched as the user types (after a 400 ms pause, from two
// characters on, one search per distinct trimmed text), and a result put on the wishlist. Each
// sheet has its own model; answers arriving after it closed, or for an older text, are dropped.
// The results of a text stay until the next text's first page replaces them; a failed search
// leaves them, and the same text is not searched again until it changes.
class AddCardSheetModel : public lumora::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    // The cards found, with the card list's roles.
    Q_PROPERTY(lumora::PagedListModelBase* results READ results CONSTANT)
    // Page 1 of a text is on its way.
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    // What the result area says when there is nothing to list.
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY lastQueryChanged)
    Q_PROPERTY(QString lastQuery READ lastQuery NOTIFY lastQueryChanged)

public:
    static constexpr int debounceMs = 400;
    static constexpr int pageSize = 25;
    static constexpr int addedMessageMs = 1000;

    explicit AddCardSheetModel(ProviderContainer* scope = nullptr, QObject* parent = nullptr);

    PagedListModelBase* results() { return &m_results; }
    const CardSearchList& cardResults() const { return m_results; }
    bool loading() const;
    QString emptyText() const;
    QString lastQuery() const { return m_lastQuery; }

    // The field's text changed; it is searched once the pause has passed.
    Q_INVOKABLE void textEdited(const QString& text);
    // Puts the card on the wishlist and says so (or says it failed).
    void add(qint64 cardId, const QString& name);
    Q_INVOKABLE void addCard(const lumora::CardModel& card) { add(card.id(), card.name()); }
    // The sheet is closing: nothing more is searched.
    Q_INVOKABLE void close();

Q_SIGNALS:
    void loadingChanged();
    void lastQueryChanged();

private:
    void search(const QString& text);

    CardSearchList m_results;
    QTimer m_debounce;
    QString m_pendingText;
    QString m_lastQuery;
};

} // namespace lumora
