#pragma once
#include "platform/Types.h"
#include "platform/net/StreamSocket.h"

namespace platform
{
// A non-blocking TCP listener bound to the loopback address 127.0.0.1, so
// only programs on this machine can reach it. Connections whose peer is not
// a loopback address are closed as they are accepted. Owned by one thread.
class LoopbackListener
{
public:
    static constexpr int kBacklog = 20;

    LoopbackListener() = default;
    ~LoopbackListener() { Close(); }
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;

    // Binds 127.0.0.1:`port` (0 picks a free port) with address reuse and
    // starts listening. Answers false when the port is taken or sockets are
    // unavailable; the listener is then closed.
    bool Listen(u16 port);
    // Takes one pending connection into `connection` (non-blocking): Done,
    // WouldBlock when none is waiting, Error when the listener is unusable.
    SocketResult Accept(StreamSocket& connection);
    void Close();

    bool IsOpen() const { return m_handle >= 0; }
    // The port actually bound; 0 while closed.
    u16 Port() const { return m_port; }
    // The descriptor, for waiting on; -1 when closed.
    int Handle() const { return m_handle; }

private:
    int m_handle = -1;
    u16 m_port = 0;
};

// Whether `address` (IPv4, host byte order) lies in 127.0.0.0/8.
bool IsLoopbackAddress(u32 address);
} // namespace platform
