#pragma once

#include "db/database.h"
#include "store/card_index.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace lumora::store {

// The card index of the catalogue generation the server answers from. A refresh (written by
// `refresh-catalogue`, maybe by another process on another machine) grows the database's
// catalogue generation; a poller notices it, builds the new index beside the old one and swaps
// it in. A request keeps the index it started with until it ends.
class LiveCardIndex {
public:
    // Builds the index of the database's current catalogue; polls every `interval` (none when
    // zero) on a connection of its own.
    LiveCardIndex(const std::string& database, const db::ConnectionOptions& options,
                  std::chrono::milliseconds interval);
    ~LiveCardIndex();
    LiveCardIndex(const LiveCardIndex&) = delete;
    LiveCardIndex& operator=(const LiveCardIndex&) = delete;

    std::shared_ptr<const CardIndex> current() const { return m_current.load(); }
    std::int64_t generation() const { return m_generation.load(); }

    // Builds and swaps in a new index when the database holds another generation; true when it
    // did.
    bool refreshIfNewer();

private:
    void poll(std::chrono::milliseconds interval);

    std::unique_ptr<db::Connection> m_db;
    std::atomic<std::shared_ptr<const CardIndex>> m_current;
    std::atomic<std::int64_t> m_generation{0};
    std::mutex m_lock;
    std::condition_variable m_wake;
    bool m_stopping = false;
    std::thread m_poller;
};

} // namespace lumora::store
