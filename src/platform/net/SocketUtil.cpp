#include "platform/net/SocketUtil.h"

#include <arpa/inet.h>
#include <cerrno>
#include <chrono>
#include <fcntl.h>

namespace platform::net
{
bool MakeNonBlocking(int handle)
{
    const int flags = ::fcntl(handle, F_GETFL, 0);
    return flags >= 0 && ::fcntl(handle, F_SETFL, flags | O_NONBLOCK) == 0;
}

sockaddr_in LoopbackAddress(u16 port)
{
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    return address;
}

int PollRetrying(pollfd* entries, nfds_t count, i32 timeoutMs)
{
    using Clock = std::chrono::steady_clock;
    const Clock::time_point deadline =
        Clock::now() + std::chrono::milliseconds(timeoutMs < 0 ? 0 : timeoutMs);
    i32 remaining = timeoutMs;
    for (;;)
    {
        const int result = ::poll(entries, count, remaining);
        if (result >= 0 || errno != EINTR)
            return result;
        if (timeoutMs >= 0)
        {
            const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now());
            remaining = left.count() > 0 ? static_cast<i32>(left.count()) : 0;
        }
    }
}
} // namespace platform::net
