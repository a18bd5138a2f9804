/*
 * Packs the arguments of a replicated script call into one fixed-size record and takes them out
 * again. The typed Append methods encode a value and share Append, which does the bounds check;
 * the typed getters share ArgBytes, which checks index, type and extent before a byte is read.
 * MPArgSize is the one place that knows how long each type is, and both the getters and Read
 * depend on it. Read accepts only records laid out as Append would lay them out.
 */
#include "net/MPMethodCall.h"

#include "core/log/GameConsole.h"
#include "scene/replication/WireBytes.h"

#include <cstring>

// Sets `ok` on every path, so the caller's earlier value does not matter.
u32 MPArgSize(u8 type, const u8* data, u32 available, bool& ok)
{
    u32 size = 0;
    switch (type)
    {
    case kMPArgNil:
        size = 0;
        break;
    case kMPArgBool:
        size = 1;
        break;
    case kMPArgNumber:
        size = 4;
        break;
    case kMPArgEntity:
        size = 2;
        break;
    case kMPArgVector:
        size = 16;
        break;
    case kMPArgString:
        // The length byte counts too: "abc" takes 4 bytes. With nothing available the size is 1,
        // which fails the check below without reading data[0].
        size = available >= 1 ? 1u + data[0] : 1u;
        break;
    default:
        ok = false;
        return 0;
    }
    ok = size <= available;
    return ok ? size : 0;
}

// `extra` lets a string pass its length byte and its text as two pieces without a temporary copy.
bool MPMethodCall::Append(u8 type, const void* bytes, u32 size, const void* extra, u32 extraSize)
{
    // Checked before anything is written, so a refusal leaves the record as it was. With 250 bytes
    // used a number still fits (254), but a vector does not (266).
    if (ArgCount >= kMaxArgs || DataLength + size + extraSize > kDataBytes)
    {
        GameConsole::PrintErrorMessage(
            kChannelScriptConsole,
            "MPMethodCall - argument %u of type %u does not fit the record (%u of %u "
            "bytes used)",
            static_cast<u32>(ArgCount), static_cast<u32>(type), DataLength, kDataBytes);
        return false;
    }
    Args[ArgCount].Type = type;
    Args[ArgCount].Offset = DataLength;
    // memcpy must not be given a null pointer even for zero bytes, and nil passes one.
    if (size)
        std::memcpy(Data + DataLength, bytes, size);
    if (extraSize)
        std::memcpy(Data + DataLength + size, extra, extraSize);
    DataLength += size + extraSize;
    ++ArgCount;
    return true;
}

bool MPMethodCall::AppendNil()
{
    return Append(kMPArgNil, nullptr, 0, nullptr, 0);
}

bool MPMethodCall::AppendBool(bool value)
{
    const u8 byte = value ? 1 : 0;
    return Append(kMPArgBool, &byte, 1, nullptr, 0);
}

bool MPMethodCall::AppendNumber(float value)
{
    u8 bytes[4];
    PutF32(bytes, value);
    return Append(kMPArgNumber, bytes, 4, nullptr, 0);
}

bool MPMethodCall::AppendEntity(u16 multiplayerId)
{
    u8 bytes[2];
    PutU16(bytes, multiplayerId);
    return Append(kMPArgEntity, bytes, 2, nullptr, 0);
}

bool MPMethodCall::AppendVector(const Vector& value)
{
    u8 bytes[16];
    for (int i = 0; i < 4; ++i)
        PutF32(bytes + 4 * i, value[i]);
    return Append(kMPArgVector, bytes, 16, nullptr, 0);
}

bool MPMethodCall::AppendString(const char* text, u32 length)
{
    // Null text is accepted only with length 0, which stores an empty string as a single zero
    // byte. The longest string, 255 bytes plus its length, fits only a call with no data yet.
    if (length > kMaxStringBytes || (length && !text))
    {
        GameConsole::PrintErrorMessage(kChannelScriptConsole,
                                       "MPMethodCall - a string of %u bytes is longer than a call carries",
                                       length);
        return false;
    }
    const u8 lengthByte = static_cast<u8>(length);
    return Append(kMPArgString, &lengthByte, 1, text, length);
}

u8 MPMethodCall::GetArgType(u32 index) const
{
    // kMPArgTypeCount marks an index without an argument, which differs from a nil argument.
    return index < ArgCount && index < kMaxArgs ? Args[index].Type : static_cast<u8>(kMPArgTypeCount);
}

namespace
{
// The argument's bytes when it has `type` and lies inside the data in use.
const u8* ArgBytes(const MPMethodCall& call, u32 index, u8 type, u32& size)
{
    if (index >= call.ArgCount || index >= MPMethodCall::kMaxArgs || call.Args[index].Type != type)
        return nullptr;
    // The fields are public, so DataLength is limited to the buffer before it is used as a bound.
    const u32 limit =
        call.DataLength <= MPMethodCall::kDataBytes ? call.DataLength : MPMethodCall::kDataBytes;
    const u32 offset = call.Args[index].Offset;
    // Keeps limit - offset below from wrapping around.
    if (offset > limit)
        return nullptr;
    bool ok = true;
    size = MPArgSize(type, call.Data + offset, limit - offset, ok);
    return ok ? call.Data + offset : nullptr;
}
} // namespace

bool MPMethodCall::GetBool(u32 index, bool& value) const
{
    u32 size = 0;
    const u8* bytes = ArgBytes(*this, index, kMPArgBool, size);
    if (!bytes)
        return false;
    value = bytes[0] != 0;
    return true;
}

bool MPMethodCall::GetNumber(u32 index, float& value) const
{
    u32 size = 0;
    const u8* bytes = ArgBytes(*this, index, kMPArgNumber, size);
    if (!bytes)
        return false;
    value = GetF32(bytes);
    return true;
}

bool MPMethodCall::GetEntity(u32 index, u16& multiplayerId) const
{
    u32 size = 0;
    const u8* bytes = ArgBytes(*this, index, kMPArgEntity, size);
    if (!bytes)
        return false;
    multiplayerId = GetU16(bytes);
    return true;
}

bool MPMethodCall::GetVector(u32 index, Vector& value) const
{
    u32 size = 0;
    const u8* bytes = ArgBytes(*this, index, kMPArgVector, size);
    if (!bytes)
        return false;
    for (int i = 0; i < 4; ++i)
        value[i] = GetF32(bytes + 4 * i);
    return true;
}

bool MPMethodCall::GetString(u32 index, const char*& text, u32& length) const
{
    u32 size = 0;
    const u8* bytes = ArgBytes(*this, index, kMPArgString, size);
    if (!bytes)
        return false;
    // The text stays inside the call's own Data, so it lasts only as long as the call does, and
    // the caller must use `length`.
    length = bytes[0];
    text = reinterpret_cast<const char*>(bytes + 1);
    return true;
}

bool MPMethodCall::FirstArgEntity(u16& multiplayerId) const
{
    return GetEntity(0, multiplayerId);
}

// Layout: method id at 0, data from 1, argument count at 257, data length at 260, then eight
// 8-byte descriptors from 264, which end at 328.
void MPMethodCall::Write(u8* out) const
{
    // Clears the padding, including the three bytes after each argument's type.
    std::memset(out, 0, kWireSize);
    out[0] = MethodId;
    std::memcpy(out + 1, Data, kDataBytes);
    out[257] = ArgCount;
    PutU32(out + 260, DataLength);
    for (u32 i = 0; i < kMaxArgs; ++i)
    {
        out[264 + 8 * i] = Args[i].Type;
        PutU32(out + 264 + 8 * i + 4, Args[i].Offset);
    }
}

bool MPMethodCall::Read(const u8* bytes, u32 size, MPMethodCall& out)
{
    out = MPMethodCall();
    if (!bytes || size < kWireSize)
    {
        GameConsole::PrintWarningMessage(
            kChannelNetwork, "MPMethodCall - record of %u bytes is shorter than %u", size, kWireSize);
        return false;
    }
    out.MethodId = bytes[0];
    std::memcpy(out.Data, bytes + 1, kDataBytes);
    out.ArgCount = bytes[257];
    out.DataLength = GetU32(bytes + 260);
    // Must come before the loop, which uses both counts as bounds.
    if (out.ArgCount > kMaxArgs || out.DataLength > kDataBytes)
    {
        GameConsole::PrintWarningMessage(kChannelNetwork,
                                         "MPMethodCall - record claims %u arguments and %u data bytes",
                                         static_cast<u32>(out.ArgCount), out.DataLength);
        return false;
    }
    u32 expectedOffset = 0;
    for (u32 i = 0; i < kMaxArgs; ++i)
    {
        out.Args[i].Type = bytes[264 + 8 * i];
        out.Args[i].Offset = GetU32(bytes + 264 + 8 * i + 4);
        // Descriptors past the count are copied but not checked; the getters refuse those indices.
        if (i >= out.ArgCount)
            continue;
        // Arguments are packed one after another from offset 0.
        const MPMethodCall::Arg& arg = out.Args[i];
        // Rules out gaps and overlaps. A bool and then a number must sit at 0 and 1 and end at 5.
        bool ok = arg.Offset == expectedOffset;
        u32 argSize = 0;
        // The offset equals the sum of sizes that already fitted, so it cannot exceed DataLength
        // and the subtraction cannot wrap.
        if (ok)
            argSize = MPArgSize(arg.Type, out.Data + arg.Offset, out.DataLength - arg.Offset, ok);
        if (!ok)
        {
            GameConsole::PrintWarningMessage(kChannelNetwork,
                                             "MPMethodCall - argument %u (type %u at %u) lies outside the %u "
                                             "data bytes",
                                             i, static_cast<u32>(arg.Type), arg.Offset, out.DataLength);
            return false;
        }
        expectedOffset += argSize;
    }
    // Data that no argument describes makes the record invalid as well.
    if (expectedOffset != out.DataLength)
    {
        GameConsole::PrintWarningMessage(kChannelNetwork,
                                         "MPMethodCall - arguments use %u of the %u data bytes claimed",
                                         expectedOffset, out.DataLength);
        return false;
    }
    return true;
}
