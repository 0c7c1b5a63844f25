/*
 * Keeps one element per provider, built on first use, and destroys auto-disposing ones once nobody
 * listens. Subscriptions raise and lower an element's listener count; a count that falls to zero,
 * or a plain read, queues a check for a later event-loop turn, which destroys the element if the
 * count is still zero. Ending the session moves session elements and their dependents from the
 * main map to the retired one, where the same check frees them.
 */
#include "core/state/provider_container.h"

#include <QTimer>

namespace lumora {

namespace {
QPointer<ProviderContainer> g_root;
}

Subscription::Subscription(ProviderElementBase* element, QMetaObject::Connection connection)
    : m_element(element)
    , m_connection(std::move(connection)) {
    element->addListener();
}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        reset();
        m_element = std::move(other.m_element);
        m_connection = std::move(other.m_connection);
        // The listener count passes to the new owner unchanged; clearing the source keeps its
        // destructor from lowering a count that was raised once.
        other.m_element.clear();
    }
    return *this;
}

void Subscription::reset() {
    QObject::disconnect(m_connection);
    if (m_element)
        m_element->removeListener();
    m_element.clear();
}

ProviderContainer::ProviderContainer(QObject* parent)
    : QObject(parent) {}

ProviderContainer::~ProviderContainer() {
    // The guarded pointer would clear itself only in the QObject destructor, after the elements
    // are gone; doing it here makes root() return null while they are torn down.
    if (g_root == this)
        g_root = nullptr;
    // Elements hold their dependencies through guarded pointers, so any order is safe.
    auto elements = std::move(m_elements);
    m_elements.clear();
    elements.clear();
    auto retired = std::move(m_retired);
    m_retired.clear();
    retired.clear();
}

ProviderContainer* ProviderContainer::root() {
    return g_root;
}
void ProviderContainer::setRoot(ProviderContainer* container) {
    g_root = container;
}

const std::any* ProviderContainer::overrideFor(const ProviderBase& provider) const {
    auto it = m_overrides.find(&provider);
    return it == m_overrides.end() ? nullptr : &it->second;
}

ProviderElementBase& ProviderContainer::elementForBase(const ProviderBase& provider) {
    auto it = m_elements.find(&provider);
    if (it != m_elements.end())
        return *it->second;
    auto created = provider.createElement(*this);
    auto& element = *created;
    // Stored before building, so a recipe that reaches its own provider finds this element instead
    // of creating another. The reference survives a rehash caused by the recipe adding elements,
    // since the map owns only a pointer.
    m_elements.emplace(&provider, std::move(created));
    element.ensureBuilt();
    return element;
}

ProviderElementBase* ProviderContainer::existingElement(const ProviderBase& provider) const {
    auto it = m_elements.find(&provider);
    return it == m_elements.end() ? nullptr : it->second.get();
}

void ProviderContainer::invalidate(const ProviderBase& provider) {
    if (auto* element = existingElement(provider))
        element->invalidate();
}

void ProviderContainer::scheduleDisposeCheck(ProviderElementBase* element) {
    if (!element->provider().isAutoDispose() && m_retired.count(element) == 0)
        return;
    // Deferred, so that a watcher that stops and starts again in the same turn (a rebuild) keeps
    // the value.
    m_disposeChecks.insert(element);
    if (std::exchange(m_disposeCheckPosted, true))
        return;
    QTimer::singleShot(0, this, [this] { runDisposeChecks(); });
}

void ProviderContainer::runDisposeChecks() {
    m_disposeCheckPosted = false;
    // Disposing one element can release its dependencies and schedule them again.
    while (!m_disposeChecks.empty()) {
        ProviderElementBase* element = *m_disposeChecks.begin();
        // Taken out before disposal, because the element's destructor erases itself from this same
        // set.
        m_disposeChecks.erase(m_disposeChecks.begin());
        disposeIfUnused(element);
    }
}

void ProviderContainer::disposeIfUnused(ProviderElementBase* element) {
    if (element->listenerCount() > 0)
        return;
    if (auto retired = m_retired.find(element); retired != m_retired.end()) {
        auto owned = std::move(retired->second);
        m_retired.erase(retired);
        owned.reset();
        return;
    }
    auto it = m_elements.find(&element->provider());
    if (it == m_elements.end() || it->second.get() != element)
        return;
    // The entry leaves the map before the element dies, since its destructor releases dependencies
    // and calls back into this container.
    auto owned = std::move(it->second);
    m_elements.erase(it);
    owned.reset();
}

void ProviderContainer::endSession() {
    std::unordered_set<ProviderElementBase*> ending;
    for (const auto& [provider, element] : m_elements)
        if (provider->scope() == Scope::Session)
            ending.insert(element.get());
    // A value computed from a session value is one too, however far down the line.
    for (bool grew = !ending.empty(); grew;) {
        // Passes repeat until one adds nothing, because the map's order is arbitrary. If C watches
        // B, B watches session value A, and C is visited before B, pass one adds B, pass two adds
        // C and pass three ends the loop.
        grew = false;
        for (const auto& [provider, element] : m_elements) {
            if (ending.count(element.get()) == 0 && element->dependsOnAny(ending)) {
                ending.insert(element.get());
                grew = true;
            }
        }
    }
    for (auto it = m_elements.begin(); it != m_elements.end();) {
        if (ending.count(it->second.get()) > 0) {
            auto element = std::move(it->second);
            it = m_elements.erase(it);
            retire(std::move(element));
        } else {
            ++it;
        }
    }
}

// A retired value goes once nobody watches it; one nobody watches goes on the next turn.
void ProviderContainer::retire(std::unique_ptr<ProviderElementBase> element) {
    ProviderElementBase* key = element.get();
    // Stored first: scheduleDisposeCheck ignores a keep-alive element that is not yet in
    // m_retired.
    m_retired.emplace(key, std::move(element));
    scheduleDisposeCheck(key);
}

} // namespace lumora
