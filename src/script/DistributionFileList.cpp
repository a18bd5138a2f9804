/*
 * Finds duplicates by a linear, case-sensitive scan, so each insertion compares against the
 * entries already listed.
 */
#include "script/DistributionFileList.h"

#include <cstring>

bool DistributionFileList::Contains(const char* path) const
{
    for (i32 i = 0; i < m_paths.Size(); ++i)
        if (std::strcmp(m_paths[i].c_str(), path) == 0)
            return true;
    return false;
}

void DistributionFileList::AddUnique(const char* path)
{
    // Null is ruled out first because strcmp cannot take it.
    if (!path || !*path || Contains(path))
        return;
    m_paths.Add(NameString(path));
}
