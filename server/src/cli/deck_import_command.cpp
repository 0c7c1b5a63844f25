/*
 * Imports a deck list, from a file or standard input, as one new deck of an account found by its
 * email address. The list is read and the database prepared first, then the account is looked up,
 * the list resolved against the catalogue, and the deck written in a transaction. An unknown
 * account or an unusable list is reported on standard error with exit code 1; bad arguments and
 * unreadable files throw.
 */
#include "cli/deck_import_command.h"

#include "importing/deck_builder.h"
#include "server.h"
#include "store/accounts.h"
#include "store/decks.h"

#include <fstream>
#include <iostream>
#include <sstream>

namespace lumora::cli {

namespace {

std::string readList(const Arguments& args) {
    const std::string source = args.positional().empty() ? "-" : args.positional().front();
    std::ostringstream text;
    // Standard input is read to its end, so a list can be piped in. Empty input yields an empty
    // string.
    if (source == "-") {
        text << std::cin.rdbuf();
    } else {
        std::ifstream file(source, std::ios::binary);
        if (!file)
            throw std::runtime_error("cannot read " + source);
        text << file.rdbuf();
    }
    return text.str();
}

} // namespace

int runDeckImport(const Arguments& args) {
    args.allowOnly({"--db", "--email", "--name", "--format", "--description", "--catalogue"});
    // These are required before readList, so a missing one is reported without waiting for input.
    const std::string email = args.required("--email");
    const std::string name = args.required("--name");
    const std::string format = args.required("--format");
    const std::string list = readList(args);

    Settings settings;
    settings.database = args.required("--db");
    for (const std::string& place : args.values("--catalogue"))
        settings.catalogue.emplace_back(place);
    prepareDatabase(settings);
    const auto connection = db::open(settings.database);
    db::Connection& db = *connection;

    const auto user = store::Accounts(db).byEmail(email);
    if (!user) {
        std::cerr << "no account with the address " << email << std::endl;
        return 1;
    }
    const importing::DeckBuild build = importing::buildDeck(db, list);
    // Any one of the three reasons refuses the deck, and all that apply are printed, so the user
    // can correct the list in one go.
    if (build.unknownFormat || !build.skipped.empty() || build.entries.empty()) {
        // All or nothing: a deck missing a line would be validated as something else.
        std::cerr << "deck not imported:\n";
        if (build.unknownFormat)
            std::cerr << "  " << *build.unknownFormat << "\n";
        for (const importing::SkippedLine& line : build.skipped)
            std::cerr << "  " << line.raw << " — " << line.reason << "\n";
        if (build.entries.empty())
            std::cerr << "  the list holds no card\n";
        return 1;
    }
    // Opened only after the list is resolved, which keeps the write transaction short. If create
    // throws, the destructor rolls back; the id is printed only once committed.
    db::Transaction tx(db);
    const std::int64_t id =
        store::Decks(db, "").create(user->id, {.name = name,
                                               .format = format,
                                               .description = args.value("--description"),
                                               .entries = build.entries});
    tx.commit();
    std::cout << "deck " << id << " imported with " << build.entries.size() << " entries"
              << std::endl;
    return 0;
}

} // namespace lumora::cli
