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

DravonInventoryCounters::DravonInventoryCounters(const char* prefix) : m_prefix(prefix != nullptr ? prefix : "") {}

void DravonInventoryCounters::Forget()
{
    m_published.Clear();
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

void DravonInventoryCounters::WriteProperties(UIProperties& properties) const
{
    char propertyName[kMaxPropertyNameLength + 1];
    for (i32 i = 0; i < m_published.Size(); ++i)
    {
        std::snprintf(propertyName, sizeof(propertyName), "%s%sCount", m_prefix, m_published[i].name.c_str());
        properties.SetInt(propertyName, m_published[i].count);
    }
}

bool DravonInventoryCounters::Publish(const DravonInventoryContainer& inventory, const DravonItemConfig& items,
                                      UIProperties& properties)
{
    const DynarraySafe<DravonInventoryElement>& stacks = inventory.GetElements();
    const DynarraySafe<DravonItemElementConfig>& definitions = items.GetEntries();
    m_building.Clear();
    // Without storage for the list nothing is compared or written: the
    // interface keeps the counts it shows.
    if (!ResetIndex(stacks.Size() + definitions.Size()))
        return false;

    for (i32 i = 0; i < stacks.Size(); ++i)
    {
        const DravonItemElementConfig* definition = stacks[i].GetDefinition();
        if (definition == nullptr || definition->m_name.IsEmpty())
            continue;
        const i32 entry = FindOrAppend(definition->m_name);
        if (entry < 0)
            return false;
        m_building[entry].count += stacks[i].GetCount();
    }
    for (i32 i = 0; i < definitions.Size(); ++i)
    {
        if (definitions[i].m_name.IsEmpty())
            continue;
        if (FindOrAppend(definitions[i].m_name) < 0)
            return false;
    }

    if (SameAsPublished())
        return false;
    if (!m_published.SetSize(m_building.Size()))
        return false;
    for (i32 i = 0; i < m_building.Size(); ++i)
    {
        m_published[i].name = *m_building[i].name;
        m_published[i].count = m_building[i].count;
    }
    WriteProperties(properties);
    return true;
}
