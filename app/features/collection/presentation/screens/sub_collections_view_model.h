#pragma once

#include "core/state/view_model.h"

#include <QCoroTask>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

namespace lumora {

class SubCollectionsNotifier;

// The sub-collections page: the list, and creating, renaming and deleting entries. Each action's
// outcome is told by a transient message, only while the page is still there.
class SubCollectionsViewModel : public lumora::ViewModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Body body READ body NOTIFY listChanged)
    Q_PROPERTY(QString errorText READ errorText NOTIFY listChanged)
    // The sub-collections in the backend's order, as subCollectionModel values.
    Q_PROPERTY(QVariantList items READ items NOTIFY listChanged)

public:
    enum class Body { Loading, Error, Empty, List };
    Q_ENUM(Body)

    explicit SubCollectionsViewModel(ProviderContainer* scope = nullptr, QObject* parent = nullptr);

    Body body() const;
    QString errorText() const;
    QVariantList items() const;

    // A name that trims to nothing is refused: false, and the dialog stays open.
    Q_INVOKABLE bool create(const QString& name);
    Q_INVOKABLE bool rename(qint64 id, const QString& name);
    Q_INVOKABLE void remove(qint64 id, const QString& name);
    // The collection list shows only this sub-collection from now on.
    Q_INVOKABLE void choose(qint64 id);
    Q_INVOKABLE void retry();

Q_SIGNALS:
    void listChanged();

private:
    SubCollectionsNotifier* m_list = nullptr; // kept for the run by its provider
};

} // namespace lumora
