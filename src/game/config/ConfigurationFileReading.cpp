// The shared reading of configuration files.

#include "core/log/GameConsole.h"
#include "filesystem/checksum/LittleEndian.h"
#include "filesystem/stream/FileReader.h"
#include "filesystem/stream/FileStreams.h"
#include "game/config/DravonConfigBase.h"
#include "reflection/RTTIClass.h"
#include "reflection/SerializationSource.h"
#include "reflection/properties/PolymorphicElementLog.h"
#include "reflection/SolidStream.h"

namespace
{
// Whether `payload` reads whole into a fresh object of `record`'s class. No
// hooks run: the check must not touch the game's state. The elements it
// drops are reported by the read that follows it.
bool PayloadReadsWhole(const RTTIClass& record, const u8* payload, u32 size)
{
    // Lasts until the function returns, so an element dropped in both reads is reported once.
    const DroppedElementReportsMuted reportedByTheRealRead;
    RTTIClass::CreateFunction create = record.GetCreateFunction();
    void* scratch = create != nullptr ? create(nullptr) : nullptr;
    // A class that cannot be created by name fails the check, and its file is then treated as
    // damaged.
    if (scratch == nullptr)
    {
        return false;
    }
    SolidReader reader(payload, size, 0);
    // Bytes left over count as a failure too: the properties have to use up the payload exactly.
    const bool whole = record.SolidDeserializeProperties(reader, scratch) && reader.GetRemaining() == 0;
    delete static_cast<RTTIPolyBaseClass*>(scratch);
    return whole;
}
} // namespace

bool ReadConfigurationFile(RTTIPolyBaseClass& object, const char* fileName)
{
    FileReader reader(fileName, DravonConfigBase::kExtension, DravonConfigBase::kMount, kFileFlagNone);
    // A file that does not open gives false without any message.
    if (!reader.IsOpen())
    {
        return false;
    }
    GameConsole::PrintMessage(0, kChannelGeneral, "Reading configuration %s.%s", fileName,
                              DravonConfigBase::kExtension);
    const SerializationFileScope source(fileName, DravonConfigBase::kExtension, DravonConfigBase::kMount);
    const u32 fileSize = reader.GetSize();
    Dynarray<u8> image;
    // The size test comes first because the four-byte length is read from the image below, and the
    // buffer has to be sized before the read fills it.
    if (fileSize < 4 || !image.SetSize(static_cast<i32>(fileSize)) || !reader.Read(image.Data, fileSize))
    {
        GameConsole::PrintErrorMessage(kChannelGeneral, "Configuration %s.%s cannot be read: kept as it was",
                                       fileName, DravonConfigBase::kExtension);
        return false;
    }
    const u32 payloadSize = LoadLE32(image.Data);
    // An empty payload is a success that leaves the object's values as they are.
    if (payloadSize == 0)
    {
        return true;
    }
    // The length is compared with fileSize - 4, which cannot wrap after the test above, whereas 4
    // + payloadSize could. A 100-byte file allows up to 96 bytes of payload; 97 is refused before
    // anything is parsed.
    if (payloadSize > fileSize - 4 || !PayloadReadsWhole(*object.GetRTTIClass(), image.Data + 4, payloadSize))
    {
        GameConsole::PrintErrorMessage(kChannelGeneral, "Configuration %s.%s is damaged: kept as it was",
                                       fileName, DravonConfigBase::kExtension);
        return false;
    }
    // Only now is the real object touched. Bytes of the file beyond the payload are not passed on.
    return object.SolidDeserializeFromImage(image.Data, 4 + payloadSize, 0);
}

bool DravonConfigBase::Load()
{
    return ReadConfigurationFile(*this, GetFileName());
}
