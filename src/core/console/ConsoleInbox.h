#pragma once
#include "core/console/ConsoleProtocol.h"
#include "core/sync/CriticalSection.h"

#include <deque>

namespace platform
{
class Event;
}

// Items received from the remote console, in arrival order, until the
// console thread reads them. An item is either a command text or a property
// block: "PROP", a u16 little-endian data length, then the data.
//
// Threads: the link thread pushes, the console thread reads; the incoming
// lock guards the queue.
class ConsoleInbox
{
public:
    // Items beyond this many unread are discarded (with a warning), so a
    // peer cannot grow the queue without limit.
    static constexpr size_t kMaxQueued = 65'535;
    static constexpr u32 kBlockHeadSize = 6;

    // `ownerEvent` (may be null) is set whenever an item is queued.
    explicit ConsoleInbox(platform::Event* ownerEvent) : m_ownerEvent(ownerEvent) {}
    ConsoleInbox(const ConsoleInbox&) = delete;
    ConsoleInbox& operator=(const ConsoleInbox&) = delete;

    // Link thread. Queue a copy of the command text: the bytes before the
    // first zero byte, or all `length` bytes when there is none.
    bool PushCommand(const u8* text, u32 length);
    // Link thread. Queue a property block of `length` (at most 65,535) bytes.
    bool PushBlock(const u8* data, u32 length);

    // Console thread. Copies the oldest item into `buffer` of `size` bytes
    // and removes it: a property block whole (head included, only when it
    // fits with the terminating byte to spare; a block that does not fit is
    // dropped with a warning and the next item is tried), a command text cut
    // to size - 1 characters. The buffer's last byte is set to zero. False
    // when no item is queued or `size` is 0.
    bool ReadIncoming(char* buffer, u32 size);

    size_t QueuedCount() const;

private:
    bool Push(ConsoleBytes item, bool isBlock);

    struct Item
    {
        ConsoleBytes bytes;
        bool isBlock;
    };
    platform::Event* m_ownerEvent;
    mutable CriticalSection m_incomingLock;
    std::deque<Item> m_queue;
};
