#pragma once

#include "core/state/provider_container.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <vector>

namespace lumora {

// The one bridge from the state container to QML. A screen's view-model finds the app's scope
// once, when it is made, and every watch it starts ends with it: an auto-disposing provider that
// only this screen watched is dropped when the screen goes.
//
// Derive as `public lumora::ViewModel` (qualified): QML's type registration reads the base class
// name as written and would otherwise not find it, leaving the base's properties unknown to the
// QML tools.
//
// Every view-model is made the same way: one constructor taking the scope (null for the app's
// root scope, which is how QML makes them; tests pass their own) and the parent, with the
// wiring in its body.
//
//   class HomeViewModel : public lumora::ViewModel {
//       explicit HomeViewModel(ProviderContainer* scope = nullptr, QObject* parent = nullptr)
//           : ViewModel(scope, parent) {
//           watch(collectionStatsProvider, [this] { emit statsChanged(); });
//       }
//   };
//
// Texts a view-model computes with tr() follow a change of the interface language without code of
// its own: every property's change signal is emitted again then, so QML reads them anew. A
// property whose text changes only with the language still needs a change signal for this.
class ViewModel : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
public:
    // On `scope`, or on the app's root scope when it is null.
    explicit ViewModel(ProviderContainer* scope = nullptr, QObject* parent = nullptr);

    ProviderContainer& scope() const { return *m_scope; }

protected:
    template <class P> decltype(auto) read(const P& provider) { return m_scope->read(provider); }
    // Calls `onChange` after every change of the provider's value while this view-model lives.
    template <class P, class F> void watch(const P& provider, F onChange) {
        m_watches.push_back(m_scope->watch(provider, std::move(onChange)));
    }
    template <class P, class F> void listen(const P& provider, F onChange) {
        m_watches.push_back(m_scope->listen(provider, std::move(onChange)));
    }

private:
    void announceTextsChanged();

    ProviderContainer* m_scope;
    std::vector<Subscription> m_watches;
};

} // namespace lumora
