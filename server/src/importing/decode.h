#pragma once

#include <string>

namespace lumora::importing {

// A file's bytes as UTF-8 text. Spreadsheets and trackers write UTF-8 with or without a
// byte-order mark, UTF-16 with one ("Unicode text"), or Windows-1252; the encoding is told by the
// mark, else by the bytes: Windows-1252's accented letters are single bytes that never form a
// UTF-8 sequence. A UTF-8 file with a fault stays as it is, and the lines that hold one are
// refused when they are read.
std::string decodeText(const std::string& bytes);

// Whether the bytes look like no text at all (an image, an archive): many control characters.
bool looksBinary(const std::string& text);

} // namespace lumora::importing
