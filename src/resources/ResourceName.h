#pragma once
#include "resources/Resource.h"

// A resource name as the pools key it: every "\" read as "/", cut to
// kMaxResourceName (259) characters. A requester's name passes a
// 1,024-character stage before the 260-character one; cutting at 1,023
// characters and then at 259 is cutting at 259, so one copy does both.
class ResourceName
{
public:
    explicit ResourceName(const char* name);
    ResourceName(const ResourceName&) = delete;
    ResourceName& operator=(const ResourceName&) = delete;

    const char* Get() const { return m_name; }
    u32 GetLength() const { return m_length; }

private:
    static constexpr u32 kNameBufferSize = kMaxResourceName + 1;

    u32 m_length = 0;
    char m_name[kNameBufferSize];
};

// Order of resource names: both sides lower-cased before comparing; null
// sorts as the empty name.
int CompareResourceNames(const char* a, const char* b);
