#include "game/ui/input/DravonGamepadGameInputController.h"

#include "core/math/BoundingBox4.h"
#include "game/bt/DravonEntityListVariable.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonDwellerWeaponsRequest.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityGroups.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/DravonTemplateTypes.h"
#include "game/flow/DravonFocusData.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/VCDravonItemAction.h"
#include "game/movement/DravonCombatModeRequest.h"
#include "game/movement/DravonGamepadMoveRecord.h"
#include "game/movement/DravonTargetingRequest.h"
#include "game/ui/panels/DravonUIGamepadRadialMenu.h"
#include "game/ui/panels/GamepadActionButtons.h"
#include "reflection/TemplateTypeTable.h"
#include "resources/templates/EntityTemplate.h"
#include "scene/MeshEntity.h"
#include "ui/UIElement.h"
#include "ui/UIEvent.h"

#include <cmath>
#include <new>

namespace
{
// The actions of the pad's table that the controller reads.
constexpr u32 kPadActionA = 2;
constexpr u32 kPadActionYUp = 3;
constexpr u32 kPadActionY = 4;
constexpr u32 kPadActionRightShoulder = 5;
constexpr u32 kPadActionLeftShoulder = 6;
constexpr u32 kPadActionDpadRight = 7;
constexpr u32 kPadActionDpadLeft = 8;
constexpr u32 kPadActionEndDay = 9;
constexpr u32 kPadActionSlowWalk = 11;
constexpr u32 kPadActionRun = 12;
constexpr u32 kPadActionStart = 13;
constexpr u32 kPadActionEndNight = 14;
constexpr u32 kPadActionNextTarget = 18;
constexpr u32 kPadActionPreviousTarget = 19;
constexpr u32 kPadActionNextWeapon = 20;
constexpr u32 kPadActionPreviousWeapon = 21;
constexpr u32 kPadActionAttack = 22;
constexpr u32 kPadActionZoomIn = 31;
constexpr u32 kPadActionZoomOut = 32;
constexpr u32 kPadActionBack = 33;
// Action 36 belongs to conversations: the pad step reads 0..35.
constexpr u32 kPadStepActionCount = 36;
// The raw d-pad-down bit, read beside the table for the walker.
constexpr u32 kPadButtonDpadDown = 2;

constexpr float kDegreesPerRadian = 57.29577951308232f;

bool GamepadControllerIsItemEntity(const Entity& entity)
{
    const EntityTemplate* entityTemplate = entity.GetTemplate();
    return entityTemplate != nullptr &&
           IsTemplateTypeDerivedFrom(GetTemplateTypeTable(), entityTemplate->GetTypeId(),
                                     DRAVON_TEMPLATE_ITEMENTITY);
}

bool GamepadControllerIsInCombat(DravonGameEntity& dweller)
{
    bool combat = false;
    dweller.SendGameEvent(DRAVON_EVENT_ISINCOMBATMODE, &combat, false);
    return combat;
}

void GamepadControllerSetCombatMode(DravonGameEntity& dweller, bool on)
{
    DravonCombatModeRequest request;
    request.combatMode = on;
    request.secondFlag = true;
    dweller.SendGameEvent(DRAVON_EVENT_SETCOMBATMODE, &request, false);
}

// One target the stick can pick: its marker, the enemy, its direction from
// the dweller and the list it is listed in.
struct GamepadTargetCandidate
{
    UIElement* marker = nullptr;
    DravonGameEntity* entity = nullptr;
    float angle = 0.0f;
};

// Clears the pad's highlight of the entry holding `marker` in `list`.
void GamepadControllerClearTargetHighlight(DravonTargetEntryList* list, const UIElement* marker)
{
    if (list == nullptr)
        return;
    for (DravonTargetEntry& entry : list->entries)
    {
        if (entry.crosshair.Get() == marker)
            entry.highlightedWithPad = false;
    }
}

void GamepadControllerSetTargetHighlight(DravonTargetEntryList* list, const UIElement* marker)
{
    if (list == nullptr)
        return;
    for (DravonTargetEntry& entry : list->entries)
    {
        if (entry.crosshair.Get() == marker)
            entry.highlightedWithPad = true;
    }
}
} // namespace

DravonGamepadGameInputController::DravonGamepadGameInputController() = default;

DravonGamepadGameInputController::~DravonGamepadGameInputController()
{
    StopRumble();
    CloseRadialMenu();
}

void DravonGamepadGameInputController::Shutdown()
{
    DravonGameInputController::Shutdown();
    StopRumble();
    CloseRadialMenu();
}

void DravonGamepadGameInputController::Init()
{
    DravonGameInputController::Init();
    m_nearItems.Clear();
    m_actionButtons.Clear();
    m_buttonOffsets.Clear();
    m_nearestItem = nullptr;
    m_highlightedButton = nullptr;
    m_lastHighlightedId = 0;
    m_targetElement = nullptr;
    m_targetEntity = nullptr;
    m_targetHighlightPending = false;
    m_yHoldTime = 0.0f;
    m_yHoldArmed = false;
    m_rumble.Clear();
    m_reselect = true;
    m_highlightSuspended = false;
    m_dwellerControlled = true;
    CloseRadialMenu();
    m_radialMenu.reset(new (std::nothrow) DravonUIGamepadRadialMenu());
}

void DravonGamepadGameInputController::SetRadialMenu(std::unique_ptr<DravonUIGamepadRadialMenu> menu)
{
    CloseRadialMenu();
    m_radialMenu = std::move(menu);
}

void DravonGamepadGameInputController::CloseRadialMenu()
{
    if (m_radialMenu != nullptr && m_radialMenu->IsOpen())
        m_radialMenu->SetOpen(false);
}

DravonItemEntity* DravonGamepadGameInputController::GetNearestItem() const
{
    return m_nearestItem.Get();
}

UIElement* DravonGamepadGameInputController::GetHighlightedButton() const
{
    return m_highlightedButton.Get();
}

UIElement* DravonGamepadGameInputController::GetTargetElement() const
{
    return m_targetElement.Get();
}

DravonGameEntity* DravonGamepadGameInputController::GetTargetEntity() const
{
    return m_targetEntity.Get();
}

bool DravonGamepadGameInputController::IsActionDown(u32 action) const
{
    const u32 code = GetGamepadActionButton(action);
    return code != 0 && GetDravonInputServices().IsPadButtonPressedForTheFirstTime(code);
}

bool DravonGamepadGameInputController::IsActionHeld(u32 action) const
{
    const u32 code = GetGamepadActionButton(action);
    return code != 0 && GetDravonInputServices().IsPadButtonHeld(code);
}

// ---- The tick ----

void DravonGamepadGameInputController::ProcessPointer()
{
    DravonGameInputController::ProcessPointer();
    DravonInputMode* mode = GetCurrentMode();
    if (mode != nullptr && mode->ProcessGamepad())
    {
        // The menu's Y release would never be read: it must not hold the
        // clocks under the mode.
        CloseRadialMenu();
        return;
    }
    PadStep();
    DravonInputServices& services = GetDravonInputServices();
    const bool heldByPause = GetDravonMainParams().m_traditionalPause && services.IsGameplayPaused();
    if (!heldByPause && services.IsKeyPressedForTheFirstTime(kKeyLeftShift) &&
        services.AreDeveloperCheatsOn())
        services.ToggleFastForward();
}

void DravonGamepadGameInputController::PadStep()
{
    DravonInputServices& services = GetDravonInputServices();
    if (IsActionDown(kPadActionBack))
        services.TogglePause();
    if (services.IsGamepadInputBlocked())
    {
        // A blocked pad reads no Y release: an open menu would hold the
        // clocks until the block lifts, which may wait for them.
        CloseRadialMenu();
        return;
    }
    if (m_radialMenu != nullptr && m_radialMenu->IsOpen())
    {
        RadialMenuStep();
        return;
    }
    DravonGameEntity* dweller = GetFocusedDweller();
    if (dweller != nullptr)
    {
        const SafePointer<DravonGameEntity> alive(dweller);
        MovementStep(*dweller);
        // The walk's events may take the dweller away.
        if (alive.Get() != nullptr)
            CombatStep(*dweller);
        dweller = alive.Get();
    }
    ButtonsStep(dweller);

    // A short Y press opens the inventory; one that was held long enough
    // opened the radial menu and was disarmed there.
    const u32 yCode = GetGamepadActionButton(kPadActionYUp);
    if (services.IsPadButtonReleasedForTheFirstTime(yCode) && !services.IsPadButtonConsumed(yCode) &&
        (services.IsScavenge() || m_yHoldArmed))
        services.ClickHudButton(kInventoryButton);

    if (!(GetDravonMainParams().m_traditionalPause && services.IsGameplayPaused()))
    {
        for (u32 action = 0; action < kPadStepActionCount; ++action)
        {
            if (!IsActionDown(action))
                continue;
            const bool scavenge = services.IsScavenge();
            switch (action)
            {
            case kPadActionRightShoulder:
            case kPadActionLeftShoulder:
                if (!scavenge && services.IsInGameScreenShown())
                    GetDravonGameDelegate().GetFocusData().SelectNextDweller(
                        action == kPadActionRightShoulder ? 1 : -1);
                break;
            case kPadActionDpadRight:
                CycleActionButton(1);
                break;
            case kPadActionDpadLeft:
                CycleActionButton(-1);
                break;
            case kPadActionEndDay:
                if (!scavenge && services.IsInGameScreenShown())
                    services.ClickHudButton(kEndDayButton);
                break;
            case kPadActionStart:
                services.ClickHudButton(kMenuButton);
                break;
            case kPadActionEndNight:
                if (scavenge && services.IsInGameScreenShown())
                    services.ClickHudButton(kEndDayButton);
                break;
            case kPadActionNextTarget:
                CycleTarget(1);
                break;
            case kPadActionPreviousTarget:
                CycleTarget(-1);
                break;
            case kPadActionNextWeapon:
                CycleWeapon(1);
                break;
            case kPadActionPreviousWeapon:
                CycleWeapon(-1);
                break;
            default:
                break;
            }
            // Any other button pressed meanwhile makes the Y press no tap.
            m_yHoldArmed = false;
        }
        YHoldStep(GetFocusedDweller());
    }
    UpdateCamera();
}

void DravonGamepadGameInputController::RadialMenuStep()
{
    DravonInputServices& services = GetDravonInputServices();
    const Vector stick = services.GetLeftStick();
    if (std::fabs(stick.x) >= kRadialStickThreshold || std::fabs(stick.y) >= kRadialStickThreshold)
    {
        // Clockwise from up: above 0 up to 360.
        float angle = std::atan2(stick.x, stick.y) * kDegreesPerRadian;
        if (angle <= 0.0f)
            angle += 360.0f;
        m_radialMenu->HighlightByAngle(angle);
    }
    if (!services.IsPadButtonReleasedForTheFirstTime(GetGamepadActionButton(kPadActionYUp)))
        return;
    const DravonUIGamepadRadialMenu::Entry* entry = m_radialMenu->GetHighlightedEntry();
    DravonItemEntity* item = entry != nullptr ? entry->providerItem.Get() : nullptr;
    VCDravonItemAction* action = entry != nullptr ? entry->providerAction.Get() : nullptr;
    // The item refuses actions tagged "IgnoreClicks" and orders the focused
    // dweller at once.
    if (entry != nullptr && entry->enabled && item != nullptr && action != nullptr)
        item->OnActionIconUsed(action);
    CloseRadialMenu();
}

void DravonGamepadGameInputController::MovementStep(DravonGameEntity& dweller)
{
    DravonInputServices& services = GetDravonInputServices();
    DravonGamepadMoveRecord record;
    record.Stick = services.GetLeftStick();
    record.GoToMode = 0;
    if (IsActionHeld(kPadActionRun))
        record.GoToMode = 2;
    else if (IsActionHeld(kPadActionSlowWalk) && !dweller.HasTag("ForceWalk"))
        record.GoToMode = 1;
    record.DpadDownPressed = services.IsPadButtonPressedForTheFirstTime(kPadButtonDpadDown) ? 1 : 0;
    const SafePointer<DravonGameEntity> alive(&dweller);
    dweller.SendGameEvent(DRAVON_EVENT_MOVEWITHGAMEPAD, &record, false);
    if (alive.Get() == nullptr)
        return;
    if (dweller.IsDuringMovement())
    {
        m_reselect = true;
        RefreshNearItems(true);
    }
    if (m_reselect && alive.Get() != nullptr)
        RebuildActionButtons(true);
}

void DravonGamepadGameInputController::CombatStep(DravonGameEntity& dweller)
{
    if (!GetDravonInputServices().IsScavenge())
        return;
    const SafePointer<DravonGameEntity> alive(&dweller);
    const bool combat = GamepadControllerIsInCombat(dweller);
    if (combat && m_targetElement.Get() == nullptr)
        CycleTarget(1);
    if (alive.Get() == nullptr)
        return;
    UIElement* marker = m_targetElement.Get();
    if (m_targetHighlightPending && marker != nullptr && marker->IsVisible())
    {
        marker->ApplyRecipePreset(kHighlightPreset, true, 0.0f, kHighlightPresetFlags);
        m_targetHighlightPending = false;
    }
    DravonTargetingRequest request;
    request.Target = combat ? m_targetEntity.Get() : nullptr;
    dweller.SendGameEvent(DRAVON_EVENT_BEGINTARGETING, &request, false);
}

void DravonGamepadGameInputController::ButtonsStep(DravonGameEntity* dweller)
{
    if (dweller == nullptr)
        return;
    if (m_highlightedButton.Get() == nullptr && m_actionButtons.Size() > 0)
        RefreshNearItems(true);
    if (IsActionDown(kPadActionA))
    {
        if (UIElement* button = m_highlightedButton.Get())
            button->DispatchStateEvent(UIEVENT_ACTION, 0, 0, 0);
    }
    DravonGameEntity* target = m_targetEntity.Get();
    if (m_targetElement.Get() != nullptr && target != nullptr && IsActionDown(kPadActionAttack))
    {
        if (DravonGameEntity* still = GetFocusedDweller())
            still->SendGameEvent(DRAVON_EVENT_INJECTATTACK, target, false);
    }
}

void DravonGamepadGameInputController::YHoldStep(DravonGameEntity* dweller)
{
    DravonInputServices& services = GetDravonInputServices();
    const u32 yCode = GetGamepadActionButton(kPadActionY);
    if (services.IsScavenge() || services.IsPadButtonConsumed(yCode) || services.GetDayProgress() >= 1.0f ||
        !services.IsInGameScreenShown())
        return;
    if (services.IsPadButtonPressedForTheFirstTime(yCode) && services.GetTimeMultiplier() > 0.0f)
    {
        m_yHoldArmed = true;
        m_yHoldTime = 0.0f;
        return;
    }
    if (!services.IsPadButtonHeld(yCode) || !m_yHoldArmed || m_radialMenu == nullptr ||
        m_radialMenu->IsOpen())
        return;
    m_yHoldTime += services.GetGameStep();
    if (m_yHoldTime < kYHoldSeconds)
        return;
    if (dweller != nullptr)
        m_radialMenu->SetOpen(true);
    m_yHoldArmed = false;
    m_yHoldTime = 0.0f;
}

void DravonGamepadGameInputController::UpdateInput()
{
    DravonGameInputController::UpdateInput();
    UpdateRumble();
}

// ---- Focus and control ----

void DravonGamepadGameInputController::OnFocusChanged()
{
    DravonGameInputController::OnFocusChanged();
    // The menu's needs and their providers were the old dweller's.
    CloseRadialMenu();
    if (GetFocusedDweller() != nullptr)
        OnDwellerControlChanged(true);
    RefreshNearItems(true);
    m_reselect = true;
}

void DravonGamepadGameInputController::OnDwellerControlChanged(bool controlled)
{
    m_dwellerControlled = controlled;
    if (controlled != m_highlightSuspended)
        return;
    if (controlled)
    {
        m_highlightSuspended = false;
        RefreshNearItems(true);
        return;
    }
    HighlightButton(nullptr);
    m_highlightSuspended = true;
}

void DravonGamepadGameInputController::OnFlowStateEntered(bool entered)
{
    DravonGameInputController::OnFlowStateEntered(entered);
    CloseRadialMenu();
    HighlightButton(nullptr);
    m_lastHighlightedId = 0;
    m_reselect = true;
}

void DravonGamepadGameInputController::OnItemIconsChanged()
{
    RefreshNearItems(false);
}

// ---- Near items and their buttons ----

void DravonGamepadGameInputController::RefreshNearItems(bool reselect)
{
    m_nearItems.Clear();
    m_nearestItem = nullptr;
    DravonGameEntity* dweller = GetFocusedDweller();
    if (dweller != nullptr)
    {
        DravonInputServices& services = GetDravonInputServices();
        const Vector centre =
            dweller->GetGlobalPosition() + Vector(0.0f, 0.0f, kDwellerContextPointLift, 0.0f);
        const i32 room = services.FindRoomIndexAt(centre);
        Dynarray<Entity*> found;
        services.GatherEntitiesNear(centre, kNearItemRadius, DRAVON_GROUP_ITEM, found);
        float nearest = kNearestItemDistanceSquared;
        for (i32 i = 0; i < found.Size(); ++i)
        {
            Entity* entity = found[i];
            if (entity == nullptr || !GamepadControllerIsItemEntity(*entity))
                continue;
            DravonItemEntity* item = DravonItemEntity::From(entity);
            if (item == nullptr || item->GetIconMarker() == nullptr)
                continue;
            const Vector at = item->GetGlobalPosition();
            if (services.FindRoomIndexAt(at) != room)
                continue;
            m_nearItems.Add(SafePointer<DravonItemEntity>(item));
            const float dx = at.x - centre.x;
            const float dz = at.z - centre.z;
            const float distanceSquared = dx * dx + dz * dz;
            if (distanceSquared < nearest)
            {
                nearest = distanceSquared;
                m_nearestItem = item;
            }
        }
    }
    RebuildActionButtons(reselect);
    if (m_highlightedButton.Get() == nullptr)
    {
        if (DravonItemEntity* item = m_nearestItem.Get())
            HighlightButton(item->GetActionIcon(0));
    }
}

void DravonGamepadGameInputController::RebuildActionButtons(bool reselect)
{
    m_actionButtons.Clear();
    m_buttonOffsets.Clear();
    DravonGameEntity* dweller = GetFocusedDweller();
    if (dweller == nullptr)
    {
        HighlightButton(nullptr);
        m_reselect = false;
        return;
    }
    DravonInputServices& services = GetDravonInputServices();
    const SafePointer<DravonGameEntity> alive(dweller);

    // Only the reference point's x counts: the buttons are ordered across
    // the screen.
    Vector eye = dweller->GetGlobalPosition();
    dweller->GetEyePosition(eye);
    if (const MeshEntity* body = dweller->GetCollidableChild())
    {
        const BoundingBox4 box = body->ComputeWorldBounds();
        eye = eye + Vector((box.max.x - box.min.x) * 0.5f, (box.max.y - box.min.y) * 0.5f,
                           (box.max.z - box.min.z) * 0.5f, 0.0f);
    }
    Vector reference;
    if (!services.WorldToScreen(eye, reference))
        reference = Vector(0.5f, 0.5f, 0.0f, 1.0f);

    // The items' "IsEnabled" is script: collect first, then order.
    for (i32 i = 0; i < m_nearItems.Size(); ++i)
    {
        DravonItemEntity* item = m_nearItems[i].Get();
        if (item == nullptr || alive.Get() == nullptr)
            continue;
        DynarraySafe<SafePointer<UIElement>> buttons;
        item->CollectEnabledActionIcons(buttons, dweller);
        for (i32 b = 0; b < buttons.Size(); ++b)
        {
            UIElement* button = buttons[b].Get();
            Vector at;
            if (button == nullptr || !services.GetElementScreenPosition(button, at))
                continue;
            const float offset = at.x - reference.x;
            i32 slot = 0;
            while (slot < m_buttonOffsets.Size() && m_buttonOffsets[slot] <= offset)
                ++slot;
            if (m_actionButtons.InsertAt(buttons[b], slot) >= 0 && m_buttonOffsets.InsertAt(offset, slot) < 0)
                m_actionButtons.RemoveAt(slot);
        }
    }
    if (alive.Get() == nullptr)
    {
        HighlightButton(nullptr);
        m_reselect = false;
        return;
    }

    const bool moving = dweller->IsDuringMovement();
    const bool acting = alive.Get() != nullptr && dweller->IsRunningItemAction();
    UIElement* chosen = nullptr;
    if ((!reselect && !moving) || acting)
    {
        for (i32 i = 0; i < m_actionButtons.Size() && m_lastHighlightedId != 0; ++i)
        {
            UIElement* button = m_actionButtons[i].Get();
            if (button != nullptr && button->GetId() == m_lastHighlightedId)
            {
                chosen = button;
                break;
            }
        }
    }
    if (chosen == nullptr)
    {
        float best = 0.0f;
        for (i32 i = 0; i < m_actionButtons.Size(); ++i)
        {
            UIElement* button = m_actionButtons[i].Get();
            const float distance = std::fabs(m_buttonOffsets[i]);
            if (button != nullptr && (chosen == nullptr || distance < best))
            {
                chosen = button;
                best = distance;
            }
        }
    }
    if (chosen != m_highlightedButton.Get())
        HighlightButton(chosen);
    m_reselect = false;
}

void DravonGamepadGameInputController::HighlightButton(UIElement* button)
{
    if (m_highlightSuspended && !m_dwellerControlled)
        return;
    UIElement* current = m_highlightedButton.Get();
    if (button == current)
        return;
    m_highlightedButton = nullptr;
    m_lastHighlightedId = 0;
    if (current != nullptr)
        current->DispatchStateEvent(UIEVENT_MOUSEOVEREND, 0, 0, 0);
    // The event may have released the new button.
    const SafePointer<UIElement> next(button);
    if (next.Get() == nullptr)
        return;
    next.Get()->DispatchStateEvent(UIEVENT_MOUSEOVERBEGIN, 0, 0, 0);
    if (UIElement* still = next.Get())
    {
        still->ApplyRecipePreset(kHighlightPreset, true, 0.0f, kHighlightPresetFlags);
        m_highlightedButton = still;
        m_lastHighlightedId = still->GetId();
    }
}

void DravonGamepadGameInputController::CycleActionButton(i32 step)
{
    const i32 count = m_actionButtons.Size();
    if (count == 0)
        return;
    i32 index = 0;
    const i32 current = m_highlightedButton.Get() != nullptr ? m_actionButtons.Find(m_highlightedButton) : -1;
    if (current >= 0)
        index = ((current + step) % count + count) % count;
    HighlightButton(m_actionButtons[index].Get());
    // The player's choice stays while the dweller stands.
    m_reselect = false;
}

// ---- Targets and weapons ----

void DravonGamepadGameInputController::CycleTarget(i32 step)
{
    DravonInputServices& services = GetDravonInputServices();
    DravonGameEntity* dweller = GetFocusedDweller();
    if (dweller == nullptr || !services.IsScavenge() || !GamepadControllerIsInCombat(*dweller))
        return;
    dweller = GetFocusedDweller();
    if (dweller == nullptr)
        return;
    AIBlackboard& blackboard = dweller->GetAIBlackboard();
    DravonTargetEntryList* lists[2] = {GetEntityList(blackboard, kBlackboardShootTargets),
                                       GetEntityList(blackboard, kBlackboardHitTargets)};
    const Vector from = dweller->GetGlobalPosition();
    Dynarray<GamepadTargetCandidate> candidates;
    for (DravonTargetEntryList* list : lists)
    {
        if (list == nullptr)
            continue;
        for (const DravonTargetEntry& entry : list->entries)
        {
            UIElement* marker = entry.crosshair.Get();
            DravonGameEntity* target = entry.target.Get();
            Vector at;
            if (marker == nullptr || target == nullptr || !services.GetElementScreenPosition(marker, at) ||
                at.x < 0.0f || at.x > 1.0f || at.y < 0.0f || at.y > 1.0f)
                continue;
            const Vector to = target->GetGlobalPosition();
            GamepadTargetCandidate candidate;
            candidate.marker = marker;
            candidate.entity = target;
            candidate.angle = std::atan2(to.x - from.x, to.z - from.z) * kDegreesPerRadian;
            i32 slot = 0;
            while (slot < candidates.Size() && candidates[slot].angle < candidate.angle)
                ++slot;
            candidates.InsertAt(candidate, slot);
        }
    }
    const i32 count = candidates.Size();
    if (count == 0)
        return;
    i32 index = 0;
    UIElement* current = m_targetElement.Get();
    for (i32 i = 0; i < count && current != nullptr; ++i)
    {
        if (candidates[i].marker == current)
        {
            index = ((i + step) % count + count) % count;
            break;
        }
    }
    const GamepadTargetCandidate& chosen = candidates[index];
    if (chosen.marker != current)
    {
        if (current != nullptr)
        {
            GamepadControllerClearTargetHighlight(lists[0], current);
            GamepadControllerClearTargetHighlight(lists[1], current);
        }
        m_targetElement = chosen.marker;
        GamepadControllerSetTargetHighlight(lists[0], chosen.marker);
        GamepadControllerSetTargetHighlight(lists[1], chosen.marker);
        m_targetHighlightPending = true;
    }
    m_targetEntity = chosen.entity;
}

void DravonGamepadGameInputController::CycleWeapon(i32 step)
{
    DravonInputServices& services = GetDravonInputServices();
    DravonGameEntity* dweller = GetFocusedDweller();
    if (dweller == nullptr || !services.IsScavenge())
        return;
    services.PlayUISound(kWeaponCycleSound);
    const SafePointer<DravonGameEntity> alive(dweller);
    const bool combat = GamepadControllerIsInCombat(*dweller);
    if (alive.Get() == nullptr)
        return;
    DravonDwellerWeaponsRequest weapons;
    dweller->SendGameEvent(DRAVON_EVENT_GETDWELLERWEAPONS, &weapons, false);
    if (alive.Get() == nullptr)
        return;
    if (combat)
    {
        const i32 index = weapons.activeIndex + step;
        if (index < 0)
            GamepadControllerSetCombatMode(*dweller, false);
        else if (index < weapons.weapons.Size())
        {
            NameString name = weapons.weapons[index].weaponName;
            dweller->SendGameEvent(DRAVON_EVENT_DWELLERTAKEWEAPON, &name, false);
        }
        return;
    }
    if (step <= 0)
        return;
    GamepadControllerSetCombatMode(*dweller, true);
    if (alive.Get() != nullptr && weapons.weapons.Size() > 0)
    {
        NameString name = weapons.weapons[0].weaponName;
        dweller->SendGameEvent(DRAVON_EVENT_DWELLERTAKEWEAPON, &name, false);
    }
}

// ---- Camera ----

void DravonGamepadGameInputController::UpdateCamera()
{
    DravonGameInputController::UpdateCamera();
    DravonInputServices& services = GetDravonInputServices();
    const float step = services.GetGameplayStep() * GetDravonMainParams().m_gamepadCameraZoomMult;
    if (IsActionHeld(kPadActionZoomOut))
        services.ZoomCamera(-step);
    if (IsActionHeld(kPadActionZoomIn))
        services.ZoomCamera(step);
}

i32 DravonGamepadGameInputController::GetCameraFollowMode() const
{
    const DravonGameEntity* dweller = GetFocusedDweller();
    return dweller != nullptr && dweller->HasTag("ForceCameraFollow") ? 2 : 1;
}

// ---- Rumble ----

void DravonGamepadGameInputController::Vibrate(float left, float right, float third, float seconds)
{
    DravonGameInputController::Vibrate(left, right, third, seconds);
    AddRumble(left, right, seconds, 0.0f);
}

void DravonGamepadGameInputController::AddRumble(float left, float right, float duration, float delay)
{
    RumbleRequest request;
    request.left = left;
    request.right = right;
    request.duration = duration;
    request.delay = delay;
    m_rumble.Add(request);
}

void DravonGamepadGameInputController::UpdateRumble()
{
    const float step = GetDravonInputServices().GetGameStep();
    float left = 0.0f;
    float right = 0.0f;
    for (i32 i = m_rumble.Size() - 1; i >= 0; --i)
    {
        RumbleRequest& request = m_rumble[i];
        if (request.delay > 0.0f)
        {
            request.delay -= step;
            if (request.delay > 0.0f)
                continue;
        }
        request.duration -= step;
        if (request.duration < 0.0f)
        {
            m_rumble.RemoveAtSwappingLast(i);
            continue;
        }
        left = request.left > left ? request.left : left;
        right = request.right > right ? request.right : right;
    }
    GetDravonInputServices().SetPadVibration(left, right);
    m_sentLeft = left;
    m_sentRight = right;
}

void DravonGamepadGameInputController::StopRumble()
{
    m_rumble.Clear();
    if (m_sentLeft == 0.0f && m_sentRight == 0.0f)
        return;
    GetDravonInputServices().SetPadVibration(0.0f, 0.0f);
    m_sentLeft = 0.0f;
    m_sentRight = 0.0f;
}
