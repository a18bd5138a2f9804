#include "game/flow/profile/DravonProfileRecordFiles.h"

#include "core/log/GameConsole.h"
#include "core/memory/Memory.h"
#include "online/GamerProfile.h"
#include "reflection/RTTIClass.h"
#include "reflection/SolidStream.h"

namespace
{
// Profile records are binary, flags 0.
constexpr u32 kProfileRecordMode = 0;
} // namespace

DravonProfileReadResult ReadDravonProfileRecord(GamerProfile* profile, DravonProfileBlob blob,
                                                const RTTIClass& record, void* object, bool loadPrevious)
{
    u8* data = nullptr;
    u32 length = 0;
    u32 stamp = 0;
    const char* name = GetDravonProfileBlobName(blob);
    if (!GamerProfile::_LoadNewest(profile, name, GetDravonProfileBlobTag(blob), record.GetLayoutMagic(),
                                   &data, &length, &stamp, nullptr, loadPrevious))
    {
        return DravonProfileReadResult::NoFile;
    }
    // The file was intact: the next store must replace the other twin even
    // when this one's payload is refused below, or a damaged newest copy
    // would keep winning every later read.
    *GetDravonProfileBlobStampCounter(blob) = stamp;
    SolidReader reader(data, length, kProfileRecordMode);
    const bool whole = record.SolidDeserializeProperties(reader, object) && !reader.HasFailed() &&
                       reader.GetRemaining() == 0;
    MemFree(data);
    if (!whole)
    {
        GameConsole::PrintWarningMessage(kChannelGeneral, "Profile data %s does not read whole: not used",
                                         name);
        return DravonProfileReadResult::NotWhole;
    }
    return DravonProfileReadResult::Read;
}

bool StoreDravonProfileRecord(GamerProfile* profile, DravonProfileBlob blob, const RTTIClass& record,
                              const void* object, bool usePrevious)
{
    const u32 size = record.MeasureSolidProperties(object, kProfileRecordMode);
    if (size == 0)
    {
        return false;
    }
    u8* data = static_cast<u8*>(MemAlloc(size));
    if (data == nullptr)
    {
        GameConsole::PrintErrorMessage(kChannelGeneral, "Profile data %s: no memory for %u bytes",
                                       GetDravonProfileBlobName(blob), size);
        return false;
    }
    SolidWriter writer(data, size, kProfileRecordMode);
    record.SolidSerializeProperties(writer, object);
    if (writer.HasOverflowed() || writer.GetSize() != size)
    {
        GameConsole::PrintErrorMessage(kChannelGeneral, "Profile data %s: serialised size changed",
                                       GetDravonProfileBlobName(blob));
        MemFree(data);
        return false;
    }
    return GamerProfile::_QueueSave(profile, GetDravonProfileBlobName(blob), GetDravonProfileBlobTag(blob),
                                    record.GetLayoutMagic(), data, size,
                                    GetDravonProfileBlobStampCounter(blob), nullptr, usePrevious);
}
