/*
 * Lets a behaviour tree steer the game camera and switch gamepad and mouse input. The camera tasks
 * act in Execute and finish in that same call, without waiting for a move or zoom to play out. The
 * input switches act in Condition and succeed whatever the value. All of these change state shared
 * by the whole game, and nothing here undoes a block or unlock when the tree moves on, so a tree
 * has to run the task again with the opposite value. The last task changes nothing and only
 * reports whether the agent is the focused dweller under gamepad control.
 */
#include "game/bt/tasks/CameraInputTasks.h"

#include "app/game/Game.h"
#include "core/log/GameConsole.h"
#include "game/bt/DravonTaskContext.h"
#include "game/bt/DravonTaskRegistration.h"
#include "game/bt/DravonTaskTargets.h"
#include "game/entities/DravonGameEntity.h"
#include "game/flow/DravonFocusData.h"
#include "game/flow/DravonGameCamera.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonItemEntity.h"
#include "game/shelter/DravonScene.h"
#include "input/InputKeys.h"
#include "scene/EntityManager.h"

// These objects are not used by name below; constructing them is their purpose, so a task class
// added here needs a line of its own.
static const DravonTaskRegistration<BTTaskDravonBlockCamera> s_blockCameraRegistration;
static const DravonTaskRegistration<BTTaskDravonSetCameraPosition> s_setCameraPositionRegistration;
static const DravonTaskRegistration<BTTaskDravonSetCameraVerticalFocusOffset>
    s_setCameraVerticalFocusOffsetRegistration;
static const DravonTaskRegistration<BTTaskDravonSetCameraZoom> s_setCameraZoomRegistration;
static const DravonTaskRegistration<BTTaskDravonForceBlockGamepadInput> s_forceBlockGamepadInputRegistration;
static const DravonTaskRegistration<BTTaskDravonForceUnlockGamepadCamera>
    s_forceUnlockGamepadCameraRegistration;
static const DravonTaskRegistration<ZK_BTTaskDravonBlockMouseInput> s_blockMouseInputRegistration;
static const DravonTaskRegistration<BTTaskDravonDwellerIsControlledWithGamepad>
    s_dwellerIsControlledWithGamepadRegistration;

namespace CameraInputTaskParts
{
constexpr u32 kInput = kBehaviourPropertyListenable;
// Used for the property that hands a table of value names to Add.
constexpr u32 kValueNames = 0x80;
// The position of a name is the number kept in m_curveType, which Execute casts and passes on as
// the camera's curve. Reordering would therefore change the meaning of stored nodes. The null
// closes the list.
const char* const kZoomCurveNames[] = {"Linear", "Square", "Inverted Square", "HalfSine", "Follow target",
                                       "None",   nullptr};
} // namespace CameraInputTaskParts

// ---- Camera ----

void BTTaskDravonBlockCamera::RegisterRTTI(RTTIClassBuilder<BTTaskDravonBlockCamera>& builder)
{
    using T = BTTaskDravonBlockCamera;
    builder.Add("Block", &T::m_block, CameraInputTaskParts::kInput, "Blokuje kamere (false: odblokowuje)");
}

i32 BTTaskDravonBlockCamera::Execute(BehaviourTreeInstance& ctx, u32 base)
{
    (void)ctx;
    (void)base;
    // One call serves both directions, and the earlier state is not kept: false unblocks the
    // camera no matter who blocked it.
    GetDravonGameCamera().SetBlocked(m_block);
    return kBehaviourSuccess;
}

void BTTaskDravonSetCameraPosition::RegisterRTTI(RTTIClassBuilder<BTTaskDravonSetCameraPosition>& builder)
{
    using T = BTTaskDravonSetCameraPosition;
    using namespace CameraInputTaskParts;
    // Version 2 brought the three properties marked below; the object name and the travel time
    // carry no mark.
    builder.SetVersion(2);
    builder.Add("CameraPosName", &T::m_cameraPosName, kInput, "Nazwa obiektu, do ktorego jedzie kamera");
    builder.Add("LerpTime", &T::m_lerpTime, kInput, "Czas przejazdu w sekundach (0: od razu)");
    builder.Add("HalfSineInterpolation", &T::m_halfSineInterpolation, kInput,
                "Przejazd wygladzony polowa sinusa zamiast liniowego")
        .SinceVersion(2);
    builder.Add("CameraPosOffset", &T::m_cameraPosOffset, kInput, "Przesuniecie wzgledem pozycji obiektu")
        .SinceVersion(2);
    builder.Add("CameraPosTag", &T::m_cameraPosTag, kInput,
                "Tag przedmiotu, do ktorego jedzie kamera (gdy nazwa jest pusta)")
        .SinceVersion(2);
}

i32 BTTaskDravonSetCameraPosition::Execute(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    // The name wins over the tag, also when no entity carries the name.
    const Entity* target = nullptr;
    if (!m_cameraPosName.IsEmpty())
    {
        // A name that finds nothing leaves the target null and fails further down; the tag is not
        // tried as a fallback.
        target = GetEntityManager().FindEntityByName(m_cameraPosName.c_str());
    }
    else if (!m_cameraPosTag.IsEmpty())
    {
        const DravonScene* scene = GetRunningDravonScene();
        // Any one item with the tag will do, so the tag should be unique where the exact
        // destination matters. Without a running scene there is no target.
        target = scene != nullptr ? scene->GetAnyItemWithTag(m_cameraPosTag) : nullptr;
    }
    else
    {
        GameConsole::PrintErrorMessage(kChannelGeneral, "Either CameraPosName or CameraPosTag must be set");
        return kBehaviourFailure;
    }
    // The agent only has to exist; neither its position nor anything else about it enters the
    // move.
    if (target == nullptr || GetTaskAgent(ctx) == nullptr)
        return kBehaviourFailure;

    const Vector at = target->GetGlobalPosition();
    // The offset is added along the world axes and ignores the target's rotation: a target at (10,
    // 2, 0) with offset (0, 1.5, -4) gives (10, 3.5, -4). The last component is 1 because this is
    // a point, not a direction.
    const Vector destination(at.x + m_cameraPosOffset.x, at.y + m_cameraPosOffset.y, at.z + m_cameraPosOffset.z,
                             1.0f);
    // The camera receives a position computed once, not the entity, so a target that walks away
    // afterwards does not alter this destination.
    GetDravonGameCamera().MoveTo(destination, m_lerpTime, m_halfSineInterpolation ? kHalfSineMove : kLinearMove);
    return kBehaviourSuccess;
}

void BTTaskDravonSetCameraVerticalFocusOffset::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonSetCameraVerticalFocusOffset>& builder)
{
    using T = BTTaskDravonSetCameraVerticalFocusOffset;
    builder.Add("Offset", &T::m_offset, CameraInputTaskParts::kInput,
                "Pionowe przesuniecie punktu, na ktory patrzy kamera");
}

i32 BTTaskDravonSetCameraVerticalFocusOffset::Execute(BehaviourTreeInstance& ctx, u32 base)
{
    (void)ctx;
    (void)base;
    // Sets the offset outright instead of adding to it, so repeating the task does not accumulate.
    GetDravonGameCamera().SetVerticalFocusOffset(m_offset);
    return kBehaviourSuccess;
}

void BTTaskDravonSetCameraZoom::RegisterRTTI(RTTIClassBuilder<BTTaskDravonSetCameraZoom>& builder)
{
    using T = BTTaskDravonSetCameraZoom;
    using namespace CameraInputTaskParts;
    builder.Add("Zoom", &T::m_zoom, kInput, "Docelowe przyblizenie: 0 najszerszy widok, 1 najblizszy");
    builder.Add("Instant", &T::m_instant, kInput, "Bez krzywej: ustawia przyblizenie od razu");
    // "Instant" counts only when this is None and "Duration" only when it is not, as Execute takes
    // one path or the other.
    builder.Add("Curve type", &T::m_curveType, kValueNames, "Krzywa plynnej zmiany (None: bez krzywej)",
                kZoomCurveNames);
    builder.Add("Duration", &T::m_duration, 0, "Czas plynnej zmiany w sekundach");
}

i32 BTTaskDravonSetCameraZoom::Execute(BehaviourTreeInstance& ctx, u32 base)
{
    (void)ctx;
    (void)base;
    // The camera refuses zoom changes while blocked; a scripted zoom is
    // meant to act during a scripted moment, which is when it is blocked.
    DravonGameCamera& camera = GetDravonGameCamera();
    // Must be read before the block is lifted, or the state to restore would be lost.
    const bool wasBlocked = camera.IsBlocked();
    camera.SetBlocked(false);
    // Without a curve the zoom is set directly and m_instant decides how. With a curve, m_instant
    // is ignored and the animation gets the duration.
    if (m_curveType == static_cast<u32>(kDravonZoomCurveNone))
        camera.SetZoom(m_zoom, m_instant);
    else
        camera.StartZoomAnimation(m_zoom, static_cast<i32>(m_curveType), m_duration);
    // Puts back the saved state rather than blocking outright, so a camera that was free before
    // the task stays free.
    camera.SetBlocked(wasBlocked);
    return kBehaviourSuccess;
}

// ---- Input switches ----

void BTTaskDravonForceBlockGamepadInput::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonForceBlockGamepadInput>& builder)
{
    using T = BTTaskDravonForceBlockGamepadInput;
    builder.Add("BlockInput", &T::m_blockInput, CameraInputTaskParts::kInput,
                "Blokuje pad (false: odblokowuje)");
}

i32 BTTaskDravonForceBlockGamepadInput::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    (void)ctx;
    (void)base;
    // Takes effect as soon as the gate is tested, before any Start or Execute, and passes for both
    // values.
    GetGame().SetGamepadInputBlocked(m_blockInput);
    return kBehaviourSuccess;
}

void BTTaskDravonForceUnlockGamepadCamera::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonForceUnlockGamepadCamera>& builder)
{
    using T = BTTaskDravonForceUnlockGamepadCamera;
    builder.Add("UnlockCamera", &T::m_unlockCamera, CameraInputTaskParts::kInput,
                "Odblokowuje kamere pada (false: znowu podaza za postacia)");
}

i32 BTTaskDravonForceUnlockGamepadCamera::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    (void)ctx;
    (void)base;
    // Only the gamepad's hold on the camera changes; the general block set by
    // BTTaskDravonBlockCamera is a separate switch.
    GetDravonGameCamera().SetGamepadCameraUnlocked(m_unlockCamera);
    return kBehaviourSuccess;
}

void ZK_BTTaskDravonBlockMouseInput::RegisterRTTI(RTTIClassBuilder<ZK_BTTaskDravonBlockMouseInput>& builder)
{
    using T = ZK_BTTaskDravonBlockMouseInput;
    builder.Add("BlockMouseInput", &T::m_blockMouseInput, CameraInputTaskParts::kInput,
                "Blokuje mysz (false: odblokowuje)");
}

i32 ZK_BTTaskDravonBlockMouseInput::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    (void)ctx;
    (void)base;
    GameConsole::PrintMessage(kLogDefault, kChannelGeneral, "ZK_BTTaskDravonBlockMouseInput::Block(%d)",
                              m_blockMouseInput ? 1 : 0);
    // The delegate takes "enabled" and the game takes "blocked", hence the negation on one side
    // only. With BlockMouseInput true they receive false and true. Both must be changed together,
    // or the two would disagree about the mouse.
    GetDravonGameDelegate().SetMouseInputEnabled(!m_blockMouseInput);
    GetGame().SetMouseInputBlocked(m_blockMouseInput);
    return kBehaviourSuccess;
}

// ---- Gamepad gate ----

void BTTaskDravonDwellerIsControlledWithGamepad::RegisterRTTI(
    RTTIClassBuilder<BTTaskDravonDwellerIsControlledWithGamepad>& builder)
{
    using T = BTTaskDravonDwellerIsControlledWithGamepad;
    builder.Add("InvertCondition", &T::m_invertCondition, 0,
                "Przepuszcza, gdy postac nie jest sterowana padem");
}

i32 BTTaskDravonDwellerIsControlledWithGamepad::Condition(BehaviourTreeInstance& ctx, u32 base)
{
    (void)base;
    const DravonGameDelegate& delegate = GetDravonGameDelegate();
    const DravonGameEntity* agent = GetTaskAgent(ctx);
    // The null test is needed because a missing agent would otherwise equal a missing focused
    // dweller and count as focused.
    const bool focused = agent != nullptr && delegate.GetFocusData().GetFocusedDweller() == agent;
    const bool gamepad = delegate.GetInputMode() == static_cast<u32>(kInputModeGamepad);
    // InvertCondition applies to the combined answer, so the inverted gate covers an agent out of
    // focus as well as a focused one played with another input mode.
    return DravonGateResult(focused && gamepad, m_invertCondition);
}
