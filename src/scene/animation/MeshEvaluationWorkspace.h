#pragma once
#include "core/containers/Dynarray.h"
#include "core/math/Matrix.h"
#include "platform/Types.h"

class BaseAnimation;
class EntityTemplate;
class MeshHierarchy;
class MeshTemplate;

// One animation contributing to the bones of the current depth of a tree
// walk, with the weight it has for the bone being evaluated.
struct MeshBlendEntry
{
    BaseAnimation* Animation = nullptr;
    i32 TreeNode = 0;
    float Weight = 0.0f;
    bool Active = false;
};

// Scratch state of one skeleton evaluation. A single instance (Get) is shared
// by every mesh entity: evaluations run one at a time on the main thread, and
// everything an evaluation produces is copied out before it returns. The
// fields are public so that running animations read the scales, aiming and
// templates of the evaluation they take part in.
class MeshEvaluationWorkspace
{
public:
    // Bone matrices, one per bone index; the last one is the identity and
    // stands for a missing parent.
    static constexpr u32 kBoneMatrixCount = 256;
    static constexpr u8 kNoParentBone = 255;
    // Aiming directions.
    static constexpr i32 kDirectionUp = 0;
    static constexpr i32 kDirectionDown = 1;
    static constexpr i32 kDirectionLeft = 2;
    static constexpr i32 kDirectionRight = 3;

    MeshEvaluationWorkspace();
    MeshEvaluationWorkspace(const MeshEvaluationWorkspace&) = delete;
    MeshEvaluationWorkspace& operator=(const MeshEvaluationWorkspace&) = delete;

    // The shared workspace of the program.
    static MeshEvaluationWorkspace& Get();

    // Prepares an evaluation of `hierarchy`: empty blend list, identity root
    // delta, node counter 0, root translation scale 1, the given hierarchy
    // scale and templates, aiming from the two angles (degrees), entry 255
    // the identity and the world matrix (identity when null).
    void Reset(const MeshHierarchy* hierarchy, float hierarchyTranslationScale, const Matrix* world,
               EntityTemplate* animationSourceTemplate, const MeshTemplate* ownTemplate,
               float horizontalAngle, float verticalAngle);

    DynarraySafe<MeshBlendEntry> BlendList;
    Matrix WorldMatrix = Matrix::ONE;
    // Animated transform of the driving bone, relative to the drive reference.
    Matrix RootDelta = Matrix::ONE;
    const MeshHierarchy* Hierarchy = nullptr;
    // Tree nodes visited so far by the walk (in depth-first order).
    u32 NodeCounter = 0;
    float RootTranslationScale = 1.0f;
    float HierarchyTranslationScale = 1.0f;
    EntityTemplate* AnimationSourceTemplate = nullptr;
    // The mesh entity's own template: holds the targeting modes. Null for a
    // template's private instance.
    const MeshTemplate* OwnTemplate = nullptr;
    i32 HorizontalDirection = kDirectionRight;
    i32 VerticalDirection = kDirectionUp;
    float HorizontalWeight = 0.0f;
    float VerticalWeight = 0.0f;
    // Model-space matrix of every bone of the evaluated skeleton.
    Matrix BoneMatrices[kBoneMatrixCount];
};
