#pragma once

#include <QProcessEnvironment>
#include <QStringList>
#include <QUrl>
#include <optional>

namespace lumora {

// Where the app finds its backend and the card database. Fixed for the whole run.
struct StartupOptions {
    static constexpr auto defaultApiUrl = "http://127.0.0.1:8686/api/v1";
    static constexpr auto defaultCardDbUrl = "http://127.0.0.1:8686/carddb";
    // Public card databases ask their clients for a way to reach whoever runs them; the address
    // goes into the User-Agent of card-database requests.
    static constexpr auto defaultCardDbContact = "contact@lumora.invalid";

    QUrl apiUrl = QUrl(QString::fromLatin1(defaultApiUrl));
    QUrl cardDbUrl = QUrl(QString::fromLatin1(defaultCardDbUrl));
    QString cardDbContact = QString::fromLatin1(defaultCardDbContact);
    // A preference file other than the user's default one (tests, side-by-side profiles).
    std::optional<QString> prefsFile;
    // A file of extra certificate authorities for the backend's TLS certificate (`--ca-file` /
    // LUMORA_CA_FILE), for a self-hosted server with its own authority.
    std::optional<QString> caFile;
    // A location to show once the session is resolved, e.g. "/decks/1" (`--open` / LUMORA_OPEN).
    std::optional<QString> openLocation;
    // A card list or deck file to preview for import: the first argument that is no option
    // (`lumora liste.csv`, or the file:// address a desktop passes).
    std::optional<QString> importFile;

    // `--api-url URL` / `--carddb-url URL` (or `--api-url=URL`) win over LUMORA_API_URL /
    // LUMORA_CARDDB_URL, which win over the local reference server; `--carddb-contact` /
    // LUMORA_CARDDB_CONTACT likewise. LUMORA_PREFS_FILE or `--prefs-file` choose another
    // preference file; `--ca-file` / LUMORA_CA_FILE adds certificate authorities; `--open` /
    // LUMORA_OPEN a location to go to. Unknown options are ignored.
    static StartupOptions parse(const QStringList& arguments, const QProcessEnvironment& env);
};

} // namespace lumora
