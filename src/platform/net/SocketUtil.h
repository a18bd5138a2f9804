#pragma once
// Helpers shared by the socket classes; not part of the platform interface.
#include "platform/Types.h"

#include <netinet/in.h>
#include <poll.h>

namespace platform::net
{
bool MakeNonBlocking(int handle);
// 127.0.0.1:`port` in network byte order.
sockaddr_in LoopbackAddress(u16 port);
// poll() that resumes after signals, keeping to the overall time-out
// (`timeoutMs` < 0 waits without limit). Answers poll's result.
int PollRetrying(pollfd* entries, nfds_t count, i32 timeoutMs);
} // namespace platform::net
