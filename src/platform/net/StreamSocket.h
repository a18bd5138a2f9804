#pragma once
#include "platform/Types.h"

#include <cstddef>

namespace platform
{
// What one non-blocking transfer or accept did.
enum class SocketResult
{
    Done,       // some bytes moved (or a connection was taken)
    WouldBlock, // nothing can move now; wait and try again
    Closed,     // the peer closed the connection (receive of 0 bytes)
    Error,      // the connection (or listener) is unusable
};

// One connected, non-blocking TCP stream. Owned by one thread at a time; the
// socket is closed by Close or the destructor. Writing never raises SIGPIPE.
class StreamSocket
{
public:
    StreamSocket() = default;
    ~StreamSocket() { Close(); }
    StreamSocket(const StreamSocket&) = delete;
    StreamSocket& operator=(const StreamSocket&) = delete;
    StreamSocket(StreamSocket&& other) noexcept;
    StreamSocket& operator=(StreamSocket&& other) noexcept;

    // Takes ownership of a connected socket descriptor and makes it non-blocking.
    // Answers false (and closes it) when that fails.
    bool Adopt(int handle);
    // Connects to 127.0.0.1:`port`, waiting up to `timeoutMs`, and leaves the
    // stream non-blocking. Answers false on failure.
    bool ConnectLoopback(u16 port, i32 timeoutMs);

    // Sends up to `length` bytes; `sent` receives how many went out (Done only).
    SocketResult Send(const void* data, size_t length, size_t& sent);
    // Receives up to `capacity` bytes into `buffer`; `received` is set on Done.
    // A `capacity` of 0 answers Done with nothing received.
    SocketResult Receive(void* buffer, size_t capacity, size_t& received);

    void Close();
    bool IsOpen() const { return m_handle >= 0; }
    // The descriptor, for waiting on; -1 when closed.
    int Handle() const { return m_handle; }

private:
    int m_handle = -1;
};
} // namespace platform
