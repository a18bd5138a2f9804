/*
 * Builds one path from a name, extension and directory, finds the mount or host path behind it and
 * passes the file operation on. Existence checks, opens and host-path queries go through Resolve,
 * which looks the mount up in a list that LowerBound keeps sorted by name. One input stream can be
 * opened ahead of need: SetPreheatedPath records a path, PreheatStream opens it, and
 * OpenInputStream hands it over when the same path is requested. The mounts and the preheat state
 * are shared under m_lock, which these methods take again when they call each other, so it has to
 * stay re-entrant.
 */
#include "filesystem/FileSystem.h"

#include "core/log/GameConsole.h"
#include "filesystem/DirectoryMountPoint.h"
#include "filesystem/FileSystemIterator.h"
#include "filesystem/container/ContainerInputStream.h"
#include "filesystem/reader/PhysicalFileReader.h"

#include <cstdio>
#include <cstring>
#include <sys/stat.h>
#include <unistd.h>

FileSystem& FileSystem::Get()
{
    // The reader is built first so that it outlives the file system: streams
    // still held by the file system at exit wait for their reads through it.
    PhysicalFileReader::Get();
    static FileSystem fileSystem;
    return fileSystem;
}

FileSystem::~FileSystem()
{
    UnmountAll();
}

// Index of the first mount whose name does not sort before `name`, or the mount count when all do.
// With mounts a, c, e and the name d: middle 1 (c) moves low to 2, middle 2 (e) moves high to 2,
// and the answer is 2, the place where d belongs. The caller holds the lock.
u32 FileSystem::LowerBound(const char* name) const
{
    u32 low = 0, high = static_cast<u32>(m_mountPoints.CurrentSize);
    while (low < high)
    {
        const u32 middle = (low + high) / 2;
        if (ComparePathsNoCase(m_mountPoints.Data[middle]->GetName(), name) < 0)
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

FileSystemMountPoint* FileSystem::FindMountPoint(const char* name)
{
    if (!name)
        return nullptr;
    ScopedLock lock(&m_lock);
    // The index may be one past the end or name a later mount, so both the range and the name are
    // checked before it counts as a match.
    const u32 index = LowerBound(name);
    if (index < static_cast<u32>(m_mountPoints.CurrentSize) &&
        ComparePathsNoCase(m_mountPoints.Data[index]->GetName(), name) == 0)
        return m_mountPoints.Data[index];
    return nullptr;
}

// Inserting at the lower bound keeps the list sorted, which the binary search depends on.
// Duplicates are not detected here; the caller looks the name up first. A false answer leaves the
// mount point with the caller.
bool FileSystem::InsertMountPoint(FileSystemMountPoint* mountPoint)
{
    const u32 index = LowerBound(mountPoint->GetName());
    return m_mountPoints.InsertAt(mountPoint, static_cast<i32>(index)) >= 0;
}

bool FileSystem::MountDirectory(const char* mountName, const char* folder)
{
    // A "/" ends the mount name within a logical path, so a mount name that contained one could
    // not be found again.
    if (!mountName || !mountName[0] || std::strchr(mountName, '/') || !folder)
        return false;
    // Held from the lookup to the insertion, so that no other thread can take the same name in
    // between.
    ScopedLock lock(&m_lock);
    if (FindMountPoint(mountName))
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "Mount point %s already mounted", mountName);
        return false;
    }
    GameConsole::PrintMessage(kLogDefault, kChannelEngine, "Mounting directory %s to %s", folder, mountName);
    FileSystemDirectoryMountPoint* mountPoint = new FileSystemDirectoryMountPoint(mountName, folder);
    if (mountPoint && mountPoint->IsValid() && InsertMountPoint(mountPoint))
        return true;
    GameConsole::PrintErrorMessage(kChannelEngine, "Unable to mount directory: %s", folder);
    // The list did not take the mount point on this path, so it is still owned here.
    delete mountPoint;
    return false;
}

void FileSystem::UnmountAll()
{
    ScopedLock lock(&m_lock);
    // The stream may have been opened through one of the mounts, so it goes before them.
    delete m_preheatedStream;
    m_preheatedStream = nullptr;
    m_preheatedPath[0] = '\0';
    // The pending request is dropped too; otherwise a later PreheatStream would try to open a path
    // announced for the old mounts.
    m_pendingPreheatPath[0] = '\0';
    m_pendingPreheatFlags = 0;
    for (FileSystemMountPoint* mountPoint : m_mountPoints)
        delete mountPoint;
    m_mountPoints.Clear();
}

// Takes no lock of its own: the caller must hold m_lock for as long as it uses out.mount, or
// UnmountAll could delete the mount meanwhile. `out` should be freshly constructed, since a
// logical path does not reset `physical`.
bool FileSystem::Resolve(const char* name, const char* extension, const char* directory, ResolvedPath& out)
{
    if (!::BuildLogicalPath(out.path, sizeof(out.path), name, extension, directory) || !out.path[0])
        return false;
    if (IsPhysicalPath(out.path))
    {
        out.physical = true;
        return true;
    }
    char mountName[kMaxPathLength];
    if (!GetMountName(mountName, sizeof(mountName), out.path))
        return false;
    out.mount = FindMountPoint(mountName);
    if (!out.mount)
        return false;
    // Points into out.path rather than to a copy, so it is valid only while `out` lives and its
    // path is unchanged. For "locals/save.txt" the mount name has 6 characters and this is
    // "/save.txt"; for "locals" alone it is empty.
    out.inside = out.path + std::strlen(mountName);
    if (!IsInsideMount(out.inside))
    {
        GameConsole::PrintWarningMessage(kChannelEngine,
                                         "FileSystem: refusing path that leaves its mount: %s", out.path);
        out.mount = nullptr;
        return false;
    }
    return true;
}

bool FileSystem::HostPath(const ResolvedPath& resolved, char* buffer, u32 size)
{
    if (resolved.physical)
    {
        std::snprintf(buffer, size, "%s", resolved.path);
        return true;
    }
    // A mount that has no host files keeps the base class answer, false.
    return resolved.mount && resolved.mount->GetPhysicalPath(resolved.inside, buffer, size);
}

bool FileSystem::FileExists(const char* name, const char* extension, const char* directory)
{
    ScopedLock lock(&m_lock);
    ResolvedPath resolved;
    if (!Resolve(name, extension, directory, resolved))
        return false;
    if (resolved.physical)
    {
        // A folder opens for reading here, unlike on the original platform.
        struct stat info;
        // A file that exists but cannot be read by this process counts as missing.
        return stat(resolved.path, &info) == 0 && !S_ISDIR(info.st_mode) && access(resolved.path, R_OK) == 0;
    }
    return resolved.mount->FileExists(resolved.inside);
}

bool FileSystem::DirectoryExists(const char* name, const char* directory)
{
    ScopedLock lock(&m_lock);
    ResolvedPath resolved;
    if (!Resolve(name, nullptr, directory, resolved))
        return false;
    if (resolved.physical)
    {
        struct stat info;
        return stat(resolved.path, &info) == 0 && S_ISDIR(info.st_mode);
    }
    return resolved.mount->DirectoryExists(resolved.inside);
}

FileSystemInputStream* FileSystem::OpenInputStream(const char* name, const char* extension,
                                                   const char* directory, u32 flags)
{
    ScopedLock lock(&m_lock);
    ResolvedPath resolved;
    // Built before resolving because the preheated stream is matched by its logical path, without
    // looking at the mounts.
    if (!::BuildLogicalPath(resolved.path, sizeof(resolved.path), name, extension, directory))
        return nullptr;
    if (m_preheatedStream)
    {
        if (ComparePathsNoCase(m_preheatedPath, resolved.path) == 0)
        {
            // Ownership passes to the caller. The stream keeps the flags given to
            // SetPreheatedPath; the `flags` of this call are not applied to it.
            FileSystemInputStream* stream = m_preheatedStream;
            m_preheatedStream = nullptr;
            m_preheatedPath[0] = '\0';
            return stream;
        }
        // A mismatch is only logged: the preheated stream stays for a later request, and this one
        // is opened the ordinary way.
        GameConsole::PrintErrorMessage(
            kChannelEngine,
            "Preheated stream conflict. Serious performance degradation occured! Expected: %s, got: %s",
            m_preheatedPath, resolved.path);
    }
    if (!Resolve(name, extension, directory, resolved))
        return nullptr;
    FileSystemInputStream* stream = resolved.physical
                                        ? OpenHostInputStream(resolved.path, flags)
                                        : resolved.mount->OpenInputStream(resolved.inside, flags);
    // A stream object can exist without its file being open. It is deleted here so that callers
    // need to test for null only.
    if (stream && !stream->IsOpen())
    {
        delete stream;
        stream = nullptr;
    }
    return stream;
}

FileSystemOutputStream* FileSystem::OpenOutputStream(const char* name, const char* extension,
                                                     const char* directory, u32 flags)
{
    ScopedLock lock(&m_lock);
    ResolvedPath resolved;
    if (!Resolve(name, extension, directory, resolved))
        return nullptr;
    FileSystemOutputStream* stream = resolved.physical
                                         ? OpenHostOutputStream(resolved.path, flags)
                                         : resolved.mount->OpenOutputStream(resolved.inside, flags);
    if (stream && !stream->IsOpen())
    {
        delete stream;
        stream = nullptr;
    }
    return stream;
}

bool FileSystem::GetPhysicalPath(const char* name, const char* extension, const char* directory, char* buffer,
                                 u32 size)
{
    if (!buffer || size == 0)
        return false;
    ScopedLock lock(&m_lock);
    ResolvedPath resolved;
    return Resolve(name, extension, directory, resolved) && HostPath(resolved, buffer, size);
}

void FileSystem::SetPreheatedPath(const char* name, const char* extension, const char* directory, u32 flags)
{
    ScopedLock lock(&m_lock);
    // A path that cannot be built cancels the request, including an earlier one, because
    // PreheatStream does nothing on an empty path.
    if (!::BuildLogicalPath(m_pendingPreheatPath, sizeof(m_pendingPreheatPath), name, extension, directory))
        m_pendingPreheatPath[0] = '\0';
    m_pendingPreheatFlags = flags;
}

void FileSystem::PreheatStream()
{
    ScopedLock lock(&m_lock);
    if (!m_pendingPreheatPath[0])
        return;
    // There is room for one preheated stream, so an unclaimed one is deleted before the next is
    // opened. This also leaves m_preheatedStream null, so the OpenInputStream call below skips its
    // preheat check and really opens the file.
    if (m_preheatedStream)
    {
        GameConsole::PrintErrorMessage(
            kChannelEngine,
            "Previous preheated stream not consumed. Serious performance degradation occured!");
        delete m_preheatedStream;
        m_preheatedStream = nullptr;
        m_preheatedPath[0] = '\0';
    }
    // Taken out first: the stream opened here may itself ask to preheat.
    char path[kMaxPathLength];
    std::memcpy(path, m_pendingPreheatPath, sizeof(path));
    const u32 flags = m_pendingPreheatFlags;
    m_pendingPreheatPath[0] = '\0';
    m_pendingPreheatFlags = 0;

    // The path is already complete, so it goes in as the name with no extension or directory.
    FileSystemInputStream* stream = OpenInputStream(path, nullptr, nullptr, flags);
    if (stream)
    {
        // Opened to load ahead of its reads: a container stream that would
        // leave its first reads to its first Read posts them now.
        if (auto* container = dynamic_cast<FileSystemContainerInputStream*>(stream))
            container->StartReads();
        m_preheatedStream = stream;
        // Stored together with the stream, as this is the text OpenInputStream compares later
        // requests with.
        std::memcpy(m_preheatedPath, path, sizeof(path));
    }
    else
    {
        GameConsole::PrintWarningMessage(
            kChannelEngine, "Cannot preheat input stream: %s. Serious performance degradation occured!",
            path);
    }
}

FileSystemIteratorInternals* FileSystem::CreateIterator(const char* path, const char* pattern)
{
    ScopedLock lock(&m_lock);
    char built[kMaxPathLength];
    if (!::BuildLogicalPath(built, sizeof(built), path, nullptr, nullptr) || !built[0])
        return nullptr;
    FileSystemIteratorInternals* internals = nullptr;
    if (IsPhysicalPath(built))
    {
        internals = new FileSystemDirectoryIteratorInternals(built, pattern);
    }
    else
    {
        char mountName[kMaxPathLength];
        if (!GetMountName(mountName, sizeof(mountName), built))
            return nullptr;
        FileSystemMountPoint* mount = FindMountPoint(mountName);
        // The text after the mount name: "locals/mods" leaves "/mods", and the separator is
        // dropped below, so the mount is given "mods". The mount's own root stays an empty string.
        const char* inside = built + std::strlen(mountName);
        if (!mount || !IsInsideMount(inside))
            return nullptr;
        if (*inside == '/')
            ++inside;
        internals = mount->CreateIterator(inside, pattern);
    }
    // A back end that could not open its folder is turned into null, so a non-null result can be
    // listed.
    if (internals && !internals->IsValid())
    {
        delete internals;
        internals = nullptr;
    }
    return internals;
}

bool FileSystem::DataFileExists(const char* name, const char* extension, const char* directory)
{
    // The check runs on the joined path, not on the three parts, so it covers whatever the joining
    // produces. The same text is then passed on as a plain name.
    char built[kMaxPathLength];
    return ::BuildLogicalPath(built, sizeof(built), name, extension, directory) && IsSafeDataPath(built) &&
           FileExists(built, nullptr, nullptr);
}

FileSystemInputStream* FileSystem::OpenDataInputStream(const char* name, const char* extension,
                                                       const char* directory, u32 flags)
{
    char built[kMaxPathLength];
    // Refused before OpenInputStream is reached, so a rejected name can neither claim the
    // preheated stream nor touch a mount.
    if (!::BuildLogicalPath(built, sizeof(built), name, extension, directory) || !IsSafeDataPath(built))
        return nullptr;
    return OpenInputStream(built, nullptr, nullptr, flags);
}
