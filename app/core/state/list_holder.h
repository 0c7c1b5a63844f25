#pragma once

#include "core/state/generation.h"
#include "core/state/state_holder.h"

#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <functional>

namespace lumora {

// A state holder for a list the backend gives once (the wishlist, the sub-collections): loading
// until the first answer, then the list or the failure. `reload` asks again while offering the
// list held meanwhile; the answer of an older load than the latest is dropped. Operations of the
// holder change the list in place with setItems (which asks again when a load was under way).
template <class T> class ListHolder : public StateHolder<AsyncValue<QList<T>>> {
public:
    using ListState = AsyncValue<QList<T>>;
    using Load = std::function<QCoro::Task<QList<T>>()>;

    // Loads at once.
    explicit ListHolder(Load load)
        : StateHolder<ListState>(ListState::loading())
        , m_load(std::move(load)) {
        start();
    }

    void reload() {
        this->setState(ListState::reloading(this->state()));
        start();
    }

    // The list held now; empty while loading the first time or after a failed load.
    QList<T> currentItems() const { return this->state().valueOrNone().value_or(QList<T>()); }

protected:
    // A change made while a load is under way: that load may have read the list before the
    // change, so its answer would undo it. It is dropped and the list asked for again, and the
    // change shows meanwhile.
    void setItems(QList<T> items) {
        const bool loading = this->state().isLoading();
        this->setState(ListState::data(std::move(items)));
        if (loading)
            start();
    }

private:
    void start() { await(this, m_load(), m_loads.next()); }

    static QCoro::Task<> await(QPointer<ListHolder> self, QCoro::Task<QList<T>> load,
                               Generation::Ticket ticket) {
        ListState outcome = ListState::loading();
        try {
            outcome = ListState::data(co_await std::move(load));
        } catch (...) {
            outcome = ListState::error(std::current_exception());
        }
        if (self && self->m_loads.isCurrent(ticket))
            self->setState(std::move(outcome));
    }

    Load m_load;
    Generation m_loads;
};

} // namespace lumora
