#pragma once
#include "core/containers/Dynarray.h"
#include "core/sync/CriticalSection.h"
#include "platform/Types.h"

// The process-wide store of interned name texts behind NameString.
//
// Each entry is one block: i32 references, u32 length, then the text and a
// terminating 0 (a NameString points at the text, 8 bytes into the block).
// Entries are sorted by length, then by the bytes of equal-length texts, and
// are not freed when their count reaches 0: they stay for reuse until
// PurgeUnused (called after a scene load).
//
// Every field and every reference count is guarded by the pool's lock.
class NameStringPool
{
public:
    // The global pool, created on first use (names may be built by other
    // static initialisers) and torn down at exit, after which releasing a
    // name does nothing.
    static NameStringPool& Get();
    static bool IsClosed();

    // The pooled text equal to the `length` bytes at `text`, with one more
    // reference; a new entry with one reference when none exists. Null when
    // `length` is 0 or the heap is exhausted.
    const char* Intern(const char* text, u32 length);
    // Reference counting of a pooled text (from Intern).
    void AddRef(const char* pooled);
    void Release(const char* pooled);

    // Frees every entry without references, keeping the order of the rest.
    // Answers how many were freed.
    i32 PurgeUnused();

    i32 GetEntryCount();
    // Sum of (length + 9) over the entries.
    i32 GetByteTotal();
    // References of the entry holding `pooled` (for diagnostics and tests).
    static i32 GetReferences(const char* pooled);
    static u32 GetLength(const char* pooled);

    NameStringPool() = default;
    ~NameStringPool();
    NameStringPool(const NameStringPool&) = delete;
    NameStringPool& operator=(const NameStringPool&) = delete;

private:
    CriticalSection m_lock;
    DynarrayInPlace<u8*> m_entries;
    i32 m_byteTotal = 0;
};
