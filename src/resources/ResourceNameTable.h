#pragma once
#include "platform/Types.h"

class Resource;

// A hash index of a pool's resources by name, compared as the pool's sorted
// index compares them (both sides lower-cased), so that finding an existing
// resource costs about one probe instead of a binary search's chain of
// dependent loads through resources scattered in memory. It is derived from
// the sorted index, which stays the owning store: the pool changes both
// together, under the resource lock.
//
// Open addressing with linear probing, at most half full; removal shifts the
// following entries back, so no tombstones build up. When memory runs out
// the table says it is incomplete and the pool searches its sorted index
// instead.
class ResourceNameTable
{
public:
    ResourceNameTable() = default;
    ~ResourceNameTable();
    ResourceNameTable(const ResourceNameTable&) = delete;
    ResourceNameTable& operator=(const ResourceNameTable&) = delete;

    // The hash of a name as the table keys it (lower-cased); null hashes as
    // "". The second form takes the name's length in bytes.
    static u32 Hash(const char* name);
    static u32 Hash(const char* name, u32 length);

    // The resource of that name (`hash` = Hash(name)), or null.
    Resource* Find(const char* name, u32 hash) const;
    // Adds a resource whose name no entry has.
    void Insert(Resource* resource);
    // Removes the entry that is this resource; nothing when absent.
    void Remove(const Resource* resource);
    bool IsComplete() const { return m_complete; }

private:
    // The name is the resource's own, kept here so that a probe reaches it
    // without a stop at the resource.
    struct Slot
    {
        const char* name;
        Resource* resource;
        u32 hash;
    };

    u32 Home(u32 hash) const { return hash & (m_capacity - 1); }
    bool Grow();
    void Place(const Slot& slot);

    Slot* m_slots = nullptr;
    u32 m_capacity = 0; // a power of two, or 0
    u32 m_count = 0;
    bool m_complete = true;
};
