#pragma once

#include "core/list/paged_list_model.h"
#include "core/state/view_model.h"
#include "features/decks/data/deck_list.h"

#include <QUrl>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace lumora {

class DecksNotifier;

// The decks tab: the user's decks summed up, searched and sorted, and what the tab does with
// them: make one (empty, or from a list or a deck file), rename, duplicate, export, and delete
// with a way back. Each action's outcome is told by a transient message.
class DecksViewModel : public lumora::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Body body READ body NOTIFY listChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY listChanged)
    // The decks shown, in order (roles of ListRoles<DeckModel>).
    Q_PROPERTY(QObject* decks READ decks CONSTANT)
    // "3 decks", or "1 deck sur 3" while a search leaves some out.
    Q_PROPERTY(QString countText READ countText NOTIFY listChanged)
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    // name, format, value, cards or newest.
    Q_PROPERTY(QString sort READ sort WRITE setSort NOTIFY sortChanged)
    // [{value, text}] each, as a menu takes them.
    Q_PROPERTY(QVariantList sortOptions READ sortOptions NOTIFY sortChanged)
    // [{key, label}] each.
    Q_PROPERTY(QVariantList formatOptions READ formatOptions CONSTANT)
    // The sort's label.
    Q_PROPERTY(QString sortLabel READ sortLabel NOTIFY sortChanged)
    // A deck is being made, renamed or imported: the dialog that asked waits for the answer
    // (and stays open, its text kept, when it fails).
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)

public:
    enum class Body { Loading, Error, Empty, NoMatch, List };
    Q_ENUM(Body)

    explicit DecksViewModel(ProviderContainer* scope = nullptr, QObject* parent = nullptr);

    Body body() const;
    QString errorText() const;
    QObject* decks() { return &m_rows; }
    QString countText() const;
    const QString& query() const { return m_query; }
    void setQuery(const QString& query);
    QString sort() const;
    void setSort(const QString& key);
    QVariantList sortOptions() const;
    QVariantList formatOptions() const;
    QString sortLabel() const;
    bool busy() const { return m_busy; }

    // A name that trims to nothing, or a request already under way, is refused: false. The new
    // deck opens once made (deckOpened).
    Q_INVOKABLE bool create(const QString& name, const QString& format);
    Q_INVOKABLE bool rename(qint64 id, const QString& name);
    Q_INVOKABLE void duplicate(qint64 id);
    // Deletes the deck; the message that says so offers "Annuler", which makes it again.
    Q_INVOKABLE void remove(qint64 id);
    // A pasted list, or a file the dialog chose (its text read as the collection's import reads
    // it). False when there is nothing to import (the reason is told); the outcome comes as
    // imported() or a message.
    Q_INVOKABLE bool importText(const QString& text, const QString& format);
    Q_INVOKABLE bool importFile(const QUrl& file, const QString& format);
    // Fetches the deck as a list in `format` (text, arena, mtgo, csv): exportReady.
    Q_INVOKABLE void exportDeck(qint64 id, const QString& format);
    Q_INVOKABLE QUrl proposedExportFile(const QString& deckName, const QString& format) const;
    Q_INVOKABLE void saveToFile(const QUrl& file, const QString& text);
    Q_INVOKABLE void copyToClipboard(const QString& text);
    Q_INVOKABLE void retry();

Q_SIGNALS:
    void listChanged();
    void queryChanged();
    void sortChanged();
    void busyChanged();
    // A rename went through.
    void renamed(qint64 id);
    // The page opens this deck (one just made).
    void deckOpened(qint64 id);
    // A deck was made from a list; `skipped` names the lines left out, a line each ("raw —
    // reason", the first twelve, then "…"), empty when none was.
    void imported(qint64 id, const QString& name, int skippedCount, const QString& skipped);
    void exportReady(qint64 id, const QString& format, const QString& text);

private:
    void refreshRows();
    bool startImport(const QString& text, const QString& format, const QString& fileName);
    void setBusy(bool busy);

    DecksNotifier* m_list = nullptr; // kept for the session by its provider
    PagedListModel<DeckModel, int> m_rows{nullptr};
    QString m_query;
    DeckSort m_sort = DeckSort::Name;
    bool m_busy = false;
};

} // namespace lumora
