/*
 * Plays one keyframed animation on a mesh: it runs a clock over the clip, reports events on the
 * way and poses the bound bones. Construction takes references on the resource and template,
 * settles the speed and usable length and places the clock; the destructor gives the references
 * back. Bind matches tracks to bones by name. Update then advances the clock, fires actions and
 * sounds for the progress just covered, binds again if the key data changed, and samples last.
 * CheckWindows, reached from the clock step of clips that do not loop, sends the cooldown and
 * finishing events and starts the closing fade.
 */
#include "scene/animation/XSIAnimation.h"

#include "core/log/GameConsole.h"
#include "resources/ResourceAnimation.h"
#include "scene/MeshEntity.h"
#include "scene/animation/AnimationCallbackObject.h"
#include "scene/animation/MeshHierarchy.h"
#include "scene/animation/MeshHierarchyInstance.h"
#include "scene/templates/MeshTemplate.h"

#include <algorithm>
#include <cmath>

namespace
{
// The first bone from `begin` to `end` (exclusive) with the interned name
// `name`, -1 when none.
i32 FindBoneBetween(const MeshHierarchy& hierarchy, const NameString& name, u32 begin, u32 end)
{
    for (u32 bone = begin; bone < end; ++bone)
    {
        if (hierarchy.GetBone(static_cast<i32>(bone)).name == name)
            return static_cast<i32>(bone);
    }
    return -1;
}
} // namespace

XSIAnimation::XSIAnimation(const AnimationParams& params, ResourceAnimation* resource, float length,
                           float movementSpeed, MeshTemplate* meshTemplate, i32 animationIndex,
                           const DynarraySafe<MeshTemplateAnimationFrameData>& frames, float trimmedTime,
                           float cooldown)
    : BaseAnimation(params), m_resource(resource), m_length(length), m_movementSpeed(movementSpeed),
      m_trimmedTime(trimmedTime), m_cooldown(cooldown), m_template(meshTemplate),
      m_animationIndex(animationIndex)
{
    if (m_resource != nullptr)
        m_resource->AddRef();
    if (m_template != nullptr)
        m_template->AddUse();
    m_frames.Assign(frames);
    ApplyMovementSpeedMatch();
    ChoosePlayedLength();

    const AnimationParams& start = GetParams();
    // The start offset is a share of the full length plus seconds, counted from the end when
    // playing backwards. With length 2, progress 0.25 and offset 0.1 it is 0.6, so the clock
    // starts at 0.6 or at 1.4. The first Update brings the position into the played length.
    const float offset = m_length * start.StartProgress + start.StartTimeOffset;
    if ((start.Flags & ANIMFLAG_BACKWARDS) != 0)
        m_position = std::max(m_length - offset, 0.0f);
    else
        m_position = std::min(offset, m_length);
}

XSIAnimation::XSIAnimation(const AnimationParams& params, const MeshTemplateAnimationPreset& preset,
                           MeshTemplate* meshTemplate, i32 animationIndex)
    : XSIAnimation(params, preset.GetAnimationResource(), preset.m_time, preset.m_movementSpeed, meshTemplate,
                   animationIndex, preset.m_frames, TrimmedTimeOf(preset.m_removedFrames), preset.m_cooldown)
{
}

XSIAnimation::~XSIAnimation()
{
    if (m_template != nullptr)
        m_template->ReleaseUse();
    if (m_resource != nullptr)
        m_resource->Release();
}

// Only a loaded resource's data: the resource thread fills it while it
// loads, and the finished load publishes it (the load state is read with
// acquire order). An animation started before then binds nothing and binds
// again once the data's revision has changed (Update).
const AnimationData* XSIAnimation::GetData() const
{
    if (m_resource == nullptr || m_resource->GetLoadState() != kResourceLoaded)
        return nullptr;
    return &m_resource->GetAnimationData();
}

bool XSIAnimation::IsPlayingBackward() const
{
    const AnimationParams& params = GetParams();
    // The flag and a negative multiplier cancel out: with both set the clip runs forwards,
    // matching the sign of the step in AdvancePosition.
    return ((params.Flags & ANIMFLAG_BACKWARDS) != 0) != (params.SpeedMultiplier < 0.0f);
}

void XSIAnimation::ApplyMovementSpeedMatch()
{
    AnimationParams& params = GetParams();
    if ((params.Flags & ANIMFLAG_MATCHMOVEMENTSPEED) == 0)
        return;
    // A clip made for speed 1.5 that should move at 3 plays at 2x. Without a positive clip speed
    // the given multiplier stays.
    if (m_movementSpeed > 0.0f)
        params.SpeedMultiplier = params.DesiredMovementSpeed / m_movementSpeed;
    // Clearing the flag makes this a one-time conversion, so a multiplier changed later is not
    // overwritten.
    params.Flags &= ~ANIMFLAG_MATCHMOVEMENTSPEED;
}

void XSIAnimation::ChoosePlayedLength()
{
    m_playedLength = m_length - m_trimmedTime;
    // Written as a negated test so that NaN also counts as unusable. Length 2 with 0.5 trimmed
    // plays 1.5; with 2.5 trimmed it falls back to the full 2.
    const bool trimUnusable = !(m_playedLength > 0.0f);
    const bool lengthUnusable = !(m_length > 0.0f);
    if (trimUnusable)
        m_playedLength = m_length;
    if (!trimUnusable && !lengthUnusable)
        return;

    // Reported once per stored preset: the flag lives on the template's
    // preset of this animation index, shared by every animation started from
    // it. Without a stored preset there is nothing to remember it on.
    const MeshTemplateAnimationPreset* stored =
        m_template != nullptr ? m_template->GetPresetForSlot(m_animationIndex) : nullptr;
    if (stored != nullptr && stored->m_timingReported)
        return;
    if (stored != nullptr)
        stored->m_timingReported = true;
    const char* templateName = m_template != nullptr ? m_template->GetName() : nullptr;
    const char* presetName = stored != nullptr ? stored->m_name.c_str() : "";
    if (lengthUnusable)
        GameConsole::PrintWarningMessage(
            kChannelEngine, "Animation %s (index %d) of %s has length %g: it stands at its start", presetName,
            m_animationIndex, templateName != nullptr ? templateName : "", static_cast<double>(m_length));
    else
        GameConsole::PrintWarningMessage(
            kChannelEngine, "Animation %s (index %d) of %s removes %g s of its %g s: it plays untrimmed",
            presetName, m_animationIndex, templateName != nullptr ? templateName : "",
            static_cast<double>(m_trimmedTime), static_cast<double>(m_length));
}

void XSIAnimation::Bind(const MeshHierarchy& hierarchy, i32 treeNode, i32 firstBone)
{
    BaseAnimation::Bind(hierarchy, treeNode, firstBone);
    m_bindings.Free();
    m_keyCursors.Free();
    m_keySpans.Free();
    // Kept so that Update can repeat this binding by itself after the data changes.
    m_boundTreeNode = treeNode;
    m_boundFirstBone = firstBone;
    const AnimationData* data = GetData();
    // Stored ahead of the early return, so data without tracks is not bound again on each update
    // while its revision stays the same.
    m_boundRevision = data != nullptr ? data->GetRevision() : 0;
    if (data == nullptr || data->GetTrackCount() == 0)
        return;

    // The bone list keeps track order, so sampling reads the tracks in file
    // order; most files list their tracks in bone order, which the search
    // from the previous match finds in one step.
    u8 bones[kBoneTableSize];
    u32 count = 0;
    const u32 boneCount = hierarchy.GetBoneCount();
    u32 searchStart = 0;
    u32 firstKey = 0;
    for (u32 track = 0; track < data->GetTrackCount(); ++track)
    {
        const AnimationTrack& record = data->GetTrack(track);
        i32 bone = FindBoneBetween(hierarchy, record.name, searchStart, boneCount);
        // Tracks out of bone order are found by a second search over the bones before the start.
        // After a match on bone 7 the search covers 8 to the end, then 0 to 7.
        if (bone < 0 && searchStart > 0)
            bone = FindBoneBetween(hierarchy, record.name, 0, searchStart);
        if (bone >= 0)
        {
            if (count == kBoneTableSize - 1)
            {
                GameConsole::PrintWarningMessage(
                    kChannelEngine, "Animation %s binds more than %u bones; the rest stay unbound",
                    m_name.c_str(), kBoneTableSize - 1);
                break;
            }
            // Bones and bindings are appended together, so entry n of both means the same bone.
            // GetEndPose relies on this when it uses a bone's slot as an index into m_bindings.
            bones[count++] = static_cast<u8>(bone);
            m_bindings.Add(XSITrackBinding{track, firstKey});
            searchStart = static_cast<u32>(bone) + 1;
        }
        // Tracks without a bone still own keys, so the offset has to grow for them too, or later
        // bindings would point at the wrong keys.
        firstKey += record.KeyCount();
    }
    // The size comparison catches a binding that could not be added. On any failure the base is
    // bound afresh and the arrays are freed, so no half-made binding remains.
    if (count == 0 || !BindBones(bones, count) || !m_keyCursors.SetSize(static_cast<i32>(3 * count)) ||
        !m_keySpans.SetSize(static_cast<i32>(3 * count)) || m_bindings.Size() != static_cast<i32>(count))
    {
        BaseAnimation::Bind(hierarchy, treeNode, firstBone);
        m_bindings.Free();
        m_keyCursors.Free();
        m_keySpans.Free();
        return;
    }
    std::fill(m_keyCursors.begin(), m_keyCursors.end(), u16{0});
    std::fill(m_keySpans.begin(), m_keySpans.end(), XSIKeySpan());
}

void XSIAnimation::Update(MeshEvaluationWorkspace& workspace, const MeshHierarchy& hierarchy,
                          MeshHierarchyInstance& instance)
{
    BaseAnimation::Update(workspace, hierarchy, instance);
    // Must be read before the clock moves: actions and sounds are fired for the span from this
    // value to the new progress.
    const float previous = GetProgress();
    AdvancePosition(hierarchy, instance);
    // Progress is relative to the full length, not the played one: a clip of 2 s with 0.5 s
    // trimmed ends at 0.75.
    const float progress = m_length > 0.0f ? m_position / m_length : 0.0f;
    SetProgress(progress);
    DriveSyncObject();

    MeshEntity* entity = instance.GetOwner();
    // Read after AdvancePosition, because CheckWindows may start the finish within this same
    // update.
    const bool finishing = IsFinishing();
    FireItemActions(entity, previous, progress, finishing);
    if ((GetParams().Flags & ANIMFLAG_SOUNDS) != 0)
        PlayFrameSounds(entity, previous, progress, finishing);
    // A reload may have changed the tracks and keys the bindings, cursors
    // and spans point into.
    const AnimationData* data = GetData();
    if (data != nullptr && data->GetRevision() != m_boundRevision)
        Bind(hierarchy, m_boundTreeNode, m_boundFirstBone);
    // With nothing bound the pose is skipped, but the clock and events above have still run.
    if (GetPoseCount() > 0)
        SamplePoses(workspace, hierarchy);
}

void XSIAnimation::AdvancePosition(const MeshHierarchy& hierarchy, MeshHierarchyInstance& instance)
{
    const AnimationParams& params = GetParams();
    const float step = GetTimeStep() * params.SpeedMultiplier;
    float time = (params.Flags & ANIMFLAG_BACKWARDS) != 0 ? m_position - step : m_position + step;
    // An override of 0 or more replaces the stepped time, 0 being the clip's start. Once finishing
    // has begun it is ignored and the clock runs on through the fade.
    if (params.OverrideProgress >= 0.0f && !IsFinishing())
        time = params.OverrideProgress * m_length;

    const float played = m_playedLength;
    if ((params.Flags & (ANIMFLAG_LOOP | ANIMFLAG_WRAPTIME)) != 0)
    {
        // fmod keeps the sign of its first argument: adding the played length
        // before the second fmod brings a negative remainder into [0, w).
        m_position = played > 0.0f ? std::fmod(std::fmod(time, m_length) + played, played) : 0.0f;
        // Looping and wrapping clips leave here, so they send no cooldown or finishing event and
        // do not finish by themselves.
        return;
    }
    m_position = played > 0.0f ? std::clamp(time, 0.0f, played) : 0.0f;
    CheckWindows(hierarchy, instance);
}

void XSIAnimation::CheckWindows(const MeshHierarchy& hierarchy, MeshHierarchyInstance& instance)
{
    (void)hierarchy;
    AnimationParams& params = GetParams();
    const float window = params.AutoFinishTime;
    const float played = m_playedLength;
    const bool backward = IsPlayingBackward();
    AnimationCallbackObject* callback = params.CallbackObject.Get();

    // The cooldown is a fraction of the played length, brought forward by the window. With played
    // 2, cooldown 0.75 and window 0.2 it is passed at 1.3 going forwards and at 0.3 going
    // backwards.
    const bool pastCooldown = backward ? m_position <= (1.0f - m_cooldown) * played - window
                                       : m_position >= m_cooldown * played - window;
    if (pastCooldown && !HasState(kStateCooldownSent))
    {
        // The state is set before the call, so the event goes out once even if the callback leads
        // back here.
        SetState(kStateCooldownSent);
        if (callback != nullptr)
            callback->OnAnimationCooldown(params.Id);
    }

    // Measures the clip time left in the direction of play. The position is clamped to the played
    // length, so a large step past the end still lands in the window.
    const bool inFinishingWindow = backward ? m_position <= window : played - m_position <= window;
    if (!inFinishingWindow)
        return;
    if (!HasState(kStateFinishingSent))
    {
        SetState(kStateFinishingSent);
        // The callback may have gone while the cooldown event ran.
        if (AnimationCallbackObject* receiver = params.CallbackObject.Get())
            receiver->OnAnimationFinishing(params.Id, true);
    }
    // Without the auto-finish flag the clip stays at its end with its weight unchanged. The second
    // test keeps a running fade from being restarted on each update.
    if ((params.Flags & ANIMFLAG_AUTOFINISH) == 0 || IsFinishing())
        return;
    if ((params.Flags & ANIMFLAG_QUEUE) != 0)
    {
        MeshEntity* entity = instance.GetOwner();
        // When the entity answers true, no fade is started here; otherwise this animation fades
        // out like one without a queue.
        if (entity != nullptr && entity->StartNextQueuedAnimation(params))
            return;
    }
    SetState(kStateFinishing);
    // The fade gets the window's length, so at normal speed the weight reaches 0 at about the time
    // the clip ends.
    FadeWeight(0.0f, window, INTERPOLATION_LINEAR);
}

void XSIAnimation::SetParams(const AnimationParams& params)
{
    BaseAnimation::SetParams(params);
    // New parameters may carry the match flag again, so the multiplier has to be derived after the
    // base has stored them.
    ApplyMovementSpeedMatch();
}

void XSIAnimation::GetEndPose(i32 bone, Quaternion& rotation, Vector& position, Vector& scale) const
{
    // The base fills all three outputs first; below, a part is replaced when the track has keys
    // for it, so a track with rotations alone keeps the base position and scale.
    BaseAnimation::GetEndPose(bone, rotation, position, scale);
    const AnimationData* data = GetData();
    const u8 slot = GetBoneSlot(bone);
    if (data == nullptr || slot == kNoBone || slot >= static_cast<u32>(m_bindings.Size()))
        return;
    const XSITrackBinding& binding = m_bindings[slot];
    const AnimationTrack& track = data->GetTrack(binding.Track);
    const AnimationKey* keys = data->GetKeys() + binding.FirstKey;
    // A track's keys are stored as rotations, then positions, then scales, and the last of each is
    // the end pose. With 4 rotations and 2 positions these are keys 3 and 5 of the track.
    if (track.rotationCount > 0)
        rotation = DecodeAnimationRotation(keys[track.rotationCount - 1], data->GetRotationBox());
    keys += track.rotationCount;
    if (track.positionCount > 0)
        position = DecodeAnimationKey(keys[track.positionCount - 1], data->GetPositionBox());
    keys += track.positionCount;
    if (track.scaleCount > 0)
        scale = DecodeAnimationKey(keys[track.scaleCount - 1], data->GetScaleBox());
}
