#include "game/entities/DravonGameEntity.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonScene.h"

i32 DravonScene::CountDwellersAtHome() const
{
    const NameString storyCharacterTag(kStoryTwoCharacterTag);
    i32 count = 0;
    for (const SafePointer<DravonGameEntity>& slot : m_dwellers)
    {
        const DravonGameEntity* dweller = slot.Get();
        if (dweller != nullptr && !dweller->IsDead() && !dweller->HasTagName(storyCharacterTag))
            ++count;
    }
    return count;
}

void DravonScene::SimulateTimeSkip(const DravonSkipTimeRecord& record)
{
    RecordGameSystemCall("DravonScene::SimulateTimeSkip");
    m_lastTimeSkip = record;
    // A time-skip step may change the item list: walk a copy.
    DynarraySafe<SafePointer<DravonItemEntity>> items;
    for (const SafePointer<DravonItemEntity>& item : m_items)
        items.Add(item);
    for (SafePointer<DravonItemEntity>& item : items)
    {
        if (DravonItemEntity* entity = item.Get())
        {
            DravonSkipTimeRecord copy = record;
            entity->OnSkipTime(copy);
        }
    }
}

void DravonScene::OnFirstDayHistory()
{
    RecordGameSystemCall("DravonScene::OnFirstDayHistory");
}
