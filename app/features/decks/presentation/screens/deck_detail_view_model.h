#pragma once

#include "core/list/paged_list_model.h"
#include "core/state/view_model.h"
#include "features/collection/data/card_pages.h"
#include "features/decks/data/deck_layout.h"

#include <QTimer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <optional>

namespace lumora {

// One board of the deck editor, kept for the page's life so that its rows (and the keyboard focus
// on one) stay while the deck changes: its title with the copies it holds, whether it is shown
// (the main deck always; the others when they hold cards) and its entry list (roles of
// ListRoles<DeckEntryRow>).
class DeckBoardSection : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Made by the deck editor")
    Q_PROPERTY(QString board READ board CONSTANT)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(QObject* rows READ rows CONSTANT)
public:
    DeckBoardSection(QString board, QObject* rows, QObject* parent)
        : QObject(parent)
        , m_board(std::move(board))
        , m_rows(rows) {}
    const QString& board() const { return m_board; }
    const QString& title() const { return m_title; }
    bool shown() const { return m_shown; }
    QObject* rows() const { return m_rows; }
    void update(QString title, bool shown) {
        if (title == m_title && shown == m_shown)
            return;
        m_title = std::move(title);
        m_shown = shown;
        emit changed();
    }
Q_SIGNALS:
    void changed();

private:
    QString m_board;
    QObject* m_rows;
    QString m_title;
    bool m_shown = false;
};

// One deck's editor: its boards as sections (the copies each holds, what the collection owns of
// every entry), the format's verdict, and the changes: a card added from the catalogue ("4
// Forêt"), copies added or taken off, an entry moved to another board, a printing preferred, an
// entry removed, the deck made public. Every change shows at once, is sent, and the verdict and
// the collection's counts are asked for again; the last changes can be undone one by one. The
// deck handed over with the navigation stands in until the first load ends.
class DeckDetailViewModel : public lumora::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Body body READ body NOTIFY deckChanged)
    Q_PROPERTY(QString title READ title NOTIFY deckChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY deckChanged)
    Q_PROPERTY(QString format READ format NOTIFY deckChanged)
    // "60 cartes": the copies of the deck itself (main part and commander).
    Q_PROPERTY(QString cardCountText READ cardCountText NOTIFY deckChanged)
    Q_PROPERTY(QString description READ description NOTIFY deckChanged)
    // The four boards (commander, main deck, sideboard, cards considered), each a
    // DeckBoardSection.
    Q_PROPERTY(QVariantList boards READ boardList CONSTANT)
    Q_PROPERTY(bool isPublic READ isPublic NOTIFY deckChanged)
    Q_PROPERTY(QString publicUrl READ publicUrl NOTIFY deckChanged)
    Q_PROPERTY(bool canUndo READ canUndo NOTIFY undoChanged)
    Q_PROPERTY(Banner banner READ banner NOTIFY validationChanged)
    Q_PROPERTY(QString bannerSummary READ bannerSummary NOTIFY validationChanged)
    Q_PROPERTY(QString bannerIllegal READ bannerIllegal NOTIFY validationChanged)
    Q_PROPERTY(QString bannerMissing READ bannerMissing NOTIFY validationChanged)
    // One sentence per rule the deck breaks (the first six).
    Q_PROPERTY(QStringList bannerProblems READ bannerProblems NOTIFY validationChanged)
    // The charts: [{label, count}] by mana value (spells), [{label, color, count}] by colour and
    // [{label, count}] by type.
    Q_PROPERTY(QVariantList curve READ curve NOTIFY deckChanged)
    Q_PROPERTY(QVariantList colourCounts READ colourCounts NOTIFY deckChanged)
    Q_PROPERTY(QVariantList typeCounts READ typeCounts NOTIFY deckChanged)
    // "Valeur : 40.89 €" and "Manquantes : 58 cartes, 12.30 €" once the collection's counts
    // have come; empty before.
    Q_PROPERTY(QString valueText READ valueText NOTIFY availabilityChanged)
    Q_PROPERTY(QString missingText READ missingText NOTIFY availabilityChanged)
    // The collection lacks copies of the deck: "Ajouter les manquantes à la wishlist" is offered.
    Q_PROPERTY(bool lacksCopies READ lacksCopies NOTIFY availabilityChanged)
    // The catalogue's cards for the add field's text (the card list's roles).
    Q_PROPERTY(lumora::PagedListModelBase* suggestions READ suggestions CONSTANT)

public:
    enum class Body { Loading, Error, Deck };
    Q_ENUM(Body)
    enum class Banner { Hidden, Checking, Complete, Problems };
    Q_ENUM(Banner)

    static constexpr int suggestionDelayMs = 200;
    static constexpr int suggestionCount = 8;
    // Changes made close together are checked once.
    static constexpr int recheckDelayMs = 150;

    explicit DeckDetailViewModel(ProviderContainer* scope = nullptr, QObject* parent = nullptr);

    // Watches the deck `id`; `extra` is the deck the navigation handed over, if any.
    void open(qint64 id, std::optional<DeckModel> extra);
    // From QML: the route's id and its optional deckModel (a nameless default when none).
    Q_INVOKABLE void openFromRoute(double id, const QVariant& extra);

    Body body() const;
    QString title() const;
    QString errorText() const;
    QString format() const;
    QString cardCountText() const;
    QString description() const;
    QVariantList boardList() const {
        QVariantList boards;
        for (QObject* board : m_boards)
            boards.append(QVariant::fromValue(board));
        return boards;
    }
    // { title, board, rows } per board shown.
    QVariantList sections();
    bool isPublic() const;
    QString publicUrl() const;
    bool canUndo() const { return !m_undo.isEmpty(); }
    Banner banner() const;
    QString bannerSummary() const;
    QString bannerIllegal() const;
    QString bannerMissing() const;
    QStringList bannerProblems() const;
    QVariantList curve() const;
    QVariantList colourCounts() const;
    QVariantList typeCounts() const;
    QString valueText() const;
    QString missingText() const;
    bool lacksCopies() const;
    PagedListModelBase* suggestions() { return &m_suggestions; }
    const CardSearchList& suggestedCards() const { return m_suggestions; }
    // The deck as shown now (with the changes not yet answered).
    const std::optional<DeckModel>& shownDeck() const { return m_deck; }

    // Loads the deck, its verdict and the collection's counts again.
    Q_INVOKABLE void refresh();
    // Loads the deck again.
    Q_INVOKABLE void retry();

    // The add field's text changed: the catalogue is searched for its name part after a pause.
    Q_INVOKABLE void addTextEdited(const QString& text);
    // "4 Forêt" onto `board`: the suggestion at `suggestion` when the suggestions are for this
    // name, else the catalogue's card of that name (or its first match). False, with the reason
    // told, when the text names no count or card.
    Q_INVOKABLE bool addFromText(const QString& text, const QString& board, int suggestion = 0);
    Q_INVOKABLE void changeQuantity(qint64 entryId, int delta);
    Q_INVOKABLE void removeEntry(qint64 entryId);
    Q_INVOKABLE void moveEntry(qint64 entryId, const QString& board);
    // 0 prefers none.
    Q_INVOKABLE void choosePrinting(qint64 entryId, qint64 printingId);
    // The menu of an entry: the boards it may move to ("move:<board>"), its printings
    // ("printing:<id>") and "remove", as [{text, value}].
    Q_INVOKABLE QVariantList entryMenu(qint64 entryId) const;
    Q_INVOKABLE void chooseFromMenu(qint64 entryId, const QString& value);
    // Puts back the cards the last change touched.
    Q_INVOKABLE void undo();
    Q_INVOKABLE void setPublic(bool isPublic);
    // Every card the collection lacks copies of onto the wishlist, for the copies missing.
    Q_INVOKABLE void wishMissing();
    // The public page's address on the clipboard.
    Q_INVOKABLE void copyLink();

Q_SIGNALS:
    void deckChanged();
    void validationChanged();
    void undoChanged();
    void availabilityChanged();
    // A card was added from the field: the field empties.
    void cardAdded();

private:
    using Change = std::function<QCoro::Task<std::optional<DeckModel>>()>;
    // Shows `optimistic` at once (none: the answer is awaited), keeps `before` for the undo,
    // sends the change and shows its answer; a failure says so and reloads the deck.
    void change(std::optional<DeckModel> optimistic, QList<EntryState> before, Change send,
                QString failureText);
    friend QCoro::Task<> sendChange(QPointer<DeckDetailViewModel> page, quint64 ticket,
                                    DeckDetailViewModel::Change send, QString failureText);
    friend QCoro::Task<> restoreStates(QPointer<DeckDetailViewModel> page,
                                       QList<EntryState> states);
    // The entry edited in place (its count, its printing), sent as `changes`.
    void changeEntry(const DeckCardModel& found,
                     const std::function<void(DeckCardModel::Fields&)>& edit, json::Json changes,
                     QString failureText);
    std::optional<DeckCardModel> entry(qint64 entryId) const;
    void showDeck(std::optional<DeckModel> deck);
    void refreshRows();
    void updateSections();
    void recheckSoon();
    void pushUndo(QList<EntryState> before);

    using EntryRows = PagedListModel<DeckEntryRow, int>;
    EntryRows m_commander{nullptr};
    EntryRows m_mainDeck{nullptr};
    EntryRows m_sideboard{nullptr};
    EntryRows m_maybe{nullptr};
    QList<QObject*> m_boards;
    CardSearchList m_suggestions;
    QTimer m_suggestionDelay;
    QString m_pendingName;
    QTimer m_recheck;

    qint64 m_id = 0;
    std::optional<DeckModel> m_deck;
    QHash<qint64, EntryAvailability> m_availability;
    json::Json m_availabilityAnswer;
    // The charts' figures of the deck shown, counted once a change.
    DeckStats m_stats;
    QList<QList<EntryState>> m_undo;
    // The latest change sent: an older one's answer is not shown over it.
    quint64 m_changes = 0;
    Subscription m_deckWatch;
    Subscription m_validationWatch;
    Subscription m_availabilityWatch;
};

} // namespace lumora
