#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace lumora::text {

// Lower-cases and strips accents from Latin letters ("Æther Vial" -> "aether vial"), so that
// searches ignore both case and accents.
std::string fold(std::string_view input);

// The key under which a card name is looked up: folded, blanks collapsed, and the three ways of
// writing a double-faced name ("A // B", "A/B", "A // B" with odd spacing) made equal.
std::string nameKey(std::string_view name);
// Whether the bytes are well-formed UTF-8 (no overlong forms, no surrogates, at most U+10FFFF).
bool isValidUtf8(std::string_view input);

std::string trim(std::string_view input);
std::vector<std::string> split(std::string_view input, char separator);
std::optional<long long> parseInt(std::string_view input);

// The current time in UTC as "YYYY-MM-DD HH:MM:SS", the form every stored time has.
std::string utcTimestamp();
std::optional<double> parseDouble(std::string_view input);
std::string lower(std::string_view input);
// ASCII letters only, as lower().
std::string upper(std::string_view input);
// The text as it may stand in XML or HTML, in an element or a quoted attribute: & < > " '
// written as references.
std::string markupEscaped(std::string_view input);
// The form under which e-mail addresses are compared: every letter in lower case, whatever its
// script ("ÉLODIE@Exemple.fr" and "élodie@exemple.fr" are one address). No other normalisation.
std::string emailKey(std::string_view email);

} // namespace lumora::text
