#pragma once

#include "shared/navigation/page_stack_model.h"
#include "shared/navigation/route_table.h"

#include <QObject>
#include <QVariant>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <vector>

namespace lumora {

// The navigation of one signed-in status: top-level pages over the whole window, and the tab
// shell with one page stack per branch. A router never changes its status; signing in or out
// gets a new router, which is how every page stack is discarded.
//
// A shell location pushed from a tab goes onto that tab's stack (the card detail opened from
// search stays in the search tab, and back returns to the results), so the navigation bar keeps
// showing the tab the user is in. Locations no route matches and routes whose required extra
// object is missing show a small not-found page over the whole window.
class Router : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("Routers are built by the app's router provider")
    Q_PROPERTY(bool signedIn READ signedIn CONSTANT)
    Q_PROPERTY(QString location READ location NOTIFY locationChanged)
    Q_PROPERTY(int currentBranch READ currentBranch NOTIFY currentBranchChanged)
    Q_PROPERTY(bool shellVisible READ shellVisible NOTIFY locationChanged)
    Q_PROPERTY(bool canPop READ canPop NOTIFY locationChanged)
    Q_PROPERTY(lumora::PageStackModel* topLevel READ topLevel CONSTANT)
    // The QML file of the page shown (a window-wide page, else the top of the current tab).
    Q_PROPERTY(QUrl shownPage READ shownPage NOTIFY locationChanged)
    // The window's title: "Lumora", then " — " and the title of the location's route, in the
    // language of the moment.
    Q_PROPERTY(QString windowTitle READ windowTitle NOTIFY windowTitleChanged)

public:
    static inline const QUrl notFoundScreen{
        QStringLiteral("qrc:/Lumora/Navigation/NotFoundScreen.qml")};

    Router(std::shared_ptr<const RouteTable> table, bool signedIn, QObject* parent = nullptr);

    const RouteTable& table() const { return *m_table; }
    bool signedIn() const { return m_signedIn; }
    QString location() const;
    int currentBranch() const { return m_currentBranch; }
    bool shellVisible() const { return m_topLevel->isEmpty(); }
    bool canPop() const;
    PageStackModel* topLevel() const { return m_topLevel; }
    QUrl shownPage() const;
    QString windowTitle() const;
    Q_INVOKABLE lumora::PageStackModel* branch(int index) const;

    // Replaces the current stack with the location's pages.
    Q_INVOKABLE void go(const QString& location, const QVariant& extra = {});
    // Puts the location's page on top of the current stack. A redirected push becomes a go.
    Q_INVOKABLE void push(const QString& location, const QVariant& extra = {});
    // A page outside the route table (the goal form, the full-screen card view ...).
    Q_INVOKABLE void pushPage(const QUrl& source, const QVariantMap& properties = {});
    // A page over the whole window, navigation bar included (the full-screen card view); back
    // returns to the page under it.
    Q_INVOKABLE void pushModal(const QUrl& source, const QVariantMap& properties = {});
    // False when there is nothing below the page shown.
    Q_INVOKABLE bool pop();
    // A tap on a navigation bar destination: another tab comes back as it was left, the tab
    // already shown goes back to its root.
    Q_INVOKABLE void selectTab(int index);

Q_SIGNALS:
    void locationChanged();
    void currentBranchChanged();
    void windowTitleChanged();

private:
    enum class Mode { Go, Push };
    void navigate(const QString& location, const QVariant& extra, Mode mode);
    // The page for a match, or none when the match cannot be built (missing required extra).
    std::optional<StackPage> pageFor(const RouteMatch& match, const QVariant& extra) const;
    StackPage notFoundPage(const QString& location) const;
    StackPage rootPage(int branch) const;
    PageStackModel* currentStack() const;
    void setCurrentBranch(int index);

    std::shared_ptr<const RouteTable> m_table;
    bool m_signedIn;
    int m_currentBranch = 0;
    PageStackModel* m_topLevel;
    std::vector<PageStackModel*> m_branches;
};

} // namespace lumora
