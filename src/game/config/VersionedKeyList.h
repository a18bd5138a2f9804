#pragma once
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// Adds a versioned record's keys to a class record of one class version: the
// keys that version's files hold, in file order. A record registers its keys
// through one function taking the version, so that tools and tests can build
// the record as an older writer had it.
template <class T> class VersionedKeyList
{
public:
    VersionedKeyList(RTTIClassBuilder<T>& builder, u32 classVersion)
        : m_builder(builder), m_classVersion(classVersion)
    {
    }

    // A key present from class version `sinceVersion` (0: every version).
    template <class M> void Key(const char* key, M T::*member, u32 sinceVersion = 0, u32 flags = 0)
    {
        if (sinceVersion > m_classVersion)
        {
            return;
        }
        RTTIPropertyHandle handle = m_builder.Add(key, member, flags);
        if (sinceVersion != 0)
        {
            handle.SinceVersion(sinceVersion);
        }
    }
    // An editor group heading over the next `count` keys (not serialised).
    void Group(const char* name, i32 count) { m_builder.AddGroup(name, count); }

private:
    RTTIClassBuilder<T>& m_builder;
    u32 m_classVersion;
};
