/*
 * Mounts containers made of numbered part files, each with its own index, and opens the entries
 * found in them. MountContainer either creates a mount point or adds parts to the one already
 * using that name; both ways lead to OpenParts, which derives the file names, loads the indexes
 * and registers the data files with the physical reader. Lookups then go through FindPart, which
 * searches the loaded parts from last to first. The arrays of paths, slots and indexes share one
 * part number, and m_partCount marks how many of them are ready for lookups.
 */
#include "filesystem/container/ContainerMountPoint.h"

#include "core/log/GameConsole.h"
#include "core/memory/Memory.h"
#include "filesystem/FileSystem.h"
#include "filesystem/container/ContainerInputStream.h"
#include "filesystem/reader/PhysicalFileReader.h"

#include <cstdio>
#include <cstring>
#include <sys/stat.h>

namespace
{
// The copy comes from MemAlloc and is released with MemFree. It is null when memory runs out,
// which OpenParts tests before using a path.
char* CopyText(const char* text)
{
    const size_t length = std::strlen(text);
    char* copy = static_cast<char*>(MemAlloc(length + 1));
    if (copy)
        std::memcpy(copy, text, length + 1);
    return copy;
}

// Refuses directories and other non-regular files, and leaves size untouched on failure.
bool RegularFileSize(const char* path, u64& size)
{
    struct stat info;
    if (!path || stat(path, &info) != 0 || !S_ISREG(info.st_mode))
        return false;
    size = static_cast<u64>(info.st_size);
    return true;
}
} // namespace

FileSystemContainerMountPoint::FileSystemContainerMountPoint(const char* name) : FileSystemMountPoint(name)
{
    for (u32& slot : m_slots)
        slot = PhysicalFileReader::kSlotByPath;
}

FileSystemContainerMountPoint::~FileSystemContainerMountPoint()
{
    // Covers all kMaxParts rather than m_partCount, because OpenParts also stores paths for parts
    // that then fail to load.
    for (u32 i = 0; i < kMaxParts; ++i)
    {
        MemFree(m_partPaths[i]);
        MemFree(m_indexPaths[i]);
    }
}

bool FileSystemContainerMountPoint::AddExtraFiles(const char* mountName, const char* containerPath, u32 slot,
                                                  u32 hashMultiplier, u32 extraPartCount)
{
    if (m_partCount >= kMaxParts)
    {
        GameConsole::PrintErrorMessage(kChannelEngine,
                                       "AddExtraFiles failed - too many containers already added");
        return false;
    }
    OpenParts(mountName, containerPath, slot, hashMultiplier, extraPartCount);
    return true;
}

bool FileSystemContainerMountPoint::OpenParts(const char*, const char* containerPath, u32 slot,
                                              u32 hashMultiplier, u32 extraPartCount)
{
    // New parts are numbered after those already loaded: with two present, the base container
    // becomes part 2.
    const u32 first = m_partCount;
    if (!containerPath || first >= kMaxParts)
        return false;
    // Compared without adding, so no count can wrap past the check.
    if (extraPartCount > kMaxParts - 1 - first)
    {
        GameConsole::PrintWarningMessage(kChannelEngine,
                                         "More than MAX_CONTAINER_FILE_NUM container files required");
        // first is below kMaxParts here, so the subtraction cannot wrap. With a single free part
        // the limit is 0 and only the base container is tried.
        extraPartCount = kMaxParts - 1 - first;
    }
    const size_t baseLength = std::strlen(containerPath);
    // The last four characters are cut off as the extension, hence the minimum. The longest name
    // adds "_001" and a terminator: "data.dat" has 8 characters and "data_001.dat" needs 13 bytes,
    // which is 8 + 5.
    if (baseLength < 4 || baseLength + 5 > kMaxPathLength)
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "Bad container path: %s", containerPath);
        return false;
    }

    char base[kMaxPathLength];
    std::snprintf(base, sizeof(base), "%s", containerPath);
    for (char* c = base; *c; ++c)
    {
        if (*c == '\\')
            *c = '/';
    }
    // The base container keeps its name and the others carry their part number j, which counts
    // across the whole mount. From part 0 with two extras, "data.dat" is followed by
    // "data_001.dat" and "data_002.dat".
    for (u32 j = first; j <= first + extraPartCount; ++j)
    {
        char part[kMaxPathLength];
        if (j == first)
            std::snprintf(part, sizeof(part), "%s", base);
        else
            std::snprintf(part, sizeof(part), "%.*s_%03u.dat", static_cast<int>(baseLength - 4), base, j);
        char index[kMaxPathLength];
        // Swaps the last three characters, so "data_001.dat" gets the index "data_001.idx".
        std::snprintf(index, sizeof(index), "%.*sidx", static_cast<int>(std::strlen(part) - 3), part);
        // An earlier call may have stored paths here for a part it could not load; they are
        // released before being replaced.
        MemFree(m_partPaths[j]);
        MemFree(m_indexPaths[j]);
        m_partPaths[j] = CopyText(part);
        m_indexPaths[j] = CopyText(index);
    }

    u64 firstPartSize = 0, firstIndexSize = 0;
    const bool firstFilesExist = RegularFileSize(m_partPaths[first], firstPartSize) &&
                                 RegularFileSize(m_indexPaths[first], firstIndexSize);

    u32 loaded = 0;
    // Stops at the first part that fails, which keeps the loaded parts contiguous. If part 2 of 0
    // to 3 is missing, parts 0 and 1 stay and part 3 is not tried.
    for (u32 j = first; j <= first + extraPartCount; ++j)
    {
        u64 partSize = 0;
        if (!m_partPaths[j] || !m_indexPaths[j])
            break;
        // A part without its data file would answer every read short.
        const bool havePart = RegularFileSize(m_partPaths[j], partSize);
        m_indexes[j].SetHashMultiplier(hashMultiplier);
        // The index is checked against the data file's real size, so that size has to be known
        // first.
        if (!havePart || !m_indexes[j].Load(m_indexPaths[j], partSize))
            break;
        m_slots[j] = slot;
        PhysicalFileReader::Get().RegisterPartFile(slot, j, m_partPaths[j]);
        ++loaded;
    }
    // Raised only after the loop, and by the loaded parts alone, so FindPart does not reach a part
    // whose index was refused.
    m_partCount += loaded;
    m_valid = m_partCount != 0;
    return firstFilesExist && loaded != 0;
}

int FileSystemContainerMountPoint::FindPart(const char* path, ContainerIndexEntry& entry) const
{
    // Later parts win, so a file in an added container hides one with the same hash in an earlier
    // part. The test comes before the decrement: a count of 2 visits 1 and 0, and a count of 0
    // visits none.
    for (u32 j = m_partCount; j-- > 0;)
    {
        if (m_indexes[j].Find(path, entry))
            return static_cast<int>(j);
    }
    return -1;
}

bool FileSystemContainerMountPoint::FileExists(const char* path)
{
    ContainerIndexEntry entry;
    return FindPart(path, entry) >= 0;
}

FileSystemInputStream* FileSystemContainerMountPoint::OpenInputStream(const char* path, u32)
{
    ContainerIndexEntry entry;
    const int part = FindPart(path, entry);
    if (part < 0)
        return nullptr;
    // The index names one method for all its compressed entries; 0 makes the stream read the bytes
    // as stored. An unknown method still returns a stream, but one whose IsOpen is false.
    const u8 method = entry.compressed ? m_indexes[part].GetCompressionMethod() : 0;
    return new FileSystemContainerInputStream(entry, method, m_partPaths[part], m_slots[part],
                                              static_cast<u32>(part), path);
}

bool FileSystem::MountContainer(const char* mountName, const char* containerPath, u32 slot,
                                u32 hashMultiplier, u32 extraPartCount)
{
    if (!mountName || !mountName[0] || std::strchr(mountName, '/') || !containerPath)
        return false;
    // Held from the name lookup to the insertion, so another thread taking this lock cannot mount
    // the same name in between.
    ScopedLock lock(&m_lock);
    if (FileSystemMountPoint* existing = FindMountPoint(mountName))
    {
        GameConsole::PrintMessage(kLogDefault, kChannelEngine,
                                  "Adding extra files to mounted container %s at %s", containerPath,
                                  mountName);
        if (existing->AddExtraFiles(mountName, containerPath, slot, hashMultiplier, extraPartCount))
            return true;
        GameConsole::PrintErrorMessage(kChannelEngine, "Mount point %s already mounted", mountName);
        return false;
    }
    GameConsole::PrintMessage(kLogDefault, kChannelEngine, "Mounting container %s at %s", containerPath,
                              mountName);
    FileSystemContainerMountPoint* mountPoint = new FileSystemContainerMountPoint(mountName);
    // The order matters: the mount point is inserted only once its base part has loaded. If either
    // step fails it is still owned here and deleted below.
    if (mountPoint && mountPoint->OpenParts(mountName, containerPath, slot, hashMultiplier, extraPartCount) &&
        InsertMountPoint(mountPoint))
    {
        GameConsole::PrintMessage(kLogSuccess, kChannelEngine, "Container mounted successfully: %s",
                                  containerPath);
        return true;
    }
    GameConsole::PrintErrorMessage(kChannelEngine, "Unable to mount container: %s", containerPath);
    delete mountPoint;
    return false;
}
