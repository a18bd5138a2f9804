/*
 * Keeps sets of file keys per container kind and finds out whether two mods touch the same file. A
 * key set stores its nodes in one array and chains them by index from an array of bucket heads, so
 * growing or copying needs no pointer repair. Insert adds a node and either links it or rebuilds
 * the table, and lookups rely on the ascending order that Link keeps. The index owns one
 * heap-allocated set per kind and compares sets of equal kind.
 */
#include "game/content/ModFileKeys.h"

#include <new>

ModFileKeySet::ModFileKeySet()
{
    Rebuild(kInitialBuckets);
}

ModFileKeySet& ModFileKeySet::operator=(const ModFileKeySet& other)
{
    // Indices mean the same in the copy, so both arrays are taken over as they are. If either copy
    // fails, the set falls back to an empty table instead of mixing old and new chains.
    if (this != &other && (!m_heads.Assign(other.m_heads) || !m_nodes.Assign(other.m_nodes)))
    {
        m_nodes.Clear();
        Rebuild(kInitialBuckets);
    }
    return *this;
}

void ModFileKeySet::Link(i32 node)
{
    const u32 key = m_nodes[node].key;
    // `link` points at the index to change, so the head and the middle of a chain need no separate
    // cases. With 100 buckets, keys 0, 100 and 200 share bucket 59: adding 100 to 0, 200 stops at
    // the link to 200 and puts 100 between them.
    i32* link = &m_heads[static_cast<i32>(BucketOf(key, GetBucketCount()))];
    while (*link >= 0 && m_nodes[*link].key < key)
        link = &m_nodes[*link].next;
    m_nodes[node].next = *link;
    *link = node;
}

bool ModFileKeySet::Rebuild(u32 bucketCount)
{
    if (!m_heads.SetSize(static_cast<i32>(bucketCount)))
        return false;
    for (i32& head : m_heads)
        head = -1;
    // Link overwrites each node's `next`, so the old chains need no clearing.
    for (i32 node = 0; node < m_nodes.Size(); ++node)
        Link(node);
    return true;
}

bool ModFileKeySet::Insert(u32 key)
{
    // A set without buckets must stop here, as BucketOf would divide by zero.
    if (m_heads.IsEmpty() || Contains(key))
        return false;
    const u32 buckets = GetBucketCount();
    // With 100 buckets the 75th key still fits, since 75 is not above 75; the 76th grows the table
    // to 200.
    if (static_cast<float>(GetSize() + 1) > kGrowThreshold * static_cast<float>(buckets))
    {
        const u32 grown = buckets * 2 > kInitialBuckets ? buckets * 2 : kInitialBuckets;
        // Rebuilt only once the node is added, so a failed grow changes nothing.
        if (m_nodes.Add(Node{key, -1}) < 0)
            return false;
        if (!Rebuild(grown))
        {
            // Removed before the old table is rebuilt, or it would be linked in again.
            m_nodes.RemoveAt(m_nodes.Size() - 1);
            Rebuild(buckets);
            return false;
        }
        return true;
    }
    const i32 node = m_nodes.Add(Node{key, -1});
    if (node < 0)
        return false;
    Link(node);
    return true;
}

bool ModFileKeySet::Contains(u32 key) const
{
    if (m_heads.IsEmpty())
        return false;
    // Ascending order ends the search at the first larger key.
    for (i32 node = m_heads[static_cast<i32>(BucketOf(key, GetBucketCount()))];
         node >= 0 && m_nodes[node].key <= key; node = m_nodes[node].next)
    {
        if (m_nodes[node].key == key)
            return true;
    }
    return false;
}

void ModFileKeySet::GetBucketKeys(u32 bucket, Dynarray<u32>& keys) const
{
    if (bucket >= GetBucketCount())
        return;
    for (i32 node = m_heads[static_cast<i32>(bucket)]; node >= 0; node = m_nodes[node].next)
        keys.Add(m_nodes[node].key);
}

bool ModFileKeySet::SharesKeyWith(const ModFileKeySet& other) const
{
    // Walking the smaller set saves lookups: 10 keys against 5,000 take at most 10.
    const ModFileKeySet& smaller = GetSize() <= other.GetSize() ? *this : other;
    const ModFileKeySet& larger = &smaller == this ? other : *this;
    for (const Node& node : smaller.m_nodes)
    {
        if (larger.Contains(node.key))
            return true;
    }
    return false;
}

ModFileIndex::~ModFileIndex()
{
    Free();
}

void ModFileIndex::Free()
{
    for (KindKeys& kind : m_kinds)
        delete kind.keys;
    m_kinds.Free();
}

ModFileIndex& ModFileIndex::operator=(const ModFileIndex& other)
{
    // Free would otherwise delete the very sets about to be copied.
    if (this == &other)
        return *this;
    Free();
    for (const KindKeys& entry : other.m_kinds)
    {
        ModFileKeySet* keys = new (std::nothrow) ModFileKeySet(*entry.keys);
        if (keys == nullptr || m_kinds.Add(KindKeys{entry.kind, keys}) < 0)
        {
            delete keys;
            break;
        }
    }
    return *this;
}

// The sets live outside the list, so a returned pointer stays valid when later kinds make the list
// grow, until the index is freed or assigned to.
ModFileKeySet* ModFileIndex::GetOrAdd(u32 kind)
{
    for (KindKeys& entry : m_kinds)
    {
        if (entry.kind == kind)
            return entry.keys;
    }
    ModFileKeySet* keys = new (std::nothrow) ModFileKeySet();
    if (keys == nullptr || keys->GetBucketCount() == 0 || m_kinds.Add(KindKeys{kind, keys}) < 0)
    {
        delete keys;
        return nullptr;
    }
    return keys;
}

const ModFileKeySet* ModFileIndex::Find(u32 kind) const
{
    for (const KindKeys& entry : m_kinds)
    {
        if (entry.kind == kind)
            return entry.keys;
    }
    return nullptr;
}

bool ModFileIndex::SharesFileWith(const ModFileIndex& other) const
{
    for (const KindKeys& entry : m_kinds)
    {
        // Equal keys under different kinds do not count as a shared file.
        const ModFileKeySet* theirs = other.Find(entry.kind);
        if (theirs != nullptr && entry.keys->SharesKeyWith(*theirs))
            return true;
    }
    return false;
}
