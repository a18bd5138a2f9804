/*
 * Lends one lazily allocated buffer to one line-of-sight query at a time.
 */
#include "scene/spatial/LOSCandidateArray.h"

#include "core/log/GameConsole.h"

#include <new>

LOSCandidate* LOSCandidateArray::Take()
{
    if (m_taken)
    {
        GameConsole::PrintErrorMessage(kChannelEngine,
                                       "LOS - a line-of-sight query cannot start inside another one");
        return nullptr;
    }
    if (m_records == nullptr)
    {
        m_records.reset(new (std::nothrow) LOSCandidate[kCapacity]);
        if (m_records == nullptr)
        {
            GameConsole::PrintErrorMessage(kChannelEngine, "LOS - out of memory for %u candidates",
                                           kCapacity);
            return nullptr;
        }
    }
    // Set only after the records exist, so a failed allocation leaves the buffer free and the next
    // call tries again.
    m_taken = true;
    return m_records.get();
}
