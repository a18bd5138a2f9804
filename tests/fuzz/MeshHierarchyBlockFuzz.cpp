// Feeds arbitrary bytes to the mesh hierarchy block reader: the whole input
// at the current data version, and the input after its first byte at the
// version that byte names. A refused block leaves the hierarchy empty. An
// accepted one holds tables that stay inside themselves (parents before
// children, palette indices below the palette count, tree nodes and links
// inside their tables), consumed no byte past the input, and writes a block
// that reads back to the same bytes.
//
// With VX_FUZZ_WRITE_SEED set, writes seed blocks (a small skeleton with a
// tree, at versions 61, 50 and 8, each after its version byte) to files
// named by that path plus a suffix and exits: scripts/fuzz uses them as the
// seed corpus.
#include "reflection/SolidStream.h"
#include "scene/animation/MeshHierarchy.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace
{
constexpr u32 kCurrentVersion = 61;

void BuildSeedHierarchy(MeshHierarchy& hierarchy)
{
    const char* names[] = {"Hips", "Spine", "Chest", "Head", "ArmL", "ArmR", "LegL", "LegR"};
    const u8 parents[] = {255, 0, 1, 2, 2, 2, 0, 0};
    MeshBone bones[8];
    Matrix binds[8];
    Matrix palette[7];
    for (u32 i = 0; i < 8; ++i)
    {
        bones[i].name.Set(names[i]);
        bones[i].parent = parents[i];
        bones[i].paletteIndex = static_cast<i8>(i == 3 ? -1 : (i < 3 ? i : i - 1));
        bones[i].flags = i == 0 ? MeshBone::kFlagDriving : 0;
        binds[i].LoadTranslation(0.0f, static_cast<float>(i), 0.5f);
    }
    for (u32 i = 0; i < 7; ++i)
        palette[i].LoadTranslation(static_cast<float>(i), 0.0f, -1.0f);
    if (!hierarchy.SetSkeleton(bones, binds, 8, palette, 7))
        std::exit(1);
    hierarchy.ParseAnimationTree(
        "<Node Name=\"Upper\" Bone=\"Spine\"><Node Name=\"Head\" Bone=\"Head\"/></Node>"
        "<Node Name=\"Legs\" Bone=\"LegL\"/>",
        "Seed");
}

// The block in the layout of `version`, which drops the bone flags before
// 51 and the tree before 9: cut from the current layout field by field.
std::vector<u8> LayoutAt(const MeshHierarchy& hierarchy, u32 version)
{
    Dynarray<u8> current;
    if (!hierarchy.Write(current, 0))
        std::exit(1);
    std::vector<u8> out(current.begin(), current.begin() + 8 + 64 * hierarchy.GetBoneCount());
    size_t at = out.size();
    for (u32 i = 0; i < hierarchy.GetBoneCount(); ++i)
    {
        const size_t fields = 4 + hierarchy.GetBone(static_cast<i32>(i)).name.GetLength() + 2;
        out.insert(out.end(), current.begin() + static_cast<std::ptrdiff_t>(at),
                   current.begin() + static_cast<std::ptrdiff_t>(at + fields));
        if (version > 50)
            out.push_back(current[static_cast<i32>(at + fields)]);
        at += fields + 1;
    }
    const size_t paletteEnd = at + 64 * hierarchy.GetPaletteCount();
    out.insert(out.end(), current.begin() + static_cast<std::ptrdiff_t>(at),
               current.begin() + static_cast<std::ptrdiff_t>(version >= 9 ? current.Size() : paletteEnd));
    return out;
}

void WriteSeeds(const char* path)
{
    MeshHierarchy hierarchy;
    BuildSeedHierarchy(hierarchy);
    for (u32 version : {61u, 50u, 8u})
    {
        std::vector<u8> bytes = LayoutAt(hierarchy, version);
        bytes.insert(bytes.begin(), static_cast<u8>(version));
        const std::string name = std::string(path) + "_v" + std::to_string(version);
        FILE* file = std::fopen(name.c_str(), "wb");
        if (file == nullptr)
            std::exit(1);
        std::fwrite(bytes.data(), 1, bytes.size(), file);
        std::fclose(file);
    }
    std::exit(0);
}

void CheckTables(const MeshHierarchy& hierarchy)
{
    const u32 bones = hierarchy.GetBoneCount();
    if (bones > MeshHierarchy::kMaxBones)
        __builtin_trap();
    for (u32 i = 0; i < bones; ++i)
    {
        const MeshBone& bone = hierarchy.GetBone(static_cast<i32>(i));
        if (bone.parent != MeshBone::kNoParent && bone.parent >= i)
            __builtin_trap();
        if (bone.paletteIndex >= 0 && static_cast<u32>(bone.paletteIndex) >= hierarchy.GetPaletteCount())
            __builtin_trap();
        if (hierarchy.FindBone(bone.name) > static_cast<i32>(i))
            __builtin_trap();
        Matrix global;
        if (!hierarchy.GetBindGlobalMatrix(static_cast<i32>(i), global))
            __builtin_trap();
    }
    const i32 nodes = static_cast<i32>(hierarchy.GetTreeNodeCount());
    for (i32 i = 0; i < nodes; ++i)
    {
        const AnimationTreeNode& node = hierarchy.GetTreeNode(i);
        if (node.firstBone < 0 || node.boneCount < 0 ||
            static_cast<i64>(node.firstBone) + node.boneCount > static_cast<i64>(bones))
            __builtin_trap();
        if (node.parent != -1 && (node.parent < 0 || node.parent >= i))
            __builtin_trap();
        for (const i32 link : {node.firstChild, node.nextSibling})
        {
            if (link != -1 && (link <= i || link >= nodes))
                __builtin_trap();
        }
    }
}

void ReadOne(const std::vector<u8>& bytes, u32 version)
{
    MeshHierarchy hierarchy;
    SolidReader reader(bytes.empty() ? nullptr : bytes.data(), static_cast<u32>(bytes.size()), 0);
    if (!hierarchy.Read(reader, version))
    {
        if (hierarchy.GetBoneCount() != 0 || hierarchy.GetPaletteCount() != 0 ||
            hierarchy.GetTreeNodeCount() != 0)
            __builtin_trap();
        return;
    }
    if (reader.GetPosition() > bytes.size())
        __builtin_trap();
    CheckTables(hierarchy);
    Dynarray<u8> written;
    if (!hierarchy.Write(written, 0))
        __builtin_trap();
    MeshHierarchy again;
    SolidReader rereader(written.Data, static_cast<u32>(written.Size()), 0);
    if (!again.Read(rereader, kCurrentVersion) || rereader.GetRemaining() != 0)
        __builtin_trap();
    Dynarray<u8> rewritten;
    if (!again.Write(rewritten, 0) || rewritten.Size() != written.Size() ||
        std::memcmp(rewritten.Data, written.Data, static_cast<size_t>(written.Size())) != 0)
        __builtin_trap();
}
} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (const char* seedPath = std::getenv("VX_FUZZ_WRITE_SEED"))
        WriteSeeds(seedPath);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size)
{
    if (size > (1u << 20))
        return 0;
    // Private copies, so reading past the input is caught by the sanitizer.
    ReadOne(std::vector<u8>(data, data + size), kCurrentVersion);
    if (size > 0)
        ReadOne(std::vector<u8>(data + 1, data + size), data[0]);
    return 0;
}
