/*
 * Compares and hashes JSON trees by walking them recursively. Objects are matched by key and
 * arrays by position, while other values go to the library's comparison or to a hash chosen by
 * kind. The two functions must change together: values that compare equal need the same hash, or
 * hashed containers would miss them.
 */
#include "shared/models/record_hash.h"

namespace lumora {

using Json = nlohmann::ordered_json;

bool sameJsonValue(const Json& a, const Json& b) {
    if (a.is_object() && b.is_object()) {
        if (a.size() != b.size())
            return false;
        // Keys are unique and the sizes match, so finding each key of a in b is enough; no second
        // pass over b is needed.
        for (const auto& [key, value] : a.items()) {
            const auto other = b.find(key);
            if (other == b.end() || !sameJsonValue(value, *other))
                return false;
        }
        return true;
    }
    if (a.is_array() && b.is_array()) {
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (!sameJsonValue(a[i], b[i]))
                return false;
        }
        return true;
    }
    // Scalars (and mismatched kinds) follow the library's comparison, numbers by value.
    return a == b;
}

size_t hashJsonValue(const Json& value, size_t seed) noexcept {
    switch (value.type()) {
    case Json::value_t::object: {
        // A commutative sum keeps the hash independent of member order.
        size_t sum = 0;
        for (const auto& [key, member] : value.items())
            sum += RecordHash::combine(qHash(QByteArrayView(key.data(), qsizetype(key.size()))),
                                       hashJsonValue(member));
        return RecordHash::combine(seed ^ 0x6f, sum);
    }
    case Json::value_t::array: {
        size_t hash = RecordHash::combine(seed ^ 0x61, value.size());
        for (const Json& element : value)
            hash = RecordHash::combine(hash, hashJsonValue(element));
        return hash;
    }
    // Integers beyond 2^53 can round to the same double: 9007199254740992 and 9007199254740993
    // share a hash, and only the comparison separates them.
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float:
        // Every number hashes through its double value so that 1 and 1.0 agree.
        return qHash(value.get<double>(), seed);
    case Json::value_t::string: {
        const auto& text = value.get_ref<const std::string&>();
        return qHash(QByteArrayView(text.data(), qsizetype(text.size())), seed);
    }
    case Json::value_t::boolean:
        return qHash(value.get<bool>(), seed ^ 0x62);
    // Null and other unlisted kinds get a hash from the seed alone.
    default:
        return seed ^ 0x6e;
    }
}

} // namespace lumora
