#pragma once
#include "filesystem/path/LogicalPath.h"

#include <dirent.h>

// A listing back end. Used by one thread at a time.
class FileSystemIteratorInternals
{
public:
    virtual ~FileSystemIteratorInternals() = default;
    virtual bool IsValid() const = 0;
    // The next entry name, or null at the end. Valid until the next call.
    virtual const char* Next() = 0;
    // Whether the entry last returned by Next is a folder.
    virtual bool IsDirectory() const = 0;
};

// Lists a host folder's entries that match a shell pattern ("*", "*.lua";
// letter case ignored), in the order the system returns them, "." and ".."
// included.
class FileSystemDirectoryIteratorInternals final : public FileSystemIteratorInternals
{
public:
    FileSystemDirectoryIteratorInternals(const char* folder, const char* pattern);
    ~FileSystemDirectoryIteratorInternals() override;
    FileSystemDirectoryIteratorInternals(const FileSystemDirectoryIteratorInternals&) = delete;
    FileSystemDirectoryIteratorInternals& operator=(const FileSystemDirectoryIteratorInternals&) = delete;

    bool IsValid() const override { return m_search != nullptr; }
    const char* Next() override;
    bool IsDirectory() const override { return m_isDirectory; }

private:
    DIR* m_search = nullptr;
    char m_folder[kMaxPathLength] = {};
    char m_pattern[kMaxPathLength] = {};
    char m_name[kMaxPathLength] = {};
    bool m_isDirectory = false;
};

// Lists a folder given as a logical or physical path. Mount names and the
// rest are taken as given ("/" separators). Container mounts cannot be
// listed: their iterators are empty.
class FileSystemIterator
{
public:
    FileSystemIterator() = default;
    FileSystemIterator(const char* path, const char* pattern);
    ~FileSystemIterator();
    FileSystemIterator(const FileSystemIterator&) = delete;
    FileSystemIterator& operator=(const FileSystemIterator&) = delete;

    // Starts a new listing; false when the folder cannot be listed.
    bool Open(const char* path, const char* pattern);
    // The next entry name or null at the end.
    const char* Next();
    bool IsDirectory() const;

private:
    FileSystemIteratorInternals* m_internals = nullptr;
};
