#pragma once

#include "db/database.h"
#include "http/errors.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace lumora::store {

using Json = nlohmann::ordered_json;

// The words a lot's condition is given in, from the best to the worst.
inline const std::vector<std::string>& conditionScale() {
    static const std::vector<std::string> scale = {"mint",         "near_mint", "excellent", "good",
                                                   "light_played", "played",    "poor"};
    return scale;
}

// What tells copies of one printing apart. Copies alike in all of it are one lot.
struct LotDetails {
    std::string finish = "nonfoil"; // nonfoil, foil or etched
    std::optional<std::string> condition;
    std::optional<std::string> language;
    std::optional<double> purchasePrice;
    std::optional<std::string> purchaseCurrency;
    std::optional<std::string> purchaseDate;
    bool isSigned = false;
    bool altered = false;
    bool proxy = false;

    // Copies of this finish and nothing else said of them.
    static LotDetails plain(std::string finish) {
        LotDetails details;
        details.finish = std::move(finish);
        return details;
    }
    bool foil() const { return finish != "nonfoil"; }
    bool operator==(const LotDetails&) const = default;
};

struct Lot {
    std::int64_t id = 0;
    LotDetails details;
    std::int64_t quantity = 0;
};

// The lots of a user's owned printings. The owned counts (owned_printings: the unassigned pool,
// the allocations, the foil count) stay what everything else reads; the lots always add up to
// them: store::Collection reconciles them after each change of the counts, and a change of a
// lot changes the counts with it.
// One line of the full export: copies of one lot lying in one place.
struct LotLine {
    std::string name;
    std::string setCode;
    std::string collectorNumber;
    std::string scryfallId;
    std::int64_t printingId = 0;
    LotDetails details;
    std::optional<std::string> place; // the sub-collection's name; none for the pool
    std::int64_t quantity = 0;
};

class Lots {
public:
    explicit Lots(db::Connection& db)
        : m_db(db) {}

    std::vector<Lot> of(std::int64_t userId, std::int64_t printingId);
    std::optional<Lot> lot(std::int64_t userId, std::int64_t lotId, std::int64_t* printingId);
    // Adds copies to the lot with these details, or a new one (at once when the printing has
    // no lots yet: `lookFirst` false); returns its id. The counts are the caller's to change.
    std::int64_t add(std::int64_t userId, std::int64_t printingId, const LotDetails& details,
                     std::int64_t quantity, bool lookFirst = true);
    // Sets a lot's details and count, merging it into a lot that has the same details; returns
    // the id of the lot it ends in.
    std::int64_t change(std::int64_t userId, std::int64_t printingId, std::int64_t lotId,
                        const LotDetails& details, std::int64_t quantity);
    void remove(std::int64_t lotId);
    // Brings the lots to the printing's counts: copies they lack join the plain lot of their
    // finish; copies they have too many leave the plain lot first, then the others, the most
    // recent first.
    void reconcile(std::int64_t userId, std::int64_t printingId);

    static Json json(const Lot& lot);

    // Every lot of the user split over the places its printing's copies lie in (lots are not
    // tied to places: each is laid out over the pool, then the sub-collections by name), by
    // card name, set and number. Lines that add up per printing to its lots and its places.
    void exportLines(std::int64_t userId, const std::function<void(const LotLine&)>& sink);

private:
    std::optional<std::int64_t> sameAs(std::int64_t userId, std::int64_t printingId,
                                       const LotDetails& details, std::int64_t except);
    db::Connection& m_db;
};

} // namespace lumora::store
