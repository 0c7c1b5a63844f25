#pragma once

#include <QObject>
#include <QQmlEngine>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace lumora {

class ProviderContainer;
class RouterHost;

// Opens the card lists and deck files the desktop hands the app: a file named on the command
// line (`lumora liste.csv`, which is how the desktop's "Open with" starts it) or dropped on the
// window. Each opens its import preview; nothing is imported before the user confirms it there.
// A file given before anyone is signed in waits for the sign-in.
class FileOpener : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    FileOpener(ProviderContainer* container, RouterHost* navigator, QObject* parent = nullptr);
    static FileOpener* create(QQmlEngine*, QJSEngine*);

    // Whether a dragged file is one the import takes.
    Q_INVOKABLE static bool accepts(const QUrl& file);
    // Reads the file into its preview and shows the preview page.
    Q_INVOKABLE void open(const QUrl& file);
    // A path or a file:// address given on the command line, opened once someone is signed in.
    void openOnceSignedIn(const QString& argument);

private:
    ProviderContainer* m_container;
    RouterHost* m_navigator;
};

} // namespace lumora
