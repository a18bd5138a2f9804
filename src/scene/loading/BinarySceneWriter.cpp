/*
 * Appends scene sections to one growing byte array that the caller reads back through GetData and
 * GetSize. Raw values go through WriteBytes and objects through WriteSizedBlock, and both get
 * their space from Extend. A failed growth sets m_failed, which nothing here clears, so one
 * HasFailed check after the last section covers every write.
 */
#include "scene/loading/BinarySceneWriter.h"

#include "reflection/RTTIPolyBaseClass.h"
#include "reflection/SerializationMode.h"
#include "reflection/SolidStream.h"
#include "scene/walkmap/WalkMap.h"

#include <cstring>

namespace
{
void WriteF32(BinarySceneWriter& writer, float value)
{
    // Copying the bits keeps the value exact and avoids an aliasing cast: 1.0f becomes 0x3F800000.
    u32 bits = 0;
    std::memcpy(&bits, &value, sizeof(bits));
    writer.WriteU32(bits);
}
} // namespace

void BinarySceneWriter::WriteU32(u32 value)
{
    // Shifting fixes the order as low byte first on any host: 0x01020304 is stored as 04 03 02 01.
    const u8 bytes[4] = {static_cast<u8>(value), static_cast<u8>(value >> 8), static_cast<u8>(value >> 16),
                         static_cast<u8>(value >> 24)};
    WriteBytes(bytes, 4);
}

bool BinarySceneWriter::Extend(u32 count, u8*& at)
{
    at = nullptr;
    // Summed in 64 bits because the array's sizes are i32 while count can be any u32; a 32-bit sum
    // could wrap and pass the limit test.
    const i64 needed = static_cast<i64>(m_image.Size()) + count;
    if (needed > 0x7FFFFFFF)
    {
        m_failed = true;
        return false;
    }
    // Doubling keeps a scene of many records linear to write.
    if (needed > m_image.MaxSize)
    {
        const i64 doubled = static_cast<i64>(m_image.MaxSize) * 2;
        // With a capacity of 64, needing 65 gives 128, while needing 200 gives exactly 200. Near
        // the i32 limit the doubled value no longer fits and the exact size is used.
        const i64 capacity = doubled > needed && doubled <= 0x7FFFFFFF ? doubled : needed;
        if (!m_image.SetCapacity(static_cast<i32>(capacity)))
        {
            m_failed = true;
            return false;
        }
    }
    const i32 first = m_image.Size();
    if (!m_image.SetSize(static_cast<i32>(needed)))
    {
        m_failed = true;
        return false;
    }
    // For a count of 0 there is no element at first to point to, so at stays null and the call
    // still succeeds.
    if (count > 0)
        at = &m_image[first];
    return true;
}

void BinarySceneWriter::WriteBytes(const void* bytes, u32 count)
{
    u8* at = nullptr;
    if (Extend(count, at) && at)
        std::memcpy(at, bytes, count);
}

bool BinarySceneWriter::WriteSizedBlock(RTTIPolyBaseClass& object, u32 mode)
{
    // This pass has no buffer and serves to learn the size, which must precede the data in the
    // image.
    SolidWriter measure(nullptr, 0, mode);
    object.SolidSerializeProperties(measure);
    const u32 size = measure.GetSize();
    WriteU32(size);
    u8* at = nullptr;
    if (!Extend(size, at))
        return false;
    if (size == 0)
        return true;
    // The pointer from Extend holds only until the image grows again, so nothing else may be
    // written before this pass ends.
    SolidWriter writer(at, size, mode);
    object.SolidSerializeProperties(writer);
    // Both passes must produce the same number of bytes. A mismatch shows only in this result;
    // m_failed stays as it was.
    return !writer.HasOverflowed() && writer.GetSize() == size;
}

bool BinarySceneWriter::WriteLayers(RTTIPolyBaseClass& layers)
{
    return WriteSizedBlock(layers, m_mode);
}

bool BinarySceneWriter::WriteRoot(RTTIPolyBaseClass& root)
{
    return WriteSizedBlock(root, m_mode | kModeThisLevelOnly);
}

void BinarySceneWriter::BeginEntities(u32 count)
{
    WriteU32(count);
}

bool BinarySceneWriter::WriteEntity(const SimpleGUID& templateGUID, u32 filterBits, RTTIPolyBaseClass* entity)
{
    WriteBytes(templateGUID.m_bytes, sizeof(templateGUID.m_bytes));
    WriteU32(filterBits);
    if (!entity)
    {
        WriteU32(0);
        return true;
    }
    return WriteSizedBlock(*entity, m_mode);
}

void BinarySceneWriter::WriteEntityRaw(const SimpleGUID& templateGUID, u32 filterBits, const u8* payload,
                                       u32 size)
{
    WriteBytes(templateGUID.m_bytes, sizeof(templateGUID.m_bytes));
    WriteU32(filterBits);
    WriteU32(size);
    WriteBytes(payload, size);
}

void BinarySceneWriter::BeginSets(u32 count)
{
    WriteU32(count);
}

bool BinarySceneWriter::WriteSet(RTTIPolyBaseClass& set)
{
    return WriteSizedBlock(set, m_mode);
}

void BinarySceneWriter::WriteWalkMap(const WalkMap* walkMap)
{
    if (!walkMap)
    {
        WriteU8(0);
        return;
    }
    const Vector& origin = walkMap->GetOrigin();
    const float parts[4] = {origin.x, origin.y, origin.z, origin.w};
    WriteWalkMapBlock(walkMap->GetWidth(), walkMap->GetHeight(), parts, walkMap->GetTileSize(),
                      walkMap->GetTiles());
}

void BinarySceneWriter::WriteWalkMapBlock(u32 width, u32 height, const float origin[4], float tileSize,
                                          const u8* tiles)
{
    // With the flag byte, 37 bytes come before the tiles: 1, then 16 for four integers, 16 for the
    // origin and 4 for the tile size.
    WriteU8(1);
    WriteU32(WalkMap::kBlockMagic);
    WriteU32(WalkMap::kBlockVersion);
    WriteU32(width);
    WriteU32(height);
    for (int i = 0; i < 4; ++i)
        WriteF32(*this, origin[i]);
    WriteF32(*this, tileSize);
    const u64 count = static_cast<u64>(width) * height;
    if (tiles && count > 0)
        WriteBytes(tiles, static_cast<u32>(count));
}

void BinarySceneWriter::WriteSequences(const u8* block, u32 size)
{
    // A null block forces the stored size to 0, so the size always agrees with the bytes that
    // follow.
    if (!block)
        size = 0;
    WriteU32(size);
    WriteBytes(block, size);
}
