/*
 * Accepts TCP connections on the loopback address and hands each one to a StreamSocket. Listen
 * opens a non-blocking socket, Accept is then polled, and Close ends listening; a negative handle
 * means not listening.
 */
#include "platform/net/LoopbackListener.h"

#include "platform/net/SocketUtil.h"

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace platform
{
bool IsLoopbackAddress(u32 address)
{
    return (address >> 24) == 127;
}

bool LoopbackListener::Listen(u16 port)
{
    // Releases any earlier socket, so a failed Listen leaves the listener closed.
    Close();
    const int handle = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (handle < 0)
        return false;
    const int reuse = 1;
    const sockaddr_in address = net::LoopbackAddress(port);
    sockaddr_in bound{};
    socklen_t boundLength = sizeof(bound);
    // Address reuse must be set before bind to affect it. With port 0 the system picks a port,
    // which only getsockname can tell.
    if (::setsockopt(handle, SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof(reuse)) != 0 ||
        ::bind(handle, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
        ::listen(handle, kBacklog) != 0 ||
        ::getsockname(handle, reinterpret_cast<sockaddr*>(&bound), &boundLength) != 0)
    {
        ::close(handle);
        return false;
    }
    m_handle = handle;
    m_port = ntohs(bound.sin_port);
    return true;
}

SocketResult LoopbackListener::Accept(StreamSocket& connection)
{
    if (m_handle < 0)
        return SocketResult::Error;
    for (;;)
    {
        sockaddr_in peer{};
        socklen_t peerLength = sizeof(peer);
        const int handle = ::accept4(m_handle, reinterpret_cast<sockaddr*>(&peer), &peerLength, SOCK_CLOEXEC);
        if (handle < 0)
        {
            // An interrupted call, or a client that left before being accepted, does not end the
            // wait for others.
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            if (errno == EAGAIN || errno == EWOULDBLOCK)
                return SocketResult::WouldBlock;
            return SocketResult::Error;
        }
        // Bound to loopback, so another peer should never arrive; refuse one anyway.
        if (peer.sin_family != AF_INET || !IsLoopbackAddress(ntohl(peer.sin_addr.s_addr)))
        {
            ::close(handle);
            continue;
        }
        // A failed Adopt reads as "nothing yet", so the caller can keep polling.
        return connection.Adopt(handle) ? SocketResult::Done : SocketResult::WouldBlock;
    }
}

void LoopbackListener::Close()
{
    if (m_handle >= 0)
    {
        ::close(m_handle);
        m_handle = -1;
    }
    m_port = 0;
}
} // namespace platform
