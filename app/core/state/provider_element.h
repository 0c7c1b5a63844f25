#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

namespace lumora {

class ProviderBase;
class ProviderContainer;

// The live instance of one provider inside a container: its value, who listens to it and what
// it depends on. Subclasses (one per provider kind) hold the value.
class ProviderElementBase : public QObject {
    Q_OBJECT
public:
    ProviderElementBase(ProviderContainer& container, const ProviderBase& provider);
    ~ProviderElementBase() override;

    const ProviderBase& provider() const { return m_provider; }
    ProviderContainer& container() const { return m_container; }
    int listenerCount() const { return m_listeners; }

    // Recompute now if something made the value stale.
    void flush();
    // Make the value stale and recompute it on the next turn of the event loop (or at the next
    // read, whichever comes first).
    void invalidate();

    void addListener();
    void removeListener();
    void addDependency(ProviderElementBase* dependency);
    // Whether this value was computed from one of `elements`.
    template <class Set> bool dependsOnAny(const Set& elements) const {
        for (const auto& dependency : m_dependencies)
            if (dependency && elements.count(dependency.data()) > 0)
                return true;
        return false;
    }

    bool isBuilding() const { return m_building; }
    void reportLateWatch(const ProviderBase& watched) const;

Q_SIGNALS:
    void changed();

protected:
    // Computes the value for the first time or again. Called with no dependencies recorded.
    virtual void build() = 0;
    void ensureBuilt();
    friend class ProviderContainer;

private:
    void releaseDependencies();

    ProviderContainer& m_container;
    const ProviderBase& m_provider;
    int m_listeners = 0;
    bool m_built = false;
    bool m_stale = false;
    bool m_building = false;
    std::vector<QPointer<ProviderElementBase>> m_dependencies;
    std::vector<QMetaObject::Connection> m_dependencyConnections;
};

} // namespace lumora
