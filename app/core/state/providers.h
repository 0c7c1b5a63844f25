#pragma once

#include "core/state/async_value.h"
#include "core/state/generation.h"
#include "core/state/provider_container.h"
#include "core/state/state_holder.h"

#include <QCoroTask>
#include <QPointer>
#include <QTimer>
#include <QVariant>
#include <concepts>
#include <functional>
#include <map>
#include <memory>

namespace lumora {

enum class Lifetime { KeepAlive, AutoDispose };

// A value computed from other providers. Reading it gives the value (or rethrows what its
// recipe threw).
template <class T> class Provider : public ProviderBase {
public:
    using Value = T;
    using Recipe = std::function<T(Ref&)>;

    Provider(QString name, Lifetime lifetime, Recipe recipe)
        : Provider(std::move(name), Scope::App, lifetime, std::move(recipe)) {}
    Provider(QString name, Scope scope, Lifetime lifetime, Recipe recipe)
        : ProviderBase(std::move(name), lifetime == Lifetime::AutoDispose, scope)
        , m_recipe(std::move(recipe)) {}

    class Element : public ProviderElementBase {
    public:
        Element(ProviderContainer& c, const Provider& p)
            : ProviderElementBase(c, p)
            , m_ref(*this) {}
        const T& value() const {
            if (m_error)
                std::rethrow_exception(m_error);
            return *m_value;
        }

    protected:
        void build() override {
            const auto& provider = static_cast<const Provider&>(this->provider());
            std::optional<T> previous = std::exchange(m_value, std::nullopt);
            m_error = nullptr;
            if (const std::any* overridden = container().overrideFor(provider)) {
                m_value = std::any_cast<T>(*overridden);
            } else {
                try {
                    m_value = provider.m_recipe(m_ref);
                } catch (...) {
                    m_error = std::current_exception();
                }
            }
            // A recomputed value equal to the one watchers already have changes nothing.
            if constexpr (std::equality_comparable<T>) {
                if (previous && m_value && *previous == *m_value)
                    return;
            }
            emit changed();
        }

    private:
        Ref m_ref;
        std::optional<T> m_value;
        std::exception_ptr m_error;
    };

    std::unique_ptr<ProviderElementBase> createElement(ProviderContainer& c) const override {
        return std::make_unique<Element>(c, *this);
    }

private:
    Recipe m_recipe;
};

// A value computed asynchronously; its value is an AsyncValue. When it computes again, the
// previous data stays readable (as a loading value carrying it) until the new result arrives.
template <class T> class FutureProvider : public ProviderBase {
public:
    using Value = AsyncValue<T>;
    using Recipe = std::function<QCoro::Task<T>(Ref&)>;

    FutureProvider(QString name, Lifetime lifetime, Recipe recipe)
        : FutureProvider(std::move(name), Scope::App, lifetime, std::move(recipe)) {}
    FutureProvider(QString name, Scope scope, Lifetime lifetime, Recipe recipe)
        : ProviderBase(std::move(name), lifetime == Lifetime::AutoDispose, scope)
        , m_recipe(std::move(recipe)) {}

    class Element : public ProviderElementBase {
    public:
        Element(ProviderContainer& c, const FutureProvider& p)
            : ProviderElementBase(c, p)
            , m_ref(*this) {}
        const AsyncValue<T>& value() const { return m_value; }

    protected:
        void build() override {
            const auto& provider = static_cast<const FutureProvider&>(this->provider());
            const Generation::Ticket generation = m_generation.next();
            m_value = AsyncValue<T>::reloading(m_value);
            emit changed();
            std::optional<QCoro::Task<T>> task;
            try {
                task.emplace(provider.m_recipe(m_ref));
            } catch (...) {
                settle(generation, AsyncValue<T>::error(std::current_exception()));
                return;
            }
            await(QPointer<Element>(this), std::move(*task), generation);
        }

    private:
        static QCoro::Task<> await(QPointer<Element> self, QCoro::Task<T> task,
                                   Generation::Ticket generation) {
            AsyncValue<T> outcome = AsyncValue<T>::loading();
            try {
                outcome = AsyncValue<T>::data(co_await std::move(task));
            } catch (...) {
                outcome = AsyncValue<T>::error(std::current_exception());
            }
            if (self)
                self->settle(generation, std::move(outcome));
        }

        // A result of an older computation (invalidated meanwhile) is dropped.
        void settle(Generation::Ticket generation, AsyncValue<T> outcome) {
            if (!m_generation.isCurrent(generation))
                return;
            m_value = std::move(outcome);
            emit changed();
        }

        Ref m_ref;
        AsyncValue<T> m_value = AsyncValue<T>::loading();
        Generation m_generation;
    };

    std::unique_ptr<ProviderElementBase> createElement(ProviderContainer& c) const override {
        return std::make_unique<Element>(c, *this);
    }

private:
    Recipe m_recipe;
};

// A value that callers replace whole. Every set is a change, even to an equal value: identity,
// not equality, tells watchers to rebuild.
template <class T> class StateProvider : public ProviderBase {
public:
    using Value = T;
    using Recipe = std::function<T(Ref&)>;

    StateProvider(QString name, Lifetime lifetime, Recipe initial)
        : StateProvider(std::move(name), Scope::App, lifetime, std::move(initial)) {}
    StateProvider(QString name, Scope scope, Lifetime lifetime, Recipe initial)
        : ProviderBase(std::move(name), lifetime == Lifetime::AutoDispose, scope)
        , m_initial(std::move(initial)) {}

    class Element : public ProviderElementBase {
    public:
        Element(ProviderContainer& c, const StateProvider& p)
            : ProviderElementBase(c, p)
            , m_ref(*this) {}
        const T& value() const { return *m_value; }
        void set(T value) {
            m_value = std::move(value);
            emit changed();
        }

    protected:
        void build() override {
            m_value = static_cast<const StateProvider&>(provider()).m_initial(m_ref);
            emit changed();
        }

    private:
        Ref m_ref;
        std::optional<T> m_value;
    };

    // Replaces the value held in `container`.
    void set(ProviderContainer& container, T value) const {
        auto& element = container.elementFor(*this);
        element.flush();
        element.set(std::move(value));
    }

    std::unique_ptr<ProviderElementBase> createElement(ProviderContainer& c) const override {
        return std::make_unique<Element>(c, *this);
    }

private:
    Recipe m_initial;
};

// Owns one state holder. Reading gives the holder; watchers are told of every state change.
template <class N> class NotifierProvider : public ProviderBase {
public:
    using Value = N*;
    using Recipe = std::function<std::unique_ptr<N>(Ref&)>;

    NotifierProvider(QString name, Lifetime lifetime, Recipe recipe)
        : NotifierProvider(std::move(name), Scope::App, lifetime, std::move(recipe)) {}
    NotifierProvider(QString name, Scope scope, Lifetime lifetime, Recipe recipe)
        : ProviderBase(std::move(name), lifetime == Lifetime::AutoDispose, scope)
        , m_recipe(std::move(recipe)) {}

    class Element : public ProviderElementBase {
    public:
        Element(ProviderContainer& c, const NotifierProvider& p)
            : ProviderElementBase(c, p)
            , m_ref(*this) {}
        N* value() const {
            if (m_error)
                std::rethrow_exception(m_error);
            return m_holder.get();
        }

    protected:
        void build() override {
            m_error = nullptr;
            try {
                m_holder = static_cast<const NotifierProvider&>(provider()).m_recipe(m_ref);
                QObject::connect(m_holder.get(), &StateHolderBase::stateChanged, this,
                                 &ProviderElementBase::changed);
            } catch (...) {
                m_holder.reset();
                m_error = std::current_exception();
            }
            emit changed();
        }

    private:
        Ref m_ref;
        std::unique_ptr<N> m_holder;
        std::exception_ptr m_error;
    };

    std::unique_ptr<ProviderElementBase> createElement(ProviderContainer& c) const override {
        return std::make_unique<Element>(c, *this);
    }

private:
    Recipe m_recipe;
};

namespace family_detail {

template <class R> struct TaskValue { static constexpr bool isTask = false; };
template <class T> struct TaskValue<QCoro::Task<T>> {
    static constexpr bool isTask = true;
    using Type = T;
};

// A member's recipe and argument, shared by the member and every computation of it still
// running: a member forgotten while its request is in flight must not free them under the
// coroutine, which holds references into both.
template <class Recipe, class Arg> struct Bound {
    Recipe recipe;
    Arg arg;
};

template <class T, class B>
QCoro::Task<T> runKeepingAlive(std::shared_ptr<const B> bound, Ref& ref) {
    co_return co_await bound->recipe(ref, bound->arg);
}

} // namespace family_detail

// One provider per argument (a page number, a goal id, a typed search). Members are created on
// first use, so `family(3)` names the same provider as long as some scope holds its value. An
// auto-disposing family forgets a member once no scope holds it any more (families keyed by
// free text would otherwise keep every argument ever used): take the member again with
// `family(arg)` rather than keeping the reference across event-loop turns.
template <class Arg, class P> class Family {
public:
    using Recipe = std::function<decltype(std::declval<typename P::Recipe>()(std::declval<Ref&>()))(
        Ref&, const Arg&)>;

    Family(QString name, Lifetime lifetime, Recipe recipe)
        : Family(std::move(name), Scope::App, lifetime, std::move(recipe)) {}
    Family(QString name, Scope scope, Lifetime lifetime, Recipe recipe)
        : m_name(std::move(name))
        , m_scope(scope)
        , m_lifetime(lifetime)
        , m_recipe(std::move(recipe)) {}

    const P& operator()(const Arg& arg) const {
        auto it = m_members.find(arg);
        if (it == m_members.end()) {
            using B = family_detail::Bound<Recipe, Arg>;
            using Result = decltype(m_recipe(std::declval<Ref&>(), arg));
            auto bound = std::make_shared<const B>(B{m_recipe, arg});
            typename P::Recipe recipe;
            if constexpr (family_detail::TaskValue<Result>::isTask)
                recipe = [bound](Ref& ref) {
                    return family_detail::runKeepingAlive<
                        typename family_detail::TaskValue<Result>::Type>(bound, ref);
                };
            else
                recipe = [bound](Ref& ref) { return bound->recipe(ref, bound->arg); };
            auto member = std::make_unique<P>(
                QStringLiteral("%1(%2)").arg(m_name, QVariant::fromValue(arg).toString()), m_scope,
                m_lifetime, std::move(recipe));
            if (m_lifetime == Lifetime::AutoDispose)
                member->onLastElementGone([this, arg] { forgetLater(arg); });
            it = m_members.emplace(arg, std::move(member)).first;
        }
        return *it->second;
    }

    const QString& name() const { return m_name; }
    // How many arguments the family holds a member for.
    std::size_t memberCount() const { return m_members.size(); }

private:
    // Deferred, so that a member taken again in the same turn (a watcher rebuilding) survives;
    // a family gone meanwhile (a test's own) is left alone.
    void forgetLater(const Arg& arg) const {
        QTimer::singleShot(0, [this, arg, alive = std::weak_ptr<int>(m_alive)] {
            if (alive.expired())
                return;
            auto it = m_members.find(arg);
            if (it != m_members.end() && it->second->liveElements() == 0)
                m_members.erase(it);
        });
    }

    QString m_name;
    Scope m_scope;
    Lifetime m_lifetime;
    Recipe m_recipe;
    mutable std::map<Arg, std::unique_ptr<P>> m_members;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace lumora
