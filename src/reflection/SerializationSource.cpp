#include "reflection/SerializationSource.h"

namespace
{
// Null while no scope is open on the thread.
thread_local const char* t_sourceName = nullptr;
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

const char* GetSerializationSourceName()
{
    return t_sourceName != nullptr ? t_sourceName : kUnnamedSerializationSource;
}
