#pragma once

#include "core/state/view_model.h"

#include <QCoroTask>
#include <QPointer>
#include <QTimer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <memory>

namespace lumora {

class CollectionRepository;

// The add-card sheet: the catalogue searched as the user types (after a 400 ms pause, from two
// characters on, one search per distinct trimmed text), and a result put on the wishlist. Each
// sheet has its own model; answers arriving after it closed, or for an older text, are dropped.
class AddCardSheetModel : public lumora::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    // One map per result, in the answer's order: card, name, image, fromPriceText.
    Q_PROPERTY(QVariantList results READ results NOTIFY resultsChanged)
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    // What the result area says when there is nothing to list.
    Q_PROPERTY(QString emptyText READ emptyText NOTIFY lastQueryChanged)
    Q_PROPERTY(QString lastQuery READ lastQuery NOTIFY lastQueryChanged)

public:
    static constexpr int debounceMs = 400;
    static constexpr int pageSize = 25;
    static constexpr int addedMessageMs = 1000;

    explicit AddCardSheetModel(QObject* parent = nullptr);
    explicit AddCardSheetModel(ProviderContainer* scope, QObject* parent = nullptr);

    QVariantList results() const { return m_results; }
    bool loading() const { return m_loading; }
    QString emptyText() const;
    QString lastQuery() const { return m_lastQuery; }

    // The field's text changed; it is searched once the pause has passed.
    Q_INVOKABLE void textEdited(const QString& text);
    // Puts the card on the wishlist and says so (or says it failed).
    Q_INVOKABLE void add(qint64 cardId, const QString& name);
    // The sheet is closing: nothing more is searched.
    Q_INVOKABLE void close();

Q_SIGNALS:
    void resultsChanged();
    void loadingChanged();
    void lastQueryChanged();

private:
    void start();
    void search(const QString& text);
    void setLoading(bool loading);
    void setResults(QVariantList results);
    static QCoro::Task<> fetch(QPointer<AddCardSheetModel> self,
                               std::shared_ptr<CollectionRepository> repository, QString query);

    QTimer m_debounce;
    QString m_pendingText;
    QString m_lastQuery;
    QVariantList m_results;
    bool m_loading = false;
};

} // namespace lumora
