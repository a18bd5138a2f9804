#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "platform/Types.h"

class SolidReader;
class SolidWriter;

// One named body part of a skeleton: a contiguous run of bones starting at
// `firstBone`, nested inside its parent's run. Nodes live in their
// MeshHierarchy's node array, every node after its parent and the children
// of a node in ascending order of their first bone; the links are indices
// into that array, -1 for none. Node 0 is "root" and covers every bone.
struct AnimationTreeNode
{
    NameString name;
    i32 firstBone = 0;
    i32 boneCount = 0;
    i32 parent = -1;
    i32 firstChild = -1;
    i32 nextSibling = -1;

    // The binary record: the name (u32 length, then the bytes), then the
    // five integers. False, with nothing logged and the reader not marked
    // failed, when the bytes run short: the owning hierarchy names the block
    // in its message, and checks the links against its tables.
    bool Read(SolidReader& reader);
    // Appends the binary record to `out` (false when it cannot grow); with
    // mode bit 0x2 (byte swap) the name's length and the five integers are
    // byte-swapped.
    bool Write(Dynarray<u8>& out, u32 mode) const;
    // The same into a solid writer, swapping as its mode says.
    void Write(SolidWriter& writer) const;
};
