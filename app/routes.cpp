#include "routes.h"

#include "features/auth/data/auth_providers.h"
#include "shared/models/card_model.h"
#include "shared/models/deck_model.h"

namespace lumora {

namespace {

// Both names go in with one `arg` call: screen("Auth", "LoginScreen") gives
// qrc:/Lumora/Auth/LoginScreen.qml.
QUrl screen(const char* module, const char* file) {
    return QUrl(
        QStringLiteral("qrc:/Lumora/%1/%2.qml").arg(QLatin1String(module), QLatin1String(file)));
}

// Numbered by position, from home = 0 to decks = 4, so reordering the names changes the branch
// value that the routes below hand over.
enum Branch { home, collection, search, wishlist, decks };

using Presence = RouteExtra::Presence;

} // namespace

std::shared_ptr<const RouteTable> appRoutes() {
    static const auto table = std::make_shared<const RouteTable>(
        QList<Route>{
            {.pattern = "/login",
             .screen = screen("Auth", "LoginScreen"),
             .signedOutOnly = true,
             .title = QT_TRANSLATE_NOOP("Route", "Connexion")},
            {.pattern = "/register",
             .screen = screen("Auth", "RegisterScreen"),
             .signedOutOnly = true,
             .title = QT_TRANSLATE_NOOP("Route", "Créer un compte")},
            {.pattern = "/scan",
             .screen = screen("Scan", "ScanScreen"),
             .title = QT_TRANSLATE_NOOP("Route", "Scanner")},
            {.pattern = "/settings",
             .screen = screen("Settings", "SettingsScreen"),
             .title = QT_TRANSLATE_NOOP("Route", "Paramètres")},
            {.pattern = "/home",
             .screen = screen("Home", "HomeScreen"),
             .branch = home,
             .title = QT_TRANSLATE_NOOP("Route", "Accueil")},
            {.pattern = "/collection",
             .screen = screen("Collection", "CollectionListScreen"),
             .branch = collection,
             .title = QT_TRANSLATE_NOOP("Route", "Collection")},
            {.pattern = "/collection/detail",
             .screen = screen("Collection", "CardDetailScreen"),
             .branch = collection,
             .parent = "/collection",
             .extra = RouteExtra::of<CardModel>("card", Presence::Required),
             .title = QT_TRANSLATE_NOOP("Route", "Carte")},
            {.pattern = "/search",
             .screen = screen("Search", "SearchScreen"),
             .branch = search,
             .title = QT_TRANSLATE_NOOP("Route", "Recherche")},
            {.pattern = "/wishlist",
             .screen = screen("Wishlist", "WishlistScreen"),
             .branch = wishlist,
             .title = QT_TRANSLATE_NOOP("Route", "Wishlist")},
            {.pattern = "/decks",
             .screen = screen("Decks", "DecksScreen"),
             .branch = decks,
             .title = QT_TRANSLATE_NOOP("Route", "Decks")},
            {.pattern = "/decks/{id}",
             .screen = screen("Decks", "DeckDetailScreen"),
             .branch = decks,
             .parent = "/decks",
             .params = {{"id", "deckId", ParamType::Integer}},
             .extra = RouteExtra::of<DeckModel>("deck", Presence::Optional),
             .title = QT_TRANSLATE_NOOP("Route", "Deck")},
        },
        QStringLiteral("/home"), QStringLiteral("/login"));
    return table;
}

const Provider<std::shared_ptr<Router>>
    routerProvider(QStringLiteral("routerProvider"), Lifetime::KeepAlive, [](Ref& ref) {
        // Watching, not just reading, ties this provider to the status, so a change of the value
        // makes it run again with the new `signedIn`.
        const bool signedIn = ref.watch(signedInProvider);
        // The deleter has to be given here because make_shared accepts none; it runs when the last
        // holder lets go.
        return std::shared_ptr<Router>(new Router(appRoutes(), signedIn),
                                       [](Router* router) { router->deleteLater(); });
    });

} // namespace lumora
