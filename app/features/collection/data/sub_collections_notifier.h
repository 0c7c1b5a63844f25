#pragma once

#include "core/state/list_holder.h"
#include "core/state/providers.h"
#include "shared/models/allocation_model.h"
#include "shared/models/sub_collection_model.h"

#include <QPointer>
#include <memory>

namespace lumora {

class SubCollectionRepository;

using SubCollectionsState = AsyncValue<QList<SubCollectionModel>>;

// The user's sub-collections for the whole run: loaded once, then changed in place from the
// backend's answers. No operation shows a loading state; a failure passes to the caller and
// leaves the list as it was. A change made while there is no list yet (first load in flight or
// failed) loads it again rather than showing a list of the changed entry alone.
// `reload` is the retry of a failed first load.
class SubCollectionsNotifier : public ListHolder<SubCollectionModel> {
    Q_OBJECT
public:
    SubCollectionsNotifier(std::shared_ptr<SubCollectionRepository> repository,
                           ProviderContainer* scope);

    // Appends the created sub-collection to the list and returns it.
    QCoro::Task<SubCollectionModel> create(QString name);
    QCoro::Task<> rename(qint64 id, QString name);
    QCoro::Task<> remove(qint64 id);

    // Sets the copies of a printing in one sub-collection (none: the unassigned copies), keeps
    // that sub-collection's card count in step (a printing entering or leaving it), and returns
    // the printing's distribution as the backend now holds it.
    QCoro::Task<QList<AllocationModel>> setAllocation(qint64 printingId,
                                                      std::optional<qint64> subCollectionId,
                                                      qint64 quantity, qint64 previousQuantity);

private:
    // Applies an answer to the list held; without a list, loads it again instead.
    void changeList(const std::function<void(QList<SubCollectionModel>&)>& change);

    std::shared_ptr<SubCollectionRepository> m_repository;
    QPointer<ProviderContainer> m_scope;
};

// The change of a sub-collection's card count when one printing's copies in it go from
// `previous` to `quantity`: +1 on entering, -1 on leaving, 0 otherwise.
int cardCountChange(qint64 previous, qint64 quantity);

extern const Provider<std::shared_ptr<SubCollectionRepository>> subCollectionRepositoryProvider;
// Loaded on first watch, kept for the run.
extern const NotifierProvider<SubCollectionsNotifier> subCollectionsProvider;

} // namespace lumora
