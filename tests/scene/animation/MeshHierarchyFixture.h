#pragma once
#include "scene/animation/MeshHierarchy.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

// Skeletons for the hierarchy tests, described as tables, and an independent
// writer of the binary block layout (little-endian, or byte-swapped) that the
// tests hold the code's reader and writer against.
namespace hierarchy_fixture
{
struct BoneSpec
{
    const char* name;
    u8 parent;
    i8 palette;
    u8 flags;
};

// Bone i's bind matrix: a turn of 10 x (i + 1) degrees about Y, moved by
// (i + 1, 2 i, -i); palette entry p: a translation by (p, p + 0.5, -p).
inline Matrix BindMatrixOf(u32 bone)
{
    Matrix rotation;
    rotation.LoadYRotation(10.0f * static_cast<float>(bone + 1));
    rotation[3] = Vector{static_cast<float>(bone + 1), 2.0f * static_cast<float>(bone),
                         -static_cast<float>(bone), 1.0f};
    return rotation;
}

inline Matrix PaletteMatrixOf(u32 entry)
{
    Matrix matrix;
    const float p = static_cast<float>(entry);
    matrix.LoadTranslation(p, p + 0.5f, -p);
    return matrix;
}

inline void Build(MeshHierarchy& hierarchy, const std::vector<BoneSpec>& specs, u32 paletteCount)
{
    std::vector<MeshBone> bones(specs.size());
    std::vector<Matrix> binds;
    std::vector<Matrix> palette;
    for (size_t i = 0; i < specs.size(); ++i)
    {
        bones[i].name.Set(specs[i].name);
        bones[i].parent = specs[i].parent;
        bones[i].paletteIndex = specs[i].palette;
        bones[i].flags = specs[i].flags;
        binds.push_back(BindMatrixOf(static_cast<u32>(i)));
    }
    for (u32 p = 0; p < paletteCount; ++p)
        palette.push_back(PaletteMatrixOf(p));
    ASSERT_TRUE(hierarchy.SetSkeleton(bones.data(), binds.data(), static_cast<u32>(bones.size()),
                                      palette.data(), paletteCount));
}

// A small civilian: hips at the root, spine, chest, neck, head, both arms
// from the chest, both legs from the hips.
inline std::vector<BoneSpec> Civilian()
{
    return {
        {"Hips", 255, 0, 1}, {"Spine", 0, 1, 0}, {"Chest", 1, 2, 0},   {"Neck", 2, -1, 0}, {"Head", 3, 3, 0},
        {"ArmL", 2, 4, 0},   {"HandL", 5, 5, 0}, {"ArmR", 2, 6, 0},    {"HandR", 7, 7, 0}, {"LegL", 0, 8, 0},
        {"FootL", 9, 9, 0},  {"LegR", 0, 10, 0}, {"FootR", 11, 11, 0},
    };
}

// The block as the format describes it, written field by field.
class BlockBytes
{
public:
    explicit BlockBytes(bool swap) : m_swap(swap) {}

    void U32(u32 value)
    {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<u8>(m_swap ? value >> (24 - 8 * i) : value >> (8 * i)));
    }
    void I32(i32 value) { U32(static_cast<u32>(value)); }
    void F32(float value)
    {
        u32 bits;
        std::memcpy(&bits, &value, 4);
        U32(bits);
    }
    void Byte(u8 value) { bytes.push_back(value); }
    void Name(const std::string& text)
    {
        U32(static_cast<u32>(text.size()));
        bytes.insert(bytes.end(), text.begin(), text.end());
    }
    void Matrix16(const Matrix& matrix)
    {
        for (const Vector& row : matrix.rows)
        {
            F32(row.x);
            F32(row.y);
            F32(row.z);
            F32(row.w);
        }
    }

    std::vector<u8> bytes;

private:
    bool m_swap;
};

struct NodeSpec
{
    const char* name;
    i32 firstBone;
    i32 boneCount;
    i32 parent;
    i32 firstChild;
    i32 nextSibling;
};

// The block of `specs` with `paletteCount` entries (matrices as above) and
// `nodes`, in the layout of data version `version`.
inline std::vector<u8> LayoutOf(const std::vector<BoneSpec>& specs, u32 paletteCount,
                                const std::vector<NodeSpec>& nodes, u32 version, bool swap = false)
{
    BlockBytes block(swap);
    block.U32(static_cast<u32>(specs.size()));
    block.U32(paletteCount);
    for (size_t i = 0; i < specs.size(); ++i)
        block.Matrix16(BindMatrixOf(static_cast<u32>(i)));
    for (const BoneSpec& bone : specs)
    {
        block.Name(bone.name);
        block.Byte(bone.parent);
        block.Byte(static_cast<u8>(bone.palette));
        if (version > 50)
            block.Byte(bone.flags);
    }
    for (u32 p = 0; p < paletteCount; ++p)
        block.Matrix16(PaletteMatrixOf(p));
    if (version >= 9)
    {
        block.U32(static_cast<u32>(nodes.size()));
        for (const NodeSpec& node : nodes)
        {
            block.Name(node.name);
            block.I32(node.firstBone);
            block.I32(node.boneCount);
            block.I32(node.parent);
            block.I32(node.firstChild);
            block.I32(node.nextSibling);
        }
    }
    return block.bytes;
}

// The tree nodes of `hierarchy` as (name, first bone, count, parent, first
// child, next sibling) rows, for whole-table comparisons.
inline std::vector<std::string> NodeRows(const MeshHierarchy& hierarchy)
{
    std::vector<std::string> rows;
    for (u32 i = 0; i < hierarchy.GetTreeNodeCount(); ++i)
    {
        const AnimationTreeNode& node = hierarchy.GetTreeNode(static_cast<i32>(i));
        rows.push_back(std::string(node.name.c_str()) + " " + std::to_string(node.firstBone) + " " +
                       std::to_string(node.boneCount) + " " + std::to_string(node.parent) + " " +
                       std::to_string(node.firstChild) + " " + std::to_string(node.nextSibling));
    }
    return rows;
}
} // namespace hierarchy_fixture
