/*
 * Keeps the catalogue current from a local file or an HTTP(S) address, on a background thread that
 * checks, waits and checks again until the object is destroyed. A check compares the source with
 * the state saved on disk, fetches what is new, passes it to the loader's refresh, and saves the
 * new state only after that succeeds, so a failed refresh is tried again. An address may serve the
 * card array itself or a listing that points to it. Network steps are asynchronous but run one by
 * one to completion; destruction stops the io_context in use and then joins the thread.
 */
#include "catalogue/source.h"

#include "catalogue/loader.h"
#include "db/database.h"

#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>

#include <algorithm>
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>

namespace lumora::catalogue {

namespace {

namespace beast = boost::beast;
namespace bhttp = beast::http;
namespace net = boost::asio;
using nlohmann::json;

struct Url {
    bool secure = false;
    std::string host;
    std::string port = "80";
    std::string target = "/";
};

// Splits an address into scheme, host, port and target, and gives nothing for another scheme, an
// empty host or a port that is not all digits. The scheme sets the default port, which an explicit
// one replaces.
std::optional<Url> parseUrl(const std::string& text) {
    Url url;
    std::string rest;
    if (text.rfind("https://", 0) == 0) {
        url.secure = true;
        url.port = "443";
        rest = text.substr(8);
    } else if (text.rfind("http://", 0) == 0) {
        rest = text.substr(7);
    } else {
        return std::nullopt;
    }
    // Without a slash, substr takes the whole rest as the authority and the target stays "/".
    const auto slash = rest.find('/');
    const std::string authority = rest.substr(0, slash);
    if (slash != std::string::npos)
        url.target = rest.substr(slash);
    const auto colon = authority.rfind(':');
    url.host = authority.substr(0, colon);
    if (colon != std::string::npos)
        url.port = authority.substr(colon + 1);
    if (url.host.empty() || url.port.empty() ||
        url.port.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return url;
}

// Decides between the two kinds of source: whatever does not start with one of these lower-case
// schemes is taken as a file path.
bool isAddress(const std::string& source) {
    return source.rfind("http://", 0) == 0 || source.rfind("https://", 0) == 0;
}

// What was fetched last, kept beside the downloads so that a restart asks with it.
struct State {
    // The validators of the source address itself, sent back as If-None-Match and
    // If-Modified-Since. For a listing they belong to the listing, not to the file it names.
    std::string etag;
    std::string lastModified;
    std::string listingUpdatedAt;
    // A download cut short: its address and version, for a Range request.
    std::string partialUri;
    std::string partialEtag;
    // Size and modification time of a local source when it was last applied; an address does not
    // use them.
    std::uint64_t fileSize = 0;
    std::int64_t fileTime = 0;
};

std::filesystem::path statePath(const SourceOptions& options) {
    return options.directory / "catalogue-source.json";
}

// Gives an empty state when the file is missing, is not JSON or was saved for another source, so
// that a changed setting starts afresh and does not send validators that belong elsewhere.
State loadState(const SourceOptions& options) {
    State state;
    std::ifstream in(statePath(options));
    if (!in)
        return state;
    // With exceptions turned off, broken JSON yields a discarded value, which is_object() then
    // rejects.
    const json saved = json::parse(in, nullptr, false);
    if (!saved.is_object() || saved.value("source", "") != options.source)
        return state;
    state.etag = saved.value("etag", "");
    state.lastModified = saved.value("lastModified", "");
    state.listingUpdatedAt = saved.value("listingUpdatedAt", "");
    state.partialUri = saved.value("partialUri", "");
    state.partialEtag = saved.value("partialEtag", "");
    state.fileSize = saved.value("fileSize", std::uint64_t(0));
    state.fileTime = saved.value("fileTime", std::int64_t(0));
    return state;
}

// Writes a temporary file and renames it over the old one, so a stop in the middle of writing does
// not leave a half-written state. The inner block closes the stream before the rename.
void saveState(const SourceOptions& options, const State& state) {
    const json saved = {
        {"source", options.source},           {"etag", state.etag},
        {"lastModified", state.lastModified}, {"listingUpdatedAt", state.listingUpdatedAt},
        {"partialUri", state.partialUri},     {"partialEtag", state.partialEtag},
        {"fileSize", state.fileSize},         {"fileTime", state.fileTime}};
    const auto path = statePath(options);
    const auto temporary = path.string() + ".new";
    {
        std::ofstream out(temporary, std::ios::trunc);
        out << saved.dump();
        if (!out)
            throw std::runtime_error("cannot write " + temporary);
    }
    std::filesystem::rename(temporary, path);
}

struct Answer {
    int status = 0;
    std::string etag;
    std::string lastModified;
};

// Runs one asynchronous step to its end or to the deadline: the stream's timer ends what hangs,
// and a server stopping ends the loop at once (io.stop()).
template <class Start> void await(net::io_context& io, Start start) {
    // The handler fills these locals by reference, which holds because run() is called before this
    // function returns.
    beast::error_code error;
    bool done = false;
    start([&](beast::error_code e, auto&&...) {
        error = e;
        done = true;
    });
    // An io_context that has run out of work counts as stopped, so each step after the first needs
    // restart() or run() would return at once.
    io.restart();
    io.run();
    // run() came back without the handler being called, which means that stop() ended the loop.
    if (!done)
        throw std::runtime_error("the server is stopping: the download was left");
    if (error == beast::error::timeout)
        throw std::runtime_error("nothing came for too long: the download was abandoned");
    // need_buffer is no failure: the parser reports it when the chunk given for the body is full,
    // and the caller empties it and reads on.
    if (error && error != bhttp::error::need_buffer)
        throw std::runtime_error(error.message());
}

} // namespace

// The download under way, which a stopping server ends.
struct CatalogueSource::Running {
    // Guards both fields below, which the downloading thread and the destroying thread share.
    std::mutex lock;
    net::io_context* io = nullptr;
    bool stopping = false;
};

namespace {

// Makes `io` the one a stopping server ends while the object lives.
class Registered {
public:
    // Refuses to start when the stop came first, because no later stop() call would reach this
    // download.
    Registered(CatalogueSource::Running& running, net::io_context& io)
        : m_running(running) {
        const std::lock_guard lock(m_running.lock);
        if (m_running.stopping)
            throw std::runtime_error("the server is stopping");
        m_running.io = &io;
    }
    // Clears the pointer under the lock, so the destructor of the source cannot call stop() on an
    // io_context that is gone. The object must therefore be declared after its io_context, to be
    // destroyed before it.
    ~Registered() {
        const std::lock_guard lock(m_running.lock);
        m_running.io = nullptr;
    }

private:
    CatalogueSource::Running& m_running;
};

// Sends the GET on a connected stream and reads the answer into `file`.
template <class Stream>
Answer exchange(Stream& stream, net::io_context& io, const Url& url, const std::string& uri,
                const std::filesystem::path& file,
                const std::vector<std::pair<std::string, std::string>>& headers,
                std::uint64_t resumeFrom, const SourceOptions& options,
                const std::function<void(const Answer&)>& onHeaders) {
    auto& socket = beast::get_lowest_layer(stream);
    bhttp::request<bhttp::empty_body> request{bhttp::verb::get, url.target, 11};
    request.set(bhttp::field::host, url.host);
    request.set(bhttp::field::user_agent, "lumora-server");
    request.set(bhttp::field::accept, "application/json");
    for (const auto& [name, value] : headers)
        request.set(name, value);
    // The deadline is set anew before each step, so the timeout limits how long a single step may
    // take and not the whole download.
    socket.expires_after(options.timeout);
    await(io, [&](auto handler) { bhttp::async_write(stream, request, handler); });

    beast::flat_buffer buffer;
    // A buffer_body parser writes into memory supplied by the caller, so the body goes to disk in
    // pieces and is not held whole.
    bhttp::response_parser<bhttp::buffer_body> parser;
    parser.body_limit(options.maxBytes);
    socket.expires_after(options.timeout);
    await(io, [&](auto handler) { bhttp::async_read_header(stream, buffer, parser, handler); });
    const auto& head = parser.get();
    Answer answer;
    answer.status = static_cast<int>(head.result_int());
    answer.etag = std::string(head[bhttp::field::etag]);
    answer.lastModified = std::string(head[bhttp::field::last_modified]);
    // These two answers return before onHeaders and before the file is opened, so the saved state
    // and any part already downloaded stay as they are for the caller to decide on.
    if (answer.status == 304 || answer.status == 416)
        return answer;
    // Redirects end here as well: they are not followed.
    if (answer.status != 200 && answer.status != 206)
        throw std::runtime_error(uri + " answered " + std::to_string(answer.status));
    const std::string type(head[bhttp::field::content_type]);
    if (type.find("html") != std::string::npos)
        throw std::runtime_error(uri + " sent an HTML page, not JSON");
    // The length of a 206 covers only the part still to come, so the bytes held are added: 700
    // held and 300 announced count as 1000. For a 200 the factor is 0 and the length stands alone.
    if (const auto length = parser.content_length();
        length && resumeFrom * (answer.status == 206) + *length > options.maxBytes)
        throw std::runtime_error(uri + " is larger than the limit of " +
                                 std::to_string(options.maxBytes >> 20) + " MB");
    // Called before the first body byte is written, so the address and version are on record if
    // the transfer is cut short.
    onHeaders(answer);

    // A 206 continues the file where it ended; a 200 carries the whole content, so what was there
    // is dropped.
    std::ofstream out(file, answer.status == 206 ? std::ios::binary | std::ios::app
                                                 : std::ios::binary | std::ios::trunc);
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
    std::uint64_t written = answer.status == 206 ? resumeFrom : 0;
    std::vector<char> chunk(1 << 16);
    // Each read leaves in body().size the room it did not use, so the bytes received are the chunk
    // size less that: 65536 with 536 left over means 65000 to write.
    while (!parser.is_done()) {
        parser.get().body().data = chunk.data();
        parser.get().body().size = chunk.size();
        socket.expires_after(options.timeout);
        try {
            await(io, [&](auto handler) { bhttp::async_read(stream, buffer, parser, handler); });
        } catch (const std::exception&) {
            // What arrived before the failure is kept, so that a later Range request can go on
            // from there.
            out.write(chunk.data(),
                      static_cast<std::streamsize>(chunk.size() - parser.get().body().size));
            throw;
        }
        const std::size_t got = chunk.size() - parser.get().body().size;
        out.write(chunk.data(), static_cast<std::streamsize>(got));
        // Counts the resumed bytes too, and so enforces the limit on the whole file when the
        // server announced no length.
        written += got;
        if (written > options.maxBytes)
            throw std::runtime_error(uri + " is larger than the limit of " +
                                     std::to_string(options.maxBytes >> 20) + " MB");
    }
    // Closing flushes the last buffered bytes, so a write that fails only then is still noticed by
    // the check below.
    out.close();
    if (!out)
        throw std::runtime_error("cannot write " + file.string());
    return answer;
}

// GET `uri` into `file` (appending after `resumeFrom` bytes when the server answers 206), over
// TLS for an https:// address: the server's certificate must be valid for its name, signed by
// an authority of the system's or of `options.authorityFile`.
Answer download(const std::string& uri, const std::filesystem::path& file,
                const std::vector<std::pair<std::string, std::string>>& headers,
                std::uint64_t resumeFrom, const SourceOptions& options,
                const std::function<void(const Answer&)>& onHeaders,
                CatalogueSource::Running& running) {
    const auto url = parseUrl(uri);
    if (!url)
        throw std::runtime_error("not an http:// or https:// address: " + uri);
    net::io_context io;
    // Declared right after io, and so released before io is destroyed.
    const Registered registered(running, io);
    net::ip::tcp::resolver resolver(io);
    const auto endpoints = resolver.resolve(url->host, url->port);
    if (!url->secure) {
        beast::tcp_stream stream(io);
        stream.expires_after(options.timeout);
        await(io, [&](auto handler) { stream.async_connect(endpoints, handler); });
        return exchange(stream, io, *url, uri, file, headers, resumeFrom, options, onHeaders);
    }
    net::ssl::context tls(net::ssl::context::tls_client);
    // The system's authorities are loaded first, and the configured file adds to them without
    // replacing them.
    tls.set_default_verify_paths();
    if (!options.authorityFile.empty())
        tls.load_verify_file(options.authorityFile.string());
    tls.set_verify_mode(net::ssl::verify_peer);
    beast::ssl_stream<beast::tcp_stream> stream(io, tls);
    // The host name goes out in the handshake (SNI), so a server with several names can choose the
    // matching certificate. It must be set before the handshake starts.
    if (!SSL_set_tlsext_host_name(stream.native_handle(), url->host.c_str()))
        throw std::runtime_error("cannot name " + url->host + " to the TLS server");
    // verify_peer alone checks the chain of signatures; this callback also ties the certificate to
    // the host that was asked for.
    stream.set_verify_callback(net::ssl::host_name_verification(url->host));
    beast::get_lowest_layer(stream).expires_after(options.timeout);
    await(io,
          [&](auto handler) { beast::get_lowest_layer(stream).async_connect(endpoints, handler); });
    beast::get_lowest_layer(stream).expires_after(options.timeout);
    await(io,
          [&](auto handler) { stream.async_handshake(net::ssl::stream_base::client, handler); });
    return exchange(stream, io, *url, uri, file, headers, resumeFrom, options, onHeaders);
}

// The first character that is not blank: '[' for a bulk file, '{' for a listing.
char firstCharacter(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    char c = 0;
    while (in.get(c))
        if (c != ' ' && c != '\n' && c != '\r' && c != '\t')
            return c;
    return 0;
}

// Opens a connection of its own for each refresh and lets errors through, so callers record the
// source as applied only after this returns.
void refreshFrom(const SourceOptions& options, const std::filesystem::path& file) {
    const auto connection = db::open(options.database);
    const RefreshReport report = refresh(*connection, {file});
    std::cerr << "catalogue refreshed from " << options.source << ": " << report.objects
              << " card objects, " << report.cardsAdded << " cards and " << report.printingsAdded
              << " printings added, " << report.printingsUpdated << " updated" << std::endl;
}

} // namespace

// The thread starts last, once the directory and m_running exist, because run() uses both straight
// away.
CatalogueSource::CatalogueSource(SourceOptions options)
    : m_options(std::move(options))
    , m_running(std::make_unique<Running>()) {
    std::filesystem::create_directories(m_options.directory);
    m_thread = std::thread([this] { run(); });
}

// Both flags are set before the wake-up: m_stopping ends the wait between checks, and Running's
// flag ends or refuses a download. The join then waits for the thread to leave, including a
// refresh already under way, so the members outlive their use.
CatalogueSource::~CatalogueSource() {
    {
        const std::lock_guard lock(m_lock);
        m_stopping = true;
    }
    {
        const std::lock_guard lock(m_running->lock);
        m_running->stopping = true;
        if (m_running->io)
            m_running->io->stop();
    }
    m_wake.notify_all();
    if (m_thread.joinable())
        m_thread.join();
}

// The first check is made at once, without a wait. One success, whether refreshed or unchanged,
// resets the count of failures.
void CatalogueSource::run() {
    int failures = 0;
    for (;;) {
        const Outcome outcome = checkOnce();
        failures = outcome == Outcome::Failed ? failures + 1 : 0;
        // A file is looked at every minute; a failure is tried again after 1, 2, 4 … minutes.
        auto wait =
            isAddress(m_options.source)
                ? m_options.interval
                : std::min<std::chrono::seconds>(m_options.interval, std::chrono::seconds(60));
        // The third failure in a row waits 60 * (1 << 2) = 240 seconds. The exponent stops at 10
        // to keep the shift in range, and the configured interval is the upper bound.
        if (failures > 0)
            wait = std::min<std::chrono::seconds>(
                m_options.interval, std::chrono::seconds(60) * (1 << std::min(failures - 1, 10)));
        std::unique_lock lock(m_lock);
        // The predicate is tested before sleeping and after each wake-up, so a stop set during the
        // check is seen at once and a spurious wake-up does not cut the wait short.
        if (m_wake.wait_for(lock, wait, [this] { return m_stopping; }))
            return;
    }
}

// Turns each standard exception of a check into a Failed outcome, since one that left the thread
// function would end the whole process.
CatalogueSource::Outcome CatalogueSource::checkOnce() {
    try {
        return isAddress(m_options.source) ? checkAddress() : checkFile();
    } catch (const std::exception& error) {
        std::cerr << "catalogue source " << m_options.source << ": " << error.what()
                  << "; the catalogue stays as it was, tried again later" << std::endl;
        return Outcome::Failed;
    }
}

CatalogueSource::Outcome CatalogueSource::checkFile() {
    const std::filesystem::path file = m_options.source;
    State state = loadState(m_options);
    // Size and time are read before the refresh. If the file is replaced while it is being loaded,
    // the saved values are the old ones and the next check loads it again.
    const std::uint64_t size = std::filesystem::file_size(file);
    const std::int64_t time = std::filesystem::last_write_time(file).time_since_epoch().count();
    if (size == state.fileSize && time == state.fileTime)
        return Outcome::Unchanged;
    refreshFrom(m_options, file);
    state.fileSize = size;
    state.fileTime = time;
    saveState(m_options, state);
    return Outcome::Refreshed;
}

CatalogueSource::Outcome CatalogueSource::checkAddress() {
    State state = loadState(m_options);
    // The listing and the file go to files of their own: a listing asked for must not take the
    // place of a file half downloaded.
    const std::filesystem::path file = m_options.directory / "catalogue-download.json";
    const std::filesystem::path listingFile = m_options.directory / "catalogue-listing.json";

    // A download that a restart or a stall cut short goes on where it stopped, if the server
    // still has that version of it.
    const auto fetchFile = [&](const std::string& uri,
                               std::vector<std::pair<std::string, std::string>> headers) {
        std::uint64_t resumeFrom = 0;
        // Resuming needs the same address, a version tag to compare and the part itself; without
        // an ETag from the server the download starts from the beginning.
        if (state.partialUri == uri && !state.partialEtag.empty() &&
            std::filesystem::exists(file)) {
            resumeFrom = std::filesystem::file_size(file);
            headers.emplace_back("Range", "bytes=" + std::to_string(resumeFrom) + "-");
            // If-Range makes the server send the rest only if its version still matches; otherwise
            // it answers 200 with the whole file, which replaces the part.
            headers.emplace_back("If-Range", state.partialEtag);
        }
        const auto started = [&](const Answer& answer) {
            state.partialUri = uri;
            state.partialEtag = answer.etag;
            saveState(m_options, state);
        };
        Answer answer = download(uri, file, headers, resumeFrom, m_options, started, *m_running);
        // This also happens when the file was fully fetched but not applied: with 1000 of 1000
        // bytes held, the request asks for bytes from 1000 on, and there are none.
        if (answer.status == 416) {
            // The part held is no part of the file any more: the whole of it, then.
            std::filesystem::remove(file);
            // Drops Range and If-Range, which were added last, and keeps the headers passed in.
            headers.resize(headers.size() - 2);
            answer = download(uri, file, headers, 0, m_options, started, *m_running);
        }
        if (answer.status != 200 && answer.status != 206)
            throw std::runtime_error(uri + " answered " + std::to_string(answer.status));
        return answer;
    };
    // Records a finished refresh: no download is pending any more, and the validators of the
    // source address are kept for the next conditional request. It must come after refreshFrom, or
    // a refresh that failed would be taken as done.
    const auto applied = [&](const Answer& source) {
        state.partialUri.clear();
        state.partialEtag.clear();
        state.etag = source.etag;
        state.lastModified = source.lastModified;
        std::filesystem::remove(file);
        saveState(m_options, state);
    };

    std::vector<std::pair<std::string, std::string>> conditional;
    if (!state.etag.empty())
        conditional.emplace_back("If-None-Match", state.etag);
    if (!state.lastModified.empty())
        conditional.emplace_back("If-Modified-Since", state.lastModified);

    // The address is a listing or the file itself: its first character tells.
    const Answer first = download(
        m_options.source, listingFile, conditional, 0, m_options, [](const Answer&) {}, *m_running);
    if (first.status == 304)
        return Outcome::Unchanged;
    const char kind = firstCharacter(listingFile);
    if (kind == '[') {
        // The array is moved to the download's name, where applied() removes it after the refresh.
        std::filesystem::rename(listingFile, file);
        refreshFrom(m_options, file);
        applied(first);
        return Outcome::Refreshed;
    }
    if (kind != '{')
        throw std::runtime_error(m_options.source + " did not send JSON");

    // The card database's listing: its "default cards" file, when newer than the one applied.
    json listing;
    {
        std::ifstream in(listingFile);
        listing = json::parse(in, nullptr, false);
    }
    std::filesystem::remove(listingFile);
    std::string uri;
    std::string updatedAt;
    if (listing.is_object() && listing.value("object", "") == "list" && listing.contains("data") &&
        listing["data"].is_array())
        for (const json& entry : listing["data"])
            if (entry.is_object() && entry.value("type", "") == "default_cards") {
                // The loop does not stop at a match, so if several entries have this type the last
                // one counts.
                uri = entry.value("download_uri", "");
                updatedAt = entry.value("updated_at", "");
            }
    if (uri.empty())
        throw std::runtime_error(m_options.source +
                                 " is neither a bulk file nor a listing with default_cards");
    // The times are compared as text, which follows time order as long as they share one ISO 8601
    // form. An entry without a time is fetched whenever the listing itself has changed.
    if (!updatedAt.empty() && updatedAt <= state.listingUpdatedAt) {
        // The listing changed but its card file did not: the new validators are saved so that the
        // next request can be answered with 304.
        state.etag = first.etag;
        state.lastModified = first.lastModified;
        saveState(m_options, state);
        return Outcome::Unchanged;
    }
    fetchFile(uri, {});
    // Removed so that a later check does not try to resume from content of the wrong kind.
    if (firstCharacter(file) != '[') {
        std::filesystem::remove(file);
        throw std::runtime_error(uri + " is not a JSON array of card objects");
    }
    refreshFrom(m_options, file);
    // Set before applied(), which writes the state to disk.
    state.listingUpdatedAt = updatedAt;
    applied(first);
    return Outcome::Refreshed;
}

} // namespace lumora::catalogue
