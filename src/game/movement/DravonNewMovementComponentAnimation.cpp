#include "game/movement/DravonNewMovementComponent.h"

#include "core/log/GameConsole.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityGroups.h"
#include "scene/MeshEntity.h"
#include "scene/animation/AnimationParams.h"
#include "scene/templates/MeshTemplate.h"

#include <cstdio>
#include <cstring>

// The animation requests of the movement: every animation the component plays
// goes to the "root" node of the character's mesh (its collidable child),
// always on the gameplay clock.

namespace
{
constexpr const char* kMovementRootNode = "root";
// The first entry of a queue is its "-enter" part; a mesh without it plays
// the bare name instead.
constexpr const char* kQueueEnterSuffix = "-enter";
constexpr float kQueueFallbackAutoFinishTime = 0.2f;
// Flag 4 of an idle request: a running idle is taken over rather than
// started again.
constexpr u32 kIdleRestartFlags = ANIMFLAG_LOOP | ANIMFLAG_IGNORESAMEINDEX;
constexpr const char* kIdleAnimationName = "idle";
constexpr const char* kIdleTargetingAnimationName = "idle-targeting";
constexpr const char* kIdleTargetingModeName = "normal";
// The carry slot of the prop a character aims with.
constexpr i32 kAimingCarrySlot = 1;


// `name` with the character's animation `prefix` in front (GetAnimationPrefix
// answers none for a name that already bears it).
void PrefixDravonAnimationName(DravonAnimationName& out, const char* prefix, const char* name)
{
    ComposeDravonAnimationName(out, prefix, "", name);
}

// The slot of `name` in the mesh's animation set, -1 when it has none; a
// miss is logged unless `quiet`.
i32 FindMovementAnimation(const MeshEntity& mesh, const char* name, bool quiet)
{
    const MeshTemplate* source = MeshTemplate::Of(mesh.GetAnimationSourceTemplate());
    if (source == nullptr || name == nullptr || name[0] == '\0')
        return -1;
    const char* variant = mesh.GetAnimationPresetName().GetText();
    return quiet ? source->FindAnimationIndexQuiet(name, variant) : mesh.FindAnimationIndex(name, variant);
}

// The targeting mode `modeName` + "-" + the carried item's name when an item
// is carried and the mesh has that mode, else `modeName` itself; -1 when the
// mesh has neither.
i32 FindMovementTargetingMode(const MeshEntity& mesh, const char* modeName, const NameString& carriedItem)
{
    if (!carriedItem.IsEmpty())
    {
        DravonAnimationName carriedMode;
        ComposeDravonAnimationName(carriedMode, modeName, "-", carriedItem.c_str());
        const i32 index = mesh.GetTargetingModeIndex(carriedMode);
        if (index >= 0)
            return index;
    }
    const i32 index = mesh.GetTargetingModeIndex(modeName);
    return index >= 0 ? index : -1;
}
} // namespace

void DravonNewMovementComponent::LoadFreshAnimationParams(AnimationParams& params)
{
    // A new record, queue and speed matching included: nothing of an earlier
    // request may leak into the next one.
    params = AnimationParams();
}

void DravonNewMovementComponent::ApplyLeanAnimationSpeed(AnimationParams& params) const
{
    if (params.Id != static_cast<i32>(kAnimActionAttackBegin))
        return;
    const DravonGameEntity* entity = GetEntity();
    if (entity != nullptr && entity->IsInGroups(DRAVON_GROUP_DWELLER))
        params.SpeedMultiplier = GetDravonMainParams().m_dwellerLeanAnimationSpeedMultiplier;
}

bool DravonNewMovementComponent::PlayAnimation(const char* name, AnimationParams& params,
                                               bool finishOnFailure, const char* targetingMode, i32* outIndex)
{
    if (outIndex != nullptr)
        *outIndex = -1;
    MeshEntity* mesh = GetMesh();
    // The animations still on the node keep playing but no longer drive the
    // character.
    if (mesh != nullptr)
        mesh->StopAnimationDrive(kMovementRootNode, true);

    static_assert(kDravonAnimationNameCapacity == kAnimationTextCapacity);
    DravonAnimationName finalName = "";
    if (name != nullptr)
        PrefixDravonAnimationName(finalName, GetAnimationPrefix(name, GetEntity()), name);

    m_animationEvents.Reset();
    params.CallbackObject = &m_animationEvents;
    ApplyLeanAnimationSpeed(params);
    if (targetingMode != nullptr)
        params.TargetingModeIndex =
            mesh != nullptr ? FindMovementTargetingMode(*mesh, targetingMode, m_carriedItemName) : -1;
    params.Flags |= ANIMFLAG_GAMEPLAYTIME;

    const i32 index =
        mesh != nullptr && name != nullptr ? FindMovementAnimation(*mesh, finalName, false) : -1;
    if (outIndex != nullptr)
        *outIndex = index;
    if (index >= 0 && mesh->_StartAnimation(kMovementRootNode, index, &params))
    {
        // The animation system reports no start: the mesh has taken the
        // animation now, so its end from here on is this animation's finish
        // (the ends of the animations it replaced came during the start).
        m_animationEvents.OnAnimationStopped();
        return true;
    }
    // A missing animation must never hold up a state that waits for it.
    if (finishOnFailure)
        m_animationEvents.MarkFinishedWithoutAnimation();
    return false;
}

bool DravonNewMovementComponent::PlayAnimationQueue(AnimationParams& params, bool finishOnFailure,
                                                    const char* targetingMode, i32* outIndex)
{
    if (outIndex != nullptr)
        *outIndex = -1;
    params.Flags |= ANIMFLAG_QUEUE;
    params.CallbackObject = &m_systemAnimationEvents;
    ApplyLeanAnimationSpeed(params);

    MeshEntity* mesh = GetMesh();
    bool started = false;
    if (mesh != nullptr && !params.FollowUps.IsEmpty())
    {
        // The queue's entries bring their own values when they start, so the
        // first entry carries what this request resolves.
        AnimationFollowUp& first = params.FollowUps[0];
        DravonAnimationName firstName;
        PrefixDravonAnimationName(firstName, GetAnimationPrefix(first.name.c_str(), GetEntity()),
                                    first.name.c_str());
        first.name = NameString(firstName);
        if (targetingMode != nullptr)
        {
            first.params.TargetingModeIndex =
                FindMovementTargetingMode(*mesh, targetingMode, m_carriedItemName);
            params.TargetingModeIndex = first.params.TargetingModeIndex;
        }
        if (params.Id == static_cast<i32>(kAnimActionAttackBegin))
            first.params.SpeedMultiplier = params.SpeedMultiplier;

        const i32 firstIndex = FindMovementAnimation(*mesh, firstName, true);
        if (firstIndex >= 0)
        {
            if (outIndex != nullptr)
                *outIndex = firstIndex;
            started = mesh->StartQueuedAnimations(kMovementRootNode, params);
        }
        else
        {
            // Without its "-enter" part the sequence plays as its bare name,
            // once, ending by itself.
            const char* enter = nullptr;
            for (const char* found = std::strstr(firstName, kQueueEnterSuffix); found != nullptr;
                 found = std::strstr(found + 1, kQueueEnterSuffix))
                enter = found;
            if (enter != nullptr)
            {
                DravonAnimationName bareName;
                const size_t head = static_cast<size_t>(enter - firstName);
                std::snprintf(bareName, sizeof(bareName), "%.*s%s", static_cast<int>(head), firstName,
                              enter + std::strlen(kQueueEnterSuffix));
                AnimationParams single = first.params;
                single.FollowUps.Clear();
                single.FollowUpIndex = 0;
                single.CallbackObject = &m_systemAnimationEvents;
                // Like every queue entry it ends by itself.
                single.Flags =
                    (first.params.Flags & ~ANIMFLAG_QUEUE) | ANIMFLAG_GAMEPLAYTIME | ANIMFLAG_AUTOFINISH;
                single.AutoFinishTime = kQueueFallbackAutoFinishTime;
                single.Id = first.params.Id;
                const i32 bareIndex = FindMovementAnimation(*mesh, bareName, false);
                if (outIndex != nullptr)
                    *outIndex = bareIndex;
                started = bareIndex >= 0 && mesh->_StartAnimation(kMovementRootNode, bareIndex, &single);
            }
            else
            {
                // Logged as any missing animation.
                FindMovementAnimation(*mesh, firstName, false);
            }
        }
    }
    if (!started && finishOnFailure)
        m_animationEvents.MarkFinishedWithoutAnimation();
    return started;
}

void DravonNewMovementComponent::PlayIdleAnimation(bool restart, bool allowTargeting)
{
    if (MeshEntity* mesh = GetMesh())
        mesh->StopAnimationDrive(kMovementRootNode, true);
    AnimationParams params;
    LoadFreshAnimationParams(params);
    params.Flags = ANIMFLAG_LOOP;
    // One request after a marked one plays without the restart option.
    if (m_skipIdleRestart)
        m_skipIdleRestart = false;
    else if (restart)
        params.Flags = kIdleRestartFlags;

    const bool aiming = allowTargeting && m_carriedItemSlots[kAimingCarrySlot].Prop.Get() != nullptr &&
                        m_targetEntity.Get() != nullptr;
    if (aiming)
    {
        AnimationParams targeting = params;
        targeting.Id = kAnimIdleTargeting;
        if (PlayAnimation(kIdleTargetingAnimationName, targeting, false, kIdleTargetingModeName, nullptr))
            return;
        // A body without an aiming idle (the miss is logged) still idles
        // rather than hold whatever it played last.
    }
    params.Id = kAnimIdle;
    PlayAnimation(kIdleAnimationName, params, false, nullptr, nullptr);
}
