#include "core/console/ConsoleOutbox.h"

bool ConsoleOutbox::Queue(ConsoleBytes message)
{
    if (message.IsEmpty())
        return false;
    // The flag is read under the outgoing lock: a message that saw "connected"
    // is then either in the queue before a disconnection clears it or refused,
    // never left behind for the next companion.
    ScopedLock lock(&m_outgoingLock);
    if (!IsConnected() || m_queue.size() >= kMaxQueued)
        return false;
    m_queue.push_back(std::move(message));
    return true;
}

void ConsoleOutbox::SetConnected(bool connected)
{
    {
        ScopedLock lock(&m_stateLock);
        m_connected = connected;
    }
    if (connected)
        return;
    ScopedLock lock(&m_outgoingLock);
    m_queue.clear();
    m_frontSent = 0;
}

bool ConsoleOutbox::IsConnected() const
{
    ScopedLock lock(&m_stateLock);
    return m_connected;
}

ConsoleOutbox::PumpResult ConsoleOutbox::Pump(platform::StreamSocket& socket)
{
    ScopedLock lock(&m_outgoingLock);
    while (!m_queue.empty())
    {
        const ConsoleBytes& front = m_queue.front();
        size_t sent = 0;
        switch (socket.Send(front.Data() + m_frontSent, front.Size() - m_frontSent, sent))
        {
        case platform::SocketResult::Done:
            m_frontSent += static_cast<u32>(sent);
            if (m_frontSent < front.Size())
                return PumpResult::Blocked;
            m_queue.pop_front();
            m_frontSent = 0;
            break;
        case platform::SocketResult::WouldBlock:
            return PumpResult::Blocked;
        default:
            return PumpResult::Error;
        }
    }
    return PumpResult::Sent;
}

size_t ConsoleOutbox::QueuedCount() const
{
    ScopedLock lock(&m_outgoingLock);
    return m_queue.size();
}
