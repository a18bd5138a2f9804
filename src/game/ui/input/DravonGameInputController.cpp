/*
 * Keeps the input modes, the look offset of the follow camera and the walking orders for the
 * focused dweller, and reaches the engine through GetDravonInputServices. Init must run first,
 * since it creates the modes. UpdateInput then carries out a recorded mode switch, notices a
 * change of focus, and rebuilds the context points that decide the item icons, so the icons
 * already reflect the new mode and dweller. A deferred request and an immediate entry into
 * crafting or placement both end in SwitchToMode, which pairs the old mode's OnExit with the new
 * one's OnEnter. UpdateCamera is a separate step that works on the offsets ResetCamera and
 * RecenterCamera clear.
 */
#include "game/ui/input/DravonGameInputController.h"

#include "core/log/GameConsole.h"
#include "game/characters/DravonGoToOrder.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonFocusData.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/ui/input/DravonGameInputModeshelterItemCrafting.h"
#include "game/ui/input/DravonGameInputModeshelterItemPlacement.h"
#include "game/ui/input/DravonGameInputModeshelterItemUpgrade.h"
#include "game/ui/input/DravonGameInputModestandard.h"

#include <cmath>
#include <new>

namespace
{
// The blend from `from` towards `to` by `amount` (0..1), on x and z.
Vector GameInputBlend(const Vector& from, const Vector& to, float amount)
{
    // y and w come out 0 whatever the inputs hold, which keeps the look offset flat.
    return Vector(from.x + (to.x - from.x) * amount, 0.0f, from.z + (to.z - from.z) * amount, 0.0f);
}

float GameInputMin1(float value)
{
    // Caps a rate multiplied by a time step: at rate 6 a long step of 0.2 s gives 1.2, and
    // blending by that would overshoot the target.
    return value < 1.0f ? value : 1.0f;
}
} // namespace

DravonGameInputController::DravonGameInputController() = default;

DravonGameInputController::~DravonGameInputController() = default;

DravonGameEntity* DravonGameInputController::GetFocusedDweller()
{
    return GetDravonGameDelegate().GetFocusData().GetFocusedDweller();
}

void DravonGameInputController::Shutdown()
{
    // A shelter item mode still running gives the HUD, the clocks and its
    // ghost back before it goes.
    DravonInputMode* current = GetCurrentMode();
    if (current != nullptr && !current->IsStandardMode())
        current->OnExit();
    for (std::unique_ptr<DravonInputMode>& mode : m_modes)
        mode.reset();
    // The slots are empty now, so GetCurrentMode returns null until Init fills them again.
    m_currentMode = kModeStandard;
    m_switchPending = false;
}

void DravonGameInputController::Init()
{
    DravonInputController::Init();
    // Lets Init run again on a live controller: a running item mode gets its OnExit before its
    // slot is refilled.
    Shutdown();
    // If memory runs out the slot stays null, and SwitchToMode refuses it. Each mode is given a
    // reference to this controller and must not outlive it.
    m_modes[kModeStandard].reset(new (std::nothrow) DravonGameInputModestandard(*this));
    m_modes[kModeCrafting].reset(new (std::nothrow) DravonGameInputModeshelterItemCrafting(*this));
    m_modes[kModePlacement].reset(new (std::nothrow) DravonGameInputModeshelterItemPlacement(*this));
    m_modes[kModeUpgrade].reset(new (std::nothrow) DravonGameInputModeshelterItemUpgrade(*this));
    m_currentMode = kModeStandard;
    m_pendingMode = kModeStandard;
    m_pendingParameter = 0;
    m_switchPending = false;
    GetDravonInputServices().ResetCursorPosition();
    ResetCamera();
    m_holdTimer = 0.0f;
    // Remembered here so that the first UpdateInput does not take the present focus for a change.
    m_seenFocus = GetFocusedDweller();
}

void DravonGameInputController::ResetCamera()
{
    m_smoothedLook = Vector();
    m_targetLook = Vector();
    m_movedDistance = 0.0f;
    const DravonGameEntity* dweller = GetFocusedDweller();
    // Travel is measured from here. With the former dweller's position left in place, the gap
    // between the two would count as walking and could start the drift at once.
    m_lastDwellerPosition = dweller != nullptr ? dweller->GetGlobalPosition() : Vector();
}

DravonInputMode* DravonGameInputController::GetMode(i32 index) const
{
    return index >= 0 && index < kModeSlotCount ? m_modes[index].get() : nullptr;
}

DravonInputMode* DravonGameInputController::GetCurrentMode() const
{
    return GetMode(m_currentMode);
}

void DravonGameInputController::SetModeSlot(i32 index, std::unique_ptr<DravonInputMode> mode)
{
    // The standard slot cannot be replaced, since it is the one other modes fall back to. A
    // refused mode is destroyed on return, as the parameter owns it.
    if (index <= kModeStandard || index >= kModeSlotCount)
        return;
    // Leaves the mode while it still exists, so its OnExit runs before the assignment below
    // destroys it.
    if (index == m_currentMode)
        SwitchToMode(kModeStandard);
    m_modes[index] = std::move(mode);
}

void DravonGameInputController::SwitchToMode(i32 mode)
{
    // A refused switch leaves the current mode running without an OnExit. The null test also makes
    // the OnEnter call below valid.
    if (mode == m_currentMode || GetMode(mode) == nullptr)
        return;
    if (DravonInputMode* current = GetCurrentMode())
        current->OnExit();
    // Changed between the two calls: OnExit still finds the old mode current, OnEnter the new one.
    m_currentMode = mode;
    GetCurrentMode()->OnEnter();
}

void DravonGameInputController::EnterCraftingMode(const DravonCraftRequest& request)
{
    EnterShelterItemMode(kModeCrafting, request);
}

void DravonGameInputController::EnterPlacementMode(const DravonCraftRequest& request)
{
    EnterShelterItemMode(kModePlacement, request);
}

void DravonGameInputController::EnterShelterItemMode(i32 mode, const DravonCraftRequest& request)
{
    // Null for an empty slot and also for a mode of another kind, so either one ends the call
    // here.
    auto* shelterMode = dynamic_cast<DravonGameInputModeShelterItemPlacementBase*>(GetMode(mode));
    if (shelterMode == nullptr)
        return;
    // Comes before the switch, so that OnEnter runs with the request already handed over.
    shelterMode->Setup(request);
    SwitchToMode(mode);
}

void DravonGameInputController::ResetInputMode()
{
    DravonInputController::ResetInputMode();
    const DravonInputMode* current = GetCurrentMode();
    if (current == nullptr || !current->IsStandardMode())
        SwitchToMode(kModeStandard);
    // Otherwise a switch requested earlier would leave the standard mode again at the next
    // UpdateInput.
    m_switchPending = false;
    m_pendingParameter = 0;
}

void DravonGameInputController::RequestInputMode(i32 mode, i32 parameter)
{
    m_pendingMode = mode;
    m_pendingParameter = parameter;
    m_switchPending = true;
}

void DravonGameInputController::UpdateInput()
{
    DravonInputController::UpdateInput();
    if (m_switchPending && m_pendingMode != m_currentMode)
        SwitchToMode(m_pendingMode);
    // Cleared even when the switch was refused, so a request for an empty slot is not tried again
    // every tick.
    m_switchPending = false;
    m_pendingParameter = 0;

    // Focus changes reach the controller here: the focus data knows no
    // controller.
    DravonGameEntity* focused = GetFocusedDweller();
    // Losing the focus counts as a change too: null differs from the dweller seen before.
    if (focused != m_seenFocus.Get())
    {
        m_seenFocus = focused;
        OnFocusChanged();
    }

    DravonInputServices& services = GetDravonInputServices();
    m_contextPoints.Clear();
    // Without the dweller's point the list holds only what AddContextPoints adds; if that is
    // nothing, icons under the distance rule are hidden.
    if (focused != nullptr && !services.IsWorldBlockedByScreen())
    {
        const DravonMainParams& params = GetDravonMainParams();
        ContextPoint point;
        point.position = focused->GetGlobalPosition() + Vector(0.0f, 0.0f, kDwellerContextPointLift, 0.0f);
        point.inactiveRadius = params.m_iconInactiveDistanceDweller;
        point.invisibleRadius = params.m_iconInvisibleDistanceDweller;
        m_contextPoints.Add(point);
    }
    AddContextPoints(m_contextPoints);
    UpdateItemIcons(m_contextPoints);
}

void DravonGameInputController::UpdateItemIcons(const Dynarray<ContextPoint>& points)
{
    DravonInputServices& services = GetDravonInputServices();
    Dynarray<DravonItemIconEntry>& icons = services.CollectItemIcons();
    const bool byDistance = services.IsScavenge() || services.IsGamepadInputMode();
    // While the scene keeps its indicators hidden (a placement runs) every
    // icon stays out of sight; the next update after they come back gives
    // each its state again.
    const bool hidden = services.AreSceneIndicatorsHidden();
    // The standard mode forces nothing: it is not asked for every item.
    const DravonInputMode* mode = GetCurrentMode();
    const DravonInputMode* forcingMode = mode != nullptr && !mode->IsStandardMode() ? mode : nullptr;
    const ContextPoint* first = points.Size() > 0 ? &points[0] : nullptr;
    const i32 pointCount = points.Size();
    DravonItemIconEntry* entries = icons.Size() > 0 ? &icons[0] : nullptr;
    const i32 iconCount = icons.Size();
    for (i32 i = 0; i < iconCount; ++i)
    {
        DravonItemIconEntry& entry = entries[i];
        if (hidden)
        {
            entry.state = 3;
            continue;
        }
        // An item in use or tagged "ForceActiveContextMenu" stays active at
        // any distance, also while no point is near.
        if (!byDistance || entry.alwaysActive)
        {
            entry.state = 1;
            continue;
        }
        // Starts at hidden, the largest state, so each point can only lower it and an empty list
        // leaves the icon hidden.
        u32 state = 3;
        for (i32 p = 0; p < pointCount; ++p)
        {
            const ContextPoint& point = first[p];
            const float dx = entry.position.x - point.position.x;
            const float dz = entry.position.z - point.position.z;
            const float distanceSquared = dx * dx + dz * dz;
            // Compares squares to avoid a root. With radii 2 and 4, a squared distance of 3 gives
            // 1, 9 gives 2, and exactly 16 gives 3, since the tests are strict.
            u32 here = distanceSquared < point.inactiveRadius * point.inactiveRadius     ? 1u
                       : distanceSquared < point.invisibleRadius * point.invisibleRadius ? 2u
                                                                                         : 3u;
            if (here > 1 && forcingMode != nullptr && forcingMode->ForcesIconActive(distanceSquared))
                here = 1;
            state = here < state ? here : state;
        }
        entry.state = state;
    }
    if (services.ApplyItemIconStates(icons))
        OnItemIconsChanged();
}

void DravonGameInputController::OrderDwellerToGo(const Vector& point, float unused, bool run)
{
    (void)unused;
    DravonGameEntity* dweller = GetFocusedDweller();
    if (dweller == nullptr)
        return;
    const double now = GetDravonInputServices().GetGameplaySeconds();
    // Orders at 10.0 s and 10.5 s make the second a run; at 10.6 s it would be a walk. Each order
    // restarts the window, so a steady series keeps running.
    const bool quickSecond = m_lastOrdered.Get() == dweller && now - m_lastOrderTime <= kRunOrderSeconds;
    DravonGoToOrder order;
    order.Position = Vector(point.x, 1.0f, point.z + GetDravonMainParams().m_moveInputOffset, point.w);
    order.Run = run || quickSecond;
    GameConsole::PrintMessage(kLogInfo, kChannelGeneral, "[Input] %s ordered to %s to (%.2f, %.2f)",
                              dweller->GetName().GetText(), order.Run ? "run" : "walk", order.Position.x,
                              order.Position.z);
    // The order is a local, so a receiver must copy whatever it needs after this call.
    dweller->SendGameEvent(DRAVON_EVENT_ORDERDWELLERTOGO, &order, false);
    m_lastOrderTime = now;
    m_lastOrderTarget = point;
    m_lastOrdered = dweller;
}

void DravonGameInputController::OnFocusChanged()
{
    ResetCamera();
}

void DravonGameInputController::RecenterCamera()
{
    // As long as the blend below, so UpdateCamera does not cut it short with its own call, which
    // has no blend.
    m_holdTimer = kRecenterHoldSeconds;
    m_smoothedLook = Vector();
    m_targetLook = Vector();
    if (DravonGameEntity* dweller = GetFocusedDweller())
        GetDravonInputServices().CenterCameraOn(dweller, Vector(), kRecenterHoldSeconds, false);
}

void DravonGameInputController::UpdateCamera()
{
    DravonInputServices& services = GetDravonInputServices();
    const float step = services.GetGameStep();
    // The dweller's last position is not refreshed during the hold, so the way covered meanwhile
    // is added in the first tick that measures travel.
    if (m_holdTimer > 0.0f)
    {
        m_holdTimer -= step;
        return;
    }
    const i32 mode = GetCameraFollowMode();
    DravonGameEntity* dweller = GetFocusedDweller();
    if (mode == 0 || dweller == nullptr)
        return;
    const Vector position = dweller->GetGlobalPosition();
    const Vector stick = services.GetRightStick();
    // The limit is on the squared length: a stick at 0.3 gives 0.09 and is ignored, one at 0.4
    // gives 0.16 and counts. In forced follow the stick has no say.
    if (mode == 1 && stick.x * stick.x + stick.y * stick.y > kLookStickDeadZoneSquared)
    {
        m_targetLook.x += kLookStickStep * stick.x;
        m_targetLook.z += kLookStickStep * stick.y;
        const float length = std::sqrt(m_targetLook.x * m_targetLook.x + m_targetLook.z * m_targetLook.z);
        // Keeps the target within a circle of radius 1 and its direction intact: (1, 0.1) has
        // length 1.005 and becomes about (0.995, 0.0995).
        if (length > 1.0f)
        {
            m_targetLook.x /= length;
            m_targetLook.z /= length;
        }
        m_movedDistance = 0.0f;
    }
    else
    {
        const float dx = position.x - m_lastDwellerPosition.x;
        const float dz = position.z - m_lastDwellerPosition.z;
        m_movedDistance += std::sqrt(dx * dx + dz * dz);
        // Counts the path walked since the stick was last used, not the distance from that place.
        // Beyond 2 units the target shrinks towards zero: a step of 0.1 s takes 20 percent, so 0.5
        // becomes 0.4. The sum stays, so the drift goes on even if the dweller stops.
        if (m_movedDistance > kLookDriftDistance)
            m_targetLook = GameInputBlend(m_targetLook, Vector(), GameInputMin1(kLookDriftRate * step));
    }
    m_lastDwellerPosition = position;
    m_smoothedLook = GameInputBlend(m_smoothedLook, m_targetLook, GameInputMin1(kLookSmoothRate * step));
    // No blend time, because the offset has already been smoothed above.
    services.CenterCameraOn(dweller, m_smoothedLook, 0.0f, mode == 2);
}
