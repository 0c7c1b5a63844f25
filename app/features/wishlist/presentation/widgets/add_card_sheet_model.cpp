#include "features/wishlist/presentation/widgets/add_card_sheet_model.h"

#include "core/messages/message_queue.h"
#include "features/wishlist/data/wishlist_providers.h"

namespace lumora {

namespace {

constexpr int minimumQueryLength = 2;

// Tells the outcome of one add while the sheet that asked is still there.
QCoro::Task<> addAndTell(QPointer<AddCardSheetModel> sheet, QPointer<WishlistNotifier> wishlist,
                         qint64 cardId, QString name) {
    if (!wishlist)
        co_return;
    QString failure;
    try {
        QCoro::Task<> adding = wishlist->add(cardId);
        co_await std::move(adding);
    } catch (...) {
        failure = errorText(std::current_exception());
    }
    if (!sheet)
        co_return;
    if (!failure.isNull())
        MessageQueue::instance()->showFailure(
            AddCardSheetModel::tr("Erreur lors de l'ajout"), failure,
            [sheet, wishlist, cardId, name] { addAndTell(sheet, wishlist, cardId, name); });
    else
        MessageQueue::instance()->show(AddCardSheetModel::tr("%1 ajoutée à la wishlist").arg(name),
                                       AddCardSheetModel::addedMessageMs);
}

} // namespace

AddCardSheetModel::AddCardSheetModel(ProviderContainer* scope, QObject* parent)
    : ViewModel(scope, parent)
    , m_results(cardSearchFetcher(&this->scope()), this) {
    m_results.setPageSize(pageSize);
    connect(&m_results, &PagedListModelBase::loadingChanged, this,
            &AddCardSheetModel::loadingChanged);
    m_debounce.setSingleShot(true);
    m_debounce.setInterval(debounceMs);
    connect(&m_debounce, &QTimer::timeout, this, [this] { search(m_pendingText); });
}

bool AddCardSheetModel::loading() const {
    return m_results.loadingFirstPage();
}

QString AddCardSheetModel::emptyText() const {
    return m_lastQuery.size() >= minimumQueryLength
               ? tr("Aucun résultat")
               : tr("Tapez au moins %n caractères", nullptr, minimumQueryLength);
}

void AddCardSheetModel::textEdited(const QString& text) {
    m_pendingText = text;
    // Starting a running timer restarts it, so only the last text of a quick burst is searched.
    m_debounce.start();
}

void AddCardSheetModel::close() {
    m_debounce.stop();
}

void AddCardSheetModel::search(const QString& text) {
    const QString query = text.trimmed();
    if (query == m_lastQuery)
        return;
    m_lastQuery = query;
    emit lastQueryChanged();
    if (query.size() < minimumQueryLength)
        m_results.clearQuery();
    else
        m_results.replaceQuery(query);
}

void AddCardSheetModel::add(qint64 cardId, const QString& name) {
    // The guarded pointer to the sheet only decides whether a message is shown; closing the sheet
    // does not cancel the add.
    addAndTell(this, read(wishlistProvider), cardId, name);
}

} // namespace lumora
