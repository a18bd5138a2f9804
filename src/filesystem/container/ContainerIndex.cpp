/*
 * Turns an index file into an array of entries that can be searched by name hash. Load reads the
 * file into a temporary buffer and hands it to Parse, which checks the records against the part's
 * size before it replaces the array the object owns. Find shortens a path to its key, and FindKey
 * hashes that key with the seed from the index and the multiplier from SetHashMultiplier, so both
 * must be set before a lookup.
 */
#include "filesystem/container/ContainerIndex.h"

#include "core/log/GameConsole.h"
#include "core/memory/Memory.h"
#include "filesystem/checksum/LittleEndian.h"
#include "filesystem/container/MurmurHash2.h"

#include <cstdio>

ContainerIndex::~ContainerIndex()
{
    MemFree(m_entries);
}

bool ContainerIndex::Load(const char* path, u64 partSize)
{
    FILE* file = path ? std::fopen(path, "rb") : nullptr;
    if (!file)
        return false;
    u8* bytes = nullptr;
    u64 size = 0;
    // If seeking or telling fails, size stays 0 and the file is refused below.
    if (std::fseek(file, 0, SEEK_END) == 0)
    {
        const long end = std::ftell(file);
        if (end >= 0 && std::fseek(file, 0, SEEK_SET) == 0)
            size = static_cast<u64>(end);
    }
    // The whole file is read once; its size bounds everything parsed from it.
    bool ok = size != 0 && size < 0xFFFFFFFFull;
    if (ok)
    {
        bytes = static_cast<u8*>(MemAlloc(size));
        ok = bytes && std::fread(bytes, 1, size, file) == size;
    }
    std::fclose(file);
    ok = ok && Parse(bytes, size, partSize, path);
    if (!ok && size == 0)
        GameConsole::PrintErrorMessage(kChannelEngine, "Container index is empty: %s", path);
    // Parse has copied the fields it keeps, so nothing points into the buffer any more.
    MemFree(bytes);
    return ok;
}

bool ContainerIndex::Parse(const u8* bytes, u64 size, u64 partSize, const char* nameForMessages)
{
    const char* name = nameForMessages ? nameForMessages : "(memory)";
    if (!bytes || size < kContainerIndexHeaderSize)
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "Container index truncated: %s", name);
        return false;
    }
    if (bytes[0] != kContainerIndexVersion)
    {
        LogChannel10Error("wrong index file version");
        return false;
    }
    const u32 count = LoadLE32(bytes + 3);
    // Multiplied in 64 bits because a large count times 17 would wrap in 32. A count of 100 needs
    // 1700 bytes after the header, so a file of at least 1711.
    if (static_cast<u64>(count) * kContainerIndexEntrySize > size - kContainerIndexHeaderSize)
    {
        GameConsole::PrintErrorMessage(
            kChannelEngine, "Container index holds fewer entries than it counts (%u): %s", count, name);
        return false;
    }
    ContainerIndexEntry* entries = nullptr;
    if (count != 0)
    {
        entries = static_cast<ContainerIndexEntry*>(MemAlloc(sizeof(ContainerIndexEntry) * count));
        if (!entries)
        {
            GameConsole::PrintErrorMessage(kChannelEngine, "Out of memory loading container index: %s", name);
            return false;
        }
    }
    for (u32 i = 0; i < count; ++i)
    {
        const u8* record = bytes + kContainerIndexHeaderSize + static_cast<u64>(i) * kContainerIndexEntrySize;
        ContainerIndexEntry& entry = entries[i];
        entry.hash = LoadLE32(record);
        entry.storedSize = LoadLE32(record + 4);
        entry.size = LoadLE32(record + 8);
        entry.offset = LoadLE32(record + 12);
        entry.compressed = record[16];
        // Also summed in 64 bits so it cannot wrap. An entry may end exactly at the part's end:
        // offset 100 with 50 stored bytes needs a part of 150.
        const u64 end = static_cast<u64>(entry.offset) + entry.storedSize;
        if (entry.offset >= 0x80000000u || end > partSize)
        {
            GameConsole::PrintErrorMessage(kChannelEngine,
                                           "Container index entry %u lies outside its part: %s", i, name);
            MemFree(entries);
            return false;
        }
    }
    // Reached only when all records passed, so a refused index leaves the old entries and seed
    // usable.
    MemFree(m_entries);
    m_entries = entries;
    m_entryCount = count;
    m_platform = bytes[1];
    m_compressionMethod = bytes[2];
    m_seed = LoadLE32(bytes + 7);
    m_byteSwap = false;
    return true;
}

bool ContainerIndex::FindKey(const char* key, u32 keyLength, ContainerIndexEntry& out) const
{
    const u32 hash = MurmurHash2(key, keyLength, m_seed, m_hashMultiplier);
    // Finds the first entry whose hash is not below the wanted one, which relies on ascending
    // order. For 20 in 10, 20, 20, 30 the range shrinks to index 1, the first of the duplicates.
    u32 low = 0, high = m_entryCount;
    while (low < high)
    {
        const u32 middle = low + (high - low) / 2;
        if (m_entries[middle].hash < hash)
            low = middle + 1;
        else
            high = middle;
    }
    // low equals m_entryCount when every hash is smaller, so the bound is tested before the entry
    // is read.
    if (low < m_entryCount && m_entries[low].hash == hash)
    {
        out = m_entries[low];
        return true;
    }
    return false;
}

bool ContainerIndex::Find(const char* path, ContainerIndexEntry& out) const
{
    if (!path || m_entryCount == 0)
        return false;
    char key[kMaxContainerKeyLength + 1];
    // Drops the leading slash, so "/a/b" is keyed from "a/b"; an empty path is not stepped past
    // its terminator.
    const u32 length = MakeContainerKey(path[0] ? path + 1 : path, key, sizeof(key));
    return FindKey(key, length, out);
}
