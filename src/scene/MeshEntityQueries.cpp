/*
 * Animate evaluates the active instance against the hierarchy and posts the resulting skinning
 * palette to the rendering context; the other methods answer questions and post nothing. Bone
 * queries go through the same instance and evaluation workspace, while targeting modes, animation
 * indices and user data come from the animation source mesh. When something needed is absent, the
 * answer is a neutral value such as -1, zero or an identity matrix.
 */
#include "core/profiler/Profiler.h"
#include "reflection/NameCompare.h"
#include "scene/MeshEntity.h"
#include "scene/animation/MeshEvaluationWorkspace.h"
#include "scene/animation/MeshHierarchy.h"
#include "scene/animation/MeshHierarchyInstance.h"
#include "scene/rendering/MeshEntityRenderingContext.h"
#include "scene/templates/MeshTemplate.h"

#include <algorithm>

// The per-frame evaluation and the questions asked of the skeleton and of
// the animation source template.

void MeshEntity::Animate(u32 renderingFlags, u32 drawFlags)
{
    (void)renderingFlags;
    (void)drawFlags;
    Animate();
}

void MeshEntity::Animate()
{
    const MeshHierarchy* hierarchy = GetHierarchy();
    const MeshTemplate* meshTemplate = GetMeshTemplate();
    if (m_activeInstance == nullptr || hierarchy == nullptr || meshTemplate == nullptr)
        return;
    ProfilerScope timing(GetProfiler(), kCounterAnimation);
    m_activeInstance->Evaluate(MeshEvaluationWorkspace::Get(), *hierarchy,
                               meshTemplate->GetHierarchyTranslationScale(), nullptr);
    // Posted on every call, evaluated or not: a bone query earlier in the
    // frame may have made this frame's palette without posting it.
    MeshEntityRenderingContext* context = GetMeshRenderingContext();
    if (context == nullptr)
        return;
    // The instance keeps its palette as packed rows, the command's own
    // layout. Palettes are indexed by a byte, so 256 entries suffice.
    static constexpr u32 kMostPaletteEntries = 256;
    // A palette of 300 matrices is posted as its first 256; one of 60 goes out whole.
    const u32 count = std::min(m_activeInstance->GetPaletteCount(), kMostPaletteEntries);
    context->PostBoneMatrixRows(m_activeInstance->GetSkinningMatrices(), count);
}

i32 MeshEntity::GetHierarchySubobjectIndex(const char* bone) const
{
    const MeshHierarchy* hierarchy = GetHierarchy();
    if (hierarchy == nullptr || bone == nullptr)
        return -1;
    return hierarchy->FindBone(NameString(bone));
}

// The result is relative to the entity, not the world. It is not a passive read: asking the
// instance for a bone may evaluate this frame's pose in the workspace.
Matrix MeshEntity::GetLocalHierarchyPosition(i32 bone)
{
    const MeshHierarchy* hierarchy = GetHierarchy();
    const MeshTemplate* meshTemplate = GetMeshTemplate();
    if (m_activeInstance == nullptr || hierarchy == nullptr || meshTemplate == nullptr)
        return Matrix::ONE;
    return m_activeInstance->GetBoneMatrix(MeshEvaluationWorkspace::Get(), bone, *hierarchy,
                                           meshTemplate->GetHierarchyTranslationScale());
}

// Without an instance, any bone sits at the entity's own location. With an instance but no
// hierarchy or template the local matrix is identity, which leads to the same place.
void MeshEntity::GetGlobalHierarchyPosition(i32 bone, Matrix& out)
{
    if (m_activeInstance == nullptr)
    {
        out = GetGlobalLocationMatrix();
        return;
    }
    const Matrix model = GetLocalHierarchyPosition(bone);
    out.Mul(GetGlobalLocationMatrix(), model);
}

void MeshEntity::GetGlobalHierarchyPositionVector(i32 bone, Vector& out)
{
    Matrix global;
    GetGlobalHierarchyPosition(bone, global);
    // Row 3 holds the translation; rows 0 to 2, the orientation and scale, are dropped.
    out = global.rows[3];
}

// Reads the bind pose, so no running instance is needed. A missing hierarchy or a bone it has no
// matrix for gives identity.
void MeshEntity::GetTemplateHierarchyPosition(i32 bone, Matrix& out) const
{
    const MeshHierarchy* hierarchy = GetHierarchy();
    if (hierarchy == nullptr || !hierarchy->GetBindGlobalMatrix(bone, out))
        out = Matrix::ONE;
}

float MeshEntity::GetAnimationDrivenMovementSpeed() const
{
    return m_activeInstance != nullptr ? m_activeInstance->GetDrivenMovementSpeed() : 0.0f;
}

i32 MeshEntity::GetTargetingModeIndex(const char* name) const
{
    const MeshTemplate* source = GetAnimationSourceMesh();
    if (source == nullptr || name == nullptr)
        return -1;
    // Linear search ignoring case; of two modes with equal names the lower index wins.
    for (i32 i = 0; i < source->GetTargetingModeCount(); ++i)
    {
        if (CompareNamesNoCase(source->GetTargetingMode(i).name.c_str(), name) == 0)
            return i;
    }
    return -1;
}

i32 MeshEntity::FindAnimationIndex(const char* animation, const char* variant) const
{
    MeshTemplate* source = GetAnimationSourceMesh();
    return source != nullptr ? source->FindAnimationIndex(animation, variant) : -1;
}

float MeshEntity::GetAnimationProgress(i32 id) const
{
    return m_activeInstance != nullptr ? m_activeInstance->GetProgress(id) : -1.0f;
}

u32 MeshEntity::GetAnimationStateBits(const char* treeNode, i32 id, u32 mask) const
{
    // An unknown node also gives 0, so a zero result does not prove that the node exists and
    // merely has none of the bits set.
    const i32 node = FindTreeNodeIndex(treeNode);
    return node >= 0 ? m_activeInstance->GetStateBits(node, id, mask) : 0;
}

u32 MeshEntity::GetAnimationUserData(const char* animation, const char* variant) const
{
    MeshTemplate* source = GetAnimationSourceMesh();
    if (source == nullptr)
        return 0;
    const i32 slot = source->FindAnimationIndex(animation, variant);
    if (slot < 0)
        return 0;
    MeshTemplateAnimationPreset preset;
    // The entity's tags take part in choosing the preset, so one slot may give different user data
    // after a tag change.
    return source->GetAnimationPreset(preset, slot, m_animationTags).m_userData;
}
