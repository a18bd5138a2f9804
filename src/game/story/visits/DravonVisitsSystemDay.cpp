#include "game/story/visits/DravonVisitsSystem.h"

#include "game/entities/DravonGameEntity.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/story/visits/DravonVisitEntry.h"

void DravonVisitsSystem::Update()
{
    RecordGameSystemCall("DravonVisitsSystem::Update");
}

void DravonVisitsSystem::OnVisitAction(DravonGameEntity* visitor, DravonGameEntity* dweller)
{
    DropNullActiveVisits();
    // By index: opening the panel may not change the list, but an entry's
    // answer is never given here, so the walk sees each entry once.
    for (i32 i = 0; i < m_activeVisits.Size(); ++i)
        m_activeVisits[i]->OnVisitAction(visitor, dweller);
}

void DravonVisitsSystem::OnDialogueFinish(DravonGameEntity* visitor, DravonGameEntity* dweller)
{
    RecordGameSystemCall("DravonVisitsSystem::OnDialogueFinish");
    DropNullActiveVisits();
    for (i32 i = 0; i < m_activeVisits.Size(); ++i)
        m_activeVisits[i]->OnDialogueFinish(visitor, dweller);
}

void DravonVisitsSystem::OnVisitorBeginVisit(DravonGameEntity* entity)
{
    RecordGameSystemCall("DravonVisitsSystem::OnVisitorBeginVisit");
    DropNullActiveVisits();
    if (entity == nullptr)
        return;
    for (i32 i = 0; i < m_activeVisits.Size(); ++i)
        m_activeVisits[i]->BeginVisit(entity);
    static const NameString s_waitingForBegin("VisitWaitingForBegin");
    entity->RemoveTag(s_waitingForBegin);
}

void DravonVisitsSystem::AddLateVisit(const NameString& name)
{
    (void)name;
}
