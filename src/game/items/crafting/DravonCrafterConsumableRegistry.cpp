/*
 * Keeps a flat list with one entry per stored piece, so counts are found by scanning and the
 * oldest matching entry is answered first. Crafters are weak pointers, which lets entries outlive
 * their crafter until RemoveAllOf drops them.
 */
#include "game/items/crafting/DravonCrafterConsumableRegistry.h"

#include "game/entities/DravonGameEntity.h"

void DravonCrafterConsumableRegistry::Add(const NameString& itemName, DravonGameEntity* crafter, i32 count)
{
    if (crafter == nullptr || itemName.IsEmpty())
        return;
    for (i32 i = 0; i < count; ++i)
    {
        Entry entry;
        entry.ItemName = itemName;
        entry.Crafter = crafter;
        // A negative result means the entry could not be added; the entries already appended stay.
        if (m_entries.Add(entry) < 0)
            return;
    }
}

i32 DravonCrafterConsumableRegistry::Remove(const NameString& itemName, const DravonGameEntity* crafter,
                                            i32 count)
{
    i32 removed = 0;
    // The index advances only when nothing was removed, because RemoveAt moves the next entry into
    // slot i.
    for (i32 i = 0; i < m_entries.Size() && removed < count;)
    {
        const Entry& entry = m_entries[i];
        // An entry whose crafter is gone also yields null, so without the last test a null crafter
        // would match it.
        if (entry.ItemName == itemName && entry.Crafter.Get() == crafter && crafter != nullptr)
        {
            m_entries.RemoveAt(i);
            ++removed;
        }
        else
            ++i;
    }
    return removed;
}

void DravonCrafterConsumableRegistry::RemoveAllOf(const DravonGameEntity* crafter)
{
    for (i32 i = 0; i < m_entries.Size();)
    {
        const DravonGameEntity* held = m_entries[i].Crafter.Get();
        if (held == nullptr || held == crafter)
            m_entries.RemoveAt(i);
        else
            ++i;
    }
}

DravonGameEntity* DravonCrafterConsumableRegistry::FindCrafter(const NameString& itemName) const
{
    for (const Entry& entry : m_entries)
    {
        if (entry.ItemName == itemName)
        {
            if (DravonGameEntity* crafter = entry.Crafter.Get())
                return crafter;
        }
    }
    return nullptr;
}

i32 DravonCrafterConsumableRegistry::Count(const NameString& itemName, const DravonGameEntity* crafter) const
{
    i32 count = 0;
    // Unlike Remove, a null crafter is accepted here and counts the entries whose crafter is gone.
    for (const Entry& entry : m_entries)
        count += entry.ItemName == itemName && entry.Crafter.Get() == crafter ? 1 : 0;
    return count;
}

DravonCrafterConsumableRegistry& GetDravonCrafterConsumableRegistry()
{
    static DravonCrafterConsumableRegistry s_registry;
    return s_registry;
}
