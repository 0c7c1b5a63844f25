/*
 * Runs the two commands that feed an existing catalogue: one refreshes cards and printings from
 * bulk files, the other adds a price archive to the price log. Both check their arguments and
 * input files before opening the database, then bring its schema up to date under the setup lock,
 * and release the lock before the long import. Each prints a summary and returns 0; failures leave
 * as exceptions.
 */
#include "cli/catalogue_refresh_command.h"

#include "catalogue/loader.h"
#include "catalogue/price_archive.h"
#include "db/migrations.h"

#include "util/days.h"

#include <iostream>

namespace lumora::cli {

int runCatalogueRefresh(const Arguments& args) {
    args.allowOnly({"--db"});
    const std::string target = args.required("--db");
    if (args.positional().empty())
        throw std::invalid_argument("refresh-catalogue needs at least one catalogue file");
    std::vector<std::filesystem::path> places(args.positional().begin(), args.positional().end());
    const std::vector<std::filesystem::path> files = catalogue::findFiles(places);
    // Checked before db::open, which creates a missing SQLite file, so a wrong place leaves
    // nothing behind.
    if (files.empty())
        throw std::runtime_error("no catalogue file (*.json) in the places given");

    const auto connection = db::open(target);
    // As a server starting on it would, so that an older database takes the refresh.
    connection->lockSetup();
    db::migrate(*connection);
    catalogue::fillCardDatabaseSearch(*connection);
    connection->unlockSetup();
    const catalogue::RefreshReport report = catalogue::refresh(*connection, files);
    // A refresh can change many rows, so PostgreSQL's planner statistics are renewed at once
    // instead of waiting for autovacuum.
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

int runPriceImport(const Arguments& args) {
    args.allowOnly({"--db", "--identifiers"});
    const std::string target = args.required("--db");
    if (args.positional().size() != 1)
        throw std::invalid_argument("import-prices takes one price archive (AllPrices.json)");
    // Without --identifiers, the second file is looked for in the same directory:
    // "data/AllPrices.json" gives "data/AllIdentifiers.json", and a bare file name gives one in
    // the working directory.
    const std::filesystem::path prices = args.positional().front();
    // The identifiers file is published beside the prices.
    const std::filesystem::path identifiers =
        args.value("--identifiers")
            .value_or((prices.parent_path() / "AllIdentifiers.json").string());
    // Both files must exist before the database is opened or migrated.
    for (const auto& file : {prices, identifiers})
        if (!std::filesystem::is_regular_file(file))
            throw std::runtime_error("price archive file not found: " + file.string());

    const auto connection = db::open(target);
    connection->lockSetup();
    db::migrate(*connection);
    connection->unlockSetup();
    const catalogue::PriceImportReport report =
        catalogue::importPrices(*connection, prices, identifiers, days::today());
    std::cout << "prices imported for " << report.printings << " printings (" << report.rows
              << " rows in the price log); " << report.unknown
              << " printings of the archive are not in the catalogue and were skipped" << std::endl;
    return 0;
}

} // namespace lumora::cli
