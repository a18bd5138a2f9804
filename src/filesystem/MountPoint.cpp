/*
 * Stores the mount's name, cut to the buffer size, with null becoming empty.
 */
#include "filesystem/MountPoint.h"

#include <cstdio>

FileSystemMountPoint::FileSystemMountPoint(const char* name)
{
    std::snprintf(m_name, sizeof(m_name), "%s", name ? name : "");
}
