#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace lumora::catalogue {

struct SourceOptions {
    // An http:// or https:// address, or a file.
    std::string source;
    std::string database;
    // The download's place and the record of what was fetched last.
    std::filesystem::path directory;
    std::chrono::seconds interval{86400};
    std::chrono::seconds timeout{60};
    std::uint64_t maxBytes = 4ull << 30;
    // Authorities trusted besides the system's for an https:// source (PEM); none when empty.
    std::filesystem::path authorityFile;
};

// Keeps the catalogue of a database up to date from a source, on a thread of its own. An
// address is asked every `interval` with the version it last gave (If-None-Match,
// If-Modified-Since); a listing of the card database's bulk data names the "default cards" file,
// fetched when the listing says it is newer. A download goes to a file first (resumed with a
// Range request after a restart), is refused when larger than `maxBytes`, abandoned when nothing
// comes for `timeout`, and refused when it is not a JSON array (an error page); then the
// catalogue is refreshed from it, in one transaction. A file source is refreshed from when its
// size or time changes. A failure is logged and tried again after 1, 2, 4 … minutes (at most the
// interval); the catalogue stays as it was meanwhile.
class CatalogueSource {
public:
    explicit CatalogueSource(SourceOptions options);
    ~CatalogueSource();
    CatalogueSource(const CatalogueSource&) = delete;
    CatalogueSource& operator=(const CatalogueSource&) = delete;

    enum class Outcome { Refreshed, Unchanged, Failed };
    struct Running;
    // One look at the source, as the thread makes them.
    Outcome checkOnce();

private:
    void run();
    Outcome checkFile();
    Outcome checkAddress();

    SourceOptions m_options;
    std::unique_ptr<Running> m_running;
    std::mutex m_lock;
    std::condition_variable m_wake;
    bool m_stopping = false;
    std::thread m_thread;
};

} // namespace lumora::catalogue
