/*
 * Sets up the shared scratch state that one skeleton evaluation works in. Reset must run before
 * each evaluation, because the single instance still holds the values of the previous one.
 */
#include "scene/animation/MeshEvaluationWorkspace.h"

#include <cmath>

MeshEvaluationWorkspace::MeshEvaluationWorkspace()
{
    for (Matrix& bone : BoneMatrices)
        bone = Matrix::ONE;
    // Reserved once: evaluations reuse the list without growing it again.
    BlendList.SetCapacity(32);
}

MeshEvaluationWorkspace& MeshEvaluationWorkspace::Get()
{
    static MeshEvaluationWorkspace workspace;
    return workspace;
}

void MeshEvaluationWorkspace::Reset(const MeshHierarchy* hierarchy, float hierarchyTranslationScale,
                                    const Matrix* world, EntityTemplate* animationSourceTemplate,
                                    const MeshTemplate* ownTemplate, float horizontalAngle,
                                    float verticalAngle)
{
    BlendList.Clear();
    WorldMatrix = world ? *world : Matrix::ONE;
    RootDelta = Matrix::ONE;
    Hierarchy = hierarchy;
    NodeCounter = 0;
    RootTranslationScale = 1.0f;
    HierarchyTranslationScale = hierarchyTranslationScale;
    AnimationSourceTemplate = animationSourceTemplate;
    OwnTemplate = ownTemplate;
    // Sign and size are split: -45 degrees horizontally gives left with weight 0.5. Zero counts as
    // right or up, and angles beyond 90 give weights above 1.
    HorizontalDirection = horizontalAngle >= 0.0f ? kDirectionRight : kDirectionLeft;
    VerticalDirection = verticalAngle < 0.0f ? kDirectionDown : kDirectionUp;
    HorizontalWeight = std::fabs(horizontalAngle) / 90.0f;
    VerticalWeight = std::fabs(verticalAngle) / 90.0f;
    // Only this entry is restored; the other bone matrices keep their old values until the
    // evaluation writes them.
    BoneMatrices[kNoParentBone] = Matrix::ONE;
}
