#pragma once

#include <QAbstractListModel>
#include <QUrl>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// One page of a stack: the QML file that draws it, the properties it is created with and the
// routed location it belongs to (a plain page pushed by a caller keeps the location below it).
struct StackPage {
    QString location;
    QUrl source;
    QVariantMap properties;
};

// A page stack as QML draws it: rows are pages, bottom first. Pushing and popping touch one row,
// so the pages below keep their items (and screen states) alive.
class PageStackModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Page stacks belong to the router")
    Q_PROPERTY(int count READ count NOTIFY countChanged)
public:
    enum Role { SourceRole = Qt::UserRole + 1, PropertiesRole, LocationRole };

    using QAbstractListModel::QAbstractListModel;

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    int count() const { return int(m_pages.size()); }
    bool isEmpty() const { return m_pages.isEmpty(); }
    const StackPage& top() const { return m_pages.last(); }
    const QList<StackPage>& pages() const { return m_pages; }

    void push(StackPage page);
    void pop();
    // Drops every page above the first `depth` ones.
    void truncate(int depth);
    void replaceAll(QList<StackPage> pages);

Q_SIGNALS:
    void countChanged();

private:
    QList<StackPage> m_pages;
};

} // namespace lumora
