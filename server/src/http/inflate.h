#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace lumora::http {

enum class InflateResult { Ok, TooLarge, Corrupt };

// Inflates a gzip or zlib body into `out`, stopping as soon as it would exceed `limit` bytes: a
// small body that inflates to gigabytes costs no more than `limit`.
InflateResult inflateBody(std::string_view input, std::size_t limit, std::string& out);

} // namespace lumora::http
