#pragma once
#include "core/containers/Dynarray.h"
#include "platform/Types.h"

// A hash set of 32-bit file keys, as a mod's container index yields them.
//
// Bucket of a key: (key XOR 0xDEADBEEF) mod the bucket count. Each bucket
// is a chain kept in ascending key order. The table starts with
// kInitialBuckets buckets; when an insertion would take the number of keys
// past kGrowThreshold times the bucket count, the table is first rebuilt
// with max(kInitialBuckets, 2 x buckets) buckets.
class ModFileKeySet
{
public:
    static constexpr u32 kInitialBuckets = 100;
    static constexpr float kGrowThreshold = 0.75f;
    static constexpr u32 kBucketMask = 0xDEADBEEF;

    ModFileKeySet();
    ModFileKeySet(const ModFileKeySet& other) { *this = other; }
    ModFileKeySet& operator=(const ModFileKeySet& other);

    static u32 BucketOf(u32 key, u32 bucketCount) { return (key ^ kBucketMask) % bucketCount; }

    // False when the key was there already (or memory ran out).
    bool Insert(u32 key);
    bool Contains(u32 key) const;
    u32 GetSize() const { return static_cast<u32>(m_nodes.Size()); }
    u32 GetBucketCount() const { return static_cast<u32>(m_heads.Size()); }
    // Appends the keys of bucket `bucket`, in chain order.
    void GetBucketKeys(u32 bucket, Dynarray<u32>& keys) const;
    // Whether any key of this set is in `other`.
    bool SharesKeyWith(const ModFileKeySet& other) const;

private:
    struct Node
    {
        u32 key;
        i32 next; // -1 ends the chain
    };
    void Link(i32 node);
    bool Rebuild(u32 bucketCount);

    Dynarray<i32> m_heads;
    Dynarray<Node> m_nodes;
};

// The files of a mod's containers, as the mods panel compares them: per
// container kind, the set of 32-bit file keys of that container. Kinds are
// few (one per container a mod can bring), so they are kept in a short list
// in the order they were first indexed.
class ModFileIndex
{
public:
    ModFileIndex() = default;
    ~ModFileIndex();
    // Copies hold sets of their own (a mod handed to the workshop carries
    // its entry by value).
    ModFileIndex(const ModFileIndex& other) { *this = other; }
    ModFileIndex& operator=(const ModFileIndex& other);

    // The set of `kind`, made empty when missing; null when memory ran out.
    ModFileKeySet* GetOrAdd(u32 kind);
    // The set of `kind`, or null when the kind was never indexed.
    const ModFileKeySet* Find(u32 kind) const;
    u32 GetKindCount() const { return static_cast<u32>(m_kinds.Size()); }
    // Whether this index and `other` share a key in a kind both indexed.
    bool SharesFileWith(const ModFileIndex& other) const;

private:
    void Free();

    struct KindKeys
    {
        u32 kind;
        ModFileKeySet* keys;
    };
    Dynarray<KindKeys> m_kinds;
};
