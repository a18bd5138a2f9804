#pragma once
#include "platform/Types.h"

namespace platform
{
// Lets one thread sleep until a socket is ready or another thread wakes it:
// the socket-side counterpart of waiting on several events at once.
//
//     waiter.Wake();                                  // any thread
//     SocketWaitResult r = waiter.Wait(fd, true, -1); // the owner thread
//
// A Wake that comes before Wait is not lost: the next Wait returns at once.
struct SocketWaitResult
{
    bool woken = false;    // Wake was called since the last Wait
    bool readable = false; // data, a pending connection, or the peer's close
    bool writable = false; // only when asked for
    bool failed = false;   // the socket reported an error or hang-up
};

class SocketWaiter
{
public:
    SocketWaiter();
    ~SocketWaiter();
    SocketWaiter(const SocketWaiter&) = delete;
    SocketWaiter& operator=(const SocketWaiter&) = delete;

    // False when the wake channel could not be created; Wait then only
    // watches the socket and its time-out.
    bool IsValid() const { return m_wakeHandle >= 0; }
    // Any thread.
    void Wake();
    // Owner thread. Waits up to `timeoutMs` (negative: no limit) for a Wake
    // or for `socketHandle` (-1: none) to become readable, or writable when
    // `wantWrite`. All fields false means the time-out passed.
    SocketWaitResult Wait(int socketHandle, bool wantWrite, i32 timeoutMs);

private:
    int m_wakeHandle = -1;
};
} // namespace platform
