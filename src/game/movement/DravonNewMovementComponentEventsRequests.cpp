/*
 * Carries out orders that reach the movement component as host events. HandleEventRequest reads
 * the untyped payload as the record its event id implies, then either applies the order on the
 * spot or passes it to a handler. The handlers keep their results in fields the rest of the
 * component shares, such as the stamina, speed multipliers, yaw interpolator and close-combat
 * data. Those that change what the character is doing go through SetMovementState. Float records
 * are checked as a whole before anything is stored, so a bad one leaves the old values in place.
 */
#include "game/movement/DravonNewMovementComponent.h"

#include "core/log/GameConsole.h"
#include "game/characters/DravonCloseCombatStateInfo.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/ShaderPresetRecursive.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemEventPayloads.h"
#include "game/items/DravonItemUseRequest.h"
#include "game/items/VCDravonItemAction.h"
#include "game/movement/DravonBlockEntityRequest.h"
#include "game/movement/DravonTargetingRequest.h"
#include "scene/MeshEntity.h"

#include <cmath>

// The orders of the host-event table whose effect is decided here, not in
// one of the movement's own operations. Item-action orders are in
// …EventsActions.cpp.

namespace
{
using State = DravonMovementState::Value;

// The character of the first story keeps slowed speeds only while one of
// these needs is above this level.
constexpr const char* kStoryOneDwellerTag = "ZK_Story1_dweller";
constexpr const char* kStoryOneNeeds[] = {"Hungry", "Tired", "Wounded", "Sick"};
// The comparison is strict, so 3 is the first level that counts. The log text in
// SetSpeedMultipliers spells this level out as 2, so the two must change together.
constexpr i32 kStoryOneNeedLevel = 2;

// Horizontal offsets below this leave no direction to face.
constexpr float kRequestNoDirection = 0.001f;
// Turns the radians of std::atan2 into degrees: 1.5708 becomes about 90.
constexpr float kRequestDegreesPerRadian = 57.29578f;

// Taking the array by reference lets N come from the argument, so the loop covers exactly the 4
// multipliers or the 7 stamina values. One NaN or infinity fails the whole set.
template <std::size_t N> bool RequestAllFinite(const float (&values)[N])
{
    for (float value : values)
    {
        if (!std::isfinite(value))
            return false;
    }
    return true;
}
} // namespace

// The result says whether the event id belongs to this table, not whether the order had an effect:
// a known id gives true even if its record was missing. The casts rely on the sender pairing each
// id with the right payload type.
bool DravonNewMovementComponent::HandleEventRequest(DravonComponentHost& host, i32 eventId, void* payload)
{
    switch (eventId)
    {
    case DRAVON_EVENT_ANIMATIONTAGSCHANGED:
        // The idle variant depends on the tags: chosen again.
        if (m_movementState == State::Idle)
            PlayIdleAnimation(false, true);
        return true;
    case DRAVON_EVENT_STOPCURRENTACTION:
        StopCurrentActionFromEvent(static_cast<const char*>(payload));
        return true;
    case DRAVON_EVENT_ONAFTERINIT:
        OnAfterInit(host);
        return true;
    case DRAVON_EVENT_FOCUS:
        if (payload != nullptr)
            SetFocusedFromEvent(*static_cast<const bool*>(payload));
        return true;
    case DRAVON_EVENT_BEGINTARGETING:
        // A missing record is warned about, but a record with a null Target is a valid order that
        // clears the target.
        if (const auto* request = static_cast<const DravonTargetingRequest*>(payload))
            BeginTargeting(request->Target, request->NodeName);
        else
            WarnMissingRecord(eventId);
        return true;
    case DRAVON_EVENT_DAYBEGIN:
        m_currentTargetPoint = GetOwnPosition();
        return true;
    case DRAVON_EVENT_ONENDDAYORNIGHT:
        OnEndOfDayOrNight();
        return true;
    case DRAVON_EVENT_BEGINCOVERLEAN:
        BeginCoverLean();
        return true;
    case DRAVON_EVENT_ENDCOVERLEAN:
        EndCoverLean();
        return true;
    case DRAVON_EVENT_SETSTAMINAPARAMS:
        if (const auto* params = static_cast<const DravonStaminaParams*>(payload))
            SetStaminaParams(params->Values);
        else
            WarnMissingRecord(eventId);
        return true;
    case DRAVON_EVENT_SETMOVEMENTSPEEDMULTIPLIERS:
        if (const auto* multipliers = static_cast<const DravonMovementSpeedMultipliers*>(payload))
            SetSpeedMultipliers(multipliers->Multipliers);
        else
            WarnMissingRecord(eventId);
        return true;
    case DRAVON_EVENT_REDUCESTAMINA:
        if (payload != nullptr)
            ReduceStamina(*static_cast<const float*>(payload));
        else
            WarnMissingRecord(eventId);
        return true;
    case DRAVON_EVENT_ENTERCLOSECOMBATSTATE:
        if (const auto* info = static_cast<const DravonCloseCombatStateInfo*>(payload))
            EnterCloseCombat(*info);
        else
            WarnMissingRecord(eventId);
        return true;
    case DRAVON_EVENT_LEAVECLOSECOMBATSTATE:
        LeaveCloseCombat();
        return true;
    case DRAVON_EVENT_START_ACTION:
        if (const auto* request = static_cast<const DravonItemUseRequest*>(payload))
            StartActionFromEvent(*request);
        else
            WarnMissingRecord(eventId);
        return true;
    case DRAVON_EVENT_BLOCKENTITY:
        if (const auto* request = static_cast<const DravonBlockEntityRequest*>(payload))
        {
            // The two flags are independent. StopNow 1 with Block 0 asks for a stop but leaves
            // later movement unblocked, and Block 1 with StopNow 0 sets the block without asking
            // for a stop.
            if (request->StopNow != 0)
                StopWhenPossible(nullptr);
            m_movementBlocked = request->Block != 0;
        }
        else
            WarnMissingRecord(eventId);
        return true;
    case DRAVON_EVENT_FORCEENDOFSUFFER:
        // Narrower than the ISINANYSUFFER question, which also counts ShotReaction,
        // CloseCombatRetreat and ShotPushback. In those states this order does nothing.
        if (m_movementState == State::SufferTimed || m_movementState == State::Suffer)
            ForceEndSuffering();
        return true;
    case DRAVON_EVENT_SETCANBREAKMOVEMENTTOACTION:
        // The value lasts only until the gamepad stick is next handled as released:
        // ReleaseGamepadStick sets the flag back to true.
        if (payload != nullptr)
            m_canBreakMovementToAction = *static_cast<const bool*>(payload);
        return true;
    case DRAVON_EVENT_SET_ROTATION:
        if (payload != nullptr)
            SetRotationFromEvent(*static_cast<const Vector*>(payload));
        else
            WarnMissingRecord(eventId);
        return true;
    default:
        return false;
    }
}

void DravonNewMovementComponent::SetFocusedFromEvent(bool focused)
{
    m_focused = focused;
    static const NameString s_focusedLook("Focused");
    static const NameString s_defaultLook("Default");
    for (const CarriedItemSlot& slot : m_carriedItemSlots)
    {
        // An empty slot has no prop, and a hidden prop is passed over and keeps the look it had.
        Entity* prop = slot.Prop.Get();
        if (prop != nullptr && prop->IsVisibleInGame())
            SetShaderPresetRecursive(prop, focused ? s_focusedLook : s_defaultLook);
    }
}

void DravonNewMovementComponent::BeginTargeting(Entity* target, const char* nodeName)
{
    m_targetEntity = target;
    // -1 stands for no particular node. It remains when the target is null or no game entity, has
    // no collidable child, or no node name was given.
    m_targetNodeIndex = -1;
    m_hasTarget = target != nullptr;
    if (target != nullptr)
    {
        const DravonGameEntity* targetCharacter = DravonGameEntity::From(target);
        const MeshEntity* body = targetCharacter != nullptr ? targetCharacter->GetCollidableChild() : nullptr;
        if (body != nullptr && nodeName != nullptr)
            m_targetNodeIndex = body->GetHierarchySubobjectIndex(nodeName);
    }
    // Done in every movement state, while the turn that follows is for an idle character only.
    UpdateTargetPoint();
    if (m_movementState != State::Idle)
        return;
    if (target != nullptr)
    {
        const Vector d = target->GetGlobalPosition() - GetOwnPosition();
        float yaw = 0.0f;
        // Yaw is measured in the x/y plane, and z plays no part. An offset of (0, 3) gives 90
        // degrees, and (-2, 0) gives 180 with a facing sign of -1.
        if (std::fabs(d.x) >= kRequestNoDirection || std::fabs(d.y) >= kRequestNoDirection)
            yaw = std::atan2(d.y, d.x) * kRequestDegreesPerRadian;
        else
        {
            // Straight above or below: the unturned pose, on the side of the
            // full turn the yaw is nearer to.
            const float current = std::fmod(m_yawInterpolator.GetCurrentValue(), 360.0f);
            // At 350 degrees the goal is 360, a turn of 10 degrees instead of 350 back to 0.
            // std::fmod keeps the sign of its input, so negative yaws need their own branch: -350
            // goes to -360.
            if (current > 180.0f)
                yaw = 360.0f;
            else if (current < -180.0f)
                yaw = -360.0f;
        }
        TurnAtRate(yaw, kTurnDegreesPerSecond);
        m_facingSign = d.x < 0.0f ? -1 : 1;
    }
    // Reached with a null target too, so an idle character leaves Idle even when the target is
    // cleared, just without a new turn.
    SetMovementState(State::RouteStart);
}

void DravonNewMovementComponent::SetRotationFromEvent(const Vector& degrees)
{
    DravonGameEntity* entity = GetEntity();
    if (entity == nullptr)
        return;
    m_rotationSetExternally = true;
    entity->SetGlobalRotation(degrees);
    // Read back: the entity keeps its rotation in its own range.
    const float yaw = entity->GetGlobalRotation().z;
    // The interpolator has to agree with the entity, since BeginTargeting reads the current yaw
    // from it. Start and goal are the same yaw with no duration, so no turn is left to play.
    m_yawInterpolator.Set(false, yaw, yaw, yaw, Time::ZERO, 0.0f, 0.0f, INTERPOLATION_LINEAR);
}

void DravonNewMovementComponent::SetSpeedMultipliers(const float (&multipliers)[4])
{
    if (!RequestAllFinite(multipliers))
    {
        GameConsole::PrintWarningMessage(
            kChannelGeneral,
            "[WARNING] [%s] DRAVON_EVENT_SETMOVEMENTSPEEDMULTIPLIERS with a value "
            "that is not a number: ignored",
            kRTTIClassName);
        return;
    }
    // The payload's order: run, walk, special, slow walk.
    m_runSpeedMultiplier = multipliers[0];
    m_walkSpeedMultiplier = multipliers[1];
    m_specialSpeedMultiplier = multipliers[2];
    m_slowWalkSpeedMultiplier = multipliers[3];

    DravonGameEntity* entity = GetEntity();
    // For any other character the multipliers stay exactly as sent.
    if (entity == nullptr || !entity->HasTag(kStoryOneDwellerTag))
        return;
    // The story's character is slowed only while it suffers.
    const DravonItemEntity* character = DravonItemEntity::From(entity);
    // One need is enough: Hungry at 3 keeps the sent values, while all four needs at 2 reset every
    // multiplier to 1. An entity that is no item entity counts as not suffering.
    bool suffering = false;
    for (const char* need : kStoryOneNeeds)
        suffering =
            suffering || (character != nullptr && character->GetParameterLevel(need) > kStoryOneNeedLevel);
    if (!suffering)
    {
        m_runSpeedMultiplier = 1.0f;
        m_walkSpeedMultiplier = 1.0f;
        m_specialSpeedMultiplier = 1.0f;
        m_slowWalkSpeedMultiplier = 1.0f;
    }
    // Printed after the possible reset, so the numbers shown are the ones in effect.
    GameConsole::PrintMessage(
        kLogInfo, kChannelGeneral,
        "[%s] DRAVON_EVENT_SETMOVEMENTSPEEDMULTIPLIERS for %s: %s (run %.2f, walk %.2f, "
        "special %.2f, slow walk %.2f)",
        kRTTIClassName, kStoryOneDwellerTag,
        suffering ? "kept, a need is above level 2" : "reset to 1, no need is above level 2",
        static_cast<double>(m_runSpeedMultiplier), static_cast<double>(m_walkSpeedMultiplier),
        static_cast<double>(m_specialSpeedMultiplier), static_cast<double>(m_slowWalkSpeedMultiplier));
}

void DravonNewMovementComponent::SetStaminaParams(const float (&values)[7])
{
    if (!RequestAllFinite(values))
    {
        GameConsole::PrintWarningMessage(
            kChannelGeneral,
            "[WARNING] [%s] DRAVON_EVENT_SETSTAMINAPARAMS with a value that is not "
            "a number: ignored",
            kRTTIClassName);
        return;
    }
    m_maxStamina = values[0];
    m_staminaRegeneration = values[1];
    m_runStaminaCost = values[2];
    m_runStaminaThreshold = values[3];
    m_walkStaminaCost = values[4];
    m_walkStaminaThreshold = values[5];
    m_slowWalkStaminaCost = values[6];
    // A lower maximum cuts the current stamina, but a higher one does not refill it: 80 becomes 50
    // under a maximum of 50 and stays 80 under 100.
    if (m_stamina > m_maxStamina)
        m_stamina = m_maxStamina;
    UpdateStaminaBar();
}

void DravonNewMovementComponent::ReduceStamina(float amount)
{
    // Without this check a NaN would empty the stamina, because NaN > 0.0f is false and the clamp
    // would then choose 0.
    if (!std::isfinite(amount))
    {
        GameConsole::PrintWarningMessage(kChannelGeneral,
                                         "[WARNING] [%s] DRAVON_EVENT_REDUCESTAMINA by a value that is not a "
                                         "number: ignored",
                                         kRTTIClassName);
        return;
    }
    const float stamina = m_stamina - amount;
    // Taking 25 from 10 gives -15, which is stored as 0.
    m_stamina = stamina > 0.0f ? stamina : 0.0f;
    UpdateStaminaBar();
}

void DravonNewMovementComponent::EnterCloseCombat(const DravonCloseCombatStateInfo& info)
{
    // Drops any state still waiting to start, so that it cannot follow on from the stop and
    // displace the fight.
    ClearPendingState();
    StopMovement(false, false, false, true);
    if (VCDravonItemAction* current = m_currentAction.Get())
        current->Interrupt();
    m_closeCombatOpponent = DravonGameEntity::From(info.Opponent);
    m_closeCombatTo = info.Spot;
    m_closeCombatFacing = info.Facing;
    m_closeCombatWinner = info.Winner;
    m_closeCombatKind = info.Mode;
    // Again: interrupting the action may have started something.
    StopMovement(false, false, false, true);
    PlayIdleAnimation(true, true);
    // Set only after the opponent, spot, facing, winner and kind are stored, so the new state
    // finds this fight's data and not the last one's.
    SetMovementState(State::CloseCombatStart);
    // The HASSHOTOCCURED question reports this flag as an active hit reaction.
    m_hitReactionActive = true;
}

void DravonNewMovementComponent::LeaveCloseCombat()
{
    // A pending CloseCombatStart already counts as close combat for the
    // ISDURINGCLOSECOMBATANIMATION question, so a start that has not begun must be dropped as
    // well.
    ClearPendingState();
    // This is a range test, so it depends on the order of the state values and takes in every
    // state between the two. A character that has already moved to a state outside the range keeps
    // it, though the idle animation is still requested.
    if (m_movementState >= State::CloseCombatStart && m_movementState <= State::CloseCombatPush)
        SetMovementState(State::Idle);
    PlayIdleAnimation(true, true);
}
