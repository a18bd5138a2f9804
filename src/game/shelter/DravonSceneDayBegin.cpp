#include "game/characters/DravonEmotionalQueries.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonScene.h"
#include "game/shelter/LiveListWalk.h"

#include <cmath>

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

void DravonScene::SkipTime(const SkipTimeInfo& record)
{
    RecordGameSystemCall("DravonScene::SkipTime");
    m_lastTimeSkip = record;
    LiveListWalk::ForEach(m_gameEntities,
                          [&record](DravonGameEntity& entity)
                          {
                              // Each entity gets its own copy: a handler may write into it.
                              SkipTimeInfo copy = record;
                              entity.OnSkipTime(copy);
                          });
    FinishHeaters(record);
}

void DravonScene::SpreadDwellerHistory()
{
    RecordGameSystemCall("DravonScene::SpreadDwellerHistory");
    // The shortest interval any dweller's biography keeps.
    float shortest = 0.0f;
    for (const SafePointer<DravonGameEntity>& slot : m_dwellers)
    {
        DravonGameEntity* dweller = slot.Get();
        if (dweller == nullptr)
            continue;
        DravonDwellerHistoryInfo history;
        dweller->SendGameEvent(DRAVON_GET_DWELLERHISTORYINFO, &history, false);
        if (history.interval > 0 && (shortest == 0.0f || static_cast<float>(history.interval) < shortest))
            shortest = static_cast<float>(history.interval);
    }
    // Without any schedule there is nothing to spread.
    if (shortest == 0.0f)
        return;
    const i32 count = m_dwellers.Size();
    for (i32 k = 1; k <= count; ++k)
    {
        DravonGameEntity* dweller = m_dwellers[k - 1].Get();
        if (dweller == nullptr)
            continue;
        i32 days =
            static_cast<i32>(std::floor(static_cast<float>(k) * shortest / static_cast<float>(count) + 0.5f));
        dweller->SendGameEvent(DRAVON_UPDATE_DWELLERHISTORYINFO, &days, false);
    }
}
