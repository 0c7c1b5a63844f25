#include "cli/catalogue_refresh_command.h"

#include "catalogue/loader.h"
#include "db/migrations.h"

#include <iostream>

namespace lumora::cli {

int runCatalogueRefresh(const Arguments& args) {
    args.allowOnly({"--db"});
    const std::string target = args.required("--db");
    if (args.positional().empty())
        throw std::invalid_argument("refresh-catalogue needs at least one catalogue file");
    std::vector<std::filesystem::path> places(args.positional().begin(), args.positional().end());
    const std::vector<std::filesystem::path> files = catalogue::findFiles(places);
    if (files.empty())
        throw std::runtime_error("no catalogue file (*.json) in the places given");

    const auto connection = db::open(target);
    // As a server starting on it would, so that an older database takes the refresh.
    connection->lockSetup();
    db::migrate(*connection);
    catalogue::fillCardDatabaseSearch(*connection);
    connection->unlockSetup();
    const catalogue::RefreshReport report = catalogue::refresh(*connection, files);
    if (connection->dialect() == db::Dialect::Postgres)
        connection->exec("ANALYZE");
    std::cout << "catalogue refreshed from " << report.files << " file(s), " << report.objects
              << " card objects: " << report.cardsAdded << " cards and " << report.printingsAdded
              << " printings added, " << report.printingsUpdated << " printings updated, "
              << report.printingsUnlisted << " no longer listed, " << report.otherLanguages
              << " printings in other languages; " << report.pricesChanged
              << " printings with new prices" << std::endl;
    return 0;
}

} // namespace lumora::cli
