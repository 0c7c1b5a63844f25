#pragma once

#include <QAbstractListModel>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

namespace lumora {

class Command;

// The command palette's rows: the active commands that match what was typed (accents and case
// aside, letters in order), best first, the page's own commands ahead on a tie. With
// `shortcutsOnly`, every command of the app that has a shortcut, active or not, and those of the
// page shown (the F1 list). A new query
// moves, inserts and removes rows one by one, so the rows that stay keep their delegates.
class CommandPaletteModel : public QAbstractListModel {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString query READ query WRITE setQuery NOTIFY queryChanged)
    Q_PROPERTY(bool shortcutsOnly READ shortcutsOnly WRITE setShortcutsOnly NOTIFY queryChanged)
    Q_PROPERTY(int count READ count NOTIFY countChanged)

public:
    enum Role { TextRole = Qt::UserRole + 1, ShortcutRole, PageCommandRole };

    explicit CommandPaletteModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QHash<int, QByteArray> roleNames() const override;

    QString query() const { return m_query; }
    void setQuery(const QString& query);
    bool shortcutsOnly() const { return m_shortcutsOnly; }
    void setShortcutsOnly(bool only);
    int count() const { return rowCount(); }

    // Runs the command of `row`; false when there is none.
    Q_INVOKABLE bool run(int row);

Q_SIGNALS:
    void queryChanged();
    void countChanged();

private:
    // The rows the query asks for, in order.
    QList<Command*> wanted() const;
    // Brings the rows to `wanted` with moves, inserts and removals.
    void update();

    QString m_query;
    bool m_shortcutsOnly = false;
    QList<QPointer<Command>> m_rows;
};

} // namespace lumora
