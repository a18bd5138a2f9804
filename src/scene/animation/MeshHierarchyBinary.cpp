/*
 * Turns a mesh hierarchy into a flat byte block and back. Both directions keep one order: the two
 * counts, the bind matrices, the bone records, the palette matrices, then the tree nodes. Reading
 * goes through ReadBlock, which weighs the announced counts against the bytes left before it
 * allocates, and tests bones and nodes as they arrive. Writing runs the same routine twice, first
 * to measure and then to store. A change to the layout therefore has to be made in WriteBlock and
 * ReadBlock together.
 */
#include "core/log/GameConsole.h"
#include "filesystem/checksum/LittleEndian.h"
#include "reflection/SolidStream.h"
#include "scene/animation/MeshHierarchy.h"
#include "scene/animation/MeshHierarchyChecks.h"

#include <cstring>

// The block is read with TryTake so that a short block gives one message of
// ours naming what was cut off, not the reader's generic one.
namespace
{
constexpr u32 kMatrixBytes = 64;
// 24 bytes, used as a lower bound to refuse impossible node counts before allocating: with 100
// bytes left, at most 4 nodes can follow.
constexpr u32 kTreeNodeMinBytes = 4 + 5 * 4;

// The result is false in all cases, so a reader can log and fail in a single return statement.
bool EndsEarly(const SolidReader& reader, const char* what)
{
    GameConsole::PrintErrorMessage(kChannelEngine, "Mesh hierarchy: the block ends early in %s (byte %u)",
                                   what, reader.GetPosition());
    return false;
}

bool ReadU32(SolidReader& reader, u32& out)
{
    const u8* bytes = reader.TryTake(4);
    if (bytes == nullptr)
        return false;
    out = LoadLE32(bytes);
    return true;
}

bool ReadMatrices(SolidReader& reader, Matrix* out, u32 count)
{
    // The 32-bit product cannot wrap here, because ReadBlock has already compared the 64-bit total
    // for both matrix groups with the bytes left.
    const u8* bytes = reader.TryTake(count * kMatrixBytes);
    if (bytes == nullptr)
        return false;
    for (u32 m = 0; m < count; ++m)
    {
        for (int row = 0; row < 4; ++row)
        {
            float values[4];
            for (int column = 0; column < 4; ++column)
            {
                // Assembling the value byte by byte makes the result independent of the host's
                // byte order. Matrix 1, row 2, column 3 is float 16 + 8 + 3 = 27, at byte 108.
                const u32 bits = LoadLE32(bytes + (m * 16 + static_cast<u32>(row * 4 + column)) * 4);
                std::memcpy(&values[column], &bits, 4);
            }
            out[m].rows[row] = Vector{values[0], values[1], values[2], values[3]};
        }
    }
    return true;
}

void WriteMatrices(SolidWriter& writer, const Matrix* matrices, u32 count)
{
    for (u32 m = 0; m < count; ++m)
    {
        for (const Vector& row : matrices[m].rows)
        {
            writer.WriteF32(row.x);
            writer.WriteF32(row.y);
            writer.WriteF32(row.z);
            writer.WriteF32(row.w);
        }
    }
}

void WriteBlock(const MeshHierarchy& hierarchy, SolidWriter& writer)
{
    const u32 boneCount = hierarchy.GetBoneCount();
    writer.WriteU32(boneCount);
    writer.WriteU32(hierarchy.GetPaletteCount());
    WriteMatrices(writer, hierarchy.GetBindMatrices(), boneCount);
    for (u32 i = 0; i < boneCount; ++i)
    {
        const MeshBone& bone = hierarchy.GetBone(static_cast<i32>(i));
        const u32 length = bone.name.GetLength();
        writer.WriteU32(length);
        writer.WriteBytes(bone.name.GetText(), length);
        writer.WriteU8(bone.parent);
        // The signed index goes out as its raw byte, so -1 is stored as 255 and the cast to i8 in
        // ReadBlock restores it.
        writer.WriteU8(static_cast<u8>(bone.paletteIndex));
        writer.WriteU8(bone.flags);
    }
    WriteMatrices(writer, hierarchy.GetPaletteMatrices(), hierarchy.GetPaletteCount());
    writer.WriteU32(hierarchy.GetTreeNodeCount());
    for (u32 i = 0; i < hierarchy.GetTreeNodeCount(); ++i)
        hierarchy.GetTreeNode(static_cast<i32>(i)).Write(writer);
}
} // namespace

bool MeshHierarchy::Read(SolidReader& reader, u32 version)
{
    // Clearing before and after a failed read leaves the hierarchy either complete or empty, never
    // half filled.
    Clear();
    if (ReadBlock(reader, version))
        return true;
    Clear();
    return false;
}

bool MeshHierarchy::ReadBlock(SolidReader& reader, u32 version)
{
    const bool hasFlags = version >= kVersionBoneFlags;
    const bool hasTree = version >= kVersionTreeNodes;
    u32 boneCount = 0;
    u32 paletteCount = 0;
    if (!ReadU32(reader, boneCount) || !ReadU32(reader, paletteCount))
        return EndsEarly(reader, "the counts");
    if (!CheckMeshBoneCount(boneCount))
        return false;
    // The fixed part of what the counts announce must fit before anything is
    // allocated for it.
    const u64 boneBytes = kMatrixBytes + 4 + 2 + (hasFlags ? 1 : 0);
    // The sum is 64-bit because paletteCount is still unchecked and could wrap a 32-bit product.
    // With flags and tree, 10 bones and 4 palette entries need 71 * 10 + 64 * 4 + 4 = 970 bytes.
    // Name text is not included, so names are still tested one by one below.
    const u64 needed = boneBytes * boneCount + u64{kMatrixBytes} * paletteCount + (hasTree ? 4 : 0);
    if (needed > reader.GetRemaining())
    {
        GameConsole::PrintErrorMessage(
            kChannelEngine, "Mesh hierarchy: %u bones and %u palette entries need %llu bytes, only %u left",
            boneCount, paletteCount, static_cast<unsigned long long>(needed), reader.GetRemaining());
        return false;
    }
    if (!AllocateBones(boneCount, paletteCount))
        return false;
    if (!ReadMatrices(reader, m_matrices.Data, boneCount))
        return EndsEarly(reader, "the bind matrices");
    for (u32 i = 0; i < boneCount; ++i)
    {
        MeshBone& bone = m_bones[static_cast<i32>(i)];
        u32 length = 0;
        const u8* text = nullptr;
        if (!ReadU32(reader, length) || (text = reader.TryTake(length)) == nullptr)
            return EndsEarly(reader, "a bone name");
        // A stored name ends at its first 0 byte, if it holds one.
        const void* zero = std::memchr(text, 0, length);
        // A stored length of 5 holding "Hip" and two 0 bytes gives a name of 3 characters, while
        // the reader still moves on by 5.
        const u32 used = zero ? static_cast<u32>(static_cast<const u8*>(zero) - text) : length;
        bone.name.Set(reinterpret_cast<const char*>(text), used);
        const u8* bytes = reader.TryTake(hasFlags ? 3 : 2);
        if (bytes == nullptr)
            return EndsEarly(reader, "a bone record");
        bone.parent = bytes[0];
        bone.paletteIndex = static_cast<i8>(bytes[1]);
        bone.flags = hasFlags ? bytes[2] : 0;
        // The test comes after the name is set, so that an error can print it.
        if (!CheckMeshBone(bone, i, paletteCount))
            return false;
    }
    // One array holds both groups: the bind matrices first, the palette matrices from index
    // boneCount on.
    if (!ReadMatrices(reader, m_matrices.Data + boneCount, paletteCount))
        return EndsEarly(reader, "the palette matrices");
    if (!hasTree)
        return true;

    u32 nodeCount = 0;
    if (!ReadU32(reader, nodeCount))
        return EndsEarly(reader, "the tree node count");
    if (nodeCount > reader.GetRemaining() / kTreeNodeMinBytes)
    {
        GameConsole::PrintErrorMessage(kChannelEngine,
                                       "Mesh hierarchy: %u tree nodes cannot fit in the %u bytes left",
                                       nodeCount, reader.GetRemaining());
        return false;
    }
    // The test above caps nodeCount at the bytes left divided by 24, so the cast to i32 cannot
    // turn negative.
    if (m_treeNodes.Grow(static_cast<i32>(nodeCount), true) < 0)
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "Mesh hierarchy: no memory for %u tree nodes",
                                       nodeCount);
        return false;
    }
    for (u32 i = 0; i < nodeCount; ++i)
    {
        AnimationTreeNode& node = m_treeNodes[static_cast<i32>(i)];
        if (!node.Read(reader))
            return EndsEarly(reader, "a tree node");
        if (!CheckAnimationTreeNode(node, i, nodeCount, boneCount))
            return false;
    }
    return true;
}

bool MeshHierarchy::Write(Dynarray<u8>& out, u32 mode) const
{
    // Without a buffer this pass only counts, so out grows once, by the exact size, and its
    // earlier contents stay in front. Both passes must emit the same bytes. Flags and tree are
    // written unconditionally, so the block has to be read with a version that has both.
    SolidWriter measure(nullptr, 0, mode);
    WriteBlock(*this, measure);
    const i32 first = out.Grow(static_cast<i32>(measure.GetSize()), false);
    if (first < 0)
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "Mesh hierarchy: no memory to write %u bytes",
                                       measure.GetSize());
        return false;
    }
    SolidWriter writer(out.Data + first, measure.GetSize(), mode);
    WriteBlock(*this, writer);
    return true;
}
