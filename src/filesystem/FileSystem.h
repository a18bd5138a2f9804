#pragma once
#include "core/sync/CriticalSection.h"
#include "filesystem/MountPoint.h"
#include "filesystem/path/LogicalPath.h"
#include "filesystem/stream/FileStreams.h"

class FileSystemIteratorInternals;

// Resolves logical paths ("mount/inside/path") to mounts and physical paths
// ("//host/path") to the disk, and opens, lists, creates, copies, moves and
// deletes through them. Every call may come from any thread and holds the
// file-system lock for its whole duration (the lock is re-entrant; lock order:
// this lock before the file reader's producer lock).
//
// Paths are built from (name, extension, directory), each may be null, as
// BuildLogicalPath does. A path with a ".." component never reaches a mount.
// Names that come from data, scripts or mods go through the Data* entry
// points (or IsSafeDataPath), which also refuse physical forms and empty
// components.
class FileSystem
{
public:
    // The process-wide file system, built on first use (before main in practice).
    static FileSystem& Get();

    FileSystem() = default;
    ~FileSystem();
    FileSystem(const FileSystem&) = delete;
    FileSystem& operator=(const FileSystem&) = delete;

    static bool BuildLogicalPath(char* buffer, u32 size, const char* name, const char* extension,
                                 const char* directory)
    {
        return ::BuildLogicalPath(buffer, size, name, extension, directory);
    }

    // Case-insensitive binary search of the mounts; null when none has the name.
    FileSystemMountPoint* FindMountPoint(const char* name);
    // `folder` is a host path. Fails (logged) when the name is taken or the
    // folder does not exist.
    bool MountDirectory(const char* mountName, const char* folder);
    // Mounts a container (".dat" with its ".idx") or adds its parts to the
    // container mount of that name. `slot` is the file reader's slot (0 to 11).
    bool MountContainer(const char* mountName, const char* containerPath, u32 slot, u32 hashMultiplier,
                        u32 extraPartCount);
    // Deletes the preheated stream and every mount.
    void UnmountAll();

    bool FileExists(const char* name, const char* extension, const char* directory);
    bool DirectoryExists(const char* name, const char* directory);
    // New open streams owned by the caller, or null. See FileOpenFlags.
    FileSystemInputStream* OpenInputStream(const char* name, const char* extension, const char* directory,
                                           u32 flags);
    FileSystemOutputStream* OpenOutputStream(const char* name, const char* extension, const char* directory,
                                             u32 flags);
    // The host path behind a physical path or a folder mount; false for containers.
    bool GetPhysicalPath(const char* name, const char* extension, const char* directory, char* buffer,
                         u32 size);

    // Creates every missing folder of the path. True only when at least one
    // folder was created (a path that existed whole answers false).
    bool MakeDir(const char* path, const char* directory);
    // Deletes a file, or a folder and everything in it when `recursive` is set.
    // True only when every deletion succeeded.
    bool Delete(const char* name, const char* extension, const char* directory, bool recursive);
    bool CopyFile(const char* sourceName, const char* sourceExtension, const char* sourceDirectory,
                  const char* targetName, const char* targetExtension, const char* targetDirectory,
                  bool overwrite);
    // Fails when the target exists.
    bool MoveFile(const char* sourceName, const char* sourceExtension, const char* sourceDirectory,
                  const char* targetName, const char* targetExtension, const char* targetDirectory);

    // Announces the file a loader will open next. A container stream calls
    // PreheatStream once it has requested the last bytes of its own entry;
    // the announced stream is then opened and kept until OpenInputStream asks
    // for that path.
    void SetPreheatedPath(const char* name, const char* extension, const char* directory, u32 flags);
    void PreheatStream();

    // A listing back end for FileSystemIterator, or null.
    FileSystemIteratorInternals* CreateIterator(const char* path, const char* pattern);

    // Entry points for names that come from data, scripts or mods: as the
    // plain ones, after IsSafeDataPath accepted the built path.
    bool DataFileExists(const char* name, const char* extension, const char* directory);
    FileSystemInputStream* OpenDataInputStream(const char* name, const char* extension, const char* directory,
                                               u32 flags);

private:
    static constexpr u32 kMaxMountPoints = 64;

    struct ResolvedPath
    {
        char path[kMaxPathLength] = {};
        bool physical = false;
        FileSystemMountPoint* mount = nullptr;
        const char* inside = ""; // the text after the mount name, inside `path`
    };

    // Builds and resolves a path; false (and no mount) when it cannot be.
    bool Resolve(const char* name, const char* extension, const char* directory, ResolvedPath& out);
    // Host path of a resolved path; false for containers.
    bool HostPath(const ResolvedPath& resolved, char* buffer, u32 size);
    bool InsertMountPoint(FileSystemMountPoint* mountPoint);
    u32 LowerBound(const char* name) const;

    FileSystemMountPoint* m_mountPoints[kMaxMountPoints] = {};
    u32 m_mountCount = 0;
    CriticalSection m_lock;
    char m_pendingPreheatPath[kMaxPathLength] = {};
    char m_preheatedPath[kMaxPathLength] = {};
    u32 m_pendingPreheatFlags = 0;
    FileSystemInputStream* m_preheatedStream = nullptr;
};
