/*
 * Provides the steps by which a visit answers a request and closes. RememberRequest stores who
 * asks and who answers and marks the visitor's blackboard; SetRequestResult later writes the
 * answer to that same visitor. FinishAccepted joins the result, the diary, the state, the
 * notification and the story follow-up into one ending.
 */
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/story/DravonDiary.h"
#include "game/story/heritage/DravonHeritageManager.h"
#include "game/story/visits/DravonVisitEntry.h"
#include "game/story/visits/DravonVisitsSystem.h"
#include "game/ui/DravonUIScreenInGame.h"

namespace DravonVisitEntryHelpers
{
// The visit notification fades out over this many seconds.
constexpr float kNotificationFadeSeconds = 1.0f;
} // namespace DravonVisitEntryHelpers

void DravonVisitEntry::SetRequestResult(i32 code)
{
    DravonGameEntity* visitor = m_requestingVisitor.Get();
    // The visitor may be gone by the time the answer comes, or none was remembered; then there is
    // no blackboard to write to.
    if (visitor == nullptr)
        return;
    AIBlackboard& blackboard = visitor->GetAIBlackboard();
    // Each accessor logs a variable of another type and answers null; the
    // other value is still written.
    if (DravonNPCRequestState* state = GetNPCRequestStateVariable(blackboard))
        state->finished = 1;
    if (i32* result = GetNPCRequestResultVariable(blackboard))
        *result = code;
}

void DravonVisitEntry::RememberRequest(DravonGameEntity* visitor, DravonGameEntity* dweller)
{
    // Both are stored before the null check, so a null visitor replaces an earlier request and a
    // later SetRequestResult does nothing.
    m_requestingVisitor = visitor;
    m_answeringDweller = dweller;
    if (visitor == nullptr)
        return;
    AIBlackboard& blackboard = visitor->GetAIBlackboard();
    if (DravonNPCRequestState* state = GetNPCRequestStateVariable(blackboard))
        state->inProgress = 1;
    blackboard.SetBool(kBlackboardWasNPCRequest, true);
}

void DravonVisitEntry::DropVanishedVisitors()
{
    // Runs backwards because a removal puts another element into slot i. Going forwards, the
    // second of two neighbouring empty slots would be skipped.
    for (i32 i = m_spawnedVisitors.Size() - 1; i >= 0; --i)
    {
        if (m_spawnedVisitors[i].Get() == nullptr)
            m_spawnedVisitors.RemoveAt(i);
    }
}

void DravonVisitEntry::LogVisitor(u32 outcome, DravonGameEntity* character, const NameString& name) const
{
    GetDravonDiary().LogVisitor(character, outcome, name, 0);
}

void DravonVisitEntry::HideVisitNotification()
{
    if (DravonUIScreenInGame* screen = GetDravonGameDelegate().GetInGameScreen())
        screen->ShowVisitorText(false, DravonVisitEntryHelpers::kNotificationFadeSeconds);
}

void DravonVisitEntry::UpdateHeritageContainers()
{
    GetDravonHeritageManager().UpdateAllContainers();
}

void DravonVisitEntry::ChooseStoryFollowUp(const NameString& name)
{
    if (m_storyEnabled)
        m_storyFollowUp = GetDravonVisitsSystem().FindUnusedVisitEntry(name);
}

void DravonVisitEntry::FinishAccepted(DravonGameEntity* subject)
{
    SetRequestResult(kRequestAccepted);
    LogVisitor(kOutcomeSucceeded, subject, GetName());
    // With kFinished set, neither Update nor Leave logs a second, failed outcome when the guest
    // goes.
    m_state = kFinished;
    UpdateHeritageContainers();
    HideVisitNotification();
    ChooseStoryFollowUp(m_positiveNextVisitName);
}
