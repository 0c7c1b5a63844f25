#pragma once

#include <QString>
#include <QStringList>
#include <QVariant>
#include <optional>

namespace lumora {

// Where a matched page lives: over the whole window, or inside one branch of the tab shell.
enum class RoutePlace { TopLevel, Shell };

// A text location resolved against the route table.
struct RouteMatch {
    QString location; // normalised path, e.g. "/decks/12"
    QString screen;   // QML type that draws it, e.g. "DeckDetailScreen"
    RoutePlace place = RoutePlace::TopLevel;
    int branch = -1;   // shell branch, -1 for top-level pages
    QStringList chain; // shell locations from the branch root down to this one
    qint64 deckId = 0; // the path parameter of /decks/:id
};

namespace routes {

inline const QString login = QStringLiteral("/login");
inline const QString registration = QStringLiteral("/register");
inline const QString scan = QStringLiteral("/scan");
inline const QString settings = QStringLiteral("/settings");
inline const QString home = QStringLiteral("/home");
inline const QString collection = QStringLiteral("/collection");
inline const QString cardDetail = QStringLiteral("/collection/detail");
inline const QString search = QStringLiteral("/search");
inline const QString wishlist = QStringLiteral("/wishlist");
inline const QString decks = QStringLiteral("/decks");

inline const QString notFoundScreen = QStringLiteral("NotFoundScreen");
constexpr int branchCount = 5;

// Root location of each shell branch, in tab order.
QString branchRoot(int branch);

// "/" and the empty location mean the initial location; a trailing slash and the query are
// dropped, since no route takes a query.
QString normalize(const QString& location);

// None for a location that no route matches, including a deck id that is not a decimal integer.
std::optional<RouteMatch> match(const QString& location);

// The redirect applied before every navigation: signed-out users are held on the login and
// registration pages, signed-in users are sent from those to the home tab.
std::optional<QString> redirect(const QString& location, bool signedIn);

} // namespace routes

} // namespace lumora
