#include "platform/net/SocketWaiter.h"

#include "platform/net/SocketUtil.h"

#include <poll.h>
#include <sys/eventfd.h>
#include <unistd.h>

namespace platform
{
SocketWaiter::SocketWaiter() : m_wakeHandle(::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {}

SocketWaiter::~SocketWaiter()
{
    if (m_wakeHandle >= 0)
        ::close(m_wakeHandle);
}

void SocketWaiter::Wake()
{
    if (m_wakeHandle < 0)
        return;
    const u64 one = 1;
    // A full counter already means "woken"; nothing is lost when this fails.
    [[maybe_unused]] const ssize_t written = ::write(m_wakeHandle, &one, sizeof(one));
}

SocketWaitResult SocketWaiter::Wait(int socketHandle, bool wantWrite, i32 timeoutMs)
{
    pollfd entries[2] = {};
    nfds_t count = 0;
    int wakeIndex = -1;
    int socketIndex = -1;
    if (m_wakeHandle >= 0)
    {
        wakeIndex = static_cast<int>(count);
        entries[count++] = pollfd{m_wakeHandle, POLLIN, 0};
    }
    if (socketHandle >= 0)
    {
        socketIndex = static_cast<int>(count);
        entries[count++] = pollfd{socketHandle, static_cast<short>(POLLIN | (wantWrite ? POLLOUT : 0)), 0};
    }

    SocketWaitResult result;
    if (net::PollRetrying(entries, count, timeoutMs) <= 0)
        return result;
    if (wakeIndex >= 0 && (entries[wakeIndex].revents & POLLIN))
    {
        u64 value = 0;
        [[maybe_unused]] const ssize_t read = ::read(m_wakeHandle, &value, sizeof(value));
        result.woken = true;
    }
    if (socketIndex >= 0)
    {
        const short events = entries[socketIndex].revents;
        result.readable = (events & POLLIN) != 0;
        result.writable = (events & POLLOUT) != 0;
        result.failed = (events & (POLLERR | POLLHUP | POLLNVAL)) != 0;
    }
    return result;
}
} // namespace platform
