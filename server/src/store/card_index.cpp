#include "store/card_index.h"

#include "store/card_filter_sql.h"
#include "util/text.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>
#include <unordered_map>

namespace lumora::store {

namespace {

bool hasText(const std::optional<std::string>& value) {
    return value && !text::trim(*value).empty();
}

} // namespace

void CardIndex::Column::add(std::string value) {
    const auto [it, added] = numbers.emplace(value, static_cast<std::uint32_t>(values.size()));
    if (added)
        values.push_back(std::move(value));
    ofCard.push_back(it->second);
}

void CardIndex::Column::keepContaining(const std::string& needle,
                                       std::vector<std::uint8_t>& keep) const {
    std::vector<std::uint8_t> accepted(values.size());
    for (std::size_t v = 0; v < values.size(); ++v)
        accepted[v] = values[v].find(needle) != std::string::npos;
    for (std::size_t slot = 0; slot < keep.size(); ++slot)
        keep[slot] &= accepted[ofCard[slot]];
}

CardIndex::CardIndex(db::Connection& db) {
    db::Transaction snapshot(db, db::Transaction::Kind::Read);

    auto cards = db.prepare("SELECT id, name_key, colors, color_identity, type_key, legal_formats, "
                            "min_price_eur FROM cards ORDER BY id");
    m_nameKeyStart.push_back(0);
    while (cards.step()) {
        m_ids.push_back(cards.i64(0));
        m_nameKeys += cards.text(1);
        m_nameKeys += '\0';
        m_nameKeyStart.push_back(static_cast<std::uint32_t>(m_nameKeys.size()));
        m_colours.add(cards.text(2));
        m_identity.add(cards.text(3));
        m_types.add(cards.text(4));
        m_formats.add(cards.text(5));
        m_minPrice.push_back(cards.isNull(6) ? std::numeric_limits<double>::quiet_NaN()
                                             : cards.f64(6));
    }
    m_nameKeys.shrink_to_fit();
    for (Column* column : {&m_colours, &m_identity, &m_types, &m_formats})
        column->numbers = {};

    m_rarities.assign(m_ids.size(), 0);
    auto rarities = db.prepare("SELECT DISTINCT card_id, rarity FROM printings");
    while (rarities.step()) {
        const auto slot = slotOf(rarities.i64(0));
        if (!slot)
            continue;
        const std::string rarity = rarities.text(1);
        auto it = std::find(m_rarityNames.begin(), m_rarityNames.end(), rarity);
        if (it == m_rarityNames.end()) {
            if (m_rarityNames.size() == 64) {
                m_tooManyRarities = true;
                continue;
            }
            it = m_rarityNames.insert(m_rarityNames.end(), rarity);
        }
        m_rarities[*slot] |= std::uint64_t(1) << (it - m_rarityNames.begin());
    }

    auto order = [&](CardQuery::Sort sort, bool descending, std::vector<std::uint32_t>& into) {
        CardQuery query;
        query.sort = sort;
        query.descending = descending;
        auto select = db.prepare("SELECT c.id FROM cards c" + cardOrderBy(query));
        into.reserve(m_ids.size());
        while (select.step())
            into.push_back(*slotOf(select.i64(0)));
    };
    order(CardQuery::Sort::Name, false, m_byName);
    order(CardQuery::Sort::Cmc, false, m_byCmcAsc);
    order(CardQuery::Sort::Cmc, true, m_byCmcDesc);
    order(CardQuery::Sort::Price, false, m_byPriceAsc);
    order(CardQuery::Sort::Price, true, m_byPriceDesc);
    snapshot.commit();
}

std::optional<std::uint32_t> CardIndex::slotOf(std::int64_t cardId) const {
    const auto it = std::lower_bound(m_ids.begin(), m_ids.end(), cardId);
    if (it == m_ids.end() || *it != cardId)
        return std::nullopt;
    return static_cast<std::uint32_t>(it - m_ids.begin());
}

const std::vector<std::uint32_t>& CardIndex::orderFor(const CardQuery& query) const {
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

void CardIndex::keepSearchHits(const std::string& needle, std::vector<std::uint8_t>& keep) const {
    // One pass over all the names: after a hit the search resumes at the next card's name, and a
    // hit that runs past the end of a name (only possible for a needle holding a NUL) is skipped.
    std::vector<std::uint8_t> hit(keep.size());
    const std::string_view names(m_nameKeys);
    std::size_t from = 0;
    while (true) {
        const std::size_t at = names.find(needle, from);
        if (at == std::string_view::npos)
            break;
        const auto next = std::upper_bound(m_nameKeyStart.begin(), m_nameKeyStart.end(), at);
        const std::size_t slot = static_cast<std::size_t>(next - m_nameKeyStart.begin()) - 1;
        // The name proper ends before its NUL.
        if (at + needle.size() < *next) {
            hit[slot] = 1;
            from = *next;
        } else {
            from = at + 1;
        }
    }
    for (std::size_t slot = 0; slot < keep.size(); ++slot)
        keep[slot] &= hit[slot];
}

void CardIndex::keepCardIds(db::Statement& statement, std::vector<std::uint8_t>& keep) const {
    std::vector<std::uint8_t> listed(keep.size());
    while (statement.step())
        if (const auto slot = slotOf(statement.i64(0)))
            listed[*slot] = 1;
    for (std::size_t slot = 0; slot < keep.size(); ++slot)
        keep[slot] &= listed[slot];
}

std::optional<std::vector<std::uint8_t>>
CardIndex::matching(db::Connection& db, std::int64_t userId, const CardQuery& query) const {
    if (query.rarity && m_tooManyRarities)
        return std::nullopt;
    // The same filters as CardFilterSql, in the same terms: texts are folded and trimmed the
    // same way and matched as instr() matches them.
    std::vector<std::uint8_t> keep(m_ids.size(), 1);
    if (hasText(query.search))
        keepSearchHits(text::fold(text::trim(*query.search)), keep);
    for (const std::string& colour : query.colors)
        m_colours.keepContaining(colour, keep);
    for (const std::string& colour : query.colorIdentity)
        m_identity.keepContaining(colour, keep);
    if (query.rarity) {
        const auto it = std::find(m_rarityNames.begin(), m_rarityNames.end(), *query.rarity);
        const std::uint64_t bit =
            it == m_rarityNames.end() ? 0 : std::uint64_t(1) << (it - m_rarityNames.begin());
        for (std::size_t slot = 0; slot < keep.size(); ++slot)
            keep[slot] &= (m_rarities[slot] & bit) != 0;
    }
    if (query.priceMin)
        for (std::size_t slot = 0; slot < keep.size(); ++slot)
            keep[slot] &= m_minPrice[slot] >= *query.priceMin;
    if (query.priceMax)
        for (std::size_t slot = 0; slot < keep.size(); ++slot)
            keep[slot] &= m_minPrice[slot] <= *query.priceMax;
    if (query.formatLegal)
        m_formats.keepContaining("," + *query.formatLegal + ",", keep);
    if (hasText(query.typeContains))
        m_types.keepContaining(text::fold(text::trim(*query.typeContains)), keep);
    if (query.ownedOnly) {
        auto owned = db.prepare("SELECT card_id FROM owned_printings WHERE user_id = ?");
        owned.bind(userId);
        keepCardIds(owned, keep);
    }
    if (query.subCollectionId) {
        auto inside = db.prepare("SELECT p.card_id FROM allocations a "
                                 "JOIN printings p ON p.id = a.printing_id "
                                 "WHERE a.sub_collection_id = ?");
        inside.bind(*query.subCollectionId);
        keepCardIds(inside, keep);
    }
    return keep;
}

std::optional<CardIndex::Page> CardIndex::find(db::Connection& db, std::int64_t userId,
                                               const CardQuery& query) const {
    const auto keep = matching(db, userId, query);
    if (!keep)
        return std::nullopt;
    const std::vector<std::uint32_t>& order = orderFor(query);
    const bool backwards = query.sort == CardQuery::Sort::Name && query.descending;
    const std::int64_t first = static_cast<std::int64_t>(query.page - 1) * query.perPage;
    const std::int64_t end = first + query.perPage;
    Page page;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const std::uint32_t slot = order[backwards ? order.size() - 1 - i : i];
        if (!(*keep)[slot])
            continue;
        if (page.total >= first && page.total < end)
            page.ids.push_back(m_ids[slot]);
        ++page.total;
    }
    return page;
}

std::optional<std::int64_t> CardIndex::count(db::Connection& db, std::int64_t userId,
                                             const CardQuery& query) const {
    const auto keep = matching(db, userId, query);
    if (!keep)
        return std::nullopt;
    return static_cast<std::int64_t>(std::count(keep->begin(), keep->end(), 1));
}

} // namespace lumora::store
