/*
 * Answers card lists, counts, a user's holdings and the collection export from arrays in memory,
 * with the constructor copying the catalogue out of one database snapshot. A card is known by its
 * slot, its position in id order, and the per-card arrays are parallel on that slot; printings
 * have an index of their own that works the same way. A list query turns its filter terms into one
 * keep flag for each slot, then reads the page off a precomputed order. What belongs to a user
 * (owned printings, allocations) is read from the database on each call and joined to the arrays
 * by id. The methods used after construction are const and leave the arrays as they were built.
 */
#include "store/card_index.h"

#include "store/card_filter_sql.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <string_view>
#include <unordered_map>

namespace lumora::store {

namespace {

// Equality under SQLite's NOCASE collation, which folds only the ASCII letters.
bool sameIgnoringAsciiCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        // Bytes outside A to Z pass unchanged, so "OPT" equals "opt" but "É" does not equal "é",
        // just as in the ORDER BY whose neighbours are compared here.
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

// One bit (of 64) for each pair of consecutive bytes of the text.
std::uint64_t pairMask(std::string_view text) {
    std::uint64_t mask = 0;
    for (std::size_t i = 1; i < text.size(); ++i) {
        // The casts to unsigned char keep bytes above 127, as in UTF-8 text, from becoming
        // negative and spilling into the upper bits.
        const std::uint32_t pair = static_cast<std::uint32_t>(
            static_cast<unsigned char>(text[i - 1]) << 8 | static_cast<unsigned char>(text[i]));
        // The shift leaves the top 6 bits of the 32-bit product, a bit number from 0 to 63.
        // Different pairs can share a bit, so a mask can prove that a text lacks a pair but not
        // that it has it.
        mask |= std::uint64_t(1) << ((pair * 0x9E3779B1u) >> 26);
    }
    return mask;
}

// Marks an id in m_printingAt that belongs to no printing.
constexpr std::uint32_t kNone = std::numeric_limits<std::uint32_t>::max();

// For sums, where a single NaN would turn the whole total into NaN.
double orZero(double price) {
    return std::isnan(price) ? 0.0 : price;
}

} // namespace

// Stores each distinct value once and gives the card its number. The number is the size of the
// list before the value is appended, so it is also the value's index. Equal values share a number
// only while the numbers map is there, and the constructor drops it after loading.
void CardIndex::Column::add(std::string value) {
    const auto [it, added] = numbers.emplace(value, static_cast<std::uint32_t>(values.size()));
    if (added)
        values.push_back(std::move(value));
    ofCard.push_back(it->second);
}

// Keeps the cards whose value contains all the needles. Each distinct value is searched once, and
// the cards then just look up the verdict by number. With needles "R" and "G", the value "RG" is
// accepted and "G" is not, however many cards carry them.
void CardIndex::Column::keepContaining(std::span<const std::string> needles,
                                       std::vector<std::uint8_t>& keep) const {
    std::vector<std::uint8_t> accepted(values.size(), 1);
    for (std::size_t v = 0; v < values.size(); ++v)
        for (const std::string& needle : needles)
            accepted[v] &= values[v].find(needle) != std::string::npos;
    for (std::size_t slot = 0; slot < keep.size(); ++slot)
        keep[slot] &= accepted[ofCard[slot]];
}

CardIndex::CardIndex(db::Connection& db) {
    // All the reads below must see the same catalogue: slots are looked up without a check further
    // down, and a card added between two SELECTs would have none.
    db::Transaction snapshot(db, db::Transaction::Kind::Read);

    // The order by id makes a row's position its slot and leaves m_ids sorted, which slotOf's
    // binary search needs.
    auto cards = db.prepare("SELECT id, name_key, colors, color_identity, type_key, legal_formats, "
                            "min_price_eur, name, digital FROM cards ORDER BY id");
    // There is one more start than there are cards, so that a key's end can be read from the next
    // start. The keys "bolt" and "opt" are stored as 9 bytes with starts 0, 5 and 9, and the
    // second key is bytes 5 to 7 with its NUL at 8.
    m_nameKeyStart.push_back(0);
    while (cards.step()) {
        m_names.add(cards.text(7));
        m_ids.push_back(cards.i64(0));
        const std::string nameKey = cards.text(1);
        m_namePairs.push_back(pairMask(nameKey));
        m_nameKeys += nameKey;
        m_nameKeys += '\0';
        m_nameKeyStart.push_back(static_cast<std::uint32_t>(m_nameKeys.size()));
        m_colours.add(cards.text(2));
        m_identity.add(cards.text(3));
        m_types.add(cards.text(4));
        m_formats.add(cards.text(5));
        // NaN stands for a missing price, since each <= or >= against it is false.
        m_minPrice.push_back(cards.isNull(6) ? std::numeric_limits<double>::quiet_NaN()
                                             : cards.f64(6));
        m_digital.push_back(cards.i64(8) != 0);
    }
    m_nameKeys.shrink_to_fit();
    // The maps serve only to number values while loading, so their memory is given back.
    for (Column* column : {&m_colours, &m_identity, &m_types, &m_formats})
        column->numbers = {};

    m_rarities.assign(m_ids.size(), 0);
    std::unordered_map<std::string, std::uint32_t> setNumbers;
    // Id order again, so that m_printingIds can be searched by halves and its first and last
    // entries bound the ids.
    auto printings = db.prepare("SELECT id, card_id, rarity, set_code, collector_number, "
                                "price_eur, price_eur_foil FROM printings ORDER BY id");
    while (printings.step()) {
        // Skipped before anything is appended, because the printing arrays below must stay the
        // same length to share one index.
        const auto slot = slotOf(printings.i64(1));
        if (!slot)
            continue;
        std::string set = printings.text(3);
        // The size is read before the code is appended, so a new set's number is its index in
        // m_setCodes.
        const auto [known, added] =
            setNumbers.emplace(set, static_cast<std::uint32_t>(m_setCodes.size()));
        if (added)
            m_setCodes.push_back(std::move(set));
        const auto price = [&](int column) {
            return printings.isNull(column) ? std::numeric_limits<double>::quiet_NaN()
                                            : printings.f64(column);
        };
        m_printingIds.push_back(printings.i64(0));
        m_printings.push_back({*slot, known->second, price(5), price(6)});
        // Kept beside the text because the export order puts a NULL number before any text.
        m_numberIsNull.push_back(printings.isNull(4));
        m_numbers.add(printings.text(4));

        const std::string rarity = printings.text(2);
        auto it = std::find(m_rarityNames.begin(), m_rarityNames.end(), rarity);
        if (it == m_rarityNames.end()) {
            // The mask has 64 bits. The printing itself is already stored by now; just its rarity
            // goes unrecorded, and the flag makes keepMatching decline rarity terms from then on.
            if (m_rarityNames.size() == 64) {
                m_tooManyRarities = true;
                continue;
            }
            // The insertion may move the vector's storage, so the iterator is taken anew from its
            // result.
            it = m_rarityNames.insert(m_rarityNames.end(), rarity);
        }
        // A card collects the bits of all its printings: with rarities numbered 0 and 2 its mask
        // is 1 | 4 = 5.
        m_rarities[*slot] |= std::uint64_t(1) << (it - m_rarityNames.begin());
    }
    m_printings.shrink_to_fit();
    m_printingIds.shrink_to_fit();
    m_numberIsNull.shrink_to_fit();
    // When the ids span less than twice their count, a table indexed by id replaces the binary
    // search in printing(). Ids 10, 11 and 14 span 4, which is less than 6, so the table has 5
    // entries: 0, 1, kNone, kNone, 2. Otherwise it stays empty, which is how printing() tells the
    // two cases apart.
    if (!m_printingIds.empty() && m_printingIds.back() - m_printingIds.front() <
                                      2 * static_cast<std::int64_t>(m_printingIds.size())) {
        m_printingAt.assign(
            static_cast<std::size_t>(m_printingIds.back() - m_printingIds.front() + 1), kNone);
        for (std::size_t i = 0; i < m_printingIds.size(); ++i)
            m_printingAt[static_cast<std::size_t>(m_printingIds[i] - m_printingIds.front())] =
                static_cast<std::uint32_t>(i);
    }

    // Lets the database sort with the same ORDER BY text that cardOrderBy gives for SQL lists, so
    // both sort alike. The result is stored both ways round: slots gives the card at a place, rank
    // the place of a card.
    auto order = [&](CardQuery::Sort sort, bool descending, Order& into) {
        CardQuery query;
        query.sort = sort;
        query.descending = descending;
        auto select = db.prepare("SELECT c.id FROM cards c" + cardOrderBy(query));
        into.slots.reserve(m_ids.size());
        into.rank.resize(m_ids.size());
        while (select.step()) {
            const std::uint32_t slot = *slotOf(select.i64(0));
            into.rank[slot] = static_cast<std::uint32_t>(into.slots.size());
            into.slots.push_back(slot);
        }
    };
    // Name needs one direction only, since cardOrderBy flips all its keys together and the
    // reversed list is the descending one. For Cmc and Price the tie-breaking keys stay ascending
    // in both directions, so each direction needs an order of its own.
    order(CardQuery::Sort::Name, false, m_byName);
    order(CardQuery::Sort::Cmc, false, m_byCmcAsc);
    order(CardQuery::Sort::Cmc, true, m_byCmcDesc);
    order(CardQuery::Sort::Price, false, m_byPriceAsc);
    order(CardQuery::Sort::Price, true, m_byPriceDesc);

    // The export's order, ORDER BY c.name COLLATE NOCASE, p.set_code, p.collector_number (NULL
    // first), ranked once for every printing; printings equal on all three keep their id order.
    // It goes by the full name (a digital "A-" card among the A's), not the list's name order.
    std::vector<std::uint32_t> byName;
    byName.reserve(m_ids.size());
    auto names = db.prepare("SELECT id FROM cards ORDER BY name COLLATE NOCASE, id");
    while (names.step())
        byName.push_back(*slotOf(names.i64(0)));
    // Names that are equal but for ASCII case must tie, so that the set code decides between them.
    // Sorted names "Opt", "opt", "Shock" get the groups 0, 0, 1.
    std::vector<std::uint32_t> nameGroup(m_ids.size());
    std::uint32_t group = 0;
    for (std::size_t i = 0; i < byName.size(); ++i) {
        if (i > 0 && !sameIgnoringAsciiCase(m_names.at(byName[i - 1]), m_names.at(byName[i])))
            ++group;
        nameGroup[byName[i]] = group;
    }
    std::vector<std::uint32_t> byExport(m_printings.size());
    for (std::uint32_t i = 0; i < byExport.size(); ++i)
        byExport[i] = i;
    std::stable_sort(byExport.begin(), byExport.end(), [&](std::uint32_t a, std::uint32_t b) {
        const Printing& pa = m_printings[a];
        const Printing& pb = m_printings[b];
        if (nameGroup[pa.slot] != nameGroup[pb.slot])
            return nameGroup[pa.slot] < nameGroup[pb.slot];
        // Set codes are numbered without duplicates, so different numbers mean different codes,
        // and the texts are compared only then.
        if (pa.set != pb.set)
            return m_setCodes[pa.set] < m_setCodes[pb.set];
        // The flag is 1 for NULL, so the greater flag goes first. Two NULLs compare as equal and
        // the stable sort leaves them in id order.
        if (m_numberIsNull[a] || m_numberIsNull[b])
            return m_numberIsNull[a] > m_numberIsNull[b];
        return m_numbers.at(a) < m_numbers.at(b);
    });
    // Turns the sorted list round: byExport maps a rank to a printing, m_exportRank a printing to
    // its rank. The ranks run from 0 without gaps, which the buckets in exportLines count on.
    m_exportRank.resize(byExport.size());
    for (std::uint32_t rank = 0; rank < byExport.size(); ++rank)
        m_exportRank[byExport[rank]] = rank;
    // Names and numbers are stored in export order so that an export reads memory forwards. The
    // lookup by slot or printing index stays as it was.
    m_names.layOut(byName);
    m_numbers.layOut(byExport);
    snapshot.commit();
}

void CardIndex::Texts::add(std::string_view text) {
    offset.push_back(static_cast<std::uint32_t>(bytes.size()));
    length.push_back(static_cast<std::uint32_t>(text.size()));
    bytes += text;
}

// Rewrites the bytes in the given order while each text keeps its index. The texts "opt" and
// "bolt" with the order 1, 0 become "boltopt" with offsets 4 and 0. The order must name every text
// once: one left out would lose its bytes and keep offset 0.
void CardIndex::Texts::layOut(const std::vector<std::uint32_t>& order) {
    std::string laidOut;
    laidOut.reserve(bytes.size());
    std::vector<std::uint32_t> moved(offset.size());
    for (const std::uint32_t i : order) {
        moved[i] = static_cast<std::uint32_t>(laidOut.size());
        laidOut.append(bytes, offset[i], length[i]);
    }
    bytes = std::move(laidOut);
    offset = std::move(moved);
}

// Empty for an id the index does not hold, such as a card added after it was built.
std::optional<std::uint32_t> CardIndex::slotOf(std::int64_t cardId) const {
    const auto it = std::lower_bound(m_ids.begin(), m_ids.end(), cardId);
    if (it == m_ids.end() || *it != cardId)
        return std::nullopt;
    return static_cast<std::uint32_t>(it - m_ids.begin());
}

// For a descending name sort this is still the ascending order, and the caller has to read it from
// the back, as find does.
const CardIndex::Order& CardIndex::orderFor(const CardQuery& query) const {
    switch (query.sort) {
    case CardQuery::Sort::Cmc:
        return query.descending ? m_byCmcDesc : m_byCmcAsc;
    case CardQuery::Sort::Price:
        return query.descending ? m_byPriceDesc : m_byPriceAsc;
    case CardQuery::Sort::Name:
        break;
    }
    return m_byName;
}

// Clears the flag of each kept card whose folded name lacks the needle; cards already ruled out
// are not looked at. The needle must be folded as the keys are, which cardFilterTerms sees to.
void CardIndex::keepSearchHits(const std::string& needle, std::vector<std::uint8_t>& keep) const {
    // A name holds the needle only if it holds every pair of bytes of the needle: the pair masks
    // rule out nearly every other name at the cost of one AND, and the few left are searched.
    const std::uint64_t pairs = pairMask(needle);
    const std::boyer_moore_horspool_searcher searcher(needle.begin(), needle.end());
    for (std::size_t slot = 0; slot < keep.size(); ++slot) {
        if (!keep[slot])
            continue;
        if ((m_namePairs[slot] & pairs) != pairs) {
            keep[slot] = 0;
            continue;
        }
        const char* begin = m_nameKeys.data() + m_nameKeyStart[slot];
        const char* end = m_nameKeys.data() + m_nameKeyStart[slot + 1] - 1; // before the NUL
        // A needle of one byte has no pairs, so its mask is 0 and rules out nothing; memchr then
        // scans every name still kept.
        keep[slot] =
            needle.size() == 1
                ? std::memchr(begin, needle[0], static_cast<std::size_t>(end - begin)) != nullptr
                : std::search(begin, end, searcher) != end;
    }
}

// Keeps the cards whose ids the statement returns in its first column; the caller has bound its
// parameters. Repeated ids set the same flag again, and ids without a slot are skipped.
void CardIndex::keepCardIds(db::Statement& statement, std::vector<std::uint8_t>& keep) const {
    std::vector<std::uint8_t> listed(keep.size());
    while (statement.step())
        if (const auto slot = slotOf(statement.i64(0)))
            listed[*slot] = 1;
    for (std::size_t slot = 0; slot < keep.size(); ++slot)
        keep[slot] &= listed[slot];
}

namespace {

// The order terms are applied in: those the arrays answer, then those that read the user's rows
// from the database, and the name search last, as it is the dearest test: it then looks only at
// the cards the others kept.
int stageOf(const CardFilterTerm& term) {
    switch (term.field) {
    case CardFilterField::Owners:
    case CardFilterField::SubCollections:
        return 1;
    case CardFilterField::Name:
        return 2;
    default:
        return 0;
    }
}

// One number for each field and operator, to switch on.
constexpr int kindOf(CardFilterField field, CardFilterOp op) {
    // The numbers are distinct as long as there are no more than 16 operators: Type with Contains
    // is 3 * 16 + 0 = 48. It is constexpr so that it can stand in the case labels.
    return static_cast<int>(field) * 16 + static_cast<int>(op);
}

} // namespace

// One flag for each slot, 1 where the card meets all the terms. An empty result means that the
// index cannot decide some term, not that no card matches, and the query has to be answered
// another way.
std::optional<std::vector<std::uint8_t>>
CardIndex::matching(db::Connection& db, std::int64_t userId, const CardQuery& query) const {
    std::vector<CardFilterTerm> terms = cardFilterTerms(userId, query);
    // A card must meet all the terms, so their order changes the cost and not the result.
    std::stable_sort(terms.begin(), terms.end(),
                     [](const auto& a, const auto& b) { return stageOf(a) < stageOf(b); });
    std::vector<std::uint8_t> keep(m_ids.size(), 1);
    for (const CardFilterTerm& term : terms)
        if (!keepMatching(db, term, keep))
            return std::nullopt;
    return keep;
}

bool CardIndex::keepMatching(db::Connection& db, const CardFilterTerm& term,
                             std::vector<std::uint8_t>& keep) const {
    using Field = CardFilterField;
    using Op = CardFilterOp;
    // Each term as the SQL filter's fragment for it decides it: texts are matched as instr()
    // matches them, and a missing price (NaN) fails every comparison as NULL does.
    switch (kindOf(term.field, term.op)) {
    case kindOf(Field::Name, Op::Contains):
        keepSearchHits(std::get<std::string>(term.value), keep);
        return true;
    case kindOf(Field::Colours, Op::ContainsAll):
        m_colours.keepContaining(std::get<std::vector<std::string>>(term.value), keep);
        return true;
    case kindOf(Field::ColourIdentity, Op::ContainsAll):
        m_identity.keepContaining(std::get<std::vector<std::string>>(term.value), keep);
        return true;
    case kindOf(Field::Type, Op::Contains):
        // A single string is passed as a span of one, without copying it into a list.
        m_types.keepContaining({&std::get<std::string>(term.value), 1}, keep);
        return true;
    case kindOf(Field::LegalFormats, Op::Contains):
        m_formats.keepContaining({&std::get<std::string>(term.value), 1}, keep);
        return true;
    case kindOf(Field::LowestPrice, Op::AtLeast): {
        const double bound = std::get<double>(term.value);
        for (std::size_t slot = 0; slot < keep.size(); ++slot)
            keep[slot] &= m_minPrice[slot] >= bound;
        return true;
    }
    case kindOf(Field::LowestPrice, Op::AtMost): {
        const double bound = std::get<double>(term.value);
        for (std::size_t slot = 0; slot < keep.size(); ++slot)
            keep[slot] &= m_minPrice[slot] <= bound;
        return true;
    }
    case kindOf(Field::Digital, Op::Equals): {
        const std::int64_t digital = std::get<std::int64_t>(term.value);
        for (std::size_t slot = 0; slot < keep.size(); ++slot)
            keep[slot] &= m_digital[slot] == digital;
        return true;
    }
    case kindOf(Field::Rarities, Op::Includes): {
        // Past 64 distinct rarities some have no bit.
        if (m_tooManyRarities)
            return false;
        const std::string& rarity = std::get<std::string>(term.value);
        const auto it = std::find(m_rarityNames.begin(), m_rarityNames.end(), rarity);
        // A rarity that no printing has gets no bit, so no card is kept, as the SQL's EXISTS would
        // find no row.
        const std::uint64_t bit =
            it == m_rarityNames.end() ? 0 : std::uint64_t(1) << (it - m_rarityNames.begin());
        for (std::size_t slot = 0; slot < keep.size(); ++slot)
            keep[slot] &= (m_rarities[slot] & bit) != 0;
        return true;
    }
    case kindOf(Field::Owners, Op::Includes): {
        // Read at query time, since the index holds the catalogue and not what users own.
        auto owned = db.prepare("SELECT card_id FROM owned_printings WHERE user_id = ?");
        owned.bind(std::get<std::int64_t>(term.value));
        keepCardIds(owned, keep);
        return true;
    }
    case kindOf(Field::SubCollections, Op::Includes): {
        auto inside = db.prepare("SELECT p.card_id FROM allocations a "
                                 "JOIN printings p ON p.id = a.printing_id "
                                 "WHERE a.sub_collection_id = ?");
        inside.bind(std::get<std::int64_t>(term.value));
        keepCardIds(inside, keep);
        return true;
    }
    // A field and operator without a case here makes matching return empty, rather than letting
    // the term pass unapplied.
    default:
        return false;
    }
}

std::optional<CardIndex::Page> CardIndex::find(db::Connection& db, std::int64_t userId,
                                               const CardQuery& query) const {
    const auto keep = matching(db, userId, query);
    if (!keep)
        return std::nullopt;
    const Order& order = orderFor(query);
    // Only the name order is shared by both directions; the others come from orderFor already in
    // the direction asked for.
    const bool backwards = query.sort == CardQuery::Sort::Name && query.descending;
    const std::size_t size = order.slots.size();
    Page page;
    // The total is of all matches, not of the page. The flags are only ever 0 or 1, so counting
    // the ones is enough.
    page.total = static_cast<std::int64_t>(std::count(keep->begin(), keep->end(), 1));
    // Pages count from 1. Page 3 at 20 a page starts at 40, and with 45 matches it ends at 45
    // instead of 60.
    const std::int64_t first = static_cast<std::int64_t>(query.page - 1) * query.perPage;
    const std::int64_t end = std::min<std::int64_t>(first + query.perPage, page.total);
    // A page past the last match has no ids but still reports the total.
    if (first >= end)
        return page;
    // Under one match in 16 cards, walking the order would mostly step over cards that do not
    // match. Of 32000 cards, fewer than 2000 matches are sorted instead.
    if (page.total * 16 < static_cast<std::int64_t>(size)) {
        // Few cards match: sort just them by their place in the list.
        std::vector<std::uint32_t> matched;
        matched.reserve(static_cast<std::size_t>(page.total));
        for (std::uint32_t slot = 0; slot < size; ++slot)
            if ((*keep)[slot])
                matched.push_back(slot);
        // Reading the order from the back turns the first place into the last: of 10 cards, rank 0
        // becomes place 9.
        const auto place = [&](std::uint32_t slot) {
            return backwards ? size - 1 - order.rank[slot] : order.rank[slot];
        };
        // Only the first `end` places need to be in order, as nothing after the page is read.
        std::partial_sort(matched.begin(), matched.begin() + end, matched.end(),
                          [&](std::uint32_t a, std::uint32_t b) { return place(a) < place(b); });
        for (auto i = first; i < end; ++i)
            page.ids.push_back(m_ids[matched[static_cast<std::size_t>(i)]]);
        return page;
    }
    // Many match: the list is walked only as far as the page.
    std::int64_t seen = 0;
    for (std::size_t i = 0; i < size && seen < end; ++i) {
        const std::uint32_t slot = order.slots[backwards ? size - 1 - i : i];
        if (!(*keep)[slot])
            continue;
        // Matches on earlier pages are counted but not listed.
        if (seen >= first)
            page.ids.push_back(m_ids[slot]);
        ++seen;
    }
    return page;
}

// The total that find would report, without choosing an order or a page; empty in the same cases.
std::optional<std::int64_t> CardIndex::count(db::Connection& db, std::int64_t userId,
                                             const CardQuery& query) const {
    const auto keep = matching(db, userId, query);
    if (!keep)
        return std::nullopt;
    return static_cast<std::int64_t>(std::count(keep->begin(), keep->end(), 1));
}

// Null for an id the index does not hold. The pointer leads into m_printings, so it lasts no
// longer than the index, and owned derives the printing's index from it.
const CardIndex::Printing* CardIndex::printing(std::int64_t printingId) const {
    if (!m_printingAt.empty()) {
        // The table starts at the lowest id. Ids below or above its range are turned away first,
        // and ids in a gap hold kNone.
        const std::int64_t offset = printingId - m_printingIds.front();
        if (offset < 0 || offset >= static_cast<std::int64_t>(m_printingAt.size()))
            return nullptr;
        const std::uint32_t at = m_printingAt[static_cast<std::size_t>(offset)];
        return at == kNone ? nullptr : &m_printings[at];
    }
    const auto it = std::lower_bound(m_printingIds.begin(), m_printingIds.end(), printingId);
    if (it == m_printingIds.end() || *it != printingId)
        return nullptr;
    return &m_printings[static_cast<std::size_t>(it - m_printingIds.begin())];
}

std::vector<CardIndex::Owned> CardIndex::owned(db::Connection& db, std::int64_t userId) const {
    // Both lists come in printing id order (the owned table's key and the allocations' user
    // index), so the copies in sub-collections are added in one merge.
    auto rows = db.prepare("SELECT printing_id, unassigned, foil FROM owned_printings "
                           "WHERE user_id = ? ORDER BY printing_id");
    // A printing can lie in several sub-collections, so its quantities are summed to one row,
    // which the merge relies on.
    auto allocated = db.prepare("SELECT printing_id, SUM(quantity) FROM allocations "
                                "WHERE user_id = ? GROUP BY printing_id ORDER BY printing_id");
    rows.bind(userId);
    allocated.bind(userId);
    // `more` tells whether `allocated` stands on a row; it must be checked before each read of
    // one.
    bool more = allocated.step();
    std::vector<Owned> list;
    while (rows.step()) {
        const std::int64_t id = rows.i64(0);
        std::int64_t copies = rows.i64(1);
        // Allocations of printings without an owned row are passed over. With owned rows 5 and 9
        // holding 1 and 0 unassigned copies, and allocations of 2 for 5, 1 for 7 and 3 for 9, the
        // copies come to 3 and 3, and 7 is skipped.
        while (more && allocated.i64(0) < id)
            more = allocated.step();
        if (more && allocated.i64(0) == id)
            copies += allocated.i64(1);
        // Printings unknown to the index are left out. The distance from the start of the array is
        // the printing's index, and the export rank stays 0 until exportLines fills it in.
        if (const Printing* p = printing(id))
            list.push_back(
                {*p, static_cast<std::uint32_t>(p - m_printings.data()), 0, copies, rows.i64(2)});
    }
    return list;
}

CardIndex::Holdings CardIndex::holdings(db::Connection& db, std::int64_t userId) const {
    Holdings result;
    std::vector<std::uint8_t> ownedCards(m_ids.size());
    for (const Owned& row : owned(db, userId)) {
        const Printing& p = row.printing;
        // Capped at the copies held, so that the count of normal copies below cannot go negative.
        const std::int64_t foil = std::min(row.foil, row.copies);
        // A copy is valued at its own finish's price, else at the other one's.
        const double normalPrice = orZero(std::isnan(p.priceEur) ? p.priceEurFoil : p.priceEur);
        const double foilPrice = orZero(std::isnan(p.priceEurFoil) ? p.priceEur : p.priceEurFoil);
        result.copies += row.copies;
        // Four copies of which one is foil, at 0.50 and 2.00, add 3 * 0.50 + 1 * 2.00 = 3.50.
        result.valueEur += static_cast<double>(row.copies - foil) * normalPrice +
                           static_cast<double>(foil) * foilPrice;
        // A flag for the card rather than a count, so that several printings of one card count
        // once.
        ownedCards[p.slot] = 1;
    }
    result.ownedCards = std::count(ownedCards.begin(), ownedCards.end(), 1);
    return result;
}

void CardIndex::exportLines(db::Connection& db, std::int64_t userId, const ExportSink& sink) const {
    // Sorted by export rank, the lines read the names and collector numbers front to back. The
    // ranks are dense, so the rows are dealt into buckets of 64 ranks and each (a handful of
    // rows) is sorted on its own.
    std::vector<Owned> owned = this->owned(db, userId);
    // The extra bucket takes the ranks left over after the last full 64, and gives an empty
    // catalogue one bucket.
    const std::size_t buckets = m_exportRank.size() / 64 + 1;
    std::vector<std::uint32_t> start(buckets + 1);
    for (Owned& row : owned) {
        row.exportRank = m_exportRank[row.index];
        // Counted one place further on, so that the running sum below turns the counts into
        // starts. Ranks 3, 70 and 5 count as 0, 2, 1 and sum to 0, 2, 3: bucket 0 holds rows 0 and
        // 1, bucket 1 holds row 2.
        ++start[row.exportRank / 64 + 1];
    }
    for (std::size_t b = 1; b <= buckets; ++b)
        start[b] += start[b - 1];
    std::vector<Owned> rows(owned.size());
    // The next free place in each bucket. It is a copy because `start` is still needed as the
    // bounds for sorting.
    std::vector<std::uint32_t> next(start.begin(), start.end() - 1);
    for (const Owned& row : owned)
        rows[next[row.exportRank / 64]++] = row;
    const auto byRank = [](const Owned& a, const Owned& b) { return a.exportRank < b.exportRank; };
    for (std::size_t b = 0; b < buckets; ++b)
        if (start[b + 1] - start[b] > 1)
            std::sort(rows.begin() + start[b], rows.begin() + start[b + 1], byRank);
    // Turns the NaN of a missing price back into an empty value for the export line.
    const auto price = [](double value) {
        return std::isnan(value) ? std::nullopt : std::optional<double>(value);
    };
    for (const Owned& row : rows) {
        // Names are found by the card's slot and collector numbers by the printing's index, since
        // that is how the two were filled.
        const Printing& p = row.printing;
        Collection::splitCopies({m_names.at(p.slot), m_setCodes[p.set], m_numbers.at(row.index), 0,
                                 false, price(p.priceEur)},
                                row.copies, row.foil, price(p.priceEurFoil), sink);
    }
}

} // namespace lumora::store
