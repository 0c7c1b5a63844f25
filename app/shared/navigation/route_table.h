#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>
#include <optional>

namespace lumora {

// How a path parameter becomes a page property.
enum class ParamType {
    Text,
    Integer, // decimal, within 64 bits; anything else does not match the route
};

struct RouteParam {
    QString name;     // as written in the pattern after ':'
    QString property; // the page property it fills
    ParamType type = ParamType::Text;
};

// The navigation's extra object a route takes, checked by its type. Without a required one the
// page cannot be built and the not-found page shows instead.
struct RouteExtra {
    enum class Presence { Required, Optional };

    QString property;
    QMetaType type;
    Presence presence = Presence::Optional;

    template <class T> static RouteExtra of(QString property, Presence presence) {
        return {std::move(property), QMetaType::fromType<T>(), presence};
    }
};

// One line of the route table.
struct Route {
    QString pattern = {}; // "/decks/{id}"
    QUrl screen = {};     // the QML file that draws the page
    int branch = -1;      // the tab shell's branch, -1 for a page over the whole window
    QString parent = {};  // the pattern of the route below it in its branch, empty for a root
    QList<RouteParam> params = {};
    std::optional<RouteExtra> extra = {};
    bool signedOutOnly = false; // the sign-in pages: signed-in users are sent away from them
    // What the window's title says of the page, after "Lumora — ": a source text, translated in
    // the context "Route" when shown (QT_TRANSLATE_NOOP("Route", "…") where the table is written).
    const char* title = nullptr;
};

// A location resolved against the table.
struct RouteMatch {
    const Route* route = nullptr;
    QString location;       // normalised path, e.g. "/decks/12"
    QVariantMap properties; // typed path parameters, by page property
};

// Every route of the app, and the two locations the redirect sends users to. A table whose
// parents do not fit (unknown, in another branch, not a prefix, needing an extra object) or with
// a branch without a root stops the program when it is made.
class RouteTable {
public:
    RouteTable(QList<Route> routes, QString initialLocation, QString signInLocation);

    const QList<Route>& routes() const { return m_routes; }
    const QString& initialLocation() const { return m_initialLocation; }
    int branchCount() const { return int(m_branchRoots.size()); }
    // Root location of each shell branch, in tab order.
    QString branchRoot(int branch) const;

    // "/" and the empty location mean the initial location; a trailing slash and the query are
    // dropped, since no route takes a query.
    QString normalize(const QString& location) const;
    // None for a location that no route matches, including a parameter of the wrong type.
    std::optional<RouteMatch> match(const QString& location) const;
    // The locations of the pages below `match` in its branch, root first.
    QStringList parentLocations(const RouteMatch& match) const;

    // Applied before every navigation: signed-out users are held on the sign-in pages, signed-in
    // users are sent from those to the initial location.
    std::optional<QString> redirect(const QString& location, bool signedIn) const;

private:
    const Route* routeFor(const QString& pattern) const;
    QString findFault() const;

    QList<Route> m_routes;
    QString m_initialLocation;
    QString m_signInLocation;
    QStringList m_branchRoots;
};

} // namespace lumora
