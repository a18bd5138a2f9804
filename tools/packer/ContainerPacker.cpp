/*
 * Collects files in memory and writes them as a data file plus an index that finds each entry by
 * the hash of its path. Adding a file cleans up its path, makes key and hash and compresses the
 * content straight away; adding a folder does so for each regular file below it. Writing sorts the
 * entries by hash, lays their bytes end to end and notes each offset. Failures leave their message
 * in the last error.
 */
#include "ContainerPacker.h"

#include "filesystem/checksum/LittleEndian.h"
#include "filesystem/container/ContainerIndex.h"
#include "filesystem/stream/FileWriter.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <zlib.h>

bool GzipBytes(const std::string& bytes, std::string& out)
{
    z_stream stream = {};
    // For zlib, 31 means the largest window (15) plus 16, which asks for the gzip wrapper.
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 31, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return false;
    // deflateBound covers the worst case, so the single Z_FINISH call below can finish. If it ran
    // out of room, the result would not be Z_STREAM_END and the function would report failure.
    out.resize(deflateBound(&stream, static_cast<uLong>(bytes.size())) + 32);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return result == Z_STREAM_END;
}

// Both values go into every entry's hash. Write stores only the seed in the index, so a reader
// must already know the multiplier.
ContainerPacker::ContainerPacker(u32 seed, u32 hashMultiplier)
    : m_seed(seed), m_hashMultiplier(hashMultiplier)
{
}

// Const because Write is const too, which is why m_error is mutable. Returns false so that callers
// can return the call itself.
bool ContainerPacker::Fail(const std::string& message) const
{
    m_error = message;
    std::fprintf(stderr, "packer: %s\n", message.c_str());
    return false;
}

bool ContainerPacker::AddFile(const std::string& pathInMount, const std::string& bytes,
                              Compression compression)
{
    // "\scripts\main.lua" becomes "scripts/main.lua", so both spellings give one key.
    std::string path = pathInMount;
    std::replace(path.begin(), path.end(), '\\', '/');
    while (!path.empty() && path.front() == '/')
        path.erase(path.begin());
    if (path.empty() || path.size() > kMaxContainerKeyLength)
        return Fail("bad entry path: " + pathInMount);
    if (bytes.size() >= 0x80000000u)
        return Fail("entry too large: " + pathInMount);

    Entry entry;
    // The buffer has one byte more than the path while the key is made. It is cut back before
    // hashing, so the extra byte does not enter the hash.
    entry.key.resize(path.size() + 1);
    MakeContainerKey(path.c_str(), entry.key.data(), static_cast<u32>(entry.key.size()));
    entry.key.resize(path.size());
    entry.hash = MurmurHash2(entry.key.data(), static_cast<u32>(entry.key.size()), m_seed, m_hashMultiplier);
    // Compares hashes, not paths, so adding the same path twice is refused as well.
    for (const Entry& other : m_entries)
    {
        if (other.hash == entry.hash)
            return Fail("\"" + path + "\" collides with \"" + other.key + "\" in one part");
    }
    entry.size = static_cast<u32>(bytes.size());
    entry.stored = bytes;
    if (compression != Compression::Store)
    {
        std::string packed;
        if (!GzipBytes(bytes, packed))
            return Fail("cannot compress " + path);
        // Under WhenSmaller a tie stays stored. The gzip header and trailer alone take 18 bytes,
        // so a 10-byte file is compressed only under Always. `size` keeps the unpacked length
        // either way.
        if (compression == Compression::Always || packed.size() < bytes.size())
        {
            entry.stored = std::move(packed);
            entry.compressed = true;
        }
    }
    m_entries.push_back(std::move(entry));
    return true;
}

bool ContainerPacker::AddFolder(const std::string& folder, Compression compression)
{
    std::error_code error;
    std::vector<std::filesystem::path> files;
    // The error_code forms do not throw. A folder that cannot be opened just ends the loop, hence
    // the test after it.
    for (auto it = std::filesystem::recursive_directory_iterator(folder, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
    {
        if (it->is_regular_file(error))
            files.push_back(it->path());
    }
    if (error)
        return Fail("cannot list " + folder);
    // Directory order is unspecified; sorting makes the order of adding, and so the collision
    // reported first, repeatable.
    std::sort(files.begin(), files.end());
    for (const std::filesystem::path& file : files)
    {
        std::ifstream in(file, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        // Catches a file that did not open. An empty file passes, since inserting nothing marks
        // only `bytes` as failed.
        if (!in)
            return Fail("cannot read " + file.string());
        if (!AddFile(file.lexically_relative(folder).generic_string(), bytes.str(), compression))
            return false;
    }
    return true;
}

bool ContainerPacker::Write(const std::string& containerPath) const
{
    if (containerPath.size() < 4 || containerPath.compare(containerPath.size() - 4, 4, ".dat") != 0)
        return Fail("container path must end in .dat: " + containerPath);
    const std::string dataPath = ToEnginePhysicalPath(containerPath);
    const std::string indexPath = dataPath.substr(0, dataPath.size() - 3) + "idx";

    std::vector<const Entry*> sorted;
    for (const Entry& entry : m_entries)
        sorted.push_back(&entry);
    // AddFile keeps hashes unique, so the layout does not depend on the order of adding.
    std::sort(sorted.begin(), sorted.end(), [](const Entry* a, const Entry* b) { return a->hash < b->hash; });

    std::string index(kContainerIndexHeaderSize, '\0');
    index[0] = static_cast<char>(kContainerIndexVersion);
    index[1] = 0; // platform code
    index[2] = static_cast<char>(kContainerCompressionGzip);
    // Header fields are packed without padding: the count fills bytes 3 to 6, the seed bytes 7 to
    // 10.
    StoreLE32(reinterpret_cast<u8*>(index.data()) + 3, static_cast<u32>(sorted.size()));
    StoreLE32(reinterpret_cast<u8*>(index.data()) + 7, m_seed);

    FileWriter data(dataPath.c_str(), nullptr, nullptr, 0);
    if (!data.IsOpen())
        return Fail("cannot create " + containerPath);
    u64 offset = 0;
    for (const Entry* entry : sorted)
    {
        // Tested before the offset is narrowed to 32 bits. Two stored entries of 1 GiB each fail
        // at the second, as reaching the limit exactly is refused too.
        if (offset + entry->stored.size() >= 0x80000000ull)
            return Fail("container part would reach 2 GiB: " + containerPath);
        u8 record[kContainerIndexEntrySize];
        StoreLE32(record, entry->hash);
        StoreLE32(record + 4, static_cast<u32>(entry->stored.size()));
        StoreLE32(record + 8, entry->size);
        StoreLE32(record + 12, static_cast<u32>(offset));
        record[16] = entry->compressed ? 1 : 0;
        index.append(reinterpret_cast<const char*>(record), sizeof(record));
        // An empty entry still has its index record, but adds no data and leaves the offset alone.
        if (!entry->stored.empty() &&
            !data.Write(entry->stored.data(), static_cast<u32>(entry->stored.size())))
            return Fail("cannot write " + containerPath);
        offset += entry->stored.size();
    }
    // A full disk may show only when the container is published.
    if (!data.Commit())
        return Fail("cannot write " + containerPath);
    // The index is created only after the data it points into has been committed.
    FileWriter indexFile(indexPath.c_str(), nullptr, nullptr, 0);
    if (!indexFile.IsOpen() || !indexFile.Write(index.data(), static_cast<u32>(index.size())) ||
        !indexFile.Commit())
        return Fail("cannot write the index of " + containerPath);
    return true;
}
