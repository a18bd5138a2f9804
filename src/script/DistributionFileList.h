#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"

// The files a distribution package needs, as paths relative to their mount.
// Main thread.
class DistributionFileList
{
public:
    // Adds `path` unless an equal entry is already listed; empty paths are
    // not listed.
    void AddUnique(const char* path);
    bool Contains(const char* path) const;
    i32 Size() const { return m_paths.Size(); }
    const NameString& operator[](i32 index) const { return m_paths[index]; }

private:
    DynarraySafe<NameString> m_paths;
};
