#include "core/state/view_model.h"

#include "core/i18n/translations.h"
#include "core/logging.h"

#include <QMetaMethod>
#include <QSet>

namespace lumora {

ViewModel::ViewModel(ProviderContainer* scope, QObject* parent)
    : QObject(parent)
    , m_scope(scope ? scope : ProviderContainer::root()) {
    // Without a scope nothing could be shown; this is a start-up fault, not a user's.
    if (!m_scope)
        qFatal("A view-model was made before the app's root scope exists");
    connect(Translations::instance(), &Translations::languageChanged, this,
            &ViewModel::announceTextsChanged);
}

void ViewModel::announceTextsChanged() {
    // The derived classes' properties (QObject's own, objectName, is no text of ours); a signal
    // shared by several properties goes once. Change signals here carry no arguments.
    const QMetaObject* meta = metaObject();
    QSet<int> announced;
    for (int i = ViewModel::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        const QMetaMethod signal = meta->property(i).notifySignal();
        if (!signal.isValid() || signal.parameterCount() != 0 ||
            announced.contains(signal.methodIndex()))
            continue;
        announced.insert(signal.methodIndex());
        signal.invoke(this, Qt::DirectConnection);
    }
}

} // namespace lumora
