/*
 * Turns a request to play an animation by name into a running animation on a node of the tree.
 * StartAnimation resolves the name to a slot in the animation source template, and _StartAnimation
 * loads that slot's preset, reuses a running animation if the flags allow it, or builds a new one
 * and attaches it. Both return false when nothing was started.
 */
#include "core/log/GameConsole.h"
#include "scene/MeshEntity.h"
#include "scene/animation/AnimationParams.h"
#include "scene/animation/MeshHierarchy.h"
#include "scene/animation/MeshHierarchyInstance.h"
#include "scene/animation/XSIAnimation.h"
#include "scene/templates/MeshTemplate.h"

// Starting animations: the lookup by name, reuse of running animations, and
// the keyframe animation attached to a node of the animation tree.

namespace
{
// Any one of these flags is enough to make _StartAnimation try a running animation first.
constexpr u32 kReuseFlags = ANIMFLAG_IGNORESAME | ANIMFLAG_IGNORESAMEINDEX | ANIMFLAG_IGNORESAMEMASK;
} // namespace

MeshTemplate* MeshEntity::GetAnimationSourceMesh() const
{
    return MeshTemplate::Of(m_animationSourceTemplate);
}

// A result of zero or more also proves that m_activeInstance is set. _StartAnimation relies on
// this when it calls the instance after checking only the node.
i32 MeshEntity::FindTreeNodeIndex(const char* treeNode) const
{
    const MeshHierarchy* hierarchy = GetHierarchy();
    if (m_activeInstance == nullptr || hierarchy == nullptr || treeNode == nullptr)
        return -1;
    return hierarchy->FindTreeNode(NameString(treeNode));
}

i32 MeshEntity::FindAnimationToStart(const char* animation, bool quiet) const
{
    MeshTemplate* source = GetAnimationSourceMesh();
    const char* variant = m_animationPresetName.GetText();
    i32 slot = -1;
    if (source != nullptr)
    {
        // The source's own lookup reports a miss on its channel; a quiet
        // request must leave no line at all.
        slot = quiet ? source->FindAnimationIndexQuiet(animation, variant)
                     : source->FindAnimationIndex(animation, variant);
    }
    // This also covers a missing source template, where no lookup ran at all; the source name is
    // then printed as empty text.
    if (slot < 0 && !quiet)
        GameConsole::PrintErrorMessage(
            kChannelEngine, "Animation %s not found in %s", animation != nullptr ? animation : "",
            source != nullptr && source->GetName() != nullptr ? source->GetName() : "");
    return slot;
}

bool MeshEntity::StartAnimation(const char* treeNode, const char* animation, const AnimationParams* params)
{
    const bool quiet = params != nullptr && (params->Flags & ANIMFLAG_NOTFOUNDQUIET) != 0;
    const i32 slot = FindAnimationToStart(animation, quiet);
    if (slot < 0)
        return false;
    return _StartAnimation(treeNode, slot, params);
}

bool MeshEntity::_StartAnimation(const char* treeNode, i32 animationIndex, const AnimationParams* params)
{
    MeshTemplate* source = GetAnimationSourceMesh();
    if (source == nullptr || animationIndex < 0 ||
        animationIndex >= source->GetAnimationAndOverlaySlotCount())
        return false;
    MeshTemplateAnimationPreset preset;
    source->GetAnimationPreset(preset, animationIndex, m_animationTags);
    // A slot within range can still have nothing to play for the current tags, so both the name
    // and the resource are checked.
    if (preset.m_name.IsEmpty() || preset.GetAnimationResource() == nullptr)
        return false;

    // Changes go into a copy, so the caller's record keeps its values. An Id of -1 means none was
    // chosen, and the slot index takes its place.
    AnimationParams local = params != nullptr ? *params : AnimationParams();
    if (local.Id == -1)
        local.Id = animationIndex;
    local.AnimationIndex = animationIndex;

    const i32 node = FindTreeNodeIndex(treeNode);
    if ((local.Flags & kReuseFlags) != 0 && node >= 0 && m_activeInstance->ReuseAnimation(node, local))
        return true;
    if ((local.Flags & ANIMFLAG_SYNCPROGRESS) != 0)
    {
        const float sync = node >= 0 ? m_activeInstance->GetSyncProgress(node, local.SyncMask) : 0.0f;
        // Sync progress is a fraction of the preset's time: with m_time 2.0 and progress 0.25 the
        // animation starts at 0.5. This replaces any offset the caller gave, and an unknown node
        // gives 0.
        local.StartTimeOffset = preset.m_time * sync;
    }

    // Nothing to attach to: fail before making the animation.
    if (m_activeInstance == nullptr)
        return false;
    // Attaching hands the new animation over to the instance. Until that succeeds it belongs to
    // this method, hence the delete below.
    auto* started = new XSIAnimation(local, preset, source, animationIndex);
    started->SetName(preset.m_name);
    if (AttachAnimation(treeNode, started))
        return true;
    delete started;
    return false;
}
