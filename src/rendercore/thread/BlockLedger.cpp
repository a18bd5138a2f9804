/*
 * Passes notes about numbered blocks from one writing thread to one reading thread through a ring
 * of packed 64-bit entries, without a lock. The Note methods advance only the head and the taking
 * methods only the tail; each side's release store pairs with the other's acquire load.
 */
#include "rendercore/thread/BlockLedger.h"

namespace
{
// The value fills bits 0 to 31, the kind 32 to 39 and the block 40 to 55.
constexpr u32 kValueBits = 32;
constexpr u32 kKindShift = 32;
constexpr u32 kBlockShift = 40;

u16 BlockOf(u64 entry)
{
    return static_cast<u16>(entry >> kBlockShift);
}

u64 KindBitsOf(u64 entry)
{
    return (entry >> kKindShift) & 0xFF;
}

u32 ValueOf(u64 entry)
{
    return static_cast<u32>(entry & ((u64{1} << kValueBits) - 1));
}

// Serials wrap: `a` comes before `b` when their difference, read as signed,
// is negative.
bool IsBefore(u16 a, u16 b)
{
    // For 65535 against 1 the difference 65534 reads as -2, so 65535 comes first. This holds while
    // the serials lie less than 32768 apart.
    return static_cast<i16>(static_cast<u16>(a - b)) < 0;
}
} // namespace

BlockLedger::BlockLedger() : m_entries(new u64[kCapacity]) {}

u64 BlockLedger::Pack(u16 block, Kind kind, u32 value)
{
    return (u64{block} << kBlockShift) | (static_cast<u64>(kind) << kKindShift) | value;
}

void BlockLedger::Push(u64 entry)
{
    const u16 block = BlockOf(entry);
    // After one lost entry the rest of the block is dropped too, even if room returns, so the
    // reader gets an unbroken run from the block's start and no closing entry.
    if (m_blockOverflowed && m_overflowedBlock == block)
        return;
    m_blockOverflowed = false;
    const u32 head = m_head.load(std::memory_order_relaxed);
    // Unsigned subtraction counts the queued entries even across a wrap: head 2 and tail
    // 0xFFFFFFFF give 3.
    if (head - m_tail.load(std::memory_order_acquire) >= kCapacity)
    {
        m_blockOverflowed = true;
        m_overflowedBlock = block;
        return;
    }
    m_entries[head % kCapacity] = entry;
    // Published only after the entry is written, so the reader never sees an unfilled slot.
    m_head.store(head + 1, std::memory_order_release);
}

void BlockLedger::NoteDeferredCall(u16 block, u32 payloadBytes)
{
    Push(Pack(block, Kind::DeferredCall, payloadBytes));
}

void BlockLedger::NoteBlockClosed(u16 block, u32 tasksBegun)
{
    Push(Pack(block, Kind::BlockClosed, tasksBegun));
}

bool BlockLedger::SkipOlderThan(u16 block)
{
    u32 tail = m_tail.load(std::memory_order_relaxed);
    const u32 head = m_head.load(std::memory_order_acquire);
    while (tail != head && IsBefore(BlockOf(m_entries[tail % kCapacity]), block))
        ++tail;
    m_tail.store(tail, std::memory_order_release);
    return tail != head && BlockOf(m_entries[tail % kCapacity]) == block;
}

bool BlockLedger::TakeDeferredCall(u16 block, u32& payloadBytes)
{
    if (!SkipOlderThan(block))
        return false;
    const u32 tail = m_tail.load(std::memory_order_relaxed);
    const u64 entry = m_entries[tail % kCapacity];
    // A closing entry stays queued for FinishBlock.
    if (static_cast<Kind>(KindBitsOf(entry)) != Kind::DeferredCall)
        return false;
    payloadBytes = ValueOf(entry);
    m_tail.store(tail + 1, std::memory_order_release);
    return true;
}

bool BlockLedger::FinishBlock(u16 block, u32& tasksBegun)
{
    bool found = false;
    // Deferred calls not yet taken are discarded on the way to the closing entry. Without one the
    // result is false and tasksBegun keeps its old value.
    while (SkipOlderThan(block))
    {
        const u32 tail = m_tail.load(std::memory_order_relaxed);
        const u64 entry = m_entries[tail % kCapacity];
        m_tail.store(tail + 1, std::memory_order_release);
        if (static_cast<Kind>(KindBitsOf(entry)) == Kind::BlockClosed)
        {
            tasksBegun = ValueOf(entry);
            found = true;
            break;
        }
    }
    return found;
}
