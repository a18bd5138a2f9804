/*
 * Turns the stretch of progress an update crossed into effects outside the pose: item actions on
 * the owning mesh entity, frame sounds, and the drive of a synchronised sound. Item actions and
 * frame sounds build the same XSIFrameStep from the previous and new progress, so both see one set
 * of crossed frames in one order. Started sounds stay in m_frameSounds, where their volume tracks
 * the fade weight until a loop wrap empties the list. Removal works from the current progress
 * alone.
 */
#include "audio/SoundEngine.h"
#include "audio/SoundEntriesContainer.h"
#include "audio/SoundParamWrapper.h"
#include "scene/MeshEntity.h"
#include "scene/animation/AnimationSoundSyncObject.h"
#include "scene/animation/MeshHierarchyInstance.h"
#include "scene/animation/XSIAnimation.h"
#include "scene/animation/XSIFrameCrossings.h"

namespace
{
using FrameData = MeshTemplateAnimationFrameData;
} // namespace

void XSIAnimation::DriveSyncObject() const
{
    const AnimationParams& params = GetParams();
    if (AnimationSoundSyncObject* sync = params.SyncObject.Get())
        sync->Fire(GetProgress(), GetBlendWeight(), params.SpeedMultiplier >= 0.0f);
}

void XSIAnimation::FireItemActions(MeshEntity* entity, float previous, float current, bool finishing) const
{
    if (entity == nullptr)
        return;
    // A looping forward step from 0.9 to 0.1 fires a frame at 0.95 before one at 0.05; without
    // ANIMFLAG_LOOP the same step fires nothing.
    const XSIFrameStep step{previous, current, IsPlayingBackward(), (GetParams().Flags & ANIMFLAG_LOOP) != 0};
    VisitItemEvents(m_frames.Data, m_frames.Size(), step, finishing,
                    [&](const NameString& item, u32 action)
                    { entity->HandleAnimationItemEvent(item.GetText(), static_cast<i32>(action)); });
}

void XSIAnimation::PlayFrameSounds(MeshEntity* entity, float previous, float current, bool finishing)
{
    const AnimationParams& params = GetParams();
    const XSIFrameStep step{previous, current, IsPlayingBackward(), (params.Flags & ANIMFLAG_LOOP) != 0};
    // At a wrap the sounds of the old loop play on, no longer followed.
    if (step.Wrapped())
        m_frameSounds.Clear();
    // Finishing starts no new sounds, but the wrap above and the volume update below still run, so
    // sounds already playing keep following the weight.
    if (!finishing)
    {
        const u32 flags = (params.Flags & ANIMFLAG_SOUNDS2D) != 0 ? SoundParamWrapper::kFlagNoPosition : 0;
        const DynarraySafe<NameString>* tags = entity != nullptr ? &entity->GetAnimationTags() : nullptr;
        VisitCrossedFrames(
            m_frames.Data, m_frames.Size(), step,
            [&](i32 index)
            {
                const FrameData& frame = m_frames[index];
                if (frame.m_soundEvent.IsEmpty())
                    return;
                const char* entry = frame.m_soundEvent.GetText();
                const u32 id =
                    SoundEntriesContainer::PlaySoundEntry(entry, entity, 0, 0.0f, 1.0f, tags, flags);
                // An id of 0 leaves nothing to follow, so it is not stored.
                if (id != 0)
                    m_frameSounds.Add(XSIFrameSound{
                        static_cast<i32>(id), SoundEntriesContainer::GetSoundEntryParams(entry).Volume});
            });
    }
    FollowFrameSoundVolume();
}

void XSIAnimation::FollowFrameSoundVolume()
{
    const float weight = GetFadeWeight();
    if (weight == m_lastSoundWeight)
        return;
    for (const XSIFrameSound& sound : m_frameSounds)
    {
        // The volume is rebuilt from the entry's own each time, so changes do not compound: weight
        // 0.5 with entry volume 0.8 sets 0.4.
        if (sound.SoundId != -1)
            GetSoundEngine().SetVolume(static_cast<u32>(sound.SoundId), weight * sound.EntryVolume, 0.0f, 0,
                                       nullptr);
    }
    m_lastSoundWeight = weight;
}

void XSIAnimation::OnRemoved(MeshEvaluationWorkspace& workspace, const MeshHierarchy& hierarchy,
                             MeshHierarchyInstance& instance)
{
    BaseAnimation::OnRemoved(workspace, hierarchy, instance);
    MeshEntity* entity = instance.GetOwner();
    if (entity == nullptr)
        return;
    // Removed at 0.4 while playing forward, a Hide frame at 0.7 is applied now, one at exactly 0.4
    // is not.
    VisitItemsLeftBehind(m_frames.Data, m_frames.Size(), GetProgress(), IsPlayingBackward(),
                         [&](const NameString& item, u32 action)
                         { entity->HandleAnimationItemEvent(item.GetText(), static_cast<i32>(action)); });
}
