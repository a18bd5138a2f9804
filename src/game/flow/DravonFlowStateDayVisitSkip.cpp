// The skip to today's visit: the camera travels to the visitor's flag under
// a darkened, blurred screen, the player is told ("UI/SkipToVisit"), the
// camera travels back and the day goes on in phase 2.
#include "game/flow/DravonFlowStateDay.h"

#include "game/flow/DravonGameCamera.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/DravonGameFlowController.h"
#include "game/flow/DravonGameStateBase.h"
#include "game/shelter/DravonScene.h"
#include "game/story/visits/DravonVisitsSystem.h"
#include "game/ui/DravonUIScreenInGame.h"
#include "game/ui/input/DravonInputController.h"
#include "game/ui/panels/DravonUIPanelParams.h"
#include "scene/EntityManager.h"
#include "scene/entities/Entity.h"

#include <cmath>

namespace
{
constexpr float kVisitSkipPi = 3.14159265358979f;
// The return leg eases with the rounded constant the travel was tuned with.
constexpr float kVisitSkipReturnPi = 3.14f;
constexpr float kVisitSkipHudSeconds = 0.3f;
// The way there raises the blur from 0.25 by 1.75 to 2.0, and the way back lowers it from 2.0 by
// the same amount. The return value must stay the sum of the other two, or the blur jumps between
// the two legs.
constexpr float kVisitSkipBlur = 0.25f;
constexpr float kVisitSkipBlurRise = 1.75f;
constexpr float kVisitSkipReturnBlur = 2.0f;

// The cast relies on UpdateTravelToVisitor, which registers the day state itself as the target.
// The panel's result is not read: any answer lets the day go on.
void VisitSkipOnAnswered(SafePointerRoot* target, DravonUIPanelResult*)
{
    static_cast<DravonFlowStateDay*>(target)->AdvanceVisitSkip();
}

const Entity* VisitSkipFind(const char* name)
{
    return GetEntityManager().FindEntityByName(name);
}

Vector VisitSkipLerp(const Vector& from, const Vector& to, float share)
{
    return from + (to - from) * share;
}
} // namespace

void DravonFlowStateDay::AdvanceVisitSkip()
{
    // The answer only matters while the day waits for it.
    if (GetPhase() == 9)
        NextPhase();
}

void DravonFlowStateDay::StartVisitSkip()
{
    // The next phase begins first, so the time the travel is measured by counts from here.
    NextPhase();
    DravonUIScreenInGame* hud = Hud();
    if (hud != nullptr)
    {
        // The skip may just have moved the time, so the clock display is brought up to date before
        // the HUD fades out.
        hud->UpdateClock();
        hud->HideHud(kVisitSkipHudSeconds);
        hud->ShowBlur(kVisitSkipBlur);
        hud->Darken(kVisitTravelSeconds, false);
    }
    DravonGameCamera& camera = GetDravonGameCamera();
    // Stays blocked through both legs and the message, apart from a moment at each zoom step,
    // until EndVisitSkip releases it.
    camera.SetBlocked(true);
    if (DravonScene* scene = GetRunningDravonScene())
        scene->HideItemIcons();
    const Entity* flag = VisitSkipFind(kVisitorBeginFlagName);
    // Without the flag the travel phase still runs its full time with blur and darkening, but the
    // camera is not moved and the old target is not used.
    m_cameraTargetFound = flag != nullptr ? 1 : 0;
    if (flag != nullptr)
        m_cameraTarget = flag->GetGlobalPosition();
    m_cameraStart = camera.GetPosition();
    // The clock has been moved by now if it had to be, so the visits are updated against the new
    // time.
    GetDravonVisitsSystem().Update();
}

void DravonFlowStateDay::UpdateTravelToVisitor()
{
    const float t = GetTimeInPhase();
    if (t >= kVisitTravelSeconds)
    {
        // The phase must change before the panel opens: AdvanceVisitSkip ignores an answer in any
        // phase but the one that waits for it.
        NextPhase();
        DravonUIMessageBoxParams params;
        params.m_mainText = NameString(kSkipToVisitKey);
        params.CompletionCallback = &VisitSkipOnAnswered;
        params.CompletionTarget = this;
        if (DravonGameDelegate* delegate = Delegate())
            delegate->OpenUIPanel(DravonGameDelegate::kMessageBoxPanel, &params);
        return;
    }
    // Eases in and out: the share is 0 at the start, about 0.15 after a quarter of the time, 0.5
    // at the middle and 1 at the end.
    const float b = 0.5f - 0.5f * std::cos(t / kVisitTravelSeconds * kVisitSkipPi);
    if (m_cameraTargetFound != 0)
        GetDravonGameCamera().MoveTo(VisitSkipLerp(m_cameraStart, m_cameraTarget, b), 0.0f, 0);
    if (DravonUIScreenInGame* hud = Hud())
        hud->SetBlurStrength(kVisitSkipBlur + kVisitSkipBlurRise * b);
}

void DravonFlowStateDay::SetUpTravelBack()
{
    DravonGameCamera& camera = GetDravonGameCamera();
    const Entity* flag = VisitSkipFind(kVisitorEndFlagName);
    // The entrance stands in when the visitor's end flag is not in the scene.
    if (flag == nullptr)
        flag = VisitSkipFind(kEntranceName);
    m_cameraTargetFound = flag != nullptr ? 1 : 0;
    // Without either flag the camera stays where it is.
    m_cameraStart = camera.GetPosition();
    m_cameraTarget = flag != nullptr ? flag->GetGlobalPosition() : m_cameraStart;
    // The zoom of this moment is kept because the way back blends from it to 1 and must not start
    // from a value it has already changed.
    m_storedZoom = camera.GetZoom();
    if (DravonUIScreenInGame* hud = Hud())
        hud->ClearDarken(kVisitTravelSeconds);
    NextPhase();
}

void DravonFlowStateDay::UpdateTravelBack()
{
    const float t = GetTimeInPhase();
    if (t >= kVisitTravelSeconds)
    {
        NextPhase();
        return;
    }
    const float b = 0.5f - 0.5f * std::cos(t / kVisitTravelSeconds * kVisitSkipReturnPi);
    DravonGameCamera& camera = GetDravonGameCamera();
    // The block is lifted just for the zoom and put back before the move. A stored zoom of 0.6 is
    // at 0.6 + 0.4 * 0.5 = 0.8 halfway.
    camera.SetBlocked(false);
    camera.SetZoom(m_storedZoom + (1.0f - m_storedZoom) * b, true);
    camera.SetBlocked(true);
    camera.MoveTo(VisitSkipLerp(m_cameraStart, m_cameraTarget, b), 0.0f, 0);
    if (DravonUIScreenInGame* hud = Hud())
        hud->SetBlurStrength(kVisitSkipReturnBlur - kVisitSkipBlurRise * b);
}

// Undoes what StartVisitSkip set up: blur, hidden HUD, blocked camera and hidden item icons.
// Anything added there needs its counterpart here.
void DravonFlowStateDay::EndVisitSkip()
{
    DravonUIScreenInGame* hud = Hud();
    if (hud != nullptr)
    {
        // The blur is the cinematic look's bars.
        hud->HideBlur();
        hud->ShowHud(kVisitSkipHudSeconds);
    }
    GetDravonGameCamera().SetBlocked(false);
    if (DravonScene* scene = GetRunningDravonScene())
        scene->SetItemIconsVisible(true);
    DravonGameDelegate* delegate = Delegate();
    if (delegate != nullptr && delegate->GetCurrentState() != nullptr)
    {
        if (DravonInputController* input = delegate->GetCurrentState()->GetInputController())
            input->OnCinematicEnded();
    }
    // Back to the player's daytime, as the last step. m_visitSkipUsed is left as it is, so the
    // next "End day" can end the day.
    SetPhase(2);
}
