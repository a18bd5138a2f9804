#pragma once
#include "core/containers/Dynarray.h"
#include "core/math/Matrix.h"
#include "core/names/NameString.h"
#include "core/weak/SafePointer.h"
#include "platform/Types.h"

class AnimationParams;
class BaseAnimation;
class Entity;
class MeshEntity;
class MeshEvaluationWorkspace;
class MeshHierarchy;

// An entity riding on a bone: placed at offset x (bone x world) after every
// evaluation.
struct MeshHierarchyMount
{
    Matrix Offset = Matrix::ONE;
    SafePointer<Entity> Mounted;
    i32 Bone = -1;
    // 0 keeps the placed matrix; 1 to 6 turn it to face the view.
    i32 FacingMode = 0;
};

// A model-space bone matrix that someone asked for, kept up to date by every
// evaluation.
struct MeshCachedBone
{
    Matrix Model = Matrix::ONE;
    i32 Bone = -1;
};

// What the first running animation of the root node is doing.
struct MeshRootAnimationState
{
    i32 AnimationIndex = -1;
    bool Loop = false;
    float Progress = 0.0f;
    float AttackTime = 0.0f;
};

// The per-entity animation state of a mesh template's skeleton: for every
// node of the animation tree the running animations attached to it (oldest
// first, owned here), evaluated at most once per frame pair (engine frame,
// game frame) into model-space bone matrices and the skinning palette, with
// the driving bone's motion turned into movement of the drive target (root
// motion), a cache of bone matrices others asked for, and the entities
// mounted on bones. A template may make one without owner to read its bind
// pose.
//
// Tree node arguments are indices into the hierarchy's tree; an index out of
// range is ignored (queries answer their "none" value). Id arguments of -1
// select every animation of the node.
//
// Main thread only; evaluations share the one MeshEvaluationWorkspace.
class MeshHierarchyInstance
{
public:
    // Evaluation stamps that never equal a frame counter pair.
    static constexpr u32 kNoStamp = 0xFFFFFFFFu;

    // Identity palette of `paletteCount` entries, `treeNodeCount` empty node
    // lists. `owner` may be null.
    MeshHierarchyInstance(u32 paletteCount, u32 treeNodeCount, MeshEntity* owner);
    ~MeshHierarchyInstance();
    MeshHierarchyInstance(const MeshHierarchyInstance&) = delete;
    MeshHierarchyInstance& operator=(const MeshHierarchyInstance&) = delete;

    // Unmarks and drops the mounts, deletes every attached animation, frees
    // the palette and the bone cache, releases the drive target.
    void Clear();
    // Resizes the palette to identity entries.
    void SetPaletteCount(u32 paletteCount);

    // ---- Starting and stopping ----

    // Binds and attaches `animation` (ownership passes on success) to the
    // tree node named `treeNode`: animations there sharing no coexist bit
    // with it finish with its attack time, its weight fades in with a sine
    // curve, and driving starts when it drives. False when the node does not
    // exist; the caller keeps and deletes the animation.
    bool StartAnimation(const MeshHierarchy& hierarchy, const NameString& treeNode, BaseAnimation* animation,
                        float animationScale, float hierarchyTranslationScale);
    // Tries to satisfy a start request carrying one of the "ignore same"
    // flags with an animation already running on `treeNode`; false when the
    // caller must create a new one.
    bool ReuseAnimation(i32 treeNode, const AnimationParams& params);
    // Finishes the node's animations with that id that are not finishing.
    void StopAnimations(const MeshHierarchy& hierarchy, i32 treeNode, i32 id, float blendOut);
    // Finishes every animation of the node.
    void StopAllAnimations(const MeshHierarchy& hierarchy, i32 treeNode, float blendOut);

    // ---- Setters by id ----

    void SetProgress(i32 treeNode, i32 id, float progress);
    void SetSpeedMultiplier(i32 treeNode, i32 id, float multiplier);
    void SetTimeFlags(i32 treeNode, i32 id, u32 flags);
    void ToggleBackwards(i32 treeNode, i32 id);
    // Override progress of the first root animation that is not finishing.
    void SetRootProgress(float progress);

    // ---- Queries ----

    // State bits of the node's first animation with that id, masked; 0 when
    // none.
    u32 GetStateBits(i32 treeNode, i32 id, u32 mask) const;
    // Progress of the first root animation with that id that is not
    // finishing; -1 when none.
    float GetProgress(i32 id) const;
    // The first root animation that is not finishing; the index stays -1
    // when there is none.
    void GetRootAnimationState(MeshRootAnimationState& out) const;
    // Progress of the node's first animation sharing a coexist bit with
    // `mask`; 0 when none.
    float GetSyncProgress(i32 treeNode, u32 mask) const;
    // The parameters of the first root animation when it queues follow-ups,
    // else null.
    const AnimationParams* GetRootQueueParameters() const;

    i32 GetNodeAnimationCount(i32 treeNode) const;
    // The node's `index`-th animation, oldest first; null out of range.
    BaseAnimation* GetNodeAnimation(i32 treeNode, i32 index) const;
    u32 GetTreeNodeCount() const { return static_cast<u32>(m_nodeAnimations.Size()); }

    // ---- Root motion ----

    // The node's animations stop being counted as position-driving, with
    // `rotationToo` also as rotation-driving.
    void StopDriving(i32 treeNode, bool rotationToo);
    // `animation` stops being counted as driving either way (it finishes).
    void StopDrivingAnimation(BaseAnimation& animation);
    // The entity root motion moves (null: the owner) and the offset between
    // it and the skeleton's root.
    void SetDriveTarget(Entity* target, const Matrix& offset);
    Entity* GetDriveTarget() const;
    i32 GetPositionDriveCount() const { return m_positionDriveCount; }
    i32 GetRotationDriveCount() const { return m_rotationDriveCount; }
    const Matrix& GetDriveReference() const { return m_driveReference; }
    // Root-motion speed of the root node's animations at the last evaluation.
    float GetDrivenMovementSpeed() const { return m_drivenMovementSpeed; }

    // ---- Evaluation ----

    // Updates and blends the animations into bone and skinning matrices,
    // applies root motion, places mounts and refreshes the bone cache; does
    // nothing when this frame pair was already evaluated. `world` null: the
    // owner's world matrix, else identity.
    void Evaluate(MeshEvaluationWorkspace& workspace, const MeshHierarchy& hierarchy,
                  float hierarchyTranslationScale, const Matrix* world);
    // The next Evaluate runs even in an evaluated frame. Ignored while an
    // evaluation runs: an animation started or an entity mounted from inside
    // it joins in the next frame instead of running this frame's update
    // twice.
    void InvalidateEvaluation();
    bool IsEvaluating() const { return m_evaluating; }
    // Model-space matrix of `bone` (identity for a negative one), evaluating
    // first; a bone asked for the first time joins the cache and forces a
    // fresh evaluation. Bones out of the skeleton answer the identity. The
    // reference stays valid until another bone joins the cache.
    const Matrix& GetBoneMatrix(MeshEvaluationWorkspace& workspace, i32 bone, const MeshHierarchy& hierarchy,
                                float hierarchyTranslationScale);

    // Skinning palette: per entry the three columns of the skinning matrix
    // (12 floats, the first three rows of its transpose).
    u32 GetPaletteCount() const { return m_paletteCount; }
    const float* GetSkinningMatrices() const { return m_skinningMatrices.Data; }

    // Horizontal and vertical aiming angles in degrees.
    void SetTargetingAngles(float horizontal, float vertical);
    float GetHorizontalTargetingAngle() const { return m_targetingAngles[0]; }
    float GetVerticalTargetingAngle() const { return m_targetingAngles[1]; }

    // Collision positions skinned on the processor with this pose: three
    // f32 per vertex, `vertexCount` vertices, in the frame scratch arena
    // block of `generation`, stored during `frame`. Not owned.
    void SetSkinnedPositionCache(const float* positions, u32 vertexCount, u32 frame, u32 generation);
    // The stored positions while `frame` is still the renderer's current
    // frame and the scratch has not been reset since they were stored (its
    // memory then belongs to others); else null. `vertexCount` receives
    // their count (0 with null).
    const float* GetSkinnedPositionCache(u32& vertexCount) const;

    MeshEntity* GetOwner() const { return m_owner; }

    // ---- Mounts ----

    // Mounts `entity` on the named bone; false, logged, when it is mounted
    // already or the bone does not exist.
    bool MountByName(const MeshHierarchy& hierarchy, const NameString& bone, Entity* entity,
                     const Matrix& offset, i32 facingMode);
    // As MountByName by bone index; false, logged, for a negative index.
    bool MountByIndex(i32 bone, Entity* entity, const Matrix& offset, i32 facingMode);
    // Drops the entity's first record (null: every record), clearing marks.
    void Unmount(Entity* entity);
    void SetMountOffset(Entity* entity, const Matrix& offset);
    i32 GetMountCount() const { return m_mounts.Size(); }
    const MeshHierarchyMount& GetMount(i32 index) const { return m_mounts[index]; }

private:
    void EvaluateTreeNode(MeshEvaluationWorkspace& workspace, const MeshHierarchy& hierarchy, i32 node);
    void UpdateNodeAnimations(MeshEvaluationWorkspace& workspace, const MeshHierarchy& hierarchy, i32 node);
    void EvaluateBoneRange(MeshEvaluationWorkspace& workspace, const MeshHierarchy& hierarchy, i32 first,
                           i32 end);
    void EvaluateBone(MeshEvaluationWorkspace& workspace, const MeshHierarchy& hierarchy, i32 firstActive,
                      i32 bone);
    void ApplyRootMotion(MeshEvaluationWorkspace& workspace);
    void PlaceMounts(MeshEvaluationWorkspace& workspace);
    void StartDriving(const MeshHierarchy& hierarchy, BaseAnimation& animation, float animationScale,
                      float hierarchyTranslationScale);
    bool AddMount(Entity* entity, i32 bone, const Matrix& offset, i32 facingMode);
    // The live drive target, else the owner (may be null).
    Entity* GetDrivenEntity() const;
    bool IsValidNode(i32 treeNode) const;

    u32 m_paletteCount = 0;
    Dynarray<float> m_skinningMatrices;
    Matrix m_driveReference = Matrix::ONE;
    Matrix m_driveOffset = Matrix::ONE;
    Matrix m_inverseDriveOffset = Matrix::ONE;
    i32 m_positionDriveCount = 0;
    i32 m_rotationDriveCount = 0;
    MeshEntity* m_owner = nullptr;
    SafePointer<Entity> m_driveTarget;
    u32 m_engineFrameStamp = kNoStamp;
    u32 m_gameFrameStamp = kNoStamp;
    DynarraySafe<Dynarray<BaseAnimation*>> m_nodeAnimations;
    float m_drivenMovementSpeed = 0.0f;
    float m_targetingAngles[2] = {0.0f, 0.0f};
    const float* m_skinnedPositions = nullptr;
    u32 m_skinnedPositionCount = 0;
    u32 m_skinnedPositionFrame = 0;
    u32 m_skinnedPositionGeneration = 0;
    DynarraySafe<MeshHierarchyMount> m_mounts;
    DynarraySafe<MeshCachedBone> m_boneCache;
    bool m_evaluating = false;
};
