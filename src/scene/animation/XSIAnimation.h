#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "scene/animation/BaseAnimation.h"
#include "scene/templates/MeshTemplateAnimationPreset.h"

class AnimationData;
class MeshEntity;
class MeshTemplate;
class ResourceAnimation;

// A sound a frame event started, followed in volume by the animation's weight
// until the next loop wrap.
struct XSIFrameSound
{
    i32 SoundId = -1;
    // The sound entry's own volume, scaled by the weight.
    float EntryVolume = 1.0f;
};

// Where one bound bone's keys lie in the animation data: its track and the
// index of that track's first rotation key. Fixed at binding, so sampling
// walks no track names.
struct XSITrackBinding
{
    u32 Track = 0;
    u32 FirstKey = 0;
};

// The key pair one channel of one pose last interpolated, decoded when the
// channel's key search first lands on it and reused while the progress stays
// between the same keys (normal playback stays several frames on a pair).
// `Next` is the search result it was made for (kNoSpan: none yet) and
// `Looping` the looping state, which decides what lies beyond the end keys.
// Rotations keep the decoded first key, the second on the shorter arc and
// the angle between them; positions and scales the first key and the step to
// the second. Sampling through a span gives exactly what decoding the keys
// again would.
struct XSIKeySpan
{
    static constexpr u32 kNoSpan = 0xFFFFFFFF;
    // What the span interpolates.
    static constexpr u8 kHold = 0;       // the first key alone
    static constexpr u8 kBetween = 1;    // from the first key to the second
    static constexpr u8 kSeamBefore = 2; // before the first key, across the loop seam

    Quaternion From;
    // Rotation: the second key, negated when that is the shorter arc.
    // Position and scale: the second key minus the first.
    Quaternion To;
    // Decoded time of the first key and time to the second one.
    float Start = 0.0f;
    float Length = 0.0f;
    // Rotation only: the angle between the keys and 1 / its sine; a zero
    // angle means the keys are close enough for linear weights.
    float Angle = 0.0f;
    float InverseSine = 0.0f;
    u32 Next = kNoSpan;
    u8 Mode = kHold;
    bool Looping = false;
};

// The running animation that plays one keyframe animation of a mesh
// template from its animation data (quantised keys, see AnimationData).
//
// Each update advances the position on the animation's clock, wraps it
// (looping, or wrapping time only) or clamps it to the played length, sends
// the cooldown and finishing events once each, fires the frame events the
// progress crossed (item shows and hides through the owning mesh entity,
// frame sounds), drives the synchronised sounds and samples one pose per
// bound bone.
//
// Times: the length is the preset's "Time" in seconds; the trimmed time
// ("RemovedFrames" at 30 frames per second) is cut from the end of a loop, so
// the played length is length - trimmed time. Progress is position / length
// (not / played length): key and event times are fractions of the whole
// length, and a trimmed loop never shows the progress it cut.
//
// A preset whose trimmed time leaves no played length plays untrimmed; the
// message about it is logged once per preset (remembered on the template's
// stored preset of the animation's index; without one, every time).
//
// "Backward play" below means the position runs towards the start in this
// update: ANIMFLAG_BACKWARDS or a negative SpeedMultiplier, not both. Only
// ANIMFLAG_LOOP counts as looping for sampling and events; ANIMFLAG_WRAPTIME
// wraps the position alone.
//
// Main thread. Holds one reference on the resource and one use of the
// template until destroyed.
class XSIAnimation : public BaseAnimation
{
public:
    // Frames cut from the end of a loop are counted at this rate.
    static constexpr float kRemovedFramesPerSecond = 30.0f;

    // Takes a reference on `resource` and a use of `meshTemplate` (both may be
    // null) and copies `frames`. Applies ANIMFLAG_MATCHMOVEMENTSPEED (see
    // SetParams), then the start position: e = length x StartProgress +
    // StartTimeOffset, clamped to [0, length] from the start, or placed at
    // length - e (not below 0) with ANIMFLAG_BACKWARDS.
    XSIAnimation(const AnimationParams& params, ResourceAnimation* resource, float length,
                 float movementSpeed, MeshTemplate* meshTemplate, i32 animationIndex,
                 const DynarraySafe<MeshTemplateAnimationFrameData>& frames, float trimmedTime,
                 float cooldown);
    // The same with the length, movement speed, frames, removed frames and
    // cooldown of `preset` and its animation resource.
    XSIAnimation(const AnimationParams& params, const MeshTemplateAnimationPreset& preset,
                 MeshTemplate* meshTemplate, i32 animationIndex);
    ~XSIAnimation() override;

    // Binds the tracks to the bones of `hierarchy` by name, in track order:
    // each track is looked for from the bone after the previous match to the
    // end, then from the first bone up to that point; a track matching no
    // bone is skipped. Bound tracks get a pose and three key cursors. Without
    // data or tracks nothing is bound. At most 254 bones are bound.
    void Bind(const MeshHierarchy& hierarchy, i32 treeNode, i32 firstBone) override;
    void Update(MeshEvaluationWorkspace& workspace, const MeshHierarchy& hierarchy,
                MeshHierarchyInstance& instance) override;
    // Turns the poses towards the workspace's aiming angles: the horizontal
    // direction (right for an angle >= 0, else left) with weight |angle| / 90,
    // then the vertical one (up for >= 0, else down); weights are not
    // clamped. Each of the direction's pairs names a bone of the evaluated
    // skeleton, searched forward from the previous pair's bone (a name not
    // found ends the direction); a bone with a pose turns by the slerp from
    // the identity to the pair's rotation.
    void ApplyTargetingMode(MeshEvaluationWorkspace& workspace, const TargetingMode& mode) override;
    // The last rotation, position and scale keys of the track bound to
    // `bone` (identity, zero and one for a missing resource, an unbound bone
    // or a channel without keys). Positions are not translation-scaled.
    void GetEndPose(i32 bone, Quaternion& rotation, Vector& position, Vector& scale) const override;
    // Takes the parameters, then applies ANIMFLAG_MATCHMOVEMENTSPEED:
    // SpeedMultiplier = DesiredMovementSpeed / movement speed when the
    // movement speed is above 0; the flag is cleared either way.
    void SetParams(const AnimationParams& params) override;
    float GetMovementSpeed() const override { return m_movementSpeed; }
    // Applies the item actions the animation has not reached, so that items
    // it shows do not outlive it: forward, every Hide or BreakLoop frame
    // after the current progress; backward, every Show frame before it (as a
    // Hide). Nothing without an owning mesh entity.
    void OnRemoved(MeshEvaluationWorkspace& workspace, const MeshHierarchy& hierarchy,
                   MeshHierarchyInstance& instance) override;

    void SetName(const NameString& name) { m_name = name; }
    const NameString& GetName() const { return m_name; }
    ResourceAnimation* GetResource() const { return m_resource; }
    MeshTemplate* GetMeshTemplate() const { return m_template; }
    i32 GetAnimationIndex() const { return m_animationIndex; }
    const DynarraySafe<MeshTemplateAnimationFrameData>& GetFrames() const { return m_frames; }

    // Seconds.
    float GetLength() const { return m_length; }
    float GetTrimmedTime() const { return m_trimmedTime; }
    // Length - trimmed time, or the length when the trim leaves nothing.
    float GetPlayedLength() const { return m_playedLength; }
    float GetPosition() const { return m_position; }
    float GetCooldown() const { return m_cooldown; }

    // Sounds started by frame events since the last loop wrap.
    const Dynarray<XSIFrameSound>& GetFrameSounds() const { return m_frameSounds; }
    // Key cursors of pose `pose`: rotation, position, scale.
    const u16* GetKeyCursors(u32 pose) const { return m_keyCursors.Data + 3 * pose; }
    // Cached key spans of pose `pose`: rotation, position, scale.
    const XSIKeySpan* GetKeySpans(u32 pose) const { return m_keySpans.Data + 3 * pose; }

    // True when the position runs towards the start this update.
    bool IsPlayingBackward() const;
    // Seconds cut from the end of a loop for `removedFrames`.
    static float TrimmedTimeOf(u32 removedFrames)
    {
        return static_cast<float>(removedFrames) / kRemovedFramesPerSecond;
    }

private:
    const AnimationData* GetData() const;
    void ApplyMovementSpeedMatch();
    void ChoosePlayedLength();
    // Steps 2 to 4 of an update: the new position, and for an animation that
    // does not wrap the cooldown and finishing windows.
    void AdvancePosition(const MeshHierarchy& hierarchy, MeshHierarchyInstance& instance);
    void CheckWindows(const MeshHierarchy& hierarchy, MeshHierarchyInstance& instance);
    void DriveSyncObject() const;

    // Events, between the previous and the new progress.
    void FireItemActions(MeshEntity* entity, float previous, float current, bool finishing) const;
    void PlayFrameSounds(MeshEntity* entity, float previous, float current, bool finishing);
    void FollowFrameSoundVolume();

    // Sampling.
    void SamplePoses(const MeshEvaluationWorkspace& workspace, const MeshHierarchy& hierarchy);

    Dynarray<u16> m_keyCursors;
    Dynarray<XSIKeySpan> m_keySpans;
    Dynarray<XSITrackBinding> m_bindings;
    // The data revision the bindings, cursors and spans were made from: a
    // reload of the resource binds again.
    u32 m_boundRevision = 0;
    i32 m_boundTreeNode = 0;
    i32 m_boundFirstBone = 0;
    ResourceAnimation* m_resource = nullptr;
    float m_length = 0.0f;
    float m_movementSpeed = 0.0f;
    float m_position = 0.0f;
    float m_trimmedTime = 0.0f;
    float m_playedLength = 0.0f;
    float m_cooldown = 0.0f;
    MeshTemplate* m_template = nullptr;
    i32 m_animationIndex = -1;
    DynarraySafe<MeshTemplateAnimationFrameData> m_frames;
    NameString m_name;
    Dynarray<XSIFrameSound> m_frameSounds;
    float m_lastSoundWeight = 0.0f;
};
