#pragma once
#include "filesystem/container/MurmurHash2.h"
#include "filesystem/path/PhysicalPath.h"

#include <string>
#include <vector>

// Writes one container part: the data file and its ".idx" index, exactly as
// the container mount reads them. Entries are keyed by the lower-cased path
// inside the mount; since the reader answers with the first entry of a hash,
// two paths whose keys collide are refused.
class ContainerPacker
{
public:
    enum class Compression
    {
        Store,       // every entry stored
        WhenSmaller, // gzip where it saves space
        Always,      // gzip every entry
    };

    explicit ContainerPacker(u32 seed = 0, u32 hashMultiplier = kContainerHashMultiplier);

    // `pathInMount` as scripts will name it, without the mount ("scripts/main.lua").
    bool AddFile(const std::string& pathInMount, const std::string& bytes, Compression compression);
    // Adds every file below the host folder `folder` under its relative path.
    bool AddFolder(const std::string& folder, Compression compression);
    // Writes `containerPath` (a host path ending in ".dat") and the ".idx"
    // beside it through the engine's writer. False, with a message on
    // stderr, when anything fails.
    bool Write(const std::string& containerPath) const;

    size_t EntryCount() const { return m_entries.size(); }
    const std::string& LastError() const { return m_error; }

private:
    struct Entry
    {
        std::string key;
        u32 hash = 0;
        u32 size = 0;
        bool compressed = false;
        std::string stored;
    };

    bool Fail(const std::string& message) const;

    u32 m_seed;
    u32 m_hashMultiplier;
    std::vector<Entry> m_entries;
    mutable std::string m_error;
};

// gzip (deflate with the gzip wrapper) of `bytes`; false on failure.
bool GzipBytes(const std::string& bytes, std::string& out);
