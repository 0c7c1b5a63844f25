#include "features/collection/data/sub_collections_notifier.h"

#include "core/api/api_providers.h"
#include "features/collection/data/collection_providers.h"
#include "features/collection/data/sub_collection_repository.h"

namespace lumora {

int cardCountChange(qint64 previous, qint64 quantity) {
    if (previous == 0 && quantity > 0)
        return 1;
    if (previous > 0 && quantity == 0)
        return -1;
    return 0;
}

SubCollectionsNotifier::SubCollectionsNotifier(std::shared_ptr<SubCollectionRepository> repository,
                                               ProviderContainer* scope)
    : ListHolder([repository] { return repository->getAll(); })
    , m_repository(std::move(repository))
    , m_scope(scope) {}

QCoro::Task<SubCollectionModel> SubCollectionsNotifier::create(QString name) {
    QPointer<SubCollectionsNotifier> self(this);
    const auto repository = m_repository;
    SubCollectionModel created = co_await repository->create(std::move(name));
    if (self) {
        QList<SubCollectionModel> list = self->currentItems();
        list.append(created);
        self->setItems(std::move(list));
    }
    co_return created;
}

QCoro::Task<> SubCollectionsNotifier::rename(qint64 id, QString name) {
    QPointer<SubCollectionsNotifier> self(this);
    const auto repository = m_repository;
    SubCollectionModel renamed = co_await repository->rename(id, std::move(name));
    if (!self)
        co_return;
    QList<SubCollectionModel> list = self->currentItems();
    for (SubCollectionModel& entry : list) {
        if (entry.id() == id)
            entry = renamed;
    }
    self->setItems(std::move(list));
}

QCoro::Task<> SubCollectionsNotifier::remove(qint64 id) {
    QPointer<SubCollectionsNotifier> self(this);
    const auto repository = m_repository;
    co_await repository->remove(id);
    if (!self)
        co_return;
    QList<SubCollectionModel> list = self->currentItems();
    list.removeIf([id](const SubCollectionModel& entry) { return entry.id() == id; });
    self->setItems(std::move(list));
}

QCoro::Task<QList<AllocationModel>>
SubCollectionsNotifier::setAllocation(qint64 printingId, std::optional<qint64> subCollectionId,
                                      qint64 quantity, qint64 previousQuantity) {
    QPointer<SubCollectionsNotifier> self(this);
    if (!m_scope)
        throw Error(QStringLiteral("Session terminée"));
    const auto collection = m_scope->read(collectionRepositoryProvider);
    const nlohmann::ordered_json answer =
        co_await collection->setAllocation(printingId, subCollectionId, quantity);
    if (self && subCollectionId) {
        if (const int change = cardCountChange(previousQuantity, quantity); change != 0) {
            QList<SubCollectionModel> list = self->currentItems();
            for (SubCollectionModel& entry : list) {
                if (entry.id() == *subCollectionId) {
                    SubCollectionModel::Fields fields = entry.fields();
                    fields.cardCount += change;
                    entry = SubCollectionModel(std::move(fields));
                }
            }
            self->setItems(std::move(list));
        }
    }
    co_return json::required(answer, "allocations", json::toRecordList<AllocationModel>);
}

const Provider<std::shared_ptr<SubCollectionRepository>> subCollectionRepositoryProvider(
    QStringLiteral("subCollectionRepositoryProvider"), Lifetime::KeepAlive, [](Ref& ref) {
        return std::make_shared<SubCollectionRepository>(ref.read(apiClientProvider));
    });

const NotifierProvider<SubCollectionsNotifier> subCollectionsProvider(
    QStringLiteral("subCollectionsProvider"), Lifetime::KeepAlive, [](Ref& ref) {
        return std::make_unique<SubCollectionsNotifier>(ref.read(subCollectionRepositoryProvider),
                                                        &ref.container());
    });

} // namespace lumora
