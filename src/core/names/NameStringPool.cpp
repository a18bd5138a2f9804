/*
 * Keeps one heap block per distinct text in an array sorted for binary search. Intern finds or
 * creates the block and counts a reference, AddRef and Release only change the count, and
 * PurgeUnused frees the blocks whose count is 0. The text pointer handed out doubles as the
 * handle: the helpers step 8 bytes back from it to reach the count and the length.
 */
#include "core/names/NameStringPool.h"

#include "core/memory/Memory.h"

#include <cstring>

namespace
{
constexpr size_t kHeaderBytes = 8; // i32 references, u32 length
constexpr size_t kEntryOverhead = kHeaderBytes + 1;

// Set once the global pool has freed its entries at exit. Trivially
// destructible, so it stays readable for destructors that run after the pool's.
constinit bool g_nameStringPoolClosed = false;

i32* ReferencesOf(const char* pooled)
{
    return reinterpret_cast<i32*>(const_cast<char*>(pooled) - kHeaderBytes);
}

u32 LengthOfEntry(const u8* entry)
{
    u32 length;
    std::memcpy(&length, entry + 4, sizeof(length));
    return length;
}

const char* TextOfEntry(const u8* entry)
{
    return reinterpret_cast<const char*>(entry + kHeaderBytes);
}

// Order of the pool: length first, then the bytes of equal-length texts.
int CompareKey(const u8* entry, const char* text, u32 length)
{
    const u32 entryLength = LengthOfEntry(entry);
    // Length decides first, so "b" sorts before "aa", and memcmp only ever sees two texts of equal
    // length.
    if (entryLength != length)
        return entryLength < length ? -1 : 1;
    return std::memcmp(TextOfEntry(entry), text, length);
}
} // namespace

NameStringPool& NameStringPool::Get()
{
    static NameStringPool s_pool;
    return s_pool;
}

bool NameStringPool::IsClosed()
{
    return g_nameStringPoolClosed;
}

NameStringPool::~NameStringPool()
{
    ScopedLock lock(&m_lock);
    for (u8* entry : m_entries)
        MemFree(entry);
    m_entries.Free();
    m_byteTotal = 0;
    // Only the global pool sets the flag; destroying a separate instance must not stop names from
    // releasing their references.
    if (this == &Get())
        g_nameStringPoolClosed = true;
}

const char* NameStringPool::Intern(const char* text, u32 length)
{
    if (!text || length == 0)
        return nullptr;
    ScopedLock lock(&m_lock);

    // Upper bound: the first entry greater than the key.
    i32 low = 0;
    i32 high = m_entries.CurrentSize;
    while (low < high)
    {
        const i32 mid = low + (high - low) / 2;
        if (CompareKey(m_entries[mid], text, length) <= 0)
            low = mid + 1;
        else
            high = mid;
    }
    // Entries below `low` are less than or equal to the key, so an equal one can only sit at low -
    // 1. An entry whose count had dropped to 0 is taken up again here.
    if (low > 0 && CompareKey(m_entries[low - 1], text, length) == 0)
    {
        const char* pooled = TextOfEntry(m_entries[low - 1]);
        *ReferencesOf(pooled) += 1;
        return pooled;
    }

    u8* entry = static_cast<u8*>(MemAlloc(length + kEntryOverhead));
    if (!entry)
        return nullptr;
    const i32 references = 1;
    std::memcpy(entry, &references, sizeof(references));
    std::memcpy(entry + 4, &length, sizeof(length));
    std::memcpy(entry + kHeaderBytes, text, length);
    entry[kHeaderBytes + length] = 0;
    // `low` is also the position that keeps the array sorted. If the insertion fails, no array
    // holds the block, so it is freed here.
    if (m_entries.InsertAt(entry, low) < 0)
    {
        MemFree(entry);
        return nullptr;
    }
    // A 5-byte text adds 14: 8 bytes of header, the text and its terminator.
    m_byteTotal += static_cast<i32>(length + kEntryOverhead);
    return TextOfEntry(entry);
}

void NameStringPool::AddRef(const char* pooled)
{
    if (!pooled)
        return;
    ScopedLock lock(&m_lock);
    *ReferencesOf(pooled) += 1;
}

void NameStringPool::Release(const char* pooled)
{
    if (!pooled || g_nameStringPoolClosed)
        return;
    ScopedLock lock(&m_lock);
    *ReferencesOf(pooled) -= 1;
}

i32 NameStringPool::PurgeUnused()
{
    ScopedLock lock(&m_lock);
    i32 freed = 0;
    for (i32 i = 0; i < m_entries.CurrentSize; ++i)
    {
        u8* entry = m_entries[i];
        if (*ReferencesOf(TextOfEntry(entry)) == 0)
        {
            m_byteTotal -= static_cast<i32>(LengthOfEntry(entry) + kEntryOverhead);
            MemFree(entry);
            ++freed;
        }
        else if (freed > 0)
        {
            // Survivors slide down over the gaps: of A, B, C, D with B unused, C moves to index 1
            // and D to 2, so the order holds and the size drops from 4 to 3.
            m_entries[i - freed] = entry;
        }
    }
    m_entries.CurrentSize -= freed;
    return freed;
}

i32 NameStringPool::GetEntryCount()
{
    ScopedLock lock(&m_lock);
    return m_entries.CurrentSize;
}

i32 NameStringPool::GetByteTotal()
{
    ScopedLock lock(&m_lock);
    return m_byteTotal;
}

i32 NameStringPool::GetReferences(const char* pooled)
{
    return pooled ? *ReferencesOf(pooled) : 0;
}

u32 NameStringPool::GetLength(const char* pooled)
{
    return pooled ? LengthOfEntry(reinterpret_cast<const u8*>(pooled) - kHeaderBytes) : 0;
}
