/*
 * Converts one tree node to and from its binary record. Read takes each piece only if the reader
 * still holds enough bytes, and both Write forms share one field order, which has to stay the same
 * as the order in Read.
 */
#include "scene/animation/AnimationTreeNode.h"

#include "filesystem/checksum/LittleEndian.h"
#include "reflection/SolidStream.h"

#include <cstring>

bool AnimationTreeNode::Read(SolidReader& reader)
{
    const u8* lengthBytes = reader.TryTake(4);
    if (lengthBytes == nullptr)
        return false;
    const u32 length = LoadLE32(lengthBytes);
    const u8* text = reader.TryTake(length);
    if (text == nullptr)
        return false;
    // The stored name ends at its first 0 byte, if it holds one.
    const void* zero = std::memchr(text, 0, length);
    // A length of 8 with a 0 byte at offset 3 gives a name of 3 characters, while the reader still
    // moves past all 8 bytes.
    const u32 used = zero ? static_cast<u32>(static_cast<const u8*>(zero) - text) : length;
    name.Set(reinterpret_cast<const char*>(text), used);

    const u8* values = reader.TryTake(20);
    // By now the name has been replaced, so a failed read can leave a new name beside the old
    // integers.
    if (values == nullptr)
        return false;
    firstBone = static_cast<i32>(LoadLE32(values));
    boneCount = static_cast<i32>(LoadLE32(values + 4));
    parent = static_cast<i32>(LoadLE32(values + 8));
    firstChild = static_cast<i32>(LoadLE32(values + 12));
    nextSibling = static_cast<i32>(LoadLE32(values + 16));
    return true;
}

void AnimationTreeNode::Write(SolidWriter& writer) const
{
    const u32 length = name.GetLength();
    writer.WriteU32(length);
    writer.WriteBytes(name.GetText(), length);
    writer.WriteU32(static_cast<u32>(firstBone));
    writer.WriteU32(static_cast<u32>(boneCount));
    writer.WriteU32(static_cast<u32>(parent));
    writer.WriteU32(static_cast<u32>(firstChild));
    writer.WriteU32(static_cast<u32>(nextSibling));
}

bool AnimationTreeNode::Write(Dynarray<u8>& out, u32 mode) const
{
    // The first pass has no buffer and serves to measure the record, so the array grows once by
    // the exact size.
    SolidWriter measure(nullptr, 0, mode);
    Write(measure);
    const i32 first = out.Grow(static_cast<i32>(measure.GetSize()), false);
    if (first < 0)
        return false;
    // Data is read after Grow, which may have moved the array.
    SolidWriter writer(out.Data + first, measure.GetSize(), mode);
    Write(writer);
    return true;
}
