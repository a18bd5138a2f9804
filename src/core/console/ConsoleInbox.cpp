#include "core/console/ConsoleInbox.h"

#include "core/log/GameConsole.h"
#include "platform/Event.h"

#include <cstring>

bool ConsoleInbox::PushCommand(const u8* text, u32 length)
{
    const void* zero = length ? std::memchr(text, 0, length) : nullptr;
    const u32 textLength = zero ? static_cast<u32>(static_cast<const u8*>(zero) - text) : length;
    ConsoleBytes item = ConsoleBytes::Allocate(textLength);
    if (item.IsEmpty())
        return false;
    if (textLength)
        std::memcpy(item.Data(), text, textLength);
    return Push(std::move(item), false);
}

bool ConsoleInbox::PushBlock(const u8* data, u32 length)
{
    if (length > 0xFFFF)
        return false;
    ConsoleBytes item = ConsoleBytes::Allocate(kBlockHeadSize + length);
    if (item.IsEmpty())
        return false;
    u8* bytes = item.Data();
    std::memcpy(bytes, "PROP", 4);
    bytes[4] = static_cast<u8>(length & 0xFF);
    bytes[5] = static_cast<u8>(length >> 8);
    if (length)
        std::memcpy(bytes + kBlockHeadSize, data, length);
    return Push(std::move(item), true);
}

bool ConsoleInbox::Push(ConsoleBytes item, bool isBlock)
{
    {
        ScopedLock lock(&m_incomingLock);
        if (m_queue.size() >= kMaxQueued)
        {
            GameConsole::PrintWarningMessage(kChannelDebuggerLink,
                                             "ConsolePCConnection - incoming queue full, item discarded");
            return false;
        }
        m_queue.push_back(Item{std::move(item), isBlock});
    }
    if (m_ownerEvent)
        m_ownerEvent->Set();
    return true;
}

bool ConsoleInbox::ReadIncoming(char* buffer, u32 size)
{
    if (!buffer || size == 0)
        return false;
    ScopedLock lock(&m_incomingLock);
    while (!m_queue.empty())
    {
        Item item = std::move(m_queue.front());
        m_queue.pop_front();
        const u32 itemSize = item.bytes.Size();
        if (item.isBlock)
        {
            if (itemSize > size - 1)
            {
                GameConsole::PrintWarningMessage(
                    kChannelDebuggerLink,
                    "ConsolePCConnection - property block of %u bytes does not fit a %u-byte buffer; dropped",
                    itemSize, size);
                continue;
            }
            std::memcpy(buffer, item.bytes.Data(), itemSize);
        }
        else
        {
            const u32 length = itemSize < size - 1 ? itemSize : size - 1;
            if (length)
                std::memcpy(buffer, item.bytes.Data(), length);
            buffer[length] = 0;
        }
        buffer[size - 1] = 0;
        return true;
    }
    return false;
}

size_t ConsoleInbox::QueuedCount() const
{
    ScopedLock lock(&m_incomingLock);
    return m_queue.size();
}
