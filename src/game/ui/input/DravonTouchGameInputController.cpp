#include "game/ui/input/DravonTouchGameInputController.h"

#include "core/log/GameConsole.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonGameEntity.h"
#include "game/flow/DravonFocusData.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/GameSystemCallLog.h"

#include <cmath>

void DravonTouchGameInputController::Init()
{
    DravonGameInputController::Init();
    m_touchTaps.Clear();
    m_dragTapId = 0;
    m_dragGroundStart = Vector();
    m_dragCameraStart = Vector();
}

void DravonTouchGameInputController::ProcessPointer()
{
    RecordGameSystemCall("DravonInputController::ProcessPointer");
    ProcessTaps(m_touchTaps);
    if (m_touchTaps.Size() == 2)
    {
        const DravonInputTap& a = m_touchTaps[0];
        const DravonInputTap& b = m_touchTaps[1];
        // The screen's horizontal axis only: fingers moving up and down
        // together or apart do not zoom.
        const float now = std::fabs(a.current.x - b.current.x);
        const float before = std::fabs(a.previous.x - b.previous.x);
        if (now != before)
            GetDravonInputServices().ZoomCamera((now - before) * kPinchZoomScale *
                                                GetDravonMainParams().m_cameraZoomMult);
    }
    UpdateCamera();
}

i32 DravonTouchGameInputController::GetCameraFollowMode() const
{
    const DravonGameEntity* dweller = GetFocusedDweller();
    return dweller != nullptr && dweller->HasTag("ForceCameraFollow") ? 2 : 0;
}

void DravonTouchGameInputController::LogFocus(const DravonGameEntity* dweller)
{
    if (dweller != nullptr)
        GameConsole::PrintMessage(kLogInfo, kChannelGeneral, "[Input] %s took the focus",
                                  dweller->GetName().GetText());
}

void DravonTouchGameInputController::OnTapBegin(DravonInputTap& tap, i32 index)
{
    DravonInputMode* mode = GetCurrentMode();
    if ((mode != nullptr && mode->OnTapBegin(tap, index)) || m_dragTapId != 0)
        return;
    DravonInputServices& services = GetDravonInputServices();
    m_dragTapId = tap.tapId;
    m_dragGroundStart = Vector();
    services.ScreenToGround(tap.start, m_dragGroundStart);
    m_dragCameraStart = services.GetCameraPosition();
}

void DravonTouchGameInputController::OnTapHeld(DravonInputTap& tap)
{
    DravonInputServices& services = GetDravonInputServices();
    tap.previous = tap.current;
    tap.current = ReadTapPosition(tap.tapId, tap.duration, tap.moved);
    tap.timeHeld += services.GetGameStep();
    Vector ground;
    const bool onGround = services.ScreenToGround(tap.current, ground);
    if (tap.tapId == m_dragTapId)
    {
        if (onGround)
            services.PanCamera(
                Vector(m_dragGroundStart.x - ground.x, 0.0f, m_dragGroundStart.z - ground.z, 0.0f));
    }
    else if (DravonInputMode* mode = GetCurrentMode())
    {
        mode->OnTapHeld(tap);
    }
    DravonGameEntity* dweller = GetFocusedDweller();
    if (onGround && dweller != nullptr && services.HasWalkingGraph() && !services.HasHudTakenPointer() &&
        !GetDravonMainParams().m_alwaysDrawDwellerMovementPath)
    {
        Dynarray<DravonRoutePoint>& preview = PathPreview();
        preview.Clear();
        const Vector goal(ground.x, ground.y, ground.z + GetDravonMainParams().m_moveInputOffset, 1.0f);
        services.FindPath(dweller->GetGlobalPosition(), goal, preview);
    }
}

void DravonTouchGameInputController::OnTapEnd(DravonInputTap& tap)
{
    if (tap.tapId == m_dragTapId)
    {
        m_dragTapId = 0;
        // A tap that never left its dead zone is a tap, not a drag.
        if (tap.moved > 0.0f)
            return;
    }
    DravonInputMode* mode = GetCurrentMode();
    if (mode != nullptr && mode->OnTapEnd(tap))
        return;
    DravonInputServices& services = GetDravonInputServices();
    if (!services.HasWalkingGraph() || services.HasHudTakenPointer() || mode == nullptr ||
        !mode->IsStandardMode())
        return;
    Vector world;
    if (!services.ScreenToGround(tap.current, world))
        return;
    const bool node = services.HasNodeAt(world);
    DravonGameEntity* hit = services.PickDweller(world);
    PathPreview().Clear();
    if (hit != nullptr)
    {
        const double now = services.GetGameplaySeconds();
        const bool secondOnFocused =
            hit == GetFocusedDweller() && now - m_lastDwellerTapTime <= kSecondTapSeconds;
        if (!secondOnFocused)
        {
            m_lastDwellerTapTime = now;
            DravonFocusData& focus = GetDravonGameDelegate().GetFocusData();
            const DravonGameEntity* before = focus.GetFocusedDweller();
            if (focus.TryFocusDweller(hit, true))
            {
                if (focus.GetFocusedDweller() != before)
                    LogFocus(focus.GetFocusedDweller());
                return;
            }
        }
    }
    if (node && GetFocusedDweller() != nullptr)
        OrderDwellerToGo(world, 0.0f, tap.pointerId == DravonInputTap::kPointerMouseRight);
}

void DravonTouchGameInputController::AddContextPoints(Dynarray<ContextPoint>& points)
{
    DravonInputServices& services = GetDravonInputServices();
    if (!services.IsCursorOnWindow())
        return;
    const Vector cursor = services.GetCursorPosition();
    ContextPoint point;
    if (!services.ScreenToGround(Vector(cursor.x, 1.0f - cursor.y, 0.0f, 1.0f), point.position))
        return;
    const DravonMainParams& params = GetDravonMainParams();
    point.inactiveRadius = params.m_iconInactiveDistanceCursor;
    point.invisibleRadius = params.m_iconInvisibleDistanceCursor;
    points.Add(point);
}
