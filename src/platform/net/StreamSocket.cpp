#include "platform/net/StreamSocket.h"

#include "platform/net/SocketUtil.h"

#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>

namespace platform
{
StreamSocket::StreamSocket(StreamSocket&& other) noexcept : m_handle(std::exchange(other.m_handle, -1)) {}

StreamSocket& StreamSocket::operator=(StreamSocket&& other) noexcept
{
    if (this != &other)
    {
        Close();
        m_handle = std::exchange(other.m_handle, -1);
    }
    return *this;
}

bool StreamSocket::Adopt(int handle)
{
    Close();
    if (handle < 0)
        return false;
    if (!net::MakeNonBlocking(handle))
    {
        ::close(handle);
        return false;
    }
    m_handle = handle;
    return true;
}

bool StreamSocket::ConnectLoopback(u16 port, i32 timeoutMs)
{
    Close();
    const int handle = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    if (handle < 0)
        return false;
    const sockaddr_in address = net::LoopbackAddress(port);
    int result = ::connect(handle, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
    if (result != 0 && errno == EINPROGRESS)
    {
        pollfd entry{handle, POLLOUT, 0};
        int error = 0;
        socklen_t errorLength = sizeof(error);
        if (net::PollRetrying(&entry, 1, timeoutMs) == 1 &&
            ::getsockopt(handle, SOL_SOCKET, SO_ERROR, &error, &errorLength) == 0 && error == 0)
            result = 0;
    }
    if (result != 0)
    {
        ::close(handle);
        return false;
    }
    m_handle = handle;
    return true;
}

SocketResult StreamSocket::Send(const void* data, size_t length, size_t& sent)
{
    sent = 0;
    if (m_handle < 0)
        return SocketResult::Error;
    for (;;)
    {
        const ssize_t result = ::send(m_handle, data, length, MSG_NOSIGNAL);
        if (result >= 0)
        {
            sent = static_cast<size_t>(result);
            return SocketResult::Done;
        }
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return SocketResult::WouldBlock;
        return SocketResult::Error;
    }
}

SocketResult StreamSocket::Receive(void* buffer, size_t capacity, size_t& received)
{
    received = 0;
    if (m_handle < 0)
        return SocketResult::Error;
    if (capacity == 0)
        return SocketResult::Done;
    for (;;)
    {
        const ssize_t result = ::recv(m_handle, buffer, capacity, 0);
        if (result > 0)
        {
            received = static_cast<size_t>(result);
            return SocketResult::Done;
        }
        if (result == 0)
            return SocketResult::Closed;
        if (errno == EINTR)
            continue;
        if (errno == EAGAIN || errno == EWOULDBLOCK)
            return SocketResult::WouldBlock;
        return SocketResult::Error;
    }
}

void StreamSocket::Close()
{
    if (m_handle >= 0)
    {
        ::close(m_handle);
        m_handle = -1;
    }
}
} // namespace platform
