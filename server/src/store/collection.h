#pragma once

#include "db/database.h"
#include "store/lots.h"

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumora::store {

using Json = nlohmann::ordered_json;

// One line of the export. The texts point into whatever the line was read from and are only
// valid while the sink that receives the line runs.
struct ExportLine {
    std::string_view name;
    std::string_view setCode;
    std::string_view collectorNumber;
    std::int64_t quantity = 0;
    bool foil = false;
    std::optional<double> price;
};
using ExportSink = std::function<void(const ExportLine&)>;

// Copies of one printing, `foil` of them foil.
struct Copies {
    std::int64_t quantity = 0;
    std::int64_t foil = 0;
};

// Copies of a printing its user does not own yet, as a list brings them: its lots (no two with
// the same details) and how many of those copies lie in each sub-collection.
struct NewPrinting {
    std::int64_t printingId = 0;
    std::int64_t cardId = 0;
    std::vector<std::pair<LotDetails, std::int64_t>> lots;
    std::vector<std::pair<std::int64_t, std::int64_t>> placed; // sub-collection id, copies
};

// The user's copies: which printings are owned, how many copies, and where they lie. Callers
// run the writing operations inside a transaction.
class Collection {
public:
    explicit Collection(db::Connection& db)
        : m_db(db) {}

    // Owning a printing that was not owned gives it one unassigned copy; owning it again
    // changes nothing. Returns false when the printing is unknown.
    bool own(std::int64_t userId, std::int64_t printingId);
    // Drops the printing with all its copies and allocations.
    void disown(std::int64_t userId, std::int64_t printingId);
    bool owns(std::int64_t userId, std::int64_t printingId);
    // Adds copies to the unassigned pool, owning the printing if needed.
    void addCopies(std::int64_t userId, std::int64_t printingId, const Copies& copies);
    // Adds copies with these details to the unassigned pool (into the lot that has them),
    // owning the printing if needed; returns the lot's id.
    std::int64_t addLot(std::int64_t userId, std::int64_t printingId, const LotDetails& details,
                        std::int64_t quantity, std::optional<std::int64_t> cardId = std::nullopt);
    // The printings the user owns.
    std::vector<std::int64_t> ownedPrintings(std::int64_t userId);
    // Owns these printings, none of them owned yet, with their lots and places, many rows a
    // statement (one statement a row costs a round trip each on a database server). They are
    // the most recently added, the last one first; the result is what addLot() and
    // moveToSubCollection() would have left.
    void addNewPrintings(std::int64_t userId, const std::vector<NewPrinting>& printings);
    // Takes copies away, `foil` of them foil: from the unassigned pool first, then from the
    // sub-collections in the order of their names. A printing left without copies is no longer
    // owned. The lots are the caller's to have changed.
    void removeCopies(std::int64_t userId, std::int64_t printingId, std::int64_t quantity,
                      std::int64_t foil);
    // After a change of a lot's count or finish: the counts follow.
    void lotChanged(std::int64_t userId, std::int64_t printingId, std::int64_t copiesBefore,
                    std::int64_t foilBefore, std::int64_t copiesAfter, std::int64_t foilAfter);
    // Moves copies of the unassigned pool into a sub-collection (as many as the pool holds).
    void moveToSubCollection(std::int64_t userId, std::int64_t printingId,
                             std::int64_t subCollectionId, std::int64_t quantity);
    // Takes the copies a sub-collection holds of a printing out of the collection; a printing
    // left without copies is no longer owned.
    void removeFromSubCollection(std::int64_t userId, std::int64_t printingId,
                                 std::int64_t subCollectionId);
    // The user's sub-collection of that name (the oldest, when several have it), made if none
    // (`made` then true).
    std::int64_t subCollectionNamed(std::int64_t userId, const std::string& name,
                                    bool* made = nullptr);
    // Writes today's counts of the printing to the copy log (see PriceHistory).
    void logCopies(std::int64_t userId, std::int64_t printingId);
    // Sets the copies of one sub-collection (or of the unassigned pool when empty).
    void setAllocation(std::int64_t userId, std::int64_t printingId,
                       std::optional<std::int64_t> subCollectionId, std::int64_t quantity);
    Json allocations(std::int64_t userId, std::int64_t printingId);

    // Every owned printing's lines, by card name, set and collector number.
    void exportLines(std::int64_t userId, const ExportSink& sink);
    // The lines of one owned printing: its plain copies, then its foil ones.
    static void splitCopies(const ExportLine& printing, std::int64_t copies, std::int64_t foil,
                            const std::optional<double>& foilPrice, const ExportSink& sink);

    Json subCollections(std::int64_t userId);
    std::optional<Json> subCollection(std::int64_t userId, std::int64_t id);
    Json createSubCollection(std::int64_t userId, const std::string& name);
    bool renameSubCollection(std::int64_t userId, std::int64_t id, const std::string& name);
    // Moves the copies of the sub-collection back to the unassigned pool, then deletes it.
    bool deleteSubCollection(std::int64_t userId, std::int64_t id);

private:
    void ensureOwned(std::int64_t userId, std::int64_t printingId, std::int64_t cardId);
    // After any change of a printing's counts: its lots follow them, and today's counts go to
    // the copy log (see PriceHistory).
    void changed(std::int64_t userId, std::int64_t printingId);
    // removeCopies without the reconciling; false when nothing is left (or was owned).
    bool takeCopies(std::int64_t userId, std::int64_t printingId, std::int64_t quantity,
                    std::int64_t foil);
    db::Connection& m_db;
};

} // namespace lumora::store
