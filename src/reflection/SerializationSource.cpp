#include "reflection/SerializationSource.h"

#include "filesystem/FileSystem.h"

namespace
{
// Null while no scope is open on the thread.
thread_local const char* t_sourceName = nullptr;

// `path`, or the empty text when the logical path does not fit in it.
const char* LogicalPathOrEmpty(char (&path)[kMaxPathLength], const char* name, const char* extension,
                               const char* directory)
{
    if (!FileSystem::BuildLogicalPath(path, kMaxPathLength, name, extension, directory))
        path[0] = 0;
    return path;
}
} // namespace

SerializationSourceScope::SerializationSourceScope(const char* name) : m_outer(t_sourceName)
{
    if (name != nullptr && name[0] != 0)
    {
        t_sourceName = name;
    }
}

SerializationSourceScope::~SerializationSourceScope()
{
    t_sourceName = m_outer;
}

SerializationFileScope::SerializationFileScope(const char* name, const char* extension, const char* directory)
    : m_scope(LogicalPathOrEmpty(m_path, name, extension, directory))
{
}

const char* GetSerializationSourceName()
{
    return t_sourceName != nullptr ? t_sourceName : kUnnamedSerializationSource;
}
