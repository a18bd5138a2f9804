#include "core/console/ConsoleProtocol.h"

#include "core/memory/Memory.h"

ConsoleBytes::~ConsoleBytes()
{
    MemFree(m_data);
}

ConsoleBytes& ConsoleBytes::operator=(ConsoleBytes&& other) noexcept
{
    if (this != &other)
    {
        MemFree(m_data);
        m_data = std::exchange(other.m_data, nullptr);
        m_size = std::exchange(other.m_size, 0u);
    }
    return *this;
}

ConsoleBytes ConsoleBytes::Allocate(u32 size)
{
    ConsoleBytes bytes;
    bytes.m_data = static_cast<u8*>(MemAlloc(size ? size : 1));
    bytes.m_size = bytes.m_data ? size : 0;
    return bytes;
}

ConsoleBytes BuildConsoleMessage(u8 type, u32 bodyLength)
{
    if (bodyLength > kConsoleMaxMessageLength - kConsoleHeaderSize)
        return {};
    const u32 length = bodyLength + kConsoleHeaderSize;
    ConsoleBytes message = ConsoleBytes::Allocate(length);
    if (message.IsEmpty())
        return message;
    WriteConsoleLength(message.Data(), static_cast<u16>(length));
    message.Data()[2] = type;
    return message;
}
