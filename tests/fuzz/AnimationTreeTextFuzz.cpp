// Parses arbitrary text as an animation tree definition against a fixed
// small skeleton. Whatever the text, the tree starts with "root" over every
// bone, every node lies inside the bone table with its parent before it and
// its children and siblings after it, and the hierarchy with that tree
// writes a block that reads back to the same nodes.
#include "reflection/SolidStream.h"
#include "scene/animation/MeshHierarchy.h"

#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
MeshHierarchy& Skeleton()
{
    static MeshHierarchy hierarchy;
    static const bool built = []
    {
        const char* names[] = {"b0", "b1", "b2", "b3", "b4", "b5", "b6", "b7", "b8", "b9"};
        const u8 parents[] = {255, 0, 1, 2, 1, 4, 0, 6, 6, 0};
        MeshBone bones[10];
        Matrix binds[10];
        for (u32 i = 0; i < 10; ++i)
        {
            bones[i].name.Set(names[i]);
            bones[i].parent = parents[i];
            binds[i] = Matrix::ONE;
        }
        return hierarchy.SetSkeleton(bones, binds, 10, nullptr, 0);
    }();
    if (!built)
        std::abort();
    return hierarchy;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const u8* data, size_t size)
{
    if (size > 0xFFFF)
        return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    MeshHierarchy& hierarchy = Skeleton();
    hierarchy.ParseAnimationTree(text.c_str(), "Fuzz");

    const i32 nodes = static_cast<i32>(hierarchy.GetTreeNodeCount());
    if (nodes < 1 || !hierarchy.GetTreeNode(0).name.Equals("root") ||
        hierarchy.GetTreeNode(0).boneCount != 10)
        __builtin_trap();
    for (i32 i = 1; i < nodes; ++i)
    {
        const AnimationTreeNode& node = hierarchy.GetTreeNode(i);
        if (node.firstBone < 0 || node.boneCount < 1 || node.firstBone + node.boneCount > 10)
            __builtin_trap();
        if (node.parent < 0 || node.parent >= i)
            __builtin_trap();
        for (const i32 link : {node.firstChild, node.nextSibling})
        {
            if (link != -1 && (link <= i || link >= nodes))
                __builtin_trap();
        }
    }

    Dynarray<u8> block;
    if (!hierarchy.Write(block, 0))
        __builtin_trap();
    MeshHierarchy copy;
    SolidReader reader(block.Data, static_cast<u32>(block.Size()), 0);
    if (!copy.Read(reader, 61) || copy.GetTreeNodeCount() != static_cast<u32>(nodes))
        __builtin_trap();
    for (i32 i = 0; i < nodes; ++i)
    {
        const AnimationTreeNode& a = hierarchy.GetTreeNode(i);
        const AnimationTreeNode& b = copy.GetTreeNode(i);
        if (!(a.name == b.name) || a.firstBone != b.firstBone || a.boneCount != b.boneCount ||
            a.parent != b.parent || a.firstChild != b.firstChild || a.nextSibling != b.nextSibling)
            __builtin_trap();
    }
    return 0;
}
