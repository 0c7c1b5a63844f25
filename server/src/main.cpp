/*
 * Turns the command line into one run of the program: the usage text, a deck import, a catalogue
 * refresh, a price import or the server itself. Each branch hands the same parsed Arguments to its
 * command, whose return value becomes the exit code. Failures travel as exceptions to the two
 * handlers at the end of main.
 */
#include "cli/arguments.h"
#include "cli/catalogue_refresh_command.h"
#include "cli/deck_import_command.h"
#include "server.h"
#include "util/crypto.h"

#include <iostream>

namespace {

constexpr const char* kUsage = R"(usage:
  lumora-server [--host 127.0.0.1] [--port 8080] [--db lumora.sqlite] [--catalogue DIR]...
                [--public-url URL] [--demo-email EMAIL --demo-password PASSWORD] [--threads N]
                [--busy-timeout-ms MS] [--header-timeout-ms MS] [--request-timeout-ms MS]
                [--idle-timeout-ms MS] [--max-connections N] [--max-connections-per-address N]
                [--login-attempts-per-minute N] [--trusted-proxy ADDRESS]...
                [--db-connections N] [--catalogue-poll-ms MS]
                [--catalogue-source URL|FILE] [--catalogue-source-interval-s S]
                [--catalogue-source-timeout-s S] [--catalogue-source-max-mb MB]
                [--catalogue-source-dir DIR] [--catalogue-source-ca FILE]
  --db takes an SQLite file or a PostgreSQL URI (postgresql://[user@]host[:port]/database).
  lumora-server import-deck --db FILE --email EMAIL --name NAME --format FORMAT
                [--description TEXT] [--catalogue DIR]... [FILE | -]
  lumora-server refresh-catalogue --db FILE FILE|DIR...
                brings the catalogue up to date from card-database bulk files; users' cards
                are kept, and a file that breaks anywhere changes nothing
  lumora-server import-prices --db FILE [--identifiers AllIdentifiers.json] AllPrices.json
                adds the days of a price archive to the price history; the identifiers
                file (by default beside the archive) ties its printings to the catalogue
)";

} // namespace

int main(int argc, char** argv) {
    try {
        // Runs before any command, and inside the try, so an exception from it is reported like
        // other failures.
        lumora::crypto::initialise();
        lumora::cli::Arguments args(argc, argv);
        // Tested before the command, so "import-deck --help" prints the usage and imports nothing.
        if (args.flag("--help")) {
            std::cout << kUsage;
            return 0;
        }
        if (args.command() == "import-deck")
            return lumora::cli::runDeckImport(args);
        if (args.command() == "refresh-catalogue")
            return lumora::cli::runCatalogueRefresh(args);
        if (args.command() == "import-prices")
            return lumora::cli::runPriceImport(args);
        // No command at all and "serve" both go on to start the server.
        if (!args.command().empty() && args.command() != "serve")
            throw std::invalid_argument("unknown command: " + args.command());

        const lumora::Settings settings = lumora::cli::serverSettings(args);
        return lumora::runServer(settings, [&](int port) {
            // The port comes from runServer once it is listening; std::endl flushes, so the line
            // shows at once even through a pipe.
            std::cout << "listening on http://" << settings.host << ":" << port << std::endl;
        });
    } catch (const std::invalid_argument& error) {
        // This handler must stand before the std::exception one, which would also match
        // invalid_argument. Bad arguments give the usage and exit code 2, other errors 1.
        std::cerr << "lumora-server: " << error.what() << "\n" << kUsage;
        return 2;
    } catch (const std::exception& error) {
        std::cerr << "lumora-server: " << error.what() << std::endl;
        return 1;
    }
}
