#include "game/flow/profile/DravonProfileRecordFiles.h"

#include "core/log/GameConsole.h"
#include "core/memory/Memory.h"
#include "online/GamerProfile.h"
#include "reflection/RTTIClass.h"
#include "reflection/SolidStream.h"

#include <cstdio>

namespace
{
// Profile records are binary, flags 0.
constexpr u32 kProfileRecordMode = 0;

// The larger of `stamp` and the stamps of the blob's intact copies.
u32 ProfileRecordNewestStamp(GamerProfile* profile, DravonProfileBlob blob, const RTTIClass& record,
                             u32 stamp)
{
    const char* name = GetDravonProfileBlobName(blob);
    char twinName[64];
    std::snprintf(twinName, sizeof(twinName), "%s.alt", name);
    for (const char* copy : {name, static_cast<const char*>(twinName)})
    {
        u8* payload = nullptr;
        u32 length = 0;
        u32 copyStamp = 0;
        if (profile->ReadFileChecked(profile->GetName().GetText(), copy, GetDravonProfileBlobTag(blob),
                                     record.GetLayoutMagic(), &payload, &length, &copyStamp, nullptr,
                                     nullptr))
        {
            MemFree(payload);
            stamp = copyStamp > stamp ? copyStamp : stamp;
        }
    }
    return stamp;
}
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
    // would keep winning every later read. After the older twin was loaded
    // the counter goes on from the newer one's stamp: restarting from the
    // older stamp would give the next store the newer twin's stamp, and on
    // that tie the twin beside the new save would be read instead.
    if (loadPrevious)
    {
        stamp = ProfileRecordNewestStamp(profile, blob, record, stamp);
    }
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
