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

// Enters a template class at `typeId`: its parent kind and a copy of its class
// name (kept for the whole run). One static initialiser per template class
// calls it; an id out of range is ignored.
void RegisterTemplateType(u32 typeId, u32 parentTypeId, const char* className);

// The static initialiser of one template class.
struct TemplateTypeRegistration
{
    TemplateTypeRegistration(u32 typeId, u32 parentTypeId, const char* className)
    {
        RegisterTemplateType(typeId, parentTypeId, className);
    }
};

// The engine's template kinds, as scripts name them.
enum TemplateTypeId : u32
{
    ENTITY_NULL = 0,
    ENTITY_MESH = 1,
    ENTITY_FLAG = 2,
    ENTITY_GRAPH = 3,
    ENTITY_TRIGGER = 4,
    ENTITY_COMPOUND = 5,
    ENTITY_PARTICLE = 6,
    ENTITY_SFX = 7,
    ENTITY_LIGHT = 8,
    ENTITY_SCENEPARAMBOX = 9,
    ENTITY_UIRECIPE = 10,
    ENTITY_INGAMEUI = 11,
    ENTITY_COLOR_ENVELOPE = 12,
    ENTITY_VECTOR_ENVELOPE = 13,
    ENTITY_BEHAVIOUR_TREE = 14,
    ENTITY_ANIMATIONGRAPH = 15,
    ENTITY_PHYSICALEFFECT = 16,
    ENTITY_AMBIENTSOUND = 17,
    ENTITY_SFXBEAM = 18,
    // The first id of a game's own kinds.
    ENTITY_PROJECT_SPECIFIC = 256,
    // No kind known.
    ENTITY_UNKNOWN = 4096,
};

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
