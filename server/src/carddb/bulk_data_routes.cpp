// The card database's bulk data, as the stand-in serves it for its own catalogue: the listing
// (`GET /carddb/bulk-data`) and the "default cards" file it names, a JSON array of every English
// card object. Both say their version (ETag, Last-Modified) and answer 304 to a client that holds
// it; the file answers a `Range: bytes=N-` with its rest, so that a download can resume.
#include "api/routes.h"
#include "catalogue/loader.h"

#include <charconv>
#include <ctime>
#include <string>

namespace lumora::api {

using http::Context;
using http::Json;
using http::Reply;

namespace {

constexpr const char* kFilePath = "/carddb/bulk-data/default-cards.json";

// "2026-12-31T23:59:00Z" as an HTTP date ("Thu, 31 Dec 2026 23:59:00 GMT").
std::string httpDate(const std::string& iso) {
    std::tm parts{};
    // Text that does not parse gives an empty string, and withVersion() then leaves out
    // Last-Modified.
    if (!strptime(iso.c_str(), "%Y-%m-%dT%H:%M:%SZ", &parts))
        return {};
    char out[64];
    std::strftime(out, sizeof out, "%a, %d %b %Y %H:%M:%S GMT", &parts);
    return out;
}

// One catalogue state in the forms the replies need: the tag, the HTTP date for the headers, and
// the ISO text the listing shows.
struct Version {
    std::string etag;
    std::string lastModified;
    std::string updatedAt;
};

Version versionOf(Context& context) {
    const catalogue::CatalogueState state = catalogue::state(context.db);
    Version version;
    // The quotes belong to the value, as HTTP entity tags are quoted: generation 7 gives
    // "catalogue-7", quotes included, and comparisons with client headers count on them.
    version.etag = "\"catalogue-" + std::to_string(state.generation) + "\"";
    // A catalogue without an update time is dated to the epoch, so the listing still has a date to
    // show.
    version.updatedAt = state.updatedAt.value_or("1970-01-01T00:00:00Z");
    version.lastModified = httpDate(version.updatedAt);
    return version;
}

// The client holds this version already.
bool unchanged(const Context& context, const Version& version) {
    const std::string match = context.request.header("If-None-Match");
    // If-None-Match decides alone when it is sent; the date below counts only without it, as HTTP
    // asks.
    if (!match.empty())
        return match == version.etag || match == "*";
    // Dates are compared as text, so a match needs the very Last-Modified value that was served.
    const std::string since = context.request.header("If-Modified-Since");
    return !since.empty() && since == version.lastModified;
}

Reply withVersion(Reply reply, const Version& version) {
    reply.headers.emplace_back("ETag", version.etag);
    if (!version.lastModified.empty())
        reply.headers.emplace_back("Last-Modified", version.lastModified);
    return reply;
}

Reply notModified(const Version& version) {
    // A 304 has no body, so the text and the content type stay empty; only the version headers go
    // out.
    Reply reply{304, nullptr, std::string(), "", {}};
    return withVersion(std::move(reply), version);
}

// Joins the stored bodies as they are, without parsing them; no rows give "[]". The fixed sort
// order matters: the listed size and the byte offset of a resumed download count on the same bytes
// from one request to the next.
std::string defaultCards(Context& context) {
    auto rows = context.db.prepare(
        "SELECT body FROM carddb_cards WHERE lang = 'en' ORDER BY released_at, scryfall_id");
    std::string out = "[";
    bool first = true;
    while (rows.step()) {
        if (!first)
            out += ',';
        first = false;
        out += rows.text(0);
    }
    out += ']';
    return out;
}

std::string baseUrl(const Context& context) {
    if (!context.settings.publicUrl.empty())
        return context.settings.publicUrl;
    const std::string host = context.request.header("Host");
    return "http://" + (host.empty() ? std::string("127.0.0.1") : host);
}

} // namespace

void addBulkDataRoutes(http::Router& router) {
    router.get(
        "/carddb/bulk-data",
        [](Context& context) {
            // The version and the rows are read in one transaction, so the tag and the size belong
            // to the same state of the catalogue.
            db::Transaction snapshot(context.db, db::Transaction::Kind::Read);
            const Version version = versionOf(context);
            // Tested before defaultCards(), so a client that is up to date does not cost a build
            // of the whole file.
            if (unchanged(context, version))
                return notModified(version);
            // The file is built only to be measured: the size is the byte length of the text the
            // download sends.
            const std::size_t size = defaultCards(context).size();
            snapshot.commit();
            Json listing = {
                {"object", "list"},
                {"has_more", false},
                {"data", Json::array({{{"object", "bulk_data"},
                                       {"type", "default_cards"},
                                       {"name", "Default Cards"},
                                       {"description", "Every card object in English."},
                                       {"updated_at", version.updatedAt},
                                       {"size", size},
                                       {"content_type", "application/json"},
                                       {"download_uri", baseUrl(context) + kFilePath}}})}};
            return withVersion(Reply::json(std::move(listing)), version);
        },
        http::Router::Access::Public);

    router.get(
        kFilePath,
        [](Context& context) {
            db::Transaction snapshot(context.db, db::Transaction::Kind::Read);
            const Version version = versionOf(context);
            if (unchanged(context, version))
                return notModified(version);
            std::string file = defaultCards(context);
            // The text is in memory by now, and the rest of the handler no longer needs the
            // database.
            snapshot.commit();
            // A resumed download: the rest from the given byte, if it still is the same file.
            const std::string range = context.request.header("Range");
            const std::string ifRange = context.request.header("If-Range");
            // The prefix test comes first because it proves the string is not empty before back()
            // is called. A closed range such as bytes=0-99 does not end in a dash and gets the
            // whole file. So does an If-Range with an older tag, since the rest of a changed file
            // would not fit the part already held.
            if (range.rfind("bytes=", 0) == 0 && range.back() == '-' &&
                (ifRange.empty() || ifRange == version.etag)) {
                // Anything but a plain number that fits (bytes=x-, bytes=99999999999999999999-)
                // is no range: the whole file.
                const std::string_view from(range.data() + 6, range.size() - 7);
                std::size_t start = std::string::npos;
                const auto [end, error] =
                    std::from_chars(from.data(), from.data() + from.size(), start);
                // from_chars stops quietly at the first non-digit, so the end must be checked too:
                // "12x" parses as 12 but leaves the x. npos then fails the size test below.
                if (error != std::errc() || end != from.data() + from.size())
                    start = std::string::npos;
                // A start at or past the end falls through to the whole file. With 1000 bytes and
                // start 400, 600 bytes go out as "bytes 400-999/1000", the last position being
                // inclusive.
                if (start < file.size()) {
                    const std::string total = std::to_string(file.size());
                    Reply part{206, nullptr, file.substr(start), "application/json", {}};
                    part.headers.emplace_back("Content-Range",
                                              "bytes " + std::to_string(start) + "-" +
                                                  std::to_string(file.size() - 1) + "/" + total);
                    return withVersion(std::move(part), version);
                }
            }
            Reply whole{200, nullptr, std::move(file), "application/json", {}};
            // Tells the client that it may ask for the rest by byte range if this download breaks
            // off.
            whole.headers.emplace_back("Accept-Ranges", "bytes");
            return withVersion(std::move(whole), version);
        },
        http::Router::Access::Public);
}

} // namespace lumora::api
