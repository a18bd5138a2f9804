#include "game/story/visits/DravonVisitEntry.h"

static const RTTIRegistration<DravonVisitEntry> s_visitEntryRegistration;

void DravonVisitEntry::RegisterRTTI(RTTIClassBuilder<DravonVisitEntry>& builder)
{
    (void)builder;
}

void DravonVisitEntry::Leave() {}
void DravonVisitEntry::Update() {}
bool DravonVisitEntry::IsAvailable() const
{
    return true;
}
NameString DravonVisitEntry::GetDescription() const
{
    return m_postponed ? m_postponedVisitDescription : m_visitDescription;
}
NameString DravonVisitEntry::GetTitle() const
{
    return m_postponed ? m_postponedVisitTitle : m_visitTitle;
}
void DravonVisitEntry::OnAccept() {}
void DravonVisitEntry::OnWait() {}
void DravonVisitEntry::OnRefuse() {}
void DravonVisitEntry::OnCannotHelp() {}
void DravonVisitEntry::OnPostpone() {}
void DravonVisitEntry::RequestTemplates() {}
void DravonVisitEntry::CollectResourceNames(u32 kind, DynarraySafe<NameString>& names)
{
    (void)kind;
    (void)names;
}
void DravonVisitEntry::SpawnVisitors() {}
void DravonVisitEntry::SetRequestResult(i32 code)
{
    (void)code;
}
void DravonVisitEntry::OnVisitAction(DravonGameEntity* visitor, DravonGameEntity* dweller)
{
    (void)visitor;
    (void)dweller;
}
void DravonVisitEntry::OnDialogueFinish(DravonGameEntity* visitor, DravonGameEntity* dweller)
{
    (void)visitor;
    (void)dweller;
}
void DravonVisitEntry::BeginVisit(DravonGameEntity* entity)
{
    (void)entity;
}
void DravonVisitEntry::RememberRequest(DravonGameEntity* visitor, DravonGameEntity* dweller)
{
    m_requestingVisitor = visitor;
    m_answeringDweller = dweller;
}
void DravonVisitEntry::DropVanishedVisitors() {}
void DravonVisitEntry::LogVisitor(u32 outcome, DravonGameEntity* character, const NameString& name) const
{
    (void)outcome;
    (void)character;
    (void)name;
}
void DravonVisitEntry::HideVisitNotification() {}
void DravonVisitEntry::UpdateHeritageContainers() {}
void DravonVisitEntry::ChooseStoryFollowUp(const NameString& name)
{
    (void)name;
}
void DravonVisitEntry::FinishAccepted(DravonGameEntity* subject)
{
    (void)subject;
}
