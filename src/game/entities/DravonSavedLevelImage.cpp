/*
 * Writes and reads one class level's properties as a framed block with a size, a layout value and
 * a CRC. The writer measures first, serialises into a memory buffer and sends a payload to the
 * stream only once the buffer is complete. The reader hands the payload to the reflection only
 * after the layout value and the CRC match. Both sides must use the same mode and header layout.
 */
#include "game/entities/DravonSavedLevelImage.h"

#include "core/containers/Dynarray.h"
#include "core/log/GameConsole.h"
#include "filesystem/checksum/Crc32.h"
#include "filesystem/checksum/LittleEndian.h"
#include "filesystem/stream/FileReader.h"
#include "filesystem/stream/FileWriter.h"
#include "reflection/RTTIClass.h"
#include "reflection/SerializationMode.h"
#include "reflection/SolidStream.h"

namespace
{
constexpr u32 kSavedLevelMode = kModeThisLevelOnly | kModeChecked;
// Saved games hold entities of a few kilobytes; a size beyond this is
// damage, and is refused before anything is allocated for it.
constexpr u32 kSavedLevelMaxBytes = 64u << 20;
} // namespace

bool WriteSavedLevelImage(FileWriter& writer, const RTTIClass& level, const void* object)
{
    const u32 size = level.MeasureSolidProperties(object, kSavedLevelMode);
    u8 header[12];
    StoreLE32(header, size);
    if (size == 0)
        return writer.Write(header, 4);
    Dynarray<u8> payload;
    if (!payload.SetSize(static_cast<i32>(size)))
        return false;
    SolidWriter solid(payload.Data, size, kSavedLevelMode);
    level.SolidSerializeProperties(solid, object);
    // The header announces the measured size; a pass that yields another length is given up before
    // anything reaches the writer.
    if (solid.HasOverflowed() || solid.GetSize() != size)
        return false;
    StoreLE32(header + 4, level.GetLayoutMagic());
    StoreLE32(header + 8, CRC32::Compute(CRC32::GetDefaultTable(), payload.Data, size));
    // A 100-byte payload takes 112 bytes in the stream; an empty level takes only the 4 size
    // bytes.
    return writer.Write(header, 12) && writer.Write(payload.Data, size);
}

bool ReadSavedLevelImage(FileReader& reader, const RTTIClass& level, void* object, const char* ownerName)
{
    u8 header[12];
    if (!reader.Read(header, 4))
    {
        GameConsole::PrintErrorMessage(0, "Saved state of entity %s: the %s properties are missing", ownerName,
                                       level.GetClassName());
        return false;
    }
    const u32 size = LoadLE32(header);
    // An empty level has no further header fields, so reading on would eat into whatever follows
    // it.
    if (size == 0)
        return true;
    const u32 streamSize = reader.GetSize();
    // A stream size of 0 skips the comparison with it. The upper limit also keeps the cast to i32
    // below from overflowing.
    if (size > kSavedLevelMaxBytes || (streamSize != 0 && size > streamSize) || !reader.Read(header + 4, 8))
    {
        GameConsole::PrintErrorMessage(0, "Saved state of entity %s: the %s properties claim %u bytes", ownerName,
                                       level.GetClassName(), size);
        return false;
    }
    Dynarray<u8> payload;
    if (!payload.SetSize(static_cast<i32>(size)) || !reader.Read(payload.Data, size))
    {
        GameConsole::PrintErrorMessage(0, "Saved state of entity %s: the %s properties end early", ownerName,
                                       level.GetClassName());
        return false;
    }
    if (!level.AcceptsLayoutMagic(LoadLE32(header + 4)) ||
        LoadLE32(header + 8) != CRC32::Compute(CRC32::GetDefaultTable(), payload.Data, size))
    {
        GameConsole::PrintErrorMessage(0, "Saved state of entity %s: the %s properties fail their checks",
                                       ownerName, level.GetClassName());
        return false;
    }
    SolidReader solid(payload.Data, size, kSavedLevelMode);
    // Leftover bytes count as failure too: the level must consume the whole payload.
    if (!level.SolidDeserializeProperties(solid, object) || solid.GetRemaining() != 0)
    {
        GameConsole::PrintErrorMessage(0, "Saved state of entity %s: the %s properties do not read", ownerName,
                                       level.GetClassName());
        return false;
    }
    return true;
}
