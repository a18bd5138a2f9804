// What the commanded characters use of their scene: leaving the dweller
// list, the "Defective" test of the bed rules, and the beds.
#include "game/config/DravonNameStringConstants.h"
#include "game/entities/DravonGameEntity.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonScene.h"

void DravonScene::RemoveDweller(const DravonGameEntity* dweller)
{
    for (i32 i = m_dwellers.Size() - 1; i >= 0; --i)
    {
        if (m_dwellers[i].IsNull() || m_dwellers[i].Get() == dweller)
            m_dwellers.RemoveAt(i);
    }
}

bool DravonScene::HasDefectiveDweller() const
{
    static const NameString s_defective("Defective");
    for (const SafePointer<DravonGameEntity>& dweller : m_dwellers)
    {
        if (dweller.Get() != nullptr && dweller.Get()->HasTagName(s_defective))
            return true;
    }
    return false;
}

void DravonScene::GetBeds(DynarraySafe<DravonItemEntity*>& beds) const
{
    const NameString& bedTag = GetDravonNameStringConstants().SleepInBedTag;
    if (bedTag.IsEmpty())
        return;
    for (const SafePointer<DravonItemEntity>& item : m_itemEntities)
    {
        if (item.Get() != nullptr && item.Get()->HasTagName(bedTag))
            beds.Add(item.Get());
    }
}
