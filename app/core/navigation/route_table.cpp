/*
 * Turns a text location into the screen to draw and the place it belongs, without keeping any
 * navigation state. `match` and `redirect` both pass their input through `normalize` first, so
 * they judge the same cleaned path. Shell results carry a branch number and the chain of locations
 * leading to the page; top-level results have branch -1 and an empty chain.
 */
#include "core/navigation/route_table.h"

#include <QRegularExpression>

namespace lumora::routes {

namespace {

RouteMatch topLevel(const QString& location, const QString& screen) {
    return RouteMatch{location, screen, RoutePlace::TopLevel, -1, {}, 0};
}

RouteMatch shell(const QString& location, const QString& screen, int branch, QStringList chain) {
    return RouteMatch{location, screen, RoutePlace::Shell, branch, std::move(chain), 0};
}

} // namespace

QString branchRoot(int branch) {
    // The position in this list is the branch number `match` hands out, so the two must change
    // together: "/search" is at 2 here and returns branch 2 there.
    static const QStringList roots{home, collection, search, wishlist, decks};
    return branch >= 0 && branch < roots.size() ? roots.at(branch) : QString();
}

QString normalize(const QString& location) {
    // Query and fragment are cut before the slashes: "/decks/12/?a=1#b" becomes "/decks/12/", then
    // "/decks/12". The size test keeps a lone "/" for the check below.
    QString path = location.section(u'?', 0, 0).section(u'#', 0, 0).trimmed();
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    if (path.isEmpty() || path == QStringLiteral("/"))
        return home;
    return path;
}

std::optional<RouteMatch> match(const QString& location) {
    const QString path = normalize(location);
    if (path == login)
        return topLevel(path, QStringLiteral("LoginScreen"));
    if (path == registration)
        return topLevel(path, QStringLiteral("RegisterScreen"));
    if (path == scan)
        return topLevel(path, QStringLiteral("ScanScreen"));
    if (path == settings)
        return topLevel(path, QStringLiteral("SettingsScreen"));
    if (path == home)
        return shell(path, QStringLiteral("HomeScreen"), 0, {home});
    if (path == collection)
        return shell(path, QStringLiteral("CollectionListScreen"), 1, {collection});
    // The chain puts the collection list beneath the card, which gives the card page something to
    // go back to.
    if (path == cardDetail)
        return shell(path, QStringLiteral("CardDetailScreen"), 1, {collection, cardDetail});
    if (path == search)
        return shell(path, QStringLiteral("SearchScreen"), 2, {search});
    if (path == wishlist)
        return shell(path, QStringLiteral("WishlistScreen"), 3, {wishlist});
    if (path == decks)
        return shell(path, QStringLiteral("DecksScreen"), 4, {decks});

    // Anchored at both ends, so "/decks/12/edit" and "/decks/abc" do not match, while "/decks/-3"
    // does.
    static const QRegularExpression deckPath(QStringLiteral("^/decks/(-?[0-9]+)$"));
    const QRegularExpressionMatch deck = deckPath.match(path);
    if (deck.hasMatch()) {
        bool ok = false;
        // The pattern sets no limit on digits, so the conversion can still fail:
        // 9223372036854775808 is one above the largest qint64.
        const qint64 id = deck.captured(1).toLongLong(&ok);
        if (!ok) // out of the 64-bit range
            return std::nullopt;
        RouteMatch m = shell(path, QStringLiteral("DeckDetailScreen"), 4, {decks, path});
        m.deckId = id;
        return m;
    }
    return std::nullopt;
}

// No value means the navigation may go on. A signed-out user is sent to the login page even from a
// location no route matches, since the table is not consulted here.
std::optional<QString> redirect(const QString& location, bool signedIn) {
    const QString path = normalize(location);
    const bool authPage = path == login || path == registration;
    if (!signedIn && !authPage)
        return login;
    if (signedIn && authPage)
        return home;
    return std::nullopt;
}

} // namespace lumora::routes
