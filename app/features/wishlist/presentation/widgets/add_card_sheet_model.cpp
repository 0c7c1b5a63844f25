#include "features/wishlist/presentation/widgets/add_card_sheet_model.h"

#include "core/logging.h"
#include "core/messages/message_queue.h"
#include "core/startup/image_cache.h"
#include "features/collection/data/collection_providers.h"
#include "features/wishlist/data/wishlist_providers.h"
#include "features/wishlist/presentation/screens/wishlist_rows_model.h"

namespace lumora {

namespace {

constexpr int minimumQueryLength = 2;

QVariantMap resultRow(const CardModel& card) {
    QString image;
    QString fromPrice;
    if (!card.printings().isEmpty()) {
        const PrintingModel& first = card.printings().constFirst();
        if (first.imageUri())
            image = CardImageProvider::sourceFor(*first.imageUri());
        if (first.priceEur())
            fromPrice = QStringLiteral("dès ") + eurosText(*first.priceEur());
    }
    return {
        {QStringLiteral("card"), QVariant::fromValue(card)},
        {QStringLiteral("name"), card.name()},
        {QStringLiteral("image"), image},
        {QStringLiteral("fromPriceText"), fromPrice},
    };
}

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
            QStringLiteral("Erreur lors de l'ajout"), failure,
            [sheet, wishlist, cardId, name] { addAndTell(sheet, wishlist, cardId, name); });
    else
        MessageQueue::instance()->show(name + QStringLiteral(" ajoutée à la wishlist"),
                                       AddCardSheetModel::addedMessageMs);
}

} // namespace

AddCardSheetModel::AddCardSheetModel(QObject* parent)
    : ViewModel(parent) {
    start();
}

AddCardSheetModel::AddCardSheetModel(ProviderContainer* scope, QObject* parent)
    : ViewModel(scope, parent) {
    start();
}

void AddCardSheetModel::start() {
    m_debounce.setSingleShot(true);
    m_debounce.setInterval(debounceMs);
    connect(&m_debounce, &QTimer::timeout, this, [this] { search(m_pendingText); });
}

QString AddCardSheetModel::emptyText() const {
    return m_lastQuery.size() >= minimumQueryLength ? QStringLiteral("Aucun résultat")
                                                    : QStringLiteral("Tapez au moins 2 caractères");
}

void AddCardSheetModel::textEdited(const QString& text) {
    m_pendingText = text;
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
    if (query.size() < minimumQueryLength) {
        setResults({});
        setLoading(false);
        return;
    }
    setLoading(true);
    fetch(this, read(collectionRepositoryProvider), query);
}

QCoro::Task<> AddCardSheetModel::fetch(QPointer<AddCardSheetModel> self,
                                       std::shared_ptr<CollectionRepository> repository,
                                       QString query) {
    CardsQuery page;
    page.perPage = pageSize;
    std::optional<QList<CardModel>> answer;
    try {
        QCoro::Task<Page<CardModel>> cards = repository->getCards(query, page);
        answer = (co_await std::move(cards)).items;
    } catch (...) {
        qCWarning(lumoraUi).noquote()
            << "Wishlist card search failed:" << errorText(std::current_exception());
    }
    // An answer (or a failure) for an older text than the last one searched is not this
    // search's to show: the newer search ends the spinner itself.
    if (!self || query != self->m_lastQuery)
        co_return;
    if (!answer) {
        // The previous results stay; the same text is not searched again until it changes.
        self->setLoading(false);
        co_return;
    }
    QVariantList rows;
    for (const CardModel& card : *answer)
        rows.append(resultRow(card));
    self->setResults(std::move(rows));
    self->setLoading(false);
}

void AddCardSheetModel::add(qint64 cardId, const QString& name) {
    addAndTell(this, read(wishlistProvider), cardId, name);
}

void AddCardSheetModel::setLoading(bool loading) {
    if (loading == m_loading)
        return;
    m_loading = loading;
    emit loadingChanged();
}

void AddCardSheetModel::setResults(QVariantList results) {
    m_results = std::move(results);
    emit resultsChanged();
}

} // namespace lumora
