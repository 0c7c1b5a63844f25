/*
 * Shows the state of the shared sub-collections list and starts changes to it. Creating, renaming
 * and deleting run as coroutines that report wraps to turn their outcome into a message. The page
 * keeps no copy of the list: a change in the provider emits listChanged, and the getters read the
 * state again.
 */
#include "features/collection/presentation/screens/sub_collections_view_model.h"

#include "core/messages/message_queue.h"
#include "features/collection/data/collection_providers.h"
#include "features/collection/data/sub_collections_notifier.h"

#include <QPointer>

namespace lumora {

namespace {

// Runs one list operation and tells its outcome while the page is still there.
QCoro::Task<> report(QPointer<SubCollectionsViewModel> page, QCoro::Task<> operation,
                     QString success) {
    // Stays null when nothing is thrown. The callers drop the returned task, so exceptions are
    // caught here and shown instead of being lost with it.
    QString failure;
    try {
        co_await std::move(operation);
    } catch (...) {
        failure = errorText(std::current_exception());
    }
    // The page may have been destroyed during the wait, which makes the QPointer null. The
    // operation has still run to its end; just its message is left out.
    if (!page)
        co_return;
    if (failure.isNull())
        MessageQueue::instance()->show(success);
    else
        MessageQueue::instance()->showError(
            SubCollectionsViewModel::tr("Erreur : %1").arg(failure));
}

// Drops the created model so that create fits the Task<> that report takes. The name is held by
// value because it must outlive the caller's own string.
QCoro::Task<> created(SubCollectionsNotifier* list, QString name) {
    [[maybe_unused]] const SubCollectionModel made = co_await list->create(std::move(name));
}

} // namespace

SubCollectionsViewModel::SubCollectionsViewModel(ProviderContainer* scope, QObject* parent)
    : ViewModel(scope, parent) {
    m_list = read(subCollectionsProvider);
    watch(subCollectionsProvider, [this] { emit listChanged(); });
}

SubCollectionsViewModel::Body SubCollectionsViewModel::body() const {
    const SubCollectionsState& state = m_list->state();
    // The error is tested first, so it wins over a value the state may still hold.
    if (state.hasError())
        return Body::Error;
    if (!state.hasValue())
        return Body::Loading;
    return state.value().isEmpty() ? Body::Empty : Body::List;
}

QString SubCollectionsViewModel::errorText() const {
    const SubCollectionsState& state = m_list->state();
    return state.hasError() ? tr("Erreur : %1").arg(state.errorText()) : QString();
}

QVariantList SubCollectionsViewModel::items() const {
    return json::toVariantList(m_list->currentItems());
}

bool SubCollectionsViewModel::create(const QString& name) {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return false;
    report(this, created(m_list, trimmed), tr("« %1 » créée").arg(trimmed));
    // True means the request was sent, not that it succeeded. A name typed as "  Rares " is sent
    // and reported as "Rares".
    return true;
}

bool SubCollectionsViewModel::rename(qint64 id, const QString& name) {
    const QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return false;
    // An unchanged name is still sent: the user asked for it.
    report(this, m_list->rename(id, trimmed), tr("Renommée en « %1 »").arg(trimmed));
    return true;
}

void SubCollectionsViewModel::remove(qint64 id, const QString& name) {
    report(this, m_list->remove(id), tr("« %1 » supprimée").arg(name));
}

void SubCollectionsViewModel::choose(qint64 id) {
    const CardFilterPtr current = read(collectionFilterProvider);
    // The new filter is derived from the current one with just subCollectionId given, then set as
    // a new value for the provider.
    collectionFilterProvider.set(scope(), current->copyWith({.subCollectionId = id}));
}

void SubCollectionsViewModel::retry() {
    m_list->reload();
}

} // namespace lumora
