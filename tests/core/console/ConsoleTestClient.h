#pragma once
// A stand-in for the companion program in tests: a blocking-style client on
// the link's loopback port with framing helpers.
#include "platform/Types.h"
#include "platform/net/SocketWaiter.h"
#include "platform/net/StreamSocket.h"

#include <chrono>
#include <functional>
#include <string>
#include <thread>

namespace consoletest
{
// One framed message: u16 length (little-endian, header included), type, body.
inline std::string Frame(u8 type, const std::string& body)
{
    const size_t length = body.size() + 3;
    std::string bytes;
    bytes.push_back(static_cast<char>(length & 0xFF));
    bytes.push_back(static_cast<char>((length >> 8) & 0xFF));
    bytes.push_back(static_cast<char>(type));
    return bytes + body;
}

// Polls `condition` until it holds or `timeoutMs` passes.
inline bool WaitUntil(const std::function<bool()>& condition, i32 timeoutMs = 2'000)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!condition())
    {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return true;
}

class TestClient
{
public:
    bool Connect(u16 port) { return m_socket.ConnectLoopback(port, 1'000); }

    bool SendBytes(const std::string& bytes)
    {
        size_t offset = 0;
        while (offset < bytes.size())
        {
            size_t sent = 0;
            const platform::SocketResult result =
                m_socket.Send(bytes.data() + offset, bytes.size() - offset, sent);
            if (result == platform::SocketResult::Done)
                offset += sent;
            else if (result == platform::SocketResult::WouldBlock)
                m_waiter.Wait(m_socket.Handle(), true, 100);
            else
                return false;
        }
        return true;
    }

    // Reads exactly `count` bytes; fewer when the link closes or time runs out.
    std::string ReadBytes(size_t count, i32 timeoutMs = 2'000)
    {
        std::string bytes(count, '\0');
        size_t have = 0;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while (have < count && std::chrono::steady_clock::now() < deadline)
        {
            size_t received = 0;
            const platform::SocketResult result =
                m_socket.Receive(bytes.data() + have, count - have, received);
            if (result == platform::SocketResult::Done)
                have += received;
            else if (result == platform::SocketResult::WouldBlock)
                m_waiter.Wait(m_socket.Handle(), false, 20);
            else
                break;
        }
        bytes.resize(have);
        return bytes;
    }

    // Reads one framed message; false when none arrives whole in time.
    bool ReadMessage(u8& type, std::string& body, i32 timeoutMs = 2'000)
    {
        const std::string head = ReadBytes(2, timeoutMs);
        if (head.size() != 2)
            return false;
        const size_t length = static_cast<u8>(head[0]) | (static_cast<u8>(head[1]) << 8);
        if (length < 3)
            return false;
        const std::string rest = ReadBytes(length - 2, timeoutMs);
        if (rest.size() != length - 2)
            return false;
        type = static_cast<u8>(rest[0]);
        body = rest.substr(1);
        return true;
    }

    // True when the link closed the connection within the time (data sent
    // before the close is skipped).
    bool WaitClosed(i32 timeoutMs = 2'000)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        char scratch[256];
        while (std::chrono::steady_clock::now() < deadline)
        {
            size_t received = 0;
            const platform::SocketResult result = m_socket.Receive(scratch, sizeof(scratch), received);
            if (result == platform::SocketResult::Closed || result == platform::SocketResult::Error)
                return true;
            if (result == platform::SocketResult::WouldBlock)
                m_waiter.Wait(m_socket.Handle(), false, 20);
        }
        return false;
    }

    void Close() { m_socket.Close(); }

private:
    platform::StreamSocket m_socket;
    platform::SocketWaiter m_waiter;
};
} // namespace consoletest
