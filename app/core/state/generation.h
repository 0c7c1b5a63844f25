#pragma once

#include <QtGlobal>

namespace lumora {

// Tells whether an asynchronous answer still belongs to the newest request. Each request takes a
// ticket from `next()`; when its answer arrives, only the holder of the latest ticket may use it,
// so a slow answer to an older request can never overwrite a newer one.
class Generation {
public:
    using Ticket = quint64;

    Ticket next() { return ++m_latest; }
    bool isCurrent(Ticket ticket) const { return ticket == m_latest; }

private:
    Ticket m_latest = 0;
};

} // namespace lumora
