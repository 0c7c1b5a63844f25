#pragma once

#include "core/state/provider_container.h"

#include <QObject>
#include <QQmlEngine>
#include <QQmlParserStatus>
#include <QVariant>

namespace lumora {

// QML's way to watch a provider while an item lives:
//   Watch { id: stats; provider: "collectionStatsProvider" }
//   Text { visible: stats.hasValue; text: stats.value.owned }
// The watch ends with the Watch object, so auto-disposing providers go when their screen goes.
class Watch : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString provider READ provider WRITE setProvider NOTIFY providerChanged)
    Q_PROPERTY(QVariant argument READ argument WRITE setArgument NOTIFY providerChanged)
    Q_PROPERTY(QVariant value READ value NOTIFY changed)
    Q_PROPERTY(bool loading READ loading NOTIFY changed)
    Q_PROPERTY(bool hasValue READ hasValue NOTIFY changed)
    Q_PROPERTY(bool hasError READ hasError NOTIFY changed)
    Q_PROPERTY(QString errorText READ errorText NOTIFY changed)
    Q_PROPERTY(QObject* holder READ holder NOTIFY changed)
public:
    explicit Watch(QObject* parent = nullptr);

    QString provider() const { return m_provider; }
    void setProvider(const QString& name);
    QVariant argument() const { return m_argument; }
    void setArgument(const QVariant& argument);

    QVariant value() const;
    bool loading() const;
    bool hasValue() const;
    bool hasError() const;
    QString errorText() const;
    QObject* holder() const;

    // Computes the provider again; the previous value stays shown meanwhile.
    Q_INVOKABLE void refresh();

    void classBegin() override {}
    void componentComplete() override;

Q_SIGNALS:
    void providerChanged();
    void changed();

private:
    void resubscribe();
    QVariant raw() const;

    QString m_provider;
    QVariant m_argument;
    bool m_complete = false;
    QPointer<ProviderElementBase> m_element;
    Subscription m_subscription;
};

} // namespace lumora
