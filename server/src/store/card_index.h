#pragma once

#include "db/database.h"
#include "store/card_filter.h"
#include "store/card_query.h"
#include "store/collection.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace lumora::store {

// The catalogue's filtered and sorted columns, held in memory so that a card list is a pass over
// a few arrays instead of a scan of the cards table with a text search on every row.
//
// An index holds one catalogue generation and never changes: a refresh of the catalogue gives a
// new generation, whose index is built beside this one and swapped in (LiveCardIndex). What
// belongs to a user (owned cards, sub-collections) changes all the time and is not kept here: it
// is read from the database in the request's own transaction.
class CardIndex {
public:
    // Reads the catalogue through `db` (in one read transaction).
    explicit CardIndex(db::Connection& db);

    struct Page {
        std::vector<std::int64_t> ids;
        std::int64_t total = 0;
    };

    // The page of card ids the query asks for and the number of cards it matches, exactly as the
    // SQL filter and order would give them; nullopt when the index cannot answer this query and
    // the caller must use SQL. `db` supplies the user's own state.
    std::optional<Page> find(db::Connection& db, std::int64_t userId, const CardQuery& query) const;
    std::optional<std::int64_t> count(db::Connection& db, std::int64_t userId,
                                      const CardQuery& query) const;

    std::size_t size() const { return m_ids.size(); }

    // What /cards/stats reports of the user's copies, computed as Cards::stats's SQL does.
    struct Holdings {
        std::int64_t ownedCards = 0;
        std::int64_t copies = 0;
        double valueEur = 0;
    };
    Holdings holdings(db::Connection& db, std::int64_t userId) const;
    // The export lines of the user's copies, in the order of Collection::exportLines.
    void exportLines(db::Connection& db, std::int64_t userId, const ExportSink& sink) const;

private:
    // Interned text columns: most cards share their colours, types and formats, so a predicate
    // is decided once per distinct value.
    struct Column {
        std::vector<std::string> values;
        std::vector<std::uint32_t> ofCard;
        std::unordered_map<std::string, std::uint32_t> numbers; // only while building
        void add(std::string value);
        // Cards whose value contains every one of `needles` (as SQL instr(value, needle) > 0)
        // keep their mark.
        void keepContaining(std::span<const std::string> needles,
                            std::vector<std::uint8_t>& keep) const;
    };

    // Marks the cards the query's filter terms accept; nullopt when a term cannot be answered
    // here.
    std::optional<std::vector<std::uint8_t>> matching(db::Connection& db, std::int64_t userId,
                                                      const CardQuery& query) const;
    // Clears the mark of the cards that fail `term`; false, having changed nothing, when the index
    // cannot decide it.
    bool keepMatching(db::Connection& db, const CardFilterTerm& term,
                      std::vector<std::uint8_t>& keep) const;
    void keepCardIds(db::Statement& statement, std::vector<std::uint8_t>& keep) const;
    void keepSearchHits(const std::string& needle, std::vector<std::uint8_t>& keep) const;
    std::optional<std::uint32_t> slotOf(std::int64_t cardId) const;
    struct Order;
    const Order& orderFor(const CardQuery& query) const;

    struct Printing {
        std::uint32_t slot = 0; // of its card
        std::uint32_t set = 0;  // in m_setCodes
        double priceEur = 0;    // NaN where there is none
        double priceEurFoil = 0;
    };
    // Each owned printing of the user, in printing id order, with its copies (the unassigned
    // ones plus those in sub-collections) and how many are foil.
    struct Owned {
        Printing printing;
        std::uint32_t index; // in m_printings
        std::uint32_t exportRank;
        std::int64_t copies;
        std::int64_t foil;
    };
    std::vector<Owned> owned(db::Connection& db, std::int64_t userId) const;

    std::vector<std::int64_t> m_ids; // ascending; a card's slot is its position here
    // Every card's folded name followed by a NUL, in slot order.
    std::string m_nameKeys;
    std::vector<std::uint32_t> m_nameKeyStart; // one more entry than there are cards
    std::vector<std::uint64_t> m_namePairs;    // pairMask of each folded name
    Column m_colours;
    Column m_identity;
    Column m_types;
    Column m_formats;
    std::vector<double> m_minPrice; // NaN where the card has no price: no bound accepts it
    std::vector<std::uint8_t> m_digital;
    // The rarities a card's printings have, one bit per distinct rarity of the catalogue.
    std::vector<std::uint64_t> m_rarities;
    std::vector<std::string> m_rarityNames;
    bool m_tooManyRarities = false;

    // Texts packed in one buffer, each found by its number. They can be laid out again in the
    // order they are usually read in, so that reading them walks the buffer forwards.
    struct Texts {
        std::string bytes;
        std::vector<std::uint32_t> offset;
        std::vector<std::uint32_t> length;
        void add(std::string_view text);
        std::string_view at(std::uint32_t i) const { return {bytes.data() + offset[i], length[i]}; }
        void layOut(const std::vector<std::uint32_t>& order);
    };
    // Card names (for the export), laid out in name order.
    Texts m_names;

    std::vector<std::int64_t> m_printingIds; // ascending
    std::vector<Printing> m_printings;
    // Printing ids are nearly always dense: then a printing is found by its id's offset.
    std::vector<std::uint32_t> m_printingAt;
    const Printing* printing(std::int64_t printingId) const;
    std::vector<std::string> m_setCodes;
    std::vector<std::uint32_t> m_exportRank; // of each printing in the export's order
    // Collector numbers, laid out in the export's order.
    Texts m_numbers;
    std::vector<std::uint8_t> m_numberIsNull;

    // Slots in list order, taken from SQLite's own ORDER BY so that collation and ties agree,
    // and each slot's place in that order. A descending name list is the ascending one read
    // backwards.
    struct Order {
        std::vector<std::uint32_t> slots;
        std::vector<std::uint32_t> rank;
    };
    Order m_byName;
    Order m_byCmcAsc;
    Order m_byCmcDesc;
    Order m_byPriceAsc;
    Order m_byPriceDesc;
};

} // namespace lumora::store
