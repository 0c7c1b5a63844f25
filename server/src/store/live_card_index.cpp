#include "store/live_card_index.h"

#include "catalogue/loader.h"

#include <iostream>

namespace lumora::store {

LiveCardIndex::LiveCardIndex(const std::string& database, const db::ConnectionOptions& options,
                             std::chrono::milliseconds interval)
    : m_db(db::open(database, options)) {
    // The generation first: a refresh landing while the index is built is then seen as newer
    // on the next poll, never missed.
    m_generation = catalogue::generation(*m_db);
    m_current.store(std::make_shared<const CardIndex>(*m_db));
    if (interval.count() > 0)
        m_poller = std::thread([this, interval] { poll(interval); });
}

LiveCardIndex::~LiveCardIndex() {
    {
        const std::lock_guard lock(m_lock);
        m_stopping = true;
    }
    m_wake.notify_all();
    if (m_poller.joinable())
        m_poller.join();
}

bool LiveCardIndex::refreshIfNewer() {
    const std::int64_t generation = catalogue::generation(*m_db);
    if (generation == m_generation.load())
        return false;
    auto index = std::make_shared<const CardIndex>(*m_db);
    m_current.store(std::move(index));
    m_generation = generation;
    std::cerr << "catalogue generation " << generation << " in use" << std::endl;
    return true;
}

void LiveCardIndex::poll(std::chrono::milliseconds interval) {
    std::unique_lock lock(m_lock);
    while (!m_wake.wait_for(lock, interval, [this] { return m_stopping; })) {
        lock.unlock();
        try {
            refreshIfNewer();
        } catch (const std::exception& error) {
            // The database away for a moment: the index in use stays, the next poll tries again.
            std::cerr << "catalogue poll failed: " << error.what() << std::endl;
        }
        lock.lock();
    }
}

} // namespace lumora::store
