// The framing of solid payloads in files, streams and memory images.

#include "core/log/GameConsole.h"
#include "core/memory/Memory.h"
#include "filesystem/checksum/ByteSwap.h"
#include "filesystem/checksum/Crc32.h"
#include "filesystem/checksum/LittleEndian.h"
#include "filesystem/stream/FileReader.h"
#include "filesystem/stream/FileWriter.h"
#include "reflection/RTTIClass.h"
#include "reflection/RTTIPolyBaseClass.h"
#include "reflection/SerializationMode.h"
#include "reflection/SerializationSource.h"
#include "reflection/SolidStream.h"

#include <cstring>

namespace
{
constexpr const char* kReaderName = "SolidDeserializeFromFileReader";

// The frame is a 4-byte size, followed in checked mode by the layout value at offset 4 and the CRC
// at offset 8. An empty payload never carries the checks: in checked mode 20 bytes of payload make
// a 32-byte image, and none makes a 4-byte one. The frame does not record the mode, so a reader
// must pass the same kModeChecked bit as the writer.
u32 HeaderSize(u32 payloadSize, u32 mode)
{
    return payloadSize > 0 && (mode & kModeChecked) != 0 ? 12 : 4;
}

// StoreLE32 then lays a swapped size out in big-endian order: 0x102 is stored as 00 00 01 02. The
// readers below load the field as little-endian in any mode.
u32 SizeField(u32 payloadSize, u32 mode)
{
    return (mode & kModeByteSwap) != 0 ? ByteSwap32(payloadSize) : payloadSize;
}

// Measures, then writes the payload into a buffer of exactly that size.
// OnPreSerialize runs on the writing pass only; if it changes the payload's
// size the write is refused rather than truncated.
bool BuildPayload(RTTIPolyBaseClass& object, u32 mode, Dynarray<u8>& payload)
{
    SolidWriter measure(nullptr, 0, mode);
    object.SolidSerializeProperties(measure);
    const u32 size = measure.GetSize();
    if (!payload.SetSize(static_cast<i32>(size)))
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "SolidSerialize - out of memory for %u bytes", size);
        return false;
    }
    // An object that measures as empty gets no writing pass, so its OnPreSerialize does not run.
    if (size == 0)
    {
        return true;
    }
    SolidWriter writer(payload.Data, size, mode);
    object.SolidSerializeProperties(writer);
    // An overflow means the payload grew since it was measured, a smaller size that it shrank.
    if (writer.HasOverflowed() || writer.GetSize() != size)
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "SolidSerialize - %s changed size while being written",
                                       object.GetRTTIClass()->GetClassName());
        return false;
    }
    return true;
}

// `header` must have room for HeaderSize bytes. Only the size follows kModeByteSwap; the layout
// value and the CRC are stored little-endian in any mode. The CRC covers the payload as written,
// after any swapping, and leaves out the header.
void FillHeader(u8* header, const RTTIPolyBaseClass& object, const Dynarray<u8>& payload, u32 mode)
{
    const u32 size = static_cast<u32>(payload.CurrentSize);
    StoreLE32(header, SizeField(size, mode));
    if (HeaderSize(size, mode) == 12)
    {
        StoreLE32(header + 4, object.GetRTTIClass()->GetLayoutMagic());
        StoreLE32(header + 8, CRC32::Compute(CRC32::GetDefaultTable(), payload.Data, size));
    }
}

// Checks a framed payload whose header fields were read, then applies it.
// Nothing is applied unless every check passes.
bool CheckAndApply(RTTIPolyBaseClass& object, const u8* payload, u32 size, u32 storedMagic, u32 storedCrc,
                   u32 mode)
{
    // Without kModeChecked the callers pass zeros for both stored values, and they are not looked
    // at.
    if (mode & kModeChecked)
    {
        // Data of an earlier version of a versioned level fits as well.
        if (!object.GetRTTIClass()->AcceptsLayoutMagic(storedMagic))
        {
            GameConsole::PrintErrorMessage(kChannelEngine,
                                           "SolidDeserializeFromFileReader - magic check error!!!");
            return false;
        }
        if (storedCrc != CRC32::Compute(CRC32::GetDefaultTable(), payload, size))
        {
            GameConsole::PrintErrorMessage(kChannelEngine,
                                           "SolidDeserializeFromFileReader - CRC check error!!!");
            return false;
        }
    }
    // From here on the object is being written, so a false result below leaves it with the values
    // read so far.
    SolidReader reader(payload, size, mode);
    if (!object.SolidDeserializeProperties(reader))
    {
        return false;
    }
    if (reader.GetRemaining() != 0)
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "%s - %u bytes left over after %s", kReaderName,
                                       reader.GetRemaining(), object.GetRTTIClass()->GetClassName());
        return false;
    }
    return true;
}
} // namespace

// The payload is built first because the header needs its size and CRC. If that fails, `image` is
// not touched.
bool RTTIPolyBaseClass::SolidSerializeToImage(Dynarray<u8>& image, u32 mode)
{
    Dynarray<u8> payload;
    if (!BuildPayload(*this, mode, payload))
    {
        return false;
    }
    const u32 size = static_cast<u32>(payload.CurrentSize);
    const u32 headerSize = HeaderSize(size, mode);
    if (!image.SetSize(static_cast<i32>(headerSize + size)))
    {
        return false;
    }
    FillHeader(image.Data, *this, payload, mode);
    if (size > 0)
    {
        std::memcpy(image.Data + headerSize, payload.Data, size);
    }
    return true;
}

// Bytes after the payload are accepted: with 40 bytes in checked mode and a stored size of 20, 28
// bytes follow the header and the last 8 are ignored.
bool RTTIPolyBaseClass::SolidDeserializeFromImage(const u8* image, u32 imageSize, u32 mode)
{
    if (image == nullptr || imageSize < 4)
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "%s - missing payload size", kReaderName);
        return false;
    }
    const u32 size = LoadLE32(image);
    // An empty payload is valid: the object keeps its values and nothing is checked, even in
    // checked mode.
    if (size == 0)
    {
        return true;
    }
    const u32 headerSize = HeaderSize(size, mode);
    // The header is tested first because the subtraction is unsigned: 8 bytes less a 12-byte
    // header would wrap to 4294967292 and let almost any size through.
    if (imageSize < headerSize || size > imageSize - headerSize)
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "%s - payload of %u bytes but only %u present",
                                       kReaderName, size,
                                       imageSize < headerSize ? 0 : imageSize - headerSize);
        return false;
    }
    const u32 magic = headerSize == 12 ? LoadLE32(image + 4) : 0;
    const u32 crc = headerSize == 12 ? LoadLE32(image + 8) : 0;
    return CheckAndApply(*this, image + headerSize, size, magic, crc, mode);
}

// The image is complete before the first byte goes out, so an object that fails to serialise
// writes nothing.
bool RTTIPolyBaseClass::SolidSerializeToWriter(FileWriter& writer, u32 mode)
{
    Dynarray<u8> image;
    return SolidSerializeToImage(image, mode) &&
           writer.Write(image.Data, static_cast<u32>(image.CurrentSize));
}

bool RTTIPolyBaseClass::SolidSerializeToFile(const char* name, const char* extension, const char* directory,
                                             u32 mode)
{
    FileWriter writer(name, extension, directory, kFileFlagNone);
    if (!writer.IsOpen())
    {
        return false;
    }
    // A save that fails after the file opened is reported, not passed off
    // as a saved file, and the previous copy stays in place.
    if (!SolidSerializeToWriter(writer, mode) || !writer.Commit())
    {
        // A failed Commit ends here too, not just a failed write.
        writer.Discard();
        GameConsole::PrintErrorMessage(kChannelEngine, "SolidSerializeToFile - could not write %s", name);
        return false;
    }
    return true;
}

// Reads one frame from the reader's current position, in the order size, checks, payload. On
// success the reader stands just after the payload.
bool RTTIPolyBaseClass::SolidDeserializeFromReader(FileReader& reader, u32 mode)
{
    u8 sizeField[4];
    if (!reader.Read(sizeField, 4))
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "%s - missing payload size", kReaderName);
        return false;
    }
    const u32 size = LoadLE32(sizeField);
    if (size == 0)
    {
        return true;
    }
    const u32 headerSize = HeaderSize(size, mode);
    const u32 streamSize = reader.GetSize();
    // A reader that reports a size of 0 is not bounded here. The limit is the whole stream and not
    // what is left of it, so a payload can pass this test and still end early in the Read below.
    if (streamSize != 0 && (streamSize < headerSize || size > streamSize - headerSize))
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "%s - payload of %u bytes in a %u-byte file",
                                       kReaderName, size, streamSize);
        return false;
    }
    // Stays zero when the header is only 4 bytes long, which gives CheckAndApply its two unused
    // values.
    u8 checks[8] = {};
    if (headerSize == 12 && !reader.Read(checks, 8))
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "%s - header ends early", kReaderName);
        return false;
    }
    // Every path from here must reach the MemFree below, so a failed read sets `ok` instead of
    // returning.
    auto* payload = static_cast<u8*>(MemAlloc(size));
    if (payload == nullptr)
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "%s - out of memory for %u bytes", kReaderName, size);
        return false;
    }
    bool ok = reader.Read(payload, size);
    if (!ok)
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "%s - payload ends early", kReaderName);
    }
    else
    {
        ok = CheckAndApply(*this, payload, size, LoadLE32(checks), LoadLE32(checks + 4), mode);
    }
    MemFree(payload);
    return ok;
}

bool RTTIPolyBaseClass::SolidDeserializeFromFile(const char* name, const char* extension,
                                                 const char* directory, u32 mode)
{
    FileReader reader(name, extension, directory, kFileFlagNone);
    if (!reader.IsOpen())
    {
        return false;
    }
    // Must stay open during the read, so that messages about the content can name this file.
    const SerializationFileScope source(name, extension, directory);
    return SolidDeserializeFromReader(reader, mode);
}

// Frames a plain reflected object with its size alone. kModeChecked adds no layout value or CRC
// here, so in that mode the result does not match the frame RTTIPolyBaseClass reads. The caller
// lends `scratch`, which lets one array serve many objects.
bool RTTIClass::SolidSerializeToWriter(FileWriter& writer, Dynarray<u8>& scratch, const void* object,
                                       u32 mode) const
{
    const u32 size = MeasureSolidProperties(object, mode);
    if (!scratch.SetSize(static_cast<i32>(size)))
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "SolidSerializeToWriter - out of memory for %u bytes",
                                       size);
        return false;
    }
    SolidWriter payload(scratch.Data, size, mode);
    SolidSerializeProperties(payload, object);
    u8 sizeField[4];
    StoreLE32(sizeField, SizeField(size, mode));
    // An empty payload is written as 4 zero bytes and nothing more.
    const bool ok = writer.Write(sizeField, 4) && (size == 0 || writer.Write(scratch.Data, size));
    scratch.SetSize(0);
    return ok;
}

bool RTTIClass::SolidDeserializeFromReader(FileReader& reader, Dynarray<u8>& scratch, void* object,
                                           u32 mode) const
{
    u8 sizeField[4];
    if (!reader.Read(sizeField, 4))
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "SolidDeserializeFromReader - missing payload size");
        return false;
    }
    const u32 size = LoadLE32(sizeField);
    if (size == 0)
    {
        return true;
    }
    // The scratch array counts in i32.
    if (size > 0x7FFFFFFFu)
    {
        GameConsole::PrintErrorMessage(kChannelEngine,
                                       "SolidDeserializeFromReader - payload of %u bytes is too large", size);
        return false;
    }
    const u32 streamSize = reader.GetSize();
    // As in the polymorphic reader, a reported size of 0 means no bound, and a short stream shows
    // up when the payload is read.
    if (streamSize != 0 && size > streamSize)
    {
        GameConsole::PrintErrorMessage(kChannelEngine,
                                       "SolidDeserializeFromReader - payload of %u bytes in a "
                                       "%u-byte stream",
                                       size, streamSize);
        return false;
    }
    // Storage from an earlier, larger object is reused; it grows only when too small. Once this
    // has passed, the SetSize below has the capacity it needs.
    if (scratch.MaxSize < static_cast<i32>(size) && !scratch.SetCapacity(static_cast<i32>(size)))
    {
        GameConsole::PrintErrorMessage(kChannelEngine,
                                       "SolidDeserializeFromReader - out of memory for %u bytes", size);
        return false;
    }
    scratch.SetSize(static_cast<i32>(size));
    bool ok = reader.Read(scratch.Data, size);
    if (!ok)
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "SolidDeserializeFromReader - payload ends early");
    }
    else
    {
        SolidReader payload(scratch.Data, size, mode);
        // Bytes left over after the last property are not reported here, unlike in CheckAndApply.
        ok = SolidDeserializeProperties(payload, object);
    }
    scratch.SetSize(0);
    return ok;
}
