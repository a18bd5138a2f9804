#pragma once
#include "core/containers/Dynarray.h"
#include "platform/Types.h"

#include <algorithm>
#include <utility>

// The text services' associative container: a table of bucket heads over a
// dense entry array, each bucket's chain kept in strictly ascending key order
// so that a lookup stops at the first greater key. Entries are contiguous (no
// allocation per entry, none on lookup); their order is insertion order until
// a removal moves the last entry into the hole.
//
// `Entry` has a `Key` member (convertible to `Keys::Key`) and an `i32 Next`
// chain link, is default-constructible and survives being moved bytewise (it
// lives in a DynarraySafe). `Keys` gives `using Key`, `static u32 Hash(const
// Key&)` and `static int Compare(const Key&, const Key&)` (negative, 0,
// positive). The map owns no more than its arrays: entries that own memory
// are released by their owner (see Remove's `removed`).
//
// An entry with a `u32 Hash` member gets its key's hash kept there: lookups
// then compare keys only where the hashes agree, so a long key costs one
// comparison (the chains keep their order all the same), and regrowth needs
// no rehashing.
//
// No locking; one thread at a time.
template <typename Entry>
concept HashMapEntryWithHash = requires(Entry entry)
{
    entry.Hash = u32{};
};

template <typename Entry, typename Keys> class HashMap
{
public:
    using Key = typename Keys::Key;
    using EntryType = Entry;

    static constexpr u32 kDefaultBucketCount = 100;

    // Starts with kDefaultBucketCount buckets.
    HashMap() { Init(kDefaultBucketCount); }
    HashMap(const HashMap&) = delete;
    HashMap& operator=(const HashMap&) = delete;

    // Sets `bucketCount` buckets (at least 1) and relinks every entry into
    // them. False, with the map unchanged, when the heads cannot be allocated.
    bool Init(u32 bucketCount)
    {
        if (bucketCount == 0)
            bucketCount = 1;
        Dynarray<i32> heads;
        if (!heads.SetSize(static_cast<i32>(bucketCount)))
            return false;
        for (i32& head : heads)
            head = -1;
        m_heads = std::move(heads);
        m_bucketCount = bucketCount;
        m_growThreshold = static_cast<u32>(static_cast<double>(bucketCount) * kLoadFactor);
        for (i32 i = 0; i < m_entries.CurrentSize; ++i)
            Relink(i);
        return true;
    }

    // Prepares for `count` entries: room for them in the entry array, and the
    // first bucket count of 100, 400, 1,600, ... (100 times a power of 4) not
    // below count × 4/3 rounded up, so that inserting them never regrows.
    // False when the memory cannot be had (the map stays usable).
    bool Reserve(u32 count)
    {
        const u64 needed = (static_cast<u64>(count) * 4 + 2) / 3;
        u64 buckets = kDefaultBucketCount;
        while (buckets < needed && buckets < kMaxBucketCount)
            buckets *= 4;
        bool ok = true;
        if (static_cast<i64>(count) > m_entries.MaxSize)
            ok = count <= 0x7FFFFFFFu && m_entries.SetCapacity(static_cast<i32>(count));
        if (buckets != m_bucketCount)
            ok = Init(static_cast<u32>(buckets)) && ok;
        return ok;
    }

    // Index of the entry with `key`, or -1.
    i32 Find(const Key& key) const
    {
        if (m_bucketCount == 0)
            return -1;
        const u32 hash = Keys::Hash(key);
        for (i32 i = m_heads[static_cast<i32>(hash % m_bucketCount)]; i != -1; i = m_entries[i].Next)
        {
            if constexpr (HashMapEntryWithHash<Entry>)
            {
                // Unequal hashes are unequal keys; walking on past a greater
                // key finds nothing more than stopping there would.
                if (m_entries[i].Hash != hash)
                    continue;
            }
            const int order = Keys::Compare(m_entries[i].Key, key);
            if (order == 0)
                return i;
            if (order > 0)
                return -1;
        }
        return -1;
    }

    // Appends a copy of `entry` and links it into its chain. False, with the
    // map unchanged, when its key is present or memory runs out.
    bool Insert(const Entry& entry)
    {
        if (m_growThreshold < static_cast<u32>(m_entries.CurrentSize) + 1 && m_bucketCount < kMaxBucketCount)
        {
            // A failed growth keeps the old buckets: longer chains, same answers.
            Init(static_cast<u32>(
                std::clamp<u64>(static_cast<u64>(m_bucketCount) * 2, kDefaultBucketCount, kMaxBucketCount)));
        }
        if (m_bucketCount == 0)
            return false;
        const Key& key = entry.Key;
        const u32 hash = Keys::Hash(key);
        const i32 bucket = static_cast<i32>(hash % m_bucketCount);
        i32 previous = -1;
        i32 next = m_heads[bucket];
        while (next != -1)
        {
            const int order = Keys::Compare(m_entries[next].Key, key);
            if (order == 0)
                return false;
            if (order > 0)
                break;
            previous = next;
            next = m_entries[next].Next;
        }
        const i32 index = m_entries.Add(entry);
        if (index < 0)
            return false;
        if constexpr (HashMapEntryWithHash<Entry>)
            m_entries[index].Hash = hash;
        m_entries[index].Next = next;
        if (previous == -1)
            m_heads[bucket] = index;
        else
            m_entries[previous].Next = index;
        return true;
    }

    // Unlinks and deletes the entry with `key`; the last entry of the array
    // moves into its place. The deleted entry is moved to `removed` when
    // given (its owned memory then belongs to the caller). False when absent.
    bool Remove(const Key& key, Entry* removed = nullptr)
    {
        if (m_bucketCount == 0)
            return false;
        const i32 bucket = static_cast<i32>(Keys::Hash(key) % m_bucketCount);
        i32 previous = -1;
        i32 index = m_heads[bucket];
        while (index != -1)
        {
            const int order = Keys::Compare(m_entries[index].Key, key);
            if (order == 0)
                break;
            if (order > 0)
                return false;
            previous = index;
            index = m_entries[index].Next;
        }
        if (index == -1)
            return false;
        if (previous == -1)
            m_heads[bucket] = m_entries[index].Next;
        else
            m_entries[previous].Next = m_entries[index].Next;
        if (removed != nullptr)
            *removed = std::move(m_entries[index]);

        const i32 last = m_entries.CurrentSize - 1;
        if (index != last)
        {
            RepointLinkTo(last, index);
            m_entries[index] = std::move(m_entries[last]);
        }
        m_entries.SetSize(last);
        return true;
    }

    // Deletes every entry, keeping the buckets (owned memory as in Remove:
    // the owner releases it first).
    void Clear()
    {
        m_entries.SetSize(0);
        for (i32& head : m_heads)
            head = -1;
    }

    i32 GetCount() const { return m_entries.CurrentSize; }
    Entry& operator[](i32 index) { return m_entries[index]; }
    const Entry& operator[](i32 index) const { return m_entries[index]; }
    Entry* begin() { return m_entries.begin(); }
    Entry* end() { return m_entries.end(); }
    const Entry* begin() const { return m_entries.begin(); }
    const Entry* end() const { return m_entries.end(); }

    u32 GetBucketCount() const { return m_bucketCount; }
    u32 GetGrowThreshold() const { return m_growThreshold; }
    // First entry of a bucket's chain, -1 when empty (for checks of the chains).
    i32 GetBucketHead(u32 bucket) const
    {
        return bucket < m_bucketCount ? m_heads[static_cast<i32>(bucket)] : -1;
    }

private:
    static constexpr double kLoadFactor = 0.75;
    static constexpr u64 kMaxBucketCount = 1u << 30;

    static u32 HashOf(const Entry& entry)
    {
        if constexpr (HashMapEntryWithHash<Entry>)
            return entry.Hash;
        else
            return Keys::Hash(entry.Key);
    }

    // Links entry `index` into its chain during a rebucketing: the head of an
    // empty bucket; in front of a head whose key is not smaller; otherwise
    // after the last chain entry whose key is smaller than its own.
    void Relink(i32 index)
    {
        Entry& entry = m_entries[index];
        const Key& key = entry.Key;
        i32& head = m_heads[static_cast<i32>(HashOf(entry) % m_bucketCount)];
        if (head == -1 || Keys::Compare(key, m_entries[head].Key) <= 0)
        {
            entry.Next = head;
            head = index;
            return;
        }
        i32 previous = head;
        while (m_entries[previous].Next != -1 &&
               Keys::Compare(m_entries[m_entries[previous].Next].Key, key) < 0)
            previous = m_entries[previous].Next;
        entry.Next = m_entries[previous].Next;
        m_entries[previous].Next = index;
    }

    // Makes the one link that refers to entry `from` (its bucket head or its
    // chain predecessor's Next) refer to `to` instead.
    void RepointLinkTo(i32 from, i32 to)
    {
        i32& head = m_heads[static_cast<i32>(HashOf(m_entries[from]) % m_bucketCount)];
        if (head == from)
        {
            head = to;
            return;
        }
        for (i32 i = head; i != -1; i = m_entries[i].Next)
        {
            if (m_entries[i].Next == from)
            {
                m_entries[i].Next = to;
                return;
            }
        }
    }

    Dynarray<i32> m_heads;
    DynarraySafe<Entry> m_entries;
    u32 m_bucketCount = 0;
    u32 m_growThreshold = 0;
};
