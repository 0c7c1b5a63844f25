/*
 * Decompresses a whole in-memory gzip or zlib body with zlib, one 64 KiB chunk at a time, and
 * hands back output only when the stream ended properly within the limit.
 */
#include "http/inflate.h"

#include <zlib.h>

namespace lumora::http {

InflateResult inflateBody(std::string_view input, std::size_t limit, std::string& out) {
    out.clear();
    z_stream stream{};
    // 32 + window bits: the header tells gzip from zlib.
    if (inflateInit2(&stream, 32 + MAX_WBITS) != Z_OK)
        return InflateResult::Corrupt;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(input.data()));
    stream.avail_in = static_cast<uInt>(input.size());
    char chunk[64 * 1024];
    InflateResult result = InflateResult::Corrupt;
    while (true) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof chunk;
        const int status = inflate(&stream, Z_NO_FLUSH);
        const std::size_t produced = sizeof chunk - stream.avail_out;
        // Tested before the append, so `out` never grows past `limit`; a body that inflates to
        // exactly `limit` bytes still passes.
        if (out.size() + produced > limit) {
            result = InflateResult::TooLarge;
            break;
        }
        out.append(chunk, produced);
        if (status == Z_STREAM_END) {
            result = InflateResult::Ok;
            break;
        }
        // Out of input before the end of the stream, or damaged data.
        if (status != Z_OK || (stream.avail_in == 0 && produced == 0))
            break;
    }
    inflateEnd(&stream);
    // A failed call leaves no partial output behind, whatever had been appended so far.
    if (result != InflateResult::Ok)
        out.clear();
    return result;
}

} // namespace lumora::http
