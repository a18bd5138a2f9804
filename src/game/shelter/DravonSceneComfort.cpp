// The shelter's comfort tally: one entry per comfort class, fed by the
// placed items, the morale boosts and the shelter's stock.
#include "game/flow/GameSystemCallLog.h"
#include "game/items/DravonItemElementConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonScene.h"

void DravonScene::AddItemComfort(DravonItemEntity* item)
{
    const DravonItemElementConfig* definition = item != nullptr ? item->GetShelterItemDefinition() : nullptr;
    if (definition == nullptr || definition->m_comfortModifier == 0.0f)
        return;
    for (const ComfortEntry& entry : m_comfortEntries)
    {
        for (const SafePointer<DravonItemEntity>& source : entry.Sources)
        {
            if (source.Get() == item)
                return;
        }
    }
    ComfortEntry entry;
    entry.ComfortClass = definition->m_comfortClass;
    entry.Sources.Add(SafePointer<DravonItemEntity>(item));
    m_comfortEntries.Add(entry);
}

void DravonScene::RemoveItemComfort(const DravonItemEntity* item)
{
    for (i32 i = m_comfortEntries.Size() - 1; i >= 0; --i)
    {
        DynarraySafe<SafePointer<DravonItemEntity>>& sources = m_comfortEntries[i].Sources;
        for (i32 k = sources.Size() - 1; k >= 0; --k)
        {
            if (sources[k].IsNull() || sources[k].Get() == item)
                sources.RemoveAt(k);
        }
        if (sources.Size() == 0)
            m_comfortEntries.RemoveAt(i);
    }
}

void DravonScene::AddComfort(float amount, const NameString& comfortClass)
{
    (void)amount;
    (void)comfortClass;
}

void DravonScene::RecalculateComfortFromInventory()
{
    RecordGameSystemCall("DravonScene::RecalculateComfortFromInventory");
}

void DravonScene::RecalculateComfort()
{
}
