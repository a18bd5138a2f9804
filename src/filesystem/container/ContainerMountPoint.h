#pragma once
#include "filesystem/MountPoint.h"
#include "filesystem/container/ContainerIndex.h"

// A read-only mount backed by container parts: the base part "name.dat" and
// numbered parts "name_001.dat" ..., each with its ".idx" index. Parts added
// later override earlier ones for equal paths. Containers cannot be listed.
class FileSystemContainerMountPoint final : public FileSystemMountPoint
{
public:
    // MAX_CONTAINER_FILE_NUM in the messages.
    static constexpr u32 kMaxParts = 130;

    explicit FileSystemContainerMountPoint(const char* name);
    ~FileSystemContainerMountPoint() override;

    bool FileExists(const char* path) override;
    bool DirectoryExists(const char*) override { return false; }
    FileSystemInputStream* OpenInputStream(const char* path, u32 flags) override;
    FileSystemOutputStream* OpenOutputStream(const char*, u32) override { return nullptr; }
    FileSystemIteratorInternals* CreateIterator(const char*, const char*) override { return nullptr; }
    bool AddExtraFiles(const char* mountName, const char* containerPath, u32 slot, u32 hashMultiplier,
                       u32 extraPartCount) override;

    // Loads part `containerPath` and up to `extraPartCount` numbered parts
    // after it, stopping at the first index that cannot be loaded. True when
    // the first part's data and index files exist and its index loaded.
    bool OpenParts(const char* mountName, const char* containerPath, u32 slot, u32 hashMultiplier,
                   u32 extraPartCount);

    u32 GetPartCount() const { return m_partCount; }

private:
    // The newest part whose index holds `path`, or -1.
    int FindPart(const char* path, ContainerIndexEntry& entry) const;

    u32 m_slots[kMaxParts];
    ContainerIndex m_indexes[kMaxParts];
    char* m_partPaths[kMaxParts] = {};
    char* m_indexPaths[kMaxParts] = {};
    u32 m_partCount = 0;
};
