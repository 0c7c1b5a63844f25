/*
 * Resolves location strings against a fixed list of route patterns. The constructor collects the
 * branch roots and stops the program if findFault() objects, so the other methods can rely on the
 * parent chain. match() normalises a location, splits it into segments and tries the routes
 * through bind(), which converts the parameters. The match it returns points into m_routes, so it
 * is usable only while the table lives.
 */
#include "shared/navigation/route_table.h"

#include <algorithm>

namespace lumora {

namespace {

// Empty parts are dropped, so the leading slash adds no segment: "/decks/12" gives "decks" and
// "12".
QStringList segmentsOf(const QString& path) {
    return path.split(u'/', Qt::SkipEmptyParts);
}

std::optional<QVariant> convert(const QString& text, ParamType type) {
    switch (type) {
    case ParamType::Text:
        return QVariant(text);
    case ParamType::Integer: {
        // toLongLong alone would take "+3" and " 3"; only plain decimal digits are ids.
        const bool decimal = !text.isEmpty() &&
                             std::all_of(text.begin() + (text.startsWith(u'-') ? 1 : 0), text.end(),
                                         [](QChar c) { return c.isDigit() && c.unicode() < 128; });
        // Stays false when the text is not decimal; toLongLong also leaves it false on overflow or
        // a lone "-".
        bool ok = false;
        const qint64 value = decimal ? text.toLongLong(&ok) : 0;
        return ok ? std::optional<QVariant>(QVariant::fromValue(value)) : std::nullopt;
    }
    }
    return std::nullopt;
}

// The path's parameters when it has the pattern's shape, none otherwise.
std::optional<QVariantMap> bind(const Route& route, const QStringList& path) {
    const QStringList pattern = segmentsOf(route.pattern);
    if (pattern.size() != path.size())
        return std::nullopt;
    QVariantMap properties;
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        // A parameter is a whole segment in braces, as in the backend's routes: "/decks/{id}".
        const bool parameter =
            pattern[i].size() > 2 && pattern[i].startsWith(u'{') && pattern[i].endsWith(u'}');
        // Literal segments must be equal, letter case included. "{}" is too short for a parameter
        // and counts as literal.
        if (!parameter) {
            if (pattern[i] != path[i])
                return std::nullopt;
            continue;
        }
        const QString name = pattern[i].mid(1, pattern[i].size() - 2);
        const auto param = std::find_if(route.params.begin(), route.params.end(),
                                        [&name](const RouteParam& p) { return p.name == name; });
        // A parameter with no RouteParam entry is passed on as text under its own name.
        const ParamType type = param == route.params.end() ? ParamType::Text : param->type;
        const auto value = convert(path[i], type);
        if (!value)
            return std::nullopt;
        properties.insert(param == route.params.end() ? name : param->property, *value);
    }
    return properties;
}

} // namespace

RouteTable::RouteTable(QList<Route> routes, QString initialLocation, QString signInLocation)
    : m_routes(std::move(routes))
    , m_initialLocation(std::move(initialLocation))
    , m_signInLocation(std::move(signInLocation)) {
    // The list grows to the highest branch seen and leaves gaps empty for findFault(): roots for
    // branches 0 and 2 alone give three entries, with entry 1 empty.
    for (const Route& route : m_routes) {
        if (route.branch < 0 || !route.parent.isEmpty())
            continue;
        if (m_branchRoots.size() <= route.branch)
            m_branchRoots.resize(route.branch + 1);
        m_branchRoots[route.branch] = route.pattern;
    }
    if (const QString fault = findFault(); !fault.isEmpty())
        qFatal("route table: %s", qPrintable(fault));
}

// A table the router could not build pages from is a programming error, caught at start.
QString RouteTable::findFault() const {
    for (int branch = 0; branch < m_branchRoots.size(); ++branch)
        if (m_branchRoots[branch].isEmpty())
            return QStringLiteral("branch %1 has no root").arg(branch);
    for (const Route& route : m_routes) {
        if (route.parent.isEmpty())
            continue;
        const Route* parent = routeFor(route.parent);
        if (!parent)
            return QStringLiteral("%1: unknown parent %2").arg(route.pattern, route.parent);
        if (parent->branch != route.branch || route.branch < 0)
            return QStringLiteral("%1: not in the branch of %2").arg(route.pattern, route.parent);
        // Whole segments are compared, parameter names included, so "/decks/{id}/edit" may sit on
        // "/decks/{id}", but "/decks-old/x" may not sit on "/decks". The child must be longer,
        // which also keeps parent chains free of loops.
        const QStringList own = segmentsOf(route.pattern);
        const QStringList above = segmentsOf(parent->pattern);
        if (above.size() >= own.size() || own.mid(0, above.size()) != above)
            return QStringLiteral("%1 does not extend %2").arg(route.pattern, route.parent);
        // Parents are built from the location alone, with no extra object.
        if (parent->extra && parent->extra->presence == RouteExtra::Presence::Required)
            return QStringLiteral("%1: parent %2 needs an extra object")
                .arg(route.pattern, route.parent);
    }
    return {};
}

QString RouteTable::branchRoot(int branch) const {
    return branch >= 0 && branch < m_branchRoots.size() ? m_branchRoots.at(branch) : QString();
}

QString RouteTable::normalize(const QString& location) const {
    QString path = location.section(u'?', 0, 0).section(u'#', 0, 0).trimmed();
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    if (path.isEmpty() || path == QStringLiteral("/"))
        return m_initialLocation;
    return path;
}

std::optional<RouteMatch> RouteTable::match(const QString& location) const {
    const QString path = normalize(location);
    const QStringList segments = segmentsOf(path);
    // The first route that fits wins, so a literal such as "/decks/new" has to come before a text
    // parameter in the same place. An Integer parameter would refuse "new" and let the search go
    // on.
    for (const Route& route : m_routes) {
        if (auto properties = bind(route, segments))
            return RouteMatch{&route, path, std::move(*properties)};
    }
    return std::nullopt;
}

QStringList RouteTable::parentLocations(const RouteMatch& match) const {
    QStringList locations;
    const QStringList segments = segmentsOf(match.location);
    // Walks from the nearest parent up to the root, cutting the location to each pattern's length:
    // "/decks/12/edit" over "/decks/{id}" and "/decks" gives "/decks", then "/decks/12".
    for (const Route* parent = routeFor(match.route->parent); parent;
         parent = routeFor(parent->parent)) {
        const qsizetype depth = segmentsOf(parent->pattern).size();
        locations.prepend(QStringLiteral("/") + segments.mid(0, depth).join(u'/'));
    }
    return locations;
}

// None means the navigation may go ahead. A signed-out user is sent to sign in even for an unknown
// location, while a signed-in one is let through and the router shows the not-found page.
std::optional<QString> RouteTable::redirect(const QString& location, bool signedIn) const {
    const auto matched = match(location);
    const bool signInPage = matched && matched->route->signedOutOnly;
    if (!signedIn && !signInPage)
        return m_signInLocation;
    if (signedIn && signInPage)
        return m_initialLocation;
    return std::nullopt;
}

// Compares pattern text, not a location. An empty pattern gives null, which ends the walk in
// parentLocations().
const Route* RouteTable::routeFor(const QString& pattern) const {
    if (pattern.isEmpty())
        return nullptr;
    const auto it = std::find_if(m_routes.begin(), m_routes.end(),
                                 [&pattern](const Route& r) { return r.pattern == pattern; });
    return it == m_routes.end() ? nullptr : &*it;
}

} // namespace lumora
