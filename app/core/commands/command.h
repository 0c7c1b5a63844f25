#pragma once

#include <QObject>
#include <QQmlParserStatus>
#include <QtQml/qqmlregistration.h>

namespace lumora {

// One thing the user can do, named for the command palette (Ctrl+K) and the shortcut list (F1):
//
//     Command {
//         text: "Importer un fichier…"
//         shortcut: "Ctrl+O"
//         active: page.visible
//         onTriggered: page.pickFile()
//     }
//
// It lists itself while it exists; the palette offers it while `active`. The shortcut is only
// what the lists show: the key itself is a Shortcut beside it, triggering the command.
class Command : public QObject, public QQmlParserStatus {
    Q_OBJECT
    Q_INTERFACES(QQmlParserStatus)
    QML_ELEMENT
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY changed)
    Q_PROPERTY(QString shortcut READ shortcut WRITE setShortcut NOTIFY changed)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY changed)
    // A command of the page shown (listed first) rather than of the whole app.
    Q_PROPERTY(bool pageCommand READ pageCommand WRITE setPageCommand NOTIFY changed)

public:
    explicit Command(QObject* parent = nullptr);
    ~Command() override;

    QString text() const { return m_text; }
    void setText(const QString& text);
    QString shortcut() const { return m_shortcut; }
    void setShortcut(const QString& shortcut);
    bool active() const { return m_active; }
    void setActive(bool active);
    bool pageCommand() const { return m_pageCommand; }
    void setPageCommand(bool pageCommand);

    Q_INVOKABLE void trigger();

    // Listed from the start, in the order commands are declared; offered once complete.
    void classBegin() override;
    void componentComplete() override;
    bool isComplete() const { return m_complete; }

Q_SIGNALS:
    void changed();
    void triggered();

private:
    QString m_text;
    QString m_shortcut;
    bool m_active = true;
    bool m_pageCommand = false;
    bool m_listed = false;
    bool m_complete = false;
};

} // namespace lumora
