#pragma once
#include "core/containers/Dynarray.h"
#include "core/math/Matrix.h"
#include "core/names/NameString.h"
#include "platform/Types.h"
#include "scene/animation/AnimationTreeNode.h"

class SolidReader;

// One bone of a skeleton. Parents come before their children.
struct MeshBone
{
    // Parent index of a bone without parent, and the largest bone count + 1.
    static constexpr u8 kNoParent = 255;
    // Bit of `flags`: the driving bone, whose animated motion becomes root
    // motion.
    static constexpr u8 kFlagDriving = 0x1;

    NameString name;
    u8 parent = kNoParent;
    // Negative for a bone that skins nothing.
    i8 paletteIndex = -1;
    u8 flags = 0;
};

// The skeleton of one detail level of a mesh template: bones with their
// bind-pose local matrices (relative to the parent, row-vector convention),
// the skinning palette (one inverse-bind matrix per entry) and the animation
// tree that divides the bones into nodes on which animations play. Mesh
// entities share it read-only through their template.
//
// The binary block is read defensively: every count and length is checked
// against the bytes left, and a block whose bones, palette indices or tree
// links leave their tables fails the load with a logged error (channel 2),
// leaving the hierarchy empty.
class MeshHierarchy
{
public:
    // The largest bone count: index 255 means "no bone".
    static constexpr u32 kMaxBones = 255;
    // Data versions from which the per-bone flags byte and the tree records
    // are stored.
    static constexpr u32 kVersionBoneFlags = 51;
    static constexpr u32 kVersionTreeNodes = 9;

    MeshHierarchy() = default;
    ~MeshHierarchy() = default;
    MeshHierarchy(const MeshHierarchy&) = delete;
    MeshHierarchy& operator=(const MeshHierarchy&) = delete;

    // Reads the binary block of data version `version` (flags bytes only
    // above 50, tree records only from 9), replacing the content. False,
    // logged, with the hierarchy cleared, when the block is short or
    // inconsistent.
    bool Read(SolidReader& reader, u32 version);
    // Appends the full, current layout to `out`; with mode bit 0x2 (byte
    // swap) counts, matrix elements, name lengths and tree integers are
    // byte-swapped (the bone bytes are written as they are).
    bool Write(Dynarray<u8>& out, u32 mode) const;
    // Frees bones, matrices and tree nodes.
    void Clear();

    // Rebuilds the tree nodes from the "Animation tree definition" text
    // (a sequence of "Node" elements with "Name" and "Bone" attributes,
    // nested for child parts). Problems are logged on channel 2 naming
    // `templateName` and only drop the faulty element with its contents;
    // null text or a malformed fragment leaves the root node alone.
    void ParseAnimationTree(const char* definition, const char* templateName);

    // Index of the first bone whose name is the same interned name (exact,
    // case-sensitive), -1 when none.
    i32 FindBone(const NameString& name) const;
    // Index of the first tree node of that name, -1 when none.
    i32 FindTreeNode(const NameString& name) const;
    // The bone's bind matrix in model space: local x parent local x ... up to
    // the bone without parent. False (out untouched) for a bone out of range.
    bool GetBindGlobalMatrix(i32 bone, Matrix& out) const;
    // Replaces `out` with the bone names in bone order; with `skinnedOnly`,
    // bones whose palette index byte is 255 are left out.
    void ListBoneNames(DynarraySafe<NameString>& out, bool skinnedOnly) const;

    u32 GetBoneCount() const { return static_cast<u32>(m_bones.Size()); }
    u32 GetPaletteCount() const { return static_cast<u32>(m_matrices.Size() - m_bones.Size()); }
    const MeshBone& GetBone(i32 index) const { return m_bones[index]; }
    const MeshBone* GetBones() const { return m_bones.Data; }
    // Bone local bind matrices, GetBoneCount() of them.
    const Matrix& GetBindMatrix(i32 bone) const { return m_matrices[bone]; }
    const Matrix* GetBindMatrices() const { return m_matrices.Data; }
    // Inverse bind matrices, GetPaletteCount() of them.
    const Matrix& GetPaletteMatrix(i32 entry) const { return m_matrices[m_bones.Size() + entry]; }
    const Matrix* GetPaletteMatrices() const
    {
        return m_matrices.Data ? m_matrices.Data + m_bones.Size() : nullptr;
    }
    u32 GetTreeNodeCount() const { return static_cast<u32>(m_treeNodes.Size()); }
    const AnimationTreeNode& GetTreeNode(i32 index) const { return m_treeNodes[index]; }
    const AnimationTreeNode* GetTreeNodes() const { return m_treeNodes.Data; }

    // Builders for tools and tests: replace the skeleton (`bones` and
    // `bindMatrices` have `boneCount` entries, `paletteMatrices` has
    // `paletteCount`), leaving the tree as the root node alone. False,
    // logged, with the hierarchy cleared, under the same rules as Read.
    bool SetSkeleton(const MeshBone* bones, const Matrix* bindMatrices, u32 boneCount,
                     const Matrix* paletteMatrices, u32 paletteCount);
    // Replaces the tree nodes as given; false, logged, with the tree left as
    // it was, when a node's bones or links leave their tables.
    bool SetTreeNodes(const AnimationTreeNode* nodes, u32 count);

private:
    bool ReadBlock(SolidReader& reader, u32 version);
    // Room for the bones and both matrix tables, logged when memory runs out.
    bool AllocateBones(u32 boneCount, u32 paletteCount);

    // Bind matrices followed by the palette matrices, one allocation.
    Dynarray<Matrix> m_matrices;
    DynarraySafe<MeshBone> m_bones;
    DynarraySafe<AnimationTreeNode> m_treeNodes;
};
