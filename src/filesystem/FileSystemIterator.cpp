/*
 * Lists folders by wrapping the system's directory reading in a back end that filters names by
 * pattern. FileSystemIterator asks the file system for a back end, owns it and forwards calls to
 * it, and without one it acts as an empty listing.
 */
#include "filesystem/FileSystemIterator.h"

#include "filesystem/FileSystem.h"

#include <cstdio>
#include <fnmatch.h>
#include <sys/stat.h>

FileSystemDirectoryIteratorInternals::FileSystemDirectoryIteratorInternals(const char* folder,
                                                                           const char* pattern)
{
    std::snprintf(m_folder, sizeof(m_folder), "%s", folder ? folder : "");
    // A null or empty pattern lists everything.
    std::snprintf(m_pattern, sizeof(m_pattern), "%s", pattern && pattern[0] ? pattern : "*");
    // An empty folder name leaves m_search null, which IsValid reports as a failure.
    if (m_folder[0])
        m_search = opendir(m_folder);
}

FileSystemDirectoryIteratorInternals::~FileSystemDirectoryIteratorInternals()
{
    if (m_search)
        closedir(m_search);
}

const char* FileSystemDirectoryIteratorInternals::Next()
{
    if (!m_search)
        return nullptr;
    while (const dirent* entry = readdir(m_search))
    {
        if (fnmatch(m_pattern, entry->d_name, FNM_CASEFOLD) != 0)
            continue;
        // Copied because the next readdir may overwrite the entry.
        std::snprintf(m_name, sizeof(m_name), "%s", entry->d_name);
        // Some file systems give no type, and a link reports itself rather than its target, so
        // stat follows the path to decide. A broken link counts as not a folder.
        if (entry->d_type == DT_UNKNOWN || entry->d_type == DT_LNK)
        {
            char full[kMaxPathLength * 2];
            std::snprintf(full, sizeof(full), "%s/%s", m_folder, entry->d_name);
            struct stat info;
            m_isDirectory = stat(full, &info) == 0 && S_ISDIR(info.st_mode);
        }
        else
        {
            m_isDirectory = entry->d_type == DT_DIR;
        }
        return m_name;
    }
    return nullptr;
}

FileSystemIterator::FileSystemIterator(const char* path, const char* pattern)
{
    Open(path, pattern);
}

FileSystemIterator::~FileSystemIterator()
{
    delete m_internals;
}

bool FileSystemIterator::Open(const char* path, const char* pattern)
{
    // Reopening drops the previous listing first, and with it the name last returned by Next.
    delete m_internals;
    m_internals = FileSystem::Get().CreateIterator(path, pattern);
    return m_internals != nullptr;
}

const char* FileSystemIterator::Next()
{
    return m_internals ? m_internals->Next() : nullptr;
}

bool FileSystemIterator::IsDirectory() const
{
    return m_internals && m_internals->IsDirectory();
}
