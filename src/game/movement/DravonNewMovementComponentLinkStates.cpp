#include "game/movement/DravonNewMovementComponent.h"

#include "core/log/GameConsole.h"
#include "core/time/Time.h"
#include "game/characters/DravonWalkerConfig.h"
#include "game/entities/DravonGameEntity.h"
#include "scene/MeshEntity.h"
#include "scene/animation/AnimationParams.h"
#include "scene/animation/MeshHierarchyInstance.h"
#include "scene/templates/MeshTemplate.h"
#include "scene/templates/MeshTemplateAnimationPreset.h"

#include <cmath>

// The special links (ladders, wall edges, holes): one animation whose root
// motion carries the character from one end of the link to the other. Played
// forwards it is preceded by a turn at a fixed rate during which the
// character slides onto the link's start, and it may time up to two sounds
// from its own events; played backwards (a ladder climbed down slowly) it
// follows a short fixed-time turn and plays no sounds.

namespace LinkStates
{
// The backwards start turns over exactly this long, whatever the angle.
constexpr float kQuickTurnTime = 0.2f;
// The events of a link animation at which its two sounds play, and the
// time they read as when the animation has no such event.
constexpr const char* kFirstSoundEvent = "Sound";
constexpr const char* kSecondSoundEvent = "Sound2";
constexpr float kNoEventTime = -1.0f;
// The node the link animations play on.
constexpr const char* kLinkRootNode = "root";

// When a link sound is due: `now` plus `seconds` on the gameplay clock; a
// time that is not positive (an animation without the event) is due at
// once.
u64 LinkSoundDueTime(u64 now, float seconds)
{
    if (!(seconds > 0.0f) || !std::isfinite(seconds))
        return now;
    return now + static_cast<u64>(Time::FromSeconds(seconds).Ticks());
}

// The preset that animation slot `slot` of `mesh` resolves to with the
// mesh's tags, copied into `out`; false when the mesh has no animation
// source template or the slot is out of its range.
bool LinkAnimationPreset(const MeshEntity& mesh, i32 slot, MeshTemplateAnimationPreset& out)
{
    const MeshTemplate* source = MeshTemplate::Of(mesh.GetAnimationSourceTemplate());
    if (source == nullptr || slot < 0 || slot >= source->GetAnimationAndOverlaySlotCount())
        return false;
    source->GetAnimationPreset(out, slot, mesh.GetAnimationTags());
    return true;
}

// For the length of a link the root motion of `body` moves `character`,
// which carries it, so that the body keeps its place on the character: left
// to itself the motion would move only the body and leave the character
// (whose position the route follows) at the link's start.
void DriveCharacterWithBody(MeshEntity& body, Entity& character)
{
    MeshHierarchyInstance* instance = body.GetHierarchyInstance();
    if (instance == nullptr || body.GetParent() != &character || instance->GetDriveTarget() == &character)
        return;
    instance->SetDriveTarget(&character, body.GetLocalLocationMatrix());
}

// The link's animation (held at its end) no longer drives, and the body's
// root motion moves the body again, as outside the links.
void ReleaseCharacterFromBody(MeshEntity& body, Entity& character)
{
    body.StopAnimationDrive(kLinkRootNode, true);
    MeshHierarchyInstance* instance = body.GetHierarchyInstance();
    if (instance != nullptr && instance->GetDriveTarget() == &character)
        instance->SetDriveTarget(nullptr, Matrix::ONE);
}
} // namespace LinkStates

float DravonNewMovementComponent::ExecuteLinkState(float slice)
{
    using namespace LinkStates;
    switch (m_movementState)
    {
    case DravonMovementState::LinkTurn:
        // A turn still running (the end of the walk towards the link) is
        // finished first.
        if (m_yawInterpolator.IsActive())
            return 0.0f;
        TurnAtRate(m_linkYaw, kLinkTurnDegreesPerSecond);
        SetMovementState(DravonMovementState::LinkSpecialAnimation);
        return slice;
    case DravonMovementState::LinkSpecialAnimation:
        if (m_yawInterpolator.IsActive())
        {
            SlideToLinkStart(m_yawInterpolator.GetProgress());
            return 0.0f;
        }
        SetMovementState(DravonMovementState::LinkSounds);
        StartLinkAnimation(false);
        return 0.0f;
    case DravonMovementState::LinkSounds:
        PlayDueLinkSounds();
        return WaitForLinkAnimation(slice);
    case DravonMovementState::LinkQuickTurn:
        TurnToYaw(m_linkYaw, kQuickTurnTime, INTERPOLATION_LINEAR, true, false);
        SetMovementState(DravonMovementState::LinkAnimationStart);
        return 0.0f;
    case DravonMovementState::LinkAnimationStart:
        if (m_yawInterpolator.IsActive())
            return 0.0f;
        SetMovementState(DravonMovementState::LinkAnimationWait);
        StartLinkAnimation(true);
        return 0.0f;
    case DravonMovementState::LinkAnimationWait:
        return WaitForLinkAnimation(slice);
    default:
        return 0.0f;
    }
}

void DravonNewMovementComponent::SlideToLinkStart(float progress)
{
    // Without a point before the link the character is already where the
    // link starts.
    if (!(m_previousRoutePoint.w > 0.0f))
        return;
    DravonGameEntity* entity = GetEntity();
    if (entity == nullptr)
        return;
    const float t = std::isfinite(progress) ? std::fmin(std::fmax(progress, 0.0f), 1.0f) : 1.0f;
    Vector position = m_linkStartPosition + (m_previousRoutePoint - m_linkStartPosition) * t;
    position.w = 1.0f;
    entity->SetGlobalPosition(position);
}

float DravonNewMovementComponent::GetLinkAnimationSpeed() const
{
    return m_specialSpeedMultiplier * GetWalkerConfig().m_specialMovementMultiplier;
}

bool DravonNewMovementComponent::StartLinkAnimation(bool backwards)
{
    using namespace LinkStates;
    AnimationParams params;
    LoadFreshAnimationParams(params);
    params.Id = static_cast<i32>(kAnimLinkSpecial);
    params.Flags |= ANIMFLAG_POSITIONDRIVE;
    if (m_linkIsEdge)
        params.Flags |= ANIMFLAG_ROTATIONDRIVE;
    params.SpeedMultiplier = GetLinkAnimationSpeed();
    MeshEntity* body = GetMesh();
    if (DravonGameEntity* entity = GetEntity(); body != nullptr && entity != nullptr)
        DriveCharacterWithBody(*body, *entity);
    if (backwards)
    {
        params.Flags |= ANIMFLAG_BACKWARDS;
        params.AutoFinishTime = 0.0f;
        // Down the way the animation came up: nothing lands, nothing
        // sounds.
        m_linkFinishSound = NameString();
        m_linkFinishSound2 = NameString();
        return PlayAnimation(m_linkAnimation.c_str(), params, true, nullptr, nullptr);
    }

    params.AutoFinishTime = m_linkBlendTime;
    i32 slot = -1;
    const bool started = PlayAnimation(m_linkAnimation.c_str(), params, true, nullptr, &slot);
    GameConsole::PrintErrorMessage(kChannelGeneral, "SpecialMovementModeAnimation %s",
                                   m_linkAnimation.c_str());

    MeshTemplateAnimationPreset preset;
    if (!started || body == nullptr || !LinkAnimationPreset(*body, slot, preset))
    {
        // No animation carries the character over the link: the link ends
        // at the next update, and the sounds of its landing are not heard.
        m_linkFinishSound = NameString();
        m_linkFinishSound2 = NameString();
        return started;
    }
    const float length = preset.m_time;
    const float first = preset.GetFrameTimeStamp(NameString(kFirstSoundEvent), kNoEventTime);
    const float second = preset.GetFrameTimeStamp(NameString(kSecondSoundEvent), kNoEventTime);
    const u64 now = GetGameplayTicks();
    m_linkSoundTime = LinkSoundDueTime(now, length * first);
    if (second >= 0.0f)
        m_linkSoundTime2 = LinkSoundDueTime(now, length * second);
    else
        m_linkFinishSound2 = NameString();
    return true;
}

void DravonNewMovementComponent::PlayDueLinkSounds()
{
    const u64 now = GetGameplayTicks();
    const struct
    {
        NameString* sound;
        u64 dueTime;
    } sounds[] = {{&m_linkFinishSound, m_linkSoundTime}, {&m_linkFinishSound2, m_linkSoundTime2}};
    for (const auto& entry : sounds)
    {
        if (entry.sound->IsEmpty() || now < entry.dueTime)
            continue;
        const NameString soundId = *entry.sound;
        *entry.sound = NameString();
        PlaySound(soundId);
    }
}

float DravonNewMovementComponent::WaitForLinkAnimation(float slice)
{
    if (!m_animationEvents.IsFinished())
        return 0.0f;
    MeshEntity* body = GetMesh();
    if (DravonGameEntity* entity = GetEntity(); body != nullptr && entity != nullptr)
        LinkStates::ReleaseCharacterFromBody(*body, *entity);
    // The link's time ended with its animation, somewhere in this slice:
    // the rest is the route's.
    OnLinkFinished();
    return slice;
}
