#pragma once
#include "filesystem/MountPoint.h"

// A folder on disk. Valid when the folder exists. Lookups find names that
// differ only in letter case (data authored on Windows does not keep case):
// each path is tried as given first, then component by component against
// the folder's entries compared in lower case. Paths with ".." components
// never reach a mount, so every resolved path stays under the folder.
class FileSystemDirectoryMountPoint final : public FileSystemMountPoint
{
public:
    // `folder` is a host path; every "\" is turned into "/".
    FileSystemDirectoryMountPoint(const char* name, const char* folder);

    bool FileExists(const char* path) override;
    bool DirectoryExists(const char* path) override;
    FileSystemInputStream* OpenInputStream(const char* path, u32 flags) override;
    FileSystemOutputStream* OpenOutputStream(const char* path, u32 flags) override;
    FileSystemIteratorInternals* CreateIterator(const char* path, const char* pattern) override;
    bool GetPhysicalPath(const char* path, char* buffer, u32 size) override;

    const char* GetFolder() const { return m_folder; }

private:
    char m_folder[kMaxPathLength] = {};
};

// Resolves `path` below the existing folder `root`, matching each missing
// component against the folder's entries without regard to letter case.
// Components that match nothing are kept as given (so new files get the
// caller's spelling). False when the result does not fit.
bool ResolvePathIgnoringCase(const char* root, const char* path, char* buffer, u32 size);

// New streams on a host file, in the whole-file CRC envelope when `flags` asks
// for it; check IsOpen.
FileSystemInputStream* OpenHostInputStream(const char* hostPath, u32 flags);
FileSystemOutputStream* OpenHostOutputStream(const char* hostPath, u32 flags);
