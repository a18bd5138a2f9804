#include "game/flow/DravonFocusData.h"

#include "game/entities/DravonGameEntity.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/shelter/DravonScene.h"
#include "scene/entities/Entity.h"

namespace
{
bool IsLivingDweller(const DravonGameEntity* dweller)
{
    return dweller != nullptr && !dweller->IsDead();
}
} // namespace

void DravonFocusData::ReleaseUnlessForced()
{
    RecordGameSystemCall("DravonFocusData::ReleaseUnlessForced");
    GetValidFocusedDweller();
}

void DravonFocusData::Update()
{
    RecordGameSystemCall("DravonFocusData::Update");
}

void DravonFocusData::SetFocusedDweller(Entity* dweller, bool moveCamera)
{
    (void)moveCamera;
    RecordGameSystemCall("DravonFocusData::SetFocusedDweller");
    m_focusedDweller = dweller;
}

void DravonFocusData::FocusNextDweller(i32 step)
{
    RecordGameSystemCall("DravonFocusData::FocusNextDweller");
    const DravonScene* scene = GetRunningDravonScene();
    const i32 count = scene != nullptr ? scene->GetDwellerCount() : 0;
    i32 start = -1;
    for (i32 i = 0; i < count; ++i)
    {
        if (scene->GetDweller(i) == m_focusedDweller.Get() && m_focusedDweller.Get() != nullptr)
            start = i;
    }
    // From the focused one `step` on, or from the list's start.
    i32 first = start >= 0 ? start + step : 0;
    const i32 direction = step < 0 ? -1 : 1;
    m_focusedDweller = nullptr;
    for (i32 tried = 0; tried < count; ++tried)
    {
        const i32 index = ((first + direction * tried) % count + count) % count;
        DravonGameEntity* dweller = scene->GetDweller(index);
        if (IsLivingDweller(dweller))
        {
            m_focusedDweller = dweller;
            return;
        }
    }
}

Entity* DravonFocusData::GetValidFocusedDweller()
{
    static const NameString s_forceSelection("ForceSelection");
    const DravonGameEntity* focused = DravonGameEntity::From(m_focusedDweller.Get());
    if (focused != nullptr && focused->HasTagName(s_forceSelection) && !focused->IsDead())
        return m_focusedDweller.Get();
    m_focusedDweller = nullptr;
    return nullptr;
}

Entity* DravonFocusData::GetFocusedDweller() const
{
    return m_focusedDweller.Get();
}
