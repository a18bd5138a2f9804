/*
 * Builds and takes apart the file form of custom content records, and turns record names into file
 * names. Encoding serialises the record, has the frame made around the bytes and joins the pieces
 * in one buffer. Reading goes in two steps: DecodeCustomContentFile checks the CRC and gives the
 * tag and payload, the caller picks a record class by the tag, and ReadCustomContentPayload fills
 * the record.
 */
#include "game/content/DravonCustomContentFile.h"

#include "app/startup/CustomContentCrc.h"
#include "core/log/GameConsole.h"
#include "game/config/WorkshopPayload.h"
#include "game/content/DravonCustomContentBase.h"
#include "reflection/ClassFactory.h"
#include "reflection/RTTIClass.h"

#include <cstring>
#include <memory>

namespace CustomContentFileForm
{
// Written byte by byte, so the order does not depend on the machine and `at` needs no alignment:
// 0x11223344 is stored as 44 33 22 11.
void PutU32(u8* at, u32 value)
{
    at[0] = static_cast<u8>(value);
    at[1] = static_cast<u8>(value >> 8);
    at[2] = static_cast<u8>(value >> 16);
    at[3] = static_cast<u8>(value >> 24);
}

u32 GetU32(const u8* at)
{
    // Each byte is widened before its shift; a plain u8 would become a signed int, and a top byte
    // of 0x80 or more would run into the sign bit.
    return static_cast<u32>(at[0]) | static_cast<u32>(at[1]) << 8 | static_cast<u32>(at[2]) << 16 |
           static_cast<u32>(at[3]) << 24;
}

const char* ClassNameOf(const RTTIPolyBaseClass& record)
{
    const RTTIClass* rttiClass = record.GetRTTIClass();
    // The "?" gives the "%s" of the log messages a string even when there is no class.
    return rttiClass != nullptr ? rttiClass->GetClassName() : "?";
}
} // namespace CustomContentFileForm

bool IsValidFileNameChar(u16 unit)
{
    if (unit < 0x20 || unit > 0x7E)
        return false;
    // This leaves out the dot, the slash and the colon, and the last line leaves out the
    // backslash, so a converted name holds no extension or folder of its own.
    if (unit < 0x40)
        return unit == ' ' || unit == '-' || (unit >= '0' && unit <= '9');
    return unit != '\\' && unit != '|';
}

// Different names can give one file name: "a.b" and "a:b" both become "a_b". A character stored as
// a surrogate pair becomes two underscores.
void MakeContentFileName(const u16* name, u32 limit, char* out, u32 outSize)
{
    if (out == nullptr || outSize == 0)
        return;
    // Never past the caller's buffer, whatever the limit says.
    const u32 longest = limit < outSize ? limit : outSize - 1;
    // With a limit of 251 and an outSize of 10, `longest` is 9, which keeps out[9] for the
    // terminator.
    u32 length = 0;
    if (name != nullptr)
    {
        for (; length < longest && name[length] != 0; ++length)
        {
            const u16 unit = name[length];
            out[length] = IsValidFileNameChar(unit) ? static_cast<char>(unit) : '_';
        }
    }
    // Also reached with length 0 for a null name, which therefore gives an empty string.
    out[length] = '\0';
}

u32 ComputeCustomContentCrc(const u8* payload, u32 size)
{
    return CRC32::Compute(GetCustomContentCrcTable(), payload, size);
}

// The CRC covers the payload alone; the tag and the format word stay outside it.
CustomContentFileFrame MakeCustomContentFileFrame(u32 tag, u32 formatWord, const u8* payload, u32 size)
{
    using namespace CustomContentFileForm;
    CustomContentFileFrame frame;
    PutU32(frame.header, tag);
    PutU32(frame.header + 4, formatWord);
    PutU32(frame.crc, ComputeCustomContentCrc(payload, size));
    return frame;
}

bool EncodeCustomContentFile(const DravonCustomContentBase& record, Dynarray<u8>& file)
{
    using namespace CustomContentFileForm;
    file.Clear();
    Dynarray<u8> payload;
    // Writing runs the record's serialisation hooks, which are not const; the
    // record's stored keys are not changed by it.
    if (!WriteWorkshopPayload(const_cast<DravonCustomContentBase&>(record), payload) || payload.IsEmpty())
        return false;
    const u32 payloadSize = static_cast<u32>(payload.Size());
    // Keeps the total within a signed 32-bit size: the largest payload let through is 2147483635
    // bytes, which makes 2147483647 with the overhead.
    if (payloadSize > 0x7FFFFFFFu - kCustomContentFileOverhead ||
        !file.SetSize(static_cast<i32>(payloadSize + kCustomContentFileOverhead)))
    {
        GameConsole::PrintErrorMessage(kChannelEngine, "CUSTOM CONTENT:: no memory for a %u-byte %s file",
                                       payloadSize, ClassNameOf(record));
        file.Clear();
        return false;
    }
    const CustomContentFileFrame frame =
        MakeCustomContentFileFrame(record.GetFileTag(), kCustomContentFormatWord, payload.Data, payloadSize);
    // A payload of 100 bytes makes a file of 112: header at 0, payload at 8, CRC at 108.
    std::memcpy(file.Data, frame.header, sizeof(frame.header));
    std::memcpy(file.Data + sizeof(frame.header), payload.Data, payloadSize);
    std::memcpy(file.Data + sizeof(frame.header) + payloadSize, frame.crc, sizeof(frame.crc));
    return true;
}

bool DecodeCustomContentFile(const u8* file, u32 size, u32& tag, const u8*& payload, u32& payloadSize)
{
    using namespace CustomContentFileForm;
    // Cleared first, so a refused file leaves no old values behind. On success `payload` points
    // into `file` and lasts only as long as that buffer.
    tag = 0;
    payload = nullptr;
    payloadSize = 0;
    // Also keeps the subtraction below from wrapping round; the shortest file that passes is 13
    // bytes, with a payload of one.
    if (file == nullptr || size <= kCustomContentFileOverhead)
        return false;
    const u32 bodySize = size - kCustomContentFileOverhead;
    // The format word (bytes 4 to 7) is not compared: every writer puts the
    // same word there, and readers have always accepted any.
    if (ComputeCustomContentCrc(file + 8, bodySize) != GetU32(file + 8 + bodySize))
        return false;
    tag = GetU32(file);
    payload = file + 8;
    payloadSize = bodySize;
    return true;
}

bool ReadCustomContentPayload(DravonCustomContentBase& record, const u8* payload, u32 size)
{
    using namespace CustomContentFileForm;
    // Read into a fresh object of the record's class first, so that a payload
    // refused half-way leaves the record as it was.
    const RTTIClass* rttiClass = record.GetRTTIClass();
    // The trial object is made by class name, so the record's class must be creatable; without one
    // the payload is refused before `record` is touched.
    std::unique_ptr<RTTIPolyBaseClass> trial(
        rttiClass != nullptr ? ClassFactory::Create(rttiClass->GetClassName()) : nullptr);
    if (!trial || !ReadWorkshopPayload(*trial, payload, size))
    {
        GameConsole::PrintWarningMessage(kChannelEngine, "CUSTOM CONTENT:: a %u-byte %s payload is refused",
                                         size, ClassNameOf(record));
        return false;
    }
    // The bytes are sound: reading them again into the record itself cannot
    // fail half-way.
    return ReadWorkshopPayload(record, payload, size);
}
