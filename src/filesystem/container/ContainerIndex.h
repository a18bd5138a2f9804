#pragma once
#include "platform/Types.h"

// One entry of an index file (17 packed bytes on disk, little-endian):
//   0 4 name hash, 4 4 stored size, 8 4 size after decompression,
//  12 4 offset in the part file (below 2 GiB), 16 1 compressed flag.
struct ContainerIndexEntry
{
    u32 hash = 0;
    u32 storedSize = 0;
    u32 size = 0;
    u32 offset = 0;
    u8 compressed = 0;
};

inline constexpr u32 kContainerIndexHeaderSize = 11;
inline constexpr u32 kContainerIndexEntrySize = 17;
inline constexpr u8 kContainerIndexVersion = 0;
// The only compression method: gzip through zlib's inflate.
inline constexpr u8 kContainerCompressionGzip = 1;

// The index of one container part (".idx"):
//   0 1 version (0), 1 1 platform code, 2 1 compression method of the
//   entries marked compressed, 3 4 entry count n, 7 4 hash seed,
//  11 17n entries sorted by hash ascending.
class ContainerIndex
{
public:
    ContainerIndex() = default;
    ~ContainerIndex();
    ContainerIndex(const ContainerIndex&) = delete;
    ContainerIndex& operator=(const ContainerIndex&) = delete;

    void SetHashMultiplier(u32 multiplier) { m_hashMultiplier = multiplier; }
    // Reads the index at host path `path` and checks it against its part
    // file of `partSize` bytes. Refuses (logged) a wrong version, an entry
    // count the file cannot hold and entries that lie outside the part.
    // Replaces the previous entries only on success.
    bool Load(const char* path, u64 partSize);
    // Parses an index held in memory; the same checks as Load.
    bool Parse(const u8* bytes, u64 size, u64 partSize, const char* nameForMessages);
    // Finds the first entry carrying the hash of `path` (a path inside the
    // mount, beginning with "/"). Names are not compared.
    bool Find(const char* path, ContainerIndexEntry& out) const;
    bool FindKey(const char* key, u32 keyLength, ContainerIndexEntry& out) const;

    u32 GetEntryCount() const { return m_entryCount; }
    // Entry `i` (below GetEntryCount) in hash order, as loaded.
    const ContainerIndexEntry& GetEntry(u32 i) const { return m_entries[i]; }
    u32 GetSeed() const { return m_seed; }
    u8 GetPlatform() const { return m_platform; }
    u8 GetCompressionMethod() const { return m_compressionMethod; }

private:
    ContainerIndexEntry* m_entries = nullptr;
    u32 m_entryCount = 0;
    u32 m_seed = 0;
    u8 m_platform = 0;
    u8 m_compressionMethod = 0;
    bool m_byteSwap = false;
    u32 m_hashMultiplier = 0;
};
