/*
 * Finds the bind-pose position and palette index of the two head bones used by the fake shadow.
 * The results depend on the bone names and on the current hierarchy, so they are computed again
 * when either a name is set or a detail level is selected.
 */
#include "core/math/Matrix.h"
#include "scene/animation/MeshEvaluationWorkspace.h"
#include "scene/animation/MeshHierarchy.h"
#include "scene/animation/MeshHierarchyInstance.h"
#include "scene/templates/MeshTemplate.h"

void MeshTemplate::SetHeadBone(i32 head, const NameString& bone)
{
    if (head < 0 || head > 1)
        return;
    m_headBones[head] = bone;
    ComputeFakeShadowHeads();
}

void MeshTemplate::ComputeFakeShadowHeads()
{
    if (!m_fakeShadow.m_enabled)
        return;
    ComputeFakeShadowHead(0);
    ComputeFakeShadowHead(1);
}

void MeshTemplate::ComputeFakeShadowHead(i32 head)
{
    // Reset comes before the lookups, so an empty name, an unknown bone or a missing hierarchy
    // leaves the reset values instead of those of an earlier bone.
    m_fakeShadow.ResetHead(head);
    if (m_currentHierarchy == nullptr || m_headBones[head].IsEmpty())
        return;
    const i32 bone = m_currentHierarchy->FindBone(m_headBones[head]);
    if (bone < 0)
        return;
    // A private instance without animations evaluates to the bind pose. A
    // skeleton without tree nodes evaluates no bones, so its bind matrices
    // are read directly.
    Matrix global;
    if (m_currentHierarchy->GetTreeNodeCount() > 0)
    {
        MeshHierarchyInstance instance(m_currentHierarchy->GetPaletteCount(),
                                       m_currentHierarchy->GetTreeNodeCount(), nullptr);
        // The fourth row of the resulting matrix is its translation, which is taken as the head
        // position below.
        global = instance.GetBoneMatrix(MeshEvaluationWorkspace::Get(), bone, *m_currentHierarchy,
                                        m_hierarchyTranslationScale);
    }
    else if (!m_currentHierarchy->GetBindGlobalMatrix(bone, global))
        return;
    (head == 0 ? m_fakeShadow.m_headAPosition : m_fakeShadow.m_headBPosition) = global.rows[3];
    (head == 0 ? m_fakeShadow.m_headAPaletteIndex : m_fakeShadow.m_headBPaletteIndex) =
        m_currentHierarchy->GetBone(bone).paletteIndex;
}
