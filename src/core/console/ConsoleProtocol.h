#pragma once
// The wire format shared by the game and the remote debug console companion.
//
// Every message, in both directions, is
//     u16 length  (little-endian; the whole message, these two bytes included)
//     u8  type
//     body        (length - 3 bytes, by type)
#include "platform/Types.h"

#include <utility>

inline constexpr u16 kConsoleDefaultPort = 45754;
inline constexpr u32 kConsoleHeaderSize = 3;
inline constexpr u32 kConsoleMaxMessageLength = 65'535;

enum ConsoleMessageType : u8
{
    // Game -> companion.
    kConsoleMsgLogLine =
        1, // severity, channel, text, zero byte
           // kConsoleShow (5), kConsoleHide (6), kConsoleToggle (7), kConsoleClear (14): no body
    kConsoleMsgConnected = 8, // no body; sent after a connection request
    kConsoleMsgValue = 9,     // one byte
    kConsoleMsgBlock = 15,    // data block (both directions)

    // Companion -> game.
    kConsoleMsgCommand = 1, // zero-terminated command text
    kConsoleMsgClose = 2,
    kConsoleMsgIgnored = 13,
    kConsoleMsgDebuggerRun = 16,
    kConsoleMsgNoEffect17 = 17,
    kConsoleMsgDebuggerBreak = 18,
    kConsoleMsgDebuggerRunAlt = 19,
    kConsoleMsgDebuggerOff = 20,
    kConsoleMsgDebuggerReport = 21,
    kConsoleMsgNoEffect22 = 22,
};

// An owned, heap-allocated byte block: one framed message or one incoming
// item. Move-only; empty after a failed allocation.
class ConsoleBytes
{
public:
    ConsoleBytes() = default;
    ~ConsoleBytes();
    ConsoleBytes(ConsoleBytes&& other) noexcept
        : m_data(std::exchange(other.m_data, nullptr)), m_size(std::exchange(other.m_size, 0u))
    {
    }
    ConsoleBytes& operator=(ConsoleBytes&& other) noexcept;
    ConsoleBytes(const ConsoleBytes&) = delete;
    ConsoleBytes& operator=(const ConsoleBytes&) = delete;

    // A block of `size` bytes (uninitialised); empty when out of memory.
    static ConsoleBytes Allocate(u32 size);

    bool IsEmpty() const { return m_data == nullptr; }
    u8* Data() { return m_data; }
    const u8* Data() const { return m_data; }
    u32 Size() const { return m_size; }

private:
    u8* m_data = nullptr;
    u32 m_size = 0;
};

// Builds a framed message of `type` with room for `bodyLength` body bytes
// after the header (the caller fills them). Empty when the message would
// exceed kConsoleMaxMessageLength or memory is short.
ConsoleBytes BuildConsoleMessage(u8 type, u32 bodyLength);

// Reads and writes the u16 length field.
inline u16 ReadConsoleLength(const u8* bytes)
{
    return static_cast<u16>(bytes[0] | (bytes[1] << 8));
}
inline void WriteConsoleLength(u8* bytes, u16 length)
{
    bytes[0] = static_cast<u8>(length & 0xFF);
    bytes[1] = static_cast<u8>(length >> 8);
}
