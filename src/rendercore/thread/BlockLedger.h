#pragma once
#include "platform/Types.h"

#include <atomic>
#include <memory>

// What the main thread knows about each block that the block's own bytes do
// not say, handed to the render thread beside the blocks: the payload size of
// every deferred call, and the tasks-begun count once the block is closed.
//
// With it a deferred call whose handler reads more or fewer bytes than its
// producer wrote is caught and the block stays framed, and a block given up
// at an unknown task id still counts all its tasks as executed, so queue jobs
// stamped behind them are not held for ever.
//
// One producer (the main thread) and one consumer (the render thread), with
// no lock. Entries name their block by a 16-bit serial; fewer than 2^15
// blocks are ever in flight (the ring holds 256), so serials compare by
// their signed difference.
class BlockLedger
{
public:
    // Entries in flight: more than the deferred calls of a full ring and the
    // open block together, so a push never fails in practice; one that does
    // only leaves later calls of that block unchecked.
    static constexpr u32 kCapacity = 1u << 17;

    BlockLedger();

    // Producer.
    void NoteDeferredCall(u16 block, u32 payloadBytes);
    void NoteBlockClosed(u16 block, u32 tasksBegun);

    // Consumer. The size noted for the next deferred call of `block`, after
    // dropping what is left of older blocks; false when none was noted.
    bool TakeDeferredCall(u16 block, u32& payloadBytes);
    // Drops the rest of `block`'s entries; answers its closing count when it
    // was noted.
    bool FinishBlock(u16 block, u32& tasksBegun);

private:
    enum class Kind : u64
    {
        DeferredCall = 0,
        BlockClosed = 1,
    };
    static u64 Pack(u16 block, Kind kind, u32 value);
    void Push(u64 entry);
    // Drops entries of blocks before `block`; answers whether the front entry
    // (if any) belongs to `block`.
    bool SkipOlderThan(u16 block);

    std::unique_ptr<u64[]> m_entries;
    // The producer stops noting a block after a failed push, so the entries
    // of a block are always a prefix of what it held.
    bool m_blockOverflowed = false;
    u16 m_overflowedBlock = 0;
    alignas(64) std::atomic<u32> m_head{0}; // next entry to write
    alignas(64) std::atomic<u32> m_tail{0}; // next entry to read
};
