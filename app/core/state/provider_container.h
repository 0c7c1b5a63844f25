#pragma once

#include "core/error.h"
#include "core/state/provider_element.h"

#include <QObject>
#include <QPointer>
#include <any>
#include <functional>
#include <memory>
#include <unordered_map>
#include <unordered_set>

namespace lumora {

class NotImplementedError : public Error {
public:
    using Error::Error;
};

// Whose value a provider holds. An app value (the API client, the theme) lives for the run; a
// session value (the wishlist, the search filter, anything of one account) belongs to the
// signed-in session and is dropped when it ends (ProviderContainer::endSession), so the next
// account never sees it.
enum class Scope { App, Session };

// A provider definition: a named recipe for a value. Definitions are long-lived objects (usually
// globals); their address is their identity inside a container.
class ProviderBase {
public:
    ProviderBase(QString name, bool autoDispose, Scope scope = Scope::App)
        : m_name(std::move(name))
        , m_autoDispose(autoDispose)
        , m_scope(scope) {}
    virtual ~ProviderBase() = default;
    ProviderBase(const ProviderBase&) = delete;
    ProviderBase& operator=(const ProviderBase&) = delete;

    const QString& name() const { return m_name; }
    bool isAutoDispose() const { return m_autoDispose; }
    Scope scope() const { return m_scope; }
    virtual std::unique_ptr<ProviderElementBase> createElement(ProviderContainer& c) const = 0;

    // How many scopes hold a value of this provider right now.
    int liveElements() const { return m_liveElements; }
    // Called each time the last value of this provider in any scope goes (a family forgets its
    // member then).
    void onLastElementGone(std::function<void()> callback) {
        m_lastElementGone = std::move(callback);
    }

private:
    friend class ProviderElementBase;
    void elementCreated() const { ++m_liveElements; }
    void elementDestroyed() const {
        if (--m_liveElements == 0 && m_lastElementGone)
            m_lastElementGone();
    }

    QString m_name;
    bool m_autoDispose;
    Scope m_scope;
    mutable int m_liveElements = 0;
    std::function<void()> m_lastElementGone;
};

// A live watch or listen on a provider; ending it (destruction or reset()) lets an auto-disposing
// provider go when nothing else watches it.
class Subscription {
public:
    Subscription() = default;
    Subscription(ProviderElementBase* element, QMetaObject::Connection connection);
    Subscription(Subscription&& other) noexcept { *this = std::move(other); }
    Subscription& operator=(Subscription&& other) noexcept;
    ~Subscription() { reset(); }
    void reset();
    bool isActive() const { return !m_element.isNull(); }

private:
    QPointer<ProviderElementBase> m_element;
    QMetaObject::Connection m_connection;
};

// The scope that holds provider values. The app has one root container; tests make their own.
class ProviderContainer : public QObject {
    Q_OBJECT
public:
    explicit ProviderContainer(QObject* parent = nullptr);
    ~ProviderContainer() override;

    // The container that QML bindings use.
    static ProviderContainer* root();
    static void setRoot(ProviderContainer* container);

    // Replaces a provider's value in this scope. Must be called before the provider is first read.
    template <class P> void overrideWith(const P& provider, typename P::Value value) {
        m_overrides[&provider] = std::move(value);
    }
    const std::any* overrideFor(const ProviderBase& provider) const;

    template <class P> decltype(auto) read(const P& provider) {
        auto& element = elementFor(provider);
        element.flush();
        scheduleDisposeCheck(&element);
        return element.value();
    }

    // Calls `onChange` after every change of the provider's value, until the subscription ends.
    template <class P, class F> Subscription listen(const P& provider, F onChange) {
        auto& element = elementFor(provider);
        auto* typed = &element;
        auto connection = QObject::connect(&element, &ProviderElementBase::changed, this,
                                           [typed, onChange] { onChange(typed->value()); });
        return Subscription(&element, connection);
    }

    // A watch is a listen whose callback does not need the value (the watcher rebuilds itself).
    template <class P, class F> Subscription watch(const P& provider, F onChange) {
        auto& element = elementFor(provider);
        element.flush();
        auto connection = QObject::connect(&element, &ProviderElementBase::changed, this,
                                           [onChange] { onChange(); });
        return Subscription(&element, connection);
    }

    void invalidate(const ProviderBase& provider);
    // Ends the signed-in session: every session value, and every value computed from one, is
    // taken out of the scope, so the next read builds it afresh. A value still watched (by a
    // screen of the session that is being torn down) stays alive for those watchers only and
    // goes with the last of them; nothing new ever reaches it.
    void endSession();
    bool exists(const ProviderBase& provider) const { return m_elements.count(&provider) > 0; }

    template <class P> auto& elementFor(const P& provider) {
        return static_cast<typename P::Element&>(elementForBase(provider));
    }
    ProviderElementBase& elementForBase(const ProviderBase& provider);
    ProviderElementBase* existingElement(const ProviderBase& provider) const;

    void scheduleDisposeCheck(ProviderElementBase* element);
    // An element going away (disposed, or with the scope) is no longer checked.
    void forgetDisposeCheck(ProviderElementBase* element) { m_disposeChecks.erase(element); }

private:
    void runDisposeChecks();
    void disposeIfUnused(ProviderElementBase* element);
    void retire(std::unique_ptr<ProviderElementBase> element);

    // Elements to check on the next turn; plain pointers, each removed by its element's
    // destructor, so nothing posted to the event loop ever refers to an element.
    std::unordered_set<ProviderElementBase*> m_disposeChecks;
    bool m_disposeCheckPosted = false;

    std::unordered_map<const ProviderBase*, std::unique_ptr<ProviderElementBase>> m_elements;
    std::unordered_map<const ProviderBase*, std::any> m_overrides;
    // Values of an ended session that someone still watches.
    std::unordered_map<ProviderElementBase*, std::unique_ptr<ProviderElementBase>> m_retired;
};

// Handed to a provider's recipe: reaches the other providers of the same container and records
// what the value depends on. Use it before the recipe's first suspension point only.
class Ref {
public:
    explicit Ref(ProviderElementBase& element)
        : m_element(element) {}

    // Reads `provider` and recomputes this value whenever it changes. Only while the recipe
    // builds: a watch after an await would be a dependency nobody can undo (a debug build
    // aborts, a release build logs it and only reads).
    template <class P> decltype(auto) watch(const P& provider) {
        auto& dependency = container().elementFor(provider);
        dependency.flush();
        if (m_element.isBuilding())
            m_element.addDependency(&dependency);
        else
            m_element.reportLateWatch(provider);
        return dependency.value();
    }
    template <class P> decltype(auto) read(const P& provider) { return container().read(provider); }
    ProviderContainer& container() const { return m_element.container(); }

private:
    ProviderElementBase& m_element;
};

} // namespace lumora
