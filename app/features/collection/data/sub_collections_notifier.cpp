/*
 * Keeps the list of sub-collections in step with the backend: each operation awaits the answer
 * first and only then edits the list through changeList, so a failed request throws before the
 * list is touched. A guarded pointer is checked after each await, because the notifier may be gone
 * by then. Setting an allocation goes through the collection repository instead, and edits the
 * list only when a card count moves.
 */
#include "features/collection/data/sub_collections_notifier.h"

#include "core/api/api_providers.h"
#include "features/collection/data/collection_providers.h"
#include "features/collection/data/sub_collection_repository.h"

namespace lumora {

// Counts printings, not copies: 0 to 3 gives 1, 3 to 5 gives 0, 2 to 0 gives -1, and 0 to 0 gives
// 0.
int cardCountChange(qint64 previous, qint64 quantity) {
    if (previous == 0 && quantity > 0)
        return 1;
    if (previous > 0 && quantity == 0)
        return -1;
    return 0;
}

// The base is initialised before the members, so the loader has its own copy of the pointer before
// the parameter is moved into m_repository.
SubCollectionsNotifier::SubCollectionsNotifier(std::shared_ptr<SubCollectionRepository> repository,
                                               ProviderContainer* scope)
    : ListHolder([repository] { return repository->getAll(); })
    , m_repository(std::move(repository))
    , m_scope(scope) {}

// `change` runs before this returns or not at all, which is why callers may capture their locals
// by reference.
void SubCollectionsNotifier::changeList(
    const std::function<void(QList<SubCollectionModel>&)>& change) {
    if (!state().hasValue()) {
        // No list to change in place (still loading, or its load failed): patching an empty
        // one would hide every other sub-collection. The backend's list has the change.
        reload();
        return;
    }
    // The edit is made on a copy and set as a whole, so the change goes through setItems.
    QList<SubCollectionModel> list = currentItems();
    change(list);
    setItems(std::move(list));
}

QCoro::Task<SubCollectionModel> SubCollectionsNotifier::create(QString name) {
    QPointer<SubCollectionsNotifier> self(this);
    const auto repository = m_repository;
    SubCollectionModel created = co_await repository->create(std::move(name));
    if (self)
        self->changeList([&](QList<SubCollectionModel>& list) { list.append(created); });
    // Returned even when the notifier is gone: the backend has created it, and the caller may
    // still need it.
    co_return created;
}

QCoro::Task<> SubCollectionsNotifier::rename(qint64 id, QString name) {
    QPointer<SubCollectionsNotifier> self(this);
    const auto repository = m_repository;
    SubCollectionModel renamed = co_await repository->rename(id, std::move(name));
    if (!self)
        co_return;
    // The entry is replaced where it stands, so the order is kept; an id not in the list changes
    // nothing.
    self->changeList([&](QList<SubCollectionModel>& list) {
        for (SubCollectionModel& entry : list) {
            if (entry.id() == id)
                entry = renamed;
        }
    });
}

QCoro::Task<> SubCollectionsNotifier::remove(qint64 id) {
    QPointer<SubCollectionsNotifier> self(this);
    const auto repository = m_repository;
    co_await repository->remove(id);
    if (!self)
        co_return;
    self->changeList([id](QList<SubCollectionModel>& list) {
        list.removeIf([id](const SubCollectionModel& entry) { return entry.id() == id; });
    });
}

QCoro::Task<QList<AllocationModel>>
SubCollectionsNotifier::setAllocation(qint64 printingId, std::optional<qint64> subCollectionId,
                                      qint64 quantity, qint64 previousQuantity) {
    QPointer<SubCollectionsNotifier> self(this);
    // Checked before anything is sent, since the collection repository is read from the scope.
    if (!m_scope)
        throw Error(tr("Session terminée"));
    const auto collection = m_scope->read(collectionRepositoryProvider);
    const nlohmann::ordered_json answer =
        co_await collection->setAllocation(printingId, subCollectionId, quantity);
    // An answer without the distribution fails before anything here changes.
    QList<AllocationModel> allocations =
        json::required(answer, "allocations", json::toRecordList<AllocationModel>);
    // Unassigned copies belong to no entry of the list, so there is no count to move.
    if (self && subCollectionId) {
        // previousQuantity comes from the caller and must be the number held before this call; a
        // wrong one shifts the count. Going from 2 to 3 copies leaves the list alone.
        if (const int change = cardCountChange(previousQuantity, quantity); change != 0) {
            self->changeList([&](QList<SubCollectionModel>& list) {
                for (SubCollectionModel& entry : list) {
                    if (entry.id() == *subCollectionId) {
                        // The entry is rebuilt from a copy of its fields, with only the count
                        // changed.
                        SubCollectionModel::Fields fields = entry.fields();
                        fields.cardCount += change;
                        entry = SubCollectionModel(std::move(fields));
                    }
                }
            });
        }
    }
    co_return allocations;
}

const Provider<std::shared_ptr<SubCollectionRepository>> subCollectionRepositoryProvider(
    QStringLiteral("subCollectionRepositoryProvider"), Lifetime::KeepAlive, [](Ref& ref) {
        return std::make_shared<SubCollectionRepository>(ref.read(apiClientProvider));
    });

const NotifierProvider<SubCollectionsNotifier> subCollectionsProvider(
    QStringLiteral("subCollectionsProvider"), Scope::Session, Lifetime::KeepAlive, [](Ref& ref) {
        return std::make_unique<SubCollectionsNotifier>(ref.read(subCollectionRepositoryProvider),
                                                        &ref.container());
    });

} // namespace lumora
