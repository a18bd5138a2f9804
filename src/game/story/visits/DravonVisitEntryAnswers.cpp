/*
 * Turns a dweller's answer at the door into the visit's next state. OnVisitAction or
 * OnDialogueFinish first remembers who asked, because the answers write their result on that
 * visitor's blackboard; the answer then sets state, diary and follow-up as it requires.
 */
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/story/visits/DravonVisitEntry.h"
#include "game/ui/panels/DravonUIPanelVisitParams.h"

bool DravonVisitEntry::IsOwnVisitor(const DravonGameEntity* entity) const
{
    // Needed before the loop: a vanished visitor's weak pointer gives null, which would otherwise
    // match a null `entity`.
    if (entity == nullptr)
        return false;
    for (const SafePointer<DravonGameEntity>& visitor : m_spawnedVisitors)
    {
        if (visitor.Get() == entity)
            return true;
    }
    return false;
}

void DravonVisitEntry::OnAccept()
{
    FinishAccepted(nullptr);
}

void DravonVisitEntry::OnWait()
{
    SetRequestResult(kRequestWait);
}

// `m_state` is left alone, so the refusal does not itself finish the visit.
void DravonVisitEntry::OnRefuse()
{
    SetRequestResult(kRequestRefused);
    ChooseStoryFollowUp(m_negativeNextVisitName);
}

void DravonVisitEntry::OnCannotHelp()
{
    SetRequestResult(kRequestCannotHelp);
    LogVisitor(kOutcomeCantMakeIt, nullptr, GetName());
    m_state = kFinished;
    UpdateHeritageContainers();
    HideVisitNotification();
    ChooseStoryFollowUp(m_negativeNextVisitName);
}

void DravonVisitEntry::OnPostpone()
{
    SetRequestResult(kRequestPostponed);
    m_state = kPostponed;
    m_postponed = true;
    HideVisitNotification();
}

void DravonVisitEntry::OnVisitAction(DravonGameEntity* visitor, DravonGameEntity* dweller)
{
    if (!IsOwnVisitor(visitor))
        return;
    RememberRequest(visitor, dweller);
    DravonUIPanelVisitParams params;
    params.m_visit = this;
    params.m_visitor = visitor;
    params.m_dweller = dweller;
    // `params` lives on this stack frame, so the pointer is valid only during the call.
    GetDravonGameDelegate().OpenUIPanel(kPanelName, &params);
}

void DravonVisitEntry::OnDialogueFinish(DravonGameEntity* visitor, DravonGameEntity* dweller)
{
    if (m_type != kVisitTypeForceDwellerJoin || !IsOwnVisitor(visitor))
        return;
    RememberRequest(visitor, dweller);
    // No payload: the visitor's speech goes back to no variant.
    visitor->SendGameEvent(DRAVON_EVENT_SETSPEECHVARIANT, nullptr, true);
    // Virtual, so a derived kind's own accepting steps run, with no panel opened.
    OnAccept();
}

void DravonVisitEntry::BeginVisit(DravonGameEntity* entity)
{
    if (m_state == kSpawned && IsOwnVisitor(entity))
        m_state = kBegun;
}
