#pragma once

#include "frame_clock.h"

#include "host_window.h"
#include "main.h"

#include <QPointF>
#include <QTemporaryDir>
#include <QUrl>

#include <memory>

class QQuickItem;

namespace bench {

// The real program's start, as its host does it: platform services, then the app's own entry
// on a 1280 × 720 host window, with a throw-away preference file. A frame clock watches the
// window from before its first frame.
struct RunningApp {
    ~RunningApp();

    bool start(const QUrl& apiUrl);
    // Registers a fresh account through the app, which then shows its home tab.
    bool signUp();

    QQuickItem* find(const QString& name) const;
    // Waits until a visible item of that name exists.
    bool shows(const QString& name) const;
    // A non-visual object (a page's view-model) declared in the scene.
    QObject* findDeclared(const QString& name) const;
    // A left click at the item's centre; false when there is no such visible item.
    bool click(const QString& name);

    QTemporaryDir dir;
    std::unique_ptr<lumora::AppRoot> root;
    std::unique_ptr<lumora::HostWindow> window;
    std::unique_ptr<FrameClock> clock;
};

QPointF centreOf(QQuickItem* item);

// Before the application object: output reaches the report line by line, and the cache and
// data folders are under `home`, so they start empty whatever ran before.
void useThrowAwayFolders(const QString& home);
// As the program does: these name the cache and data folders.
void nameLikeTheProgram();
// Prints the window, platform, renderer, render loop and core count the figures come from.
void printMachine(const RunningApp& app);
// The first visible item of that name under `item`, depth first.
QQuickItem* findItem(QQuickItem* item, const QString& name);

} // namespace bench
