#pragma once
#include "core/console/ConsoleProtocol.h"
#include "core/sync/CriticalSection.h"
#include "platform/net/StreamSocket.h"

#include <deque>

// The link's outgoing side: the connected flag and the queue of framed
// messages waiting to be sent, in sending order.
//
// Threads: Queue from the console thread (or any thread); SetConnected and
// Pump from the link thread. The state lock guards the connected flag, the
// outgoing lock the queue and the send progress; when both are held, the
// outgoing lock is taken first.
class ConsoleOutbox
{
public:
    // Messages beyond this many waiting are discarded.
    static constexpr size_t kMaxQueued = 65'535;

    enum class PumpResult
    {
        Sent,    // the queue is empty
        Blocked, // the socket takes no more for now; wait until it is writable
        Error,   // the connection failed
    };

    // A new link counts as connected until its first attempt to listen ends
    // otherwise, so lines logged meanwhile are kept.
    ConsoleOutbox() = default;
    ConsoleOutbox(const ConsoleOutbox&) = delete;
    ConsoleOutbox& operator=(const ConsoleOutbox&) = delete;

    // Appends `message` when connected and fewer than kMaxQueued wait;
    // otherwise (or when `message` is empty) discards it. Answers whether it
    // was queued, i.e. whether the link thread should be woken.
    bool Queue(ConsoleBytes message);
    // Setting false also discards every queued message and the partial send.
    void SetConnected(bool connected);
    bool IsConnected() const;

    // Link thread. Sends queued messages in order through `socket`, resuming
    // a partially sent one where it stopped.
    PumpResult Pump(platform::StreamSocket& socket);

    size_t QueuedCount() const;

private:
    mutable CriticalSection m_stateLock;
    bool m_connected = true;

    mutable CriticalSection m_outgoingLock;
    std::deque<ConsoleBytes> m_queue;
    u32 m_frontSent = 0; // bytes of the front message already sent
};
