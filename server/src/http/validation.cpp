/*
 * The readers look a key up in the request body, treat JSON null like a missing member, and record
 * a French message under that key instead of throwing. After a failure they return a placeholder
 * or the rejected text, so the values can be relied on only once check() has returned. The order
 * is therefore to read the fields, add further problems with fail(), call check(), and then use
 * the values.
 */
#include "http/validation.h"

#include "util/text.h"

#include <cmath>
#include <cstdint>

namespace lumora::http {

namespace {

// Names, e-mails and the like are one line of text; notes and descriptions may also hold line
// breaks and tabs. Nothing else below U+0020, nor DEL.
bool hasControlCharacter(const std::string& value, bool multiline) {
    for (char c : value) {
        // UTF-8 letters use bytes from 0x80 up; where char is signed they would be negative and
        // pass for control characters without this cast.
        const auto byte = static_cast<unsigned char>(c);
        if (multiline && (c == '\n' || c == '\r' || c == '\t'))
            continue;
        if (byte < 0x20 || byte == 0x7F)
            return true;
    }
    return false;
}

} // namespace

void Fields::fail(const char* key, const std::string& message) {
    if (!m_errors.contains(key))
        m_errors[key] = Json::array();
    m_errors[key].push_back(message);
}

std::string Fields::requiredText(const char* key, const std::string& label, std::size_t maxLength) {
    const auto it = m_body.find(key);
    if (it == m_body.end() || it->is_null()) {
        fail(key, "Le champ " + label + " est obligatoire.");
        return {};
    }
    if (!it->is_string()) {
        fail(key, "Le champ " + label + " doit être un texte.");
        return {};
    }
    std::string value = text::trim(it->get<std::string>());
    // At most one of these messages is added per call. A line break inside the trimmed text is
    // refused here, unlike in optionalText().
    if (hasControlCharacter(value, false))
        fail(key, "Le champ " + label + " contient des caractères de contrôle.");
    else if (value.empty())
        fail(key, "Le champ " + label + " est obligatoire.");
    else if (value.size() > maxLength)
        fail(key, "Le champ " + label + " ne doit pas dépasser " + std::to_string(maxLength) +
                      " caractères.");
    return value;
}

std::optional<std::string> Fields::optionalText(const char* key, std::size_t maxLength) {
    const auto it = m_body.find(key);
    if (it == m_body.end() || it->is_null())
        return std::nullopt;
    if (!it->is_string()) {
        fail(key, "Ce champ doit être un texte.");
        return std::nullopt;
    }
    std::string value = text::trim(it->get<std::string>());
    if (hasControlCharacter(value, true))
        fail(key, "Ce champ contient des caractères de contrôle.");
    else if (value.size() > maxLength)
        fail(key, "Ce champ ne doit pas dépasser " + std::to_string(maxLength) + " caractères.");
    // Blank text reads as absent: three spaces trim to nothing and give nullopt without an error.
    if (value.empty())
        return std::nullopt;
    return value;
}

std::optional<std::int64_t> Fields::optionalInt(const char* key) {
    const auto it = m_body.find(key);
    if (it == m_body.end() || it->is_null())
        return std::nullopt;
    // Above 2^63 - 1 the value would wrap round to a negative one.
    if (it->is_number_unsigned() &&
        it->get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) {
        fail(key, "Ce nombre est trop grand.");
        return std::nullopt;
    }
    if (it->is_number_integer())
        return it->get<std::int64_t>();
    // A float is accepted when it has no fraction: 3.0 gives 3, while 3.5 is refused. Below 9e15,
    // which is under 2^53, a double holds whole numbers exactly and the cast stays in range.
    if (it->is_number_float() && std::trunc(it->get<double>()) == it->get<double>() &&
        std::abs(it->get<double>()) < 9e15)
        return static_cast<std::int64_t>(it->get<double>());
    fail(key, "Ce champ doit être un nombre entier.");
    return std::nullopt;
}

std::int64_t Fields::requiredInt(const char* key, const std::string& label) {
    if (!m_body.contains(key) || m_body.at(key).is_null()) {
        fail(key, "Le champ " + label + " est obligatoire.");
        return 0;
    }
    // A value of the wrong kind is reported by optionalInt(); the 0 then only stands in until
    // check() throws.
    return optionalInt(key).value_or(0);
}

std::optional<double> Fields::optionalNumber(const char* key) {
    const auto it = m_body.find(key);
    if (it == m_body.end() || it->is_null())
        return std::nullopt;
    if (!it->is_number()) {
        fail(key, "Ce champ doit être un nombre.");
        return std::nullopt;
    }
    return it->get<double>();
}

void Fields::check() const {
    if (m_errors.empty())
        return;
    // The exception's own text is the first message of the first field; the whole object travels
    // with it.
    const std::string first = m_errors.begin().value().front().get<std::string>();
    throw ApiError(422, first, m_errors);
}

} // namespace lumora::http
