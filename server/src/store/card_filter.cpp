#include "store/card_filter.h"

#include "util/text.h"

namespace lumora::store {

namespace {

// A text filter that is only blanks asks for nothing.
std::optional<std::string> foldedText(const std::optional<std::string>& value) {
    if (!value)
        return std::nullopt;
    const std::string trimmed = text::trim(*value);
    if (trimmed.empty())
        return std::nullopt;
    return text::fold(trimmed);
}

} // namespace

std::vector<CardFilterTerm> cardFilterTerms(std::int64_t userId, const CardQuery& query) {
    using Field = CardFilterField;
    using Op = CardFilterOp;
    std::vector<CardFilterTerm> terms;
    // Names and type lines are stored folded (no accents, no case), so "ÉCLAIR" finds "Éclair".
    if (auto name = foldedText(query.search))
        terms.push_back({Field::Name, Op::Contains, std::move(*name)});
    if (!query.colors.empty())
        terms.push_back({Field::Colours, Op::ContainsAll, query.colors});
    if (!query.colorIdentity.empty())
        terms.push_back({Field::ColourIdentity, Op::ContainsAll, query.colorIdentity});
    if (query.rarity)
        terms.push_back({Field::Rarities, Op::Includes, *query.rarity});
    if (query.priceMin)
        terms.push_back({Field::LowestPrice, Op::AtLeast, *query.priceMin});
    if (query.priceMax)
        terms.push_back({Field::LowestPrice, Op::AtMost, *query.priceMax});
    if (query.ownedOnly)
        terms.push_back({Field::Owners, Op::Includes, userId});
    // Between commas, so that "modern" is not found in ",premodern,".
    if (query.formatLegal)
        terms.push_back({Field::LegalFormats, Op::Contains, "," + *query.formatLegal + ","});
    if (query.subCollectionId)
        terms.push_back({Field::SubCollections, Op::Includes, *query.subCollectionId});
    if (auto type = foldedText(query.typeContains))
        terms.push_back({Field::Type, Op::Contains, std::move(*type)});
    if (!query.includeDigital)
        terms.push_back({Field::Digital, Op::Equals, std::int64_t(0)});
    return terms;
}

} // namespace lumora::store
