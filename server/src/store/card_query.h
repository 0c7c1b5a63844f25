#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace lumora::store {

// A filter over the catalogue, shared by the card list, the goal progress and the counts. Every
// member has an initializer, so that a query can be written as {.search = "elf"}.
struct CardQuery {
    std::optional<std::string> search{};
    std::vector<std::string> colors{};
    std::vector<std::string> colorIdentity{};
    std::optional<std::string> rarity{};
    std::optional<double> priceMin{};
    std::optional<double> priceMax{};
    bool ownedOnly = false;
    std::optional<std::string> formatLegal{};
    std::optional<std::int64_t> subCollectionId{};
    std::optional<std::string> typeContains{};
    // Digital-only cards are listed unless a client asks to leave them out.
    bool includeDigital = true;

    enum class Sort { Name, Cmc, Price };
    Sort sort = Sort::Name;
    bool descending = false;
    int page = 1;
    int perPage = 20;
};

} // namespace lumora::store
