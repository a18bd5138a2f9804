#include "game/flow/DravonInventoryCounters.h"

#include "game/items/DravonInventoryContainer.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemElementConfig.h"
#include "ui/UIProperties.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

namespace
{
// Interned names share one text pointer: its bits are the key.
u32 InventoryCountersHash(const NameString& name, u32 mask)
{
    const uintptr_t bits = reinterpret_cast<uintptr_t>(name.GetText());
    const u64 mixed = static_cast<u64>(bits >> 3) * 0x9E3779B97F4A7C15ull;
    return static_cast<u32>(mixed >> 32) & mask;
}
} // namespace

DravonInventoryCounters::DravonInventoryCounters(const char* prefix)
    : m_prefix(prefix != nullptr ? prefix : "")
{
}

void DravonInventoryCounters::Forget()
{
    m_published.Clear();
    m_snapshotValid = false;
}

bool DravonInventoryCounters::ResetIndex(i32 entries)
{
    i32 size = 16;
    while (size < 2 * entries && size < (1 << 29))
        size *= 2;
    if (m_index.Size() != size && !m_index.SetSize(size))
        return false;
    std::memset(&m_index[0], 0xFF, sizeof(i32) * static_cast<size_t>(size));
    return true;
}

i32 DravonInventoryCounters::FindOrAppend(const NameString& name)
{
    const u32 mask = static_cast<u32>(m_index.Size() - 1);
    u32 slot = InventoryCountersHash(name, mask);
    while (m_index[static_cast<i32>(slot)] >= 0)
    {
        const i32 entry = m_index[static_cast<i32>(slot)];
        if (*m_building[entry].name == name)
            return entry;
        slot = (slot + 1) & mask;
    }
    const i32 entry = m_building.Add(BuildingEntry{&name, 0});
    if (entry >= 0)
        m_index[static_cast<i32>(slot)] = entry;
    return entry;
}

bool DravonInventoryCounters::SameAsPublished() const
{
    if (m_building.Size() != m_published.Size())
        return false;
    for (i32 i = 0; i < m_building.Size(); ++i)
    {
        if (!(*m_building[i].name == m_published[i].name) || m_building[i].count != m_published[i].count)
            return false;
    }
    return true;
}

bool DravonInventoryCounters::MatchesPublished(const DynarraySafe<DravonInventoryElement>& stacks,
                                               const DynarraySafe<DravonItemElementConfig>& definitions)
{
    const i32 published = m_published.Size();
    if (!m_snapshotValid || definitions.Size() != m_definitionNames.Size() || !m_sums.SetSize(published))
        return false;

    // The stacks: each name either is the next entry of the published list
    // (its first sight) or one met before; together the same entries, in
    // the same order, as last time.
    i32 listed = 0;
    for (i32 i = 0; i < stacks.Size(); ++i)
    {
        const NameString& name = stacks[i].GetName();
        if (stacks[i].GetDefinition() == nullptr || name.IsEmpty())
            continue;
        const i32 count = stacks[i].GetCount();
        if (listed < published && m_published[listed].name == name)
        {
            m_sums[listed++] = count;
            continue;
        }
        i32 earlier = listed - 1;
        while (earlier >= 0 && !(m_published[earlier].name == name))
            --earlier;
        if (earlier < 0)
            return false;
        m_sums[earlier] += count;
    }
    if (listed != m_stackEntries)
        return false;
    for (i32 i = 0; i < listed; ++i)
    {
        if (m_sums[i] != m_published[i].count)
            return false;
    }
    // The rest of the list follows from the definitions' names alone: the
    // same names as last time give the same entries at 0. One compare per
    // definition, none waiting on another (the definitions lie far apart
    // in memory, and their reads overlap only so).
    bool renamed = false;
    for (i32 i = 0; i < definitions.Size(); ++i)
        renamed |= !(definitions[i].m_name == m_definitionNames[i]);
    return !renamed;
}

void DravonInventoryCounters::WriteProperties(UIProperties& properties) const
{
    char propertyName[kMaxPropertyNameLength + 1];
    for (i32 i = 0; i < m_published.Size(); ++i)
    {
        std::snprintf(propertyName, sizeof(propertyName), "%s%sCount", m_prefix, m_published[i].name.c_str());
        properties.SetInt(propertyName, m_published[i].count);
    }
}

bool DravonInventoryCounters::Publish(const DravonInventoryContainer& inventory,
                                      const DravonItemConfig& items, UIProperties& properties)
{
    const DynarraySafe<DravonInventoryElement>& stacks = inventory.GetElements();
    const DynarraySafe<DravonItemElementConfig>& definitions = items.GetEntries();
    if (MatchesPublished(stacks, definitions))
        return false;
    m_building.Clear();
    // Without storage for the list nothing is compared or written: the
    // interface keeps the counts it shows.
    if (!ResetIndex(stacks.Size() + definitions.Size()))
        return false;

    m_snapshotValid = false;
    for (i32 i = 0; i < stacks.Size(); ++i)
    {
        if (stacks[i].GetDefinition() == nullptr || stacks[i].GetName().IsEmpty())
            continue;
        const i32 entry = FindOrAppend(stacks[i].GetName());
        if (entry < 0)
            return false;
        m_building[entry].count += stacks[i].GetCount();
    }
    const i32 stackEntries = m_building.Size();
    for (i32 i = 0; i < definitions.Size(); ++i)
    {
        if (definitions[i].m_name.IsEmpty())
            continue;
        if (FindOrAppend(definitions[i].m_name) < 0)
            return false;
    }

    const bool same = SameAsPublished();
    if (!same && !m_published.SetSize(m_building.Size()))
        return false;
    // What the next call checks against (the published list follows from
    // the stack entries and these names).
    if (!m_definitionNames.SetSize(definitions.Size()))
        return false;
    for (i32 i = 0; i < definitions.Size(); ++i)
        m_definitionNames[i] = definitions[i].m_name;
    m_stackEntries = stackEntries;
    m_snapshotValid = true;
    if (same)
        return false;
    for (i32 i = 0; i < m_building.Size(); ++i)
    {
        m_published[i].name = *m_building[i].name;
        m_published[i].count = m_building[i].count;
    }
    WriteProperties(properties);
    return true;
}
