#pragma once
#include "platform/Types.h"

// The process-wide table of template types: for each type id its parent id
// (kNoTemplateTypeParent for none) and class name.
struct TemplateTypeEntry
{
    u32 m_parent;
    const char* m_className;
};

inline constexpr u32 kTemplateTypeCount = 4096;
inline constexpr u32 kNoTemplateTypeParent = 4096;

// Built on first use with every parent set to none; static initialisation
// fills the ids in use. Main thread only after start-up.
inline TemplateTypeEntry* GetTemplateTypeTable()
{
    static TemplateTypeEntry* s_table = []
    {
        static TemplateTypeEntry s_entries[kTemplateTypeCount];
        for (TemplateTypeEntry& entry : s_entries)
        {
            entry = {kNoTemplateTypeParent, nullptr};
        }
        return s_entries;
    }();
    return s_table;
}

// True when `type` equals `baseType` or its parent chain reaches it; false as
// soon as the walk meets an id above 4,095. The walk is bounded by the table
// size, so a cycle in the table cannot hang it.
inline bool IsTemplateTypeDerivedFrom(const TemplateTypeEntry* table, u32 type, u32 baseType)
{
    for (u32 steps = 0; steps <= kTemplateTypeCount; ++steps)
    {
        if (type == baseType)
        {
            return true;
        }
        if (type >= kTemplateTypeCount)
        {
            return false;
        }
        type = table[type].m_parent;
    }
    return false;
}
