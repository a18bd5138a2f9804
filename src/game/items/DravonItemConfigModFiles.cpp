// The item configuration's load: its own file, then the extra item files
// that the enabled mods list, inside "common".

#include "core/log/GameConsole.h"
#include "filesystem/checksum/LittleEndian.h"
#include "filesystem/path/LogicalPath.h"
#include "filesystem/stream/FileReader.h"
#include "game/content/DravonModsManager.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemFileCrc.h"
#include "reflection/RTTIAddress.h"
#include "reflection/RTTIClass.h"
#include "reflection/SerializationSource.h"
#include "reflection/SolidStream.h"

namespace DravonItemConfigModFiles
{
constexpr const char* kItemFileMount = "common";
// Two little-endian u32 values of 4 bytes each: the payload size, then the checksum.
constexpr u32 kExtraItemHeaderSize = 8;
constexpr u32 kExtraItemPayloadMode = 0;

// Reads the header and the payload of an open extra item file into
// `payload`. False when the file is to be skipped; every reason but an
// empty payload is logged.
bool ReadExtraItemPayload(FileReader& reader, const char* path, Dynarray<u8>& payload)
{
    const u32 fileSize = reader.GetSize();
    u8 header[kExtraItemHeaderSize];
    // The size is read by itself before the checksum, so a file of four zero bytes ends at the
    // silent empty-payload case instead of being reported for its missing checksum.
    if (fileSize < 4 || !reader.Read(header, 4))
    {
        GameConsole::PrintWarningMessage(kChannelGeneral, "DravonItemConfig::Load(): %s - no item size, skipped",
                                         path);
        return false;
    }
    const u32 payloadSize = LoadLE32(header);
    if (payloadSize == 0)
        return false;
    if (fileSize < kExtraItemHeaderSize || !reader.Read(header + 4, 4))
    {
        GameConsole::PrintWarningMessage(kChannelGeneral,
                                         "DravonItemConfig::Load(): %s - no item checksum, skipped", path);
        return false;
    }
    // Cannot wrap, as the check above has returned for files shorter than the header. A 108-byte
    // file leaves 100 bytes, so a declared size of 100 passes and 101 is refused.
    const u32 bytesLeft = fileSize - kExtraItemHeaderSize;
    if (payloadSize > bytesLeft)
    {
        GameConsole::PrintWarningMessage(kChannelGeneral,
                                         "DravonItemConfig::Load(): %s - item size %u is more than the %u bytes "
                                         "in the file, skipped",
                                         path, payloadSize, bytesLeft);
        return false;
    }
    // Also keeps the cast to i32 below in range: the limit, 1048576, is far under the largest i32.
    if (payloadSize > DravonItemConfig::kMaxExtraItemPayloadSize)
    {
        GameConsole::PrintWarningMessage(kChannelGeneral,
                                         "DravonItemConfig::Load(): %s - item size %u is above the limit of %u "
                                         "bytes, skipped",
                                         path, payloadSize, DravonItemConfig::kMaxExtraItemPayloadSize);
        return false;
    }
    if (!payload.SetSize(static_cast<i32>(payloadSize)))
        return false;
    if (!reader.Read(payload.Data, payloadSize))
    {
        GameConsole::PrintWarningMessage(kChannelGeneral,
                                         "DravonItemConfig::Load(): %s - the item ends early, skipped", path);
        return false;
    }
    // The checksum covers the payload alone; the stored value comes from header bytes 4 to 7.
    if (ComputeItemFileCrc(payload.Data, payloadSize) != LoadLE32(header + 4))
    {
        GameConsole::PrintMessage(0, kChannelGeneral,
                                  "DravonItemConfig::Load(): SolidDeserializeFromFileReader - CRC check error!!!");
        return false;
    }
    return true;
}

// Whether `payload` reads whole, every byte, into `definition`.
bool ReadItemDefinition(const Dynarray<u8>& payload, DravonItemElementConfig& definition)
{
    // The conditions catch different things: a property read that answers false, a reader left in
    // its failed state, and bytes remaining after the last property.
    SolidReader reader(payload.Data, static_cast<u32>(payload.Size()), kExtraItemPayloadMode);
    return DravonItemElementConfig::GetStaticRTTIClass()->SolidDeserializeProperties(reader,
                                                                                   RTTIObjectAddress(&definition)) &&
           !reader.HasFailed() && reader.GetRemaining() == 0;
}
} // namespace DravonItemConfigModFiles

bool DravonItemConfig::Load()
{
    // Comes first because it resets the list: definitions merged before it would be lost. Its
    // answer is kept but not acted on, so the extra files are read even when it is false.
    const bool read = Base::Load();
    // An applied file can bring a longer cooldown, or recipes not yet named after their result,
    // hence the second run of the hook.
    if (ReadModItemFiles(GetDravonModsManager().GetExtraItemFiles()) > 0)
        OnPostDeserialize(DravonItemConfigModFiles::kExtraItemPayloadMode);
    return read;
}

i32 DravonItemConfig::ReadModItemFiles(const DynarraySafe<NameString>& files)
{
    i32 applied = 0;
    // A refused file does not stop the loop; those after it still get their turn.
    for (const NameString& file : files)
    {
        if (ReadExtraItemFile(DravonItemConfigModFiles::kItemFileMount, file.c_str()))
            ++applied;
    }
    return applied;
}

bool DravonItemConfig::ReadExtraItemFile(const char* mountName, const char* listedPath)
{
    using namespace DravonItemConfigModFiles;
    // Tested on the path as listed, before it is joined to the mount and before any file is
    // opened.
    if (!StaysInsideWhenJoined(listedPath))
    {
        GameConsole::PrintWarningMessage(
            kChannelGeneral,
            "DravonItemConfig::Load(): the item file \"%s\" is not inside \"%s\": "
            "refused",
            listedPath ? listedPath : "", mountName ? mountName : "");
        return false;
    }
    char path[kMaxPathLength];
    if (!BuildLogicalPath(path, sizeof(path), listedPath, nullptr, mountName))
        return false;
    FileReader reader;
    if (!reader.OpenData(path, nullptr, nullptr, kFileFlagNone))
        return false;
    Dynarray<u8> payload;
    if (!ReadExtraItemPayload(reader, path, payload))
        return false;
    const SerializationSourceScope source(path);
    // Filled apart from the list, so a payload that fails halfway leaves no half-read definition
    // in m_entries.
    DravonItemElementConfig definition;
    if (!ReadItemDefinition(payload, definition))
    {
        GameConsole::PrintWarningMessage(kChannelGeneral,
                                         "DravonItemConfig::Load(): %s - the item does not read whole, skipped",
                                         path);
        return false;
    }
    ApplyExtraItemDefinition(definition);
    return true;
}

void DravonItemConfig::ApplyExtraItemDefinition(const DravonItemElementConfig& definition)
{
    // An item new to the list is a normal case here, and still produces FindEntryIndex's error
    // line.
    const i32 index = FindEntryIndex(definition.m_name);
    // Replacing keeps the place, so indices held elsewhere still fit; appending may move the
    // list's buffer, after which pointers to definitions no longer hold.
    if (index >= 0)
        m_entries[index] = definition;
    else
        m_entries.Add(definition);
}
