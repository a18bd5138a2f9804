#include "game/flow/DravonFocusData.h"

#include "game/flow/GameSystemCallLog.h"
#include "scene/entities/Entity.h"

void DravonFocusData::ReleaseUnlessForced()
{
    RecordGameSystemCall("DravonFocusData::ReleaseUnlessForced");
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
    (void)step;
    RecordGameSystemCall("DravonFocusData::FocusNextDweller");
    m_focusedDweller = nullptr;
}

Entity* DravonFocusData::GetFocusedDweller() const
{
    return m_focusedDweller.Get();
}
