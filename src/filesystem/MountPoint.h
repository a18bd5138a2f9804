#pragma once
#include "filesystem/path/LogicalPath.h"
#include "filesystem/stream/FileStreams.h"

class FileSystemIteratorInternals;

// One mount of the file system. Every operation takes the path inside the
// mount: "" or text beginning with "/". Called under the file-system lock.
class FileSystemMountPoint
{
public:
    explicit FileSystemMountPoint(const char* name);
    virtual ~FileSystemMountPoint() = default;
    FileSystemMountPoint(const FileSystemMountPoint&) = delete;
    FileSystemMountPoint& operator=(const FileSystemMountPoint&) = delete;

    virtual bool FileExists(const char* path) = 0;
    virtual bool DirectoryExists(const char* path) = 0;
    // A new open stream, or null.
    virtual FileSystemInputStream* OpenInputStream(const char* path, u32 flags) = 0;
    virtual FileSystemOutputStream* OpenOutputStream(const char* path, u32 flags) = 0;
    // A new back end for listing `path` with `pattern`, or null.
    virtual FileSystemIteratorInternals* CreateIterator(const char* path, const char* pattern) = 0;
    virtual bool GetPhysicalPath(const char* path, char* buffer, u32 size)
    {
        (void)path;
        (void)buffer;
        (void)size;
        return false;
    }
    // Adds container parts to an existing mount; only container mounts can.
    virtual bool AddExtraFiles(const char* mountName, const char* containerPath, u32 slot, u32 hashMultiplier,
                               u32 extraPartCount)
    {
        (void)mountName;
        (void)containerPath;
        (void)slot;
        (void)hashMultiplier;
        (void)extraPartCount;
        return false;
    }

    const char* GetName() const { return m_name; }
    bool IsValid() const { return m_valid; }

protected:
    char m_name[kMaxPathLength] = {};
    bool m_valid = false;
};
