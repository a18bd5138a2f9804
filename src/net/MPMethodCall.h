#pragma once
#include "core/math/Vector.h"
#include "platform/Types.h"

// Argument types of a replicated call.
enum MPMethodArgType : u8
{
    kMPArgNil = 0,
    kMPArgBool = 1,
    kMPArgNumber = 2, // 32-bit float
    kMPArgEntity = 3, // u16 multiplayer id, 4,095 = null
    kMPArgVector = 4, // four floats
    kMPArgString = 5, // length byte, then the bytes, no terminator
    kMPArgTypeCount = 6,
};

// One call of a replicated script method: the arguments are packed one after
// another in Data, each described by its type and offset. 328 bytes on the
// wire (WireSize); the delivery time and sender exist only in memory.
struct MPMethodCall
{
    static constexpr u32 kDataBytes = 256;
    static constexpr u32 kMaxArgs = 8;
    static constexpr u32 kWireSize = 328;
    static constexpr u8 kUnsetMethodId = 255;
    static constexpr u32 kMaxStringBytes = 255;

    struct Arg
    {
        u8 Type = kMPArgNil;
        u32 Offset = 0;
    };

    u8 MethodId = kUnsetMethodId;
    u8 Data[kDataBytes] = {};
    u8 ArgCount = 0;
    u32 DataLength = 0;
    Arg Args[kMaxArgs];
    // Memory only: network-clock µs of delivery, and the sender's peer id
    // (-1 none).
    i64 TimeUs = 0;
    i32 PeerId = -1;

    // Appending refuses (false, logged, record unchanged) a ninth argument or
    // data beyond 256 bytes. Strings longer than 255 bytes are refused too:
    // the length byte cannot describe them.
    bool AppendNil();
    bool AppendBool(bool value);
    bool AppendNumber(float value);
    bool AppendEntity(u16 multiplayerId);
    bool AppendVector(const Vector& value);
    bool AppendString(const char* text, u32 length);

    // Reading an argument checks its index, type and bytes; false when it
    // does not hold a value of that kind.
    u8 GetArgType(u32 index) const;
    bool GetBool(u32 index, bool& value) const;
    bool GetNumber(u32 index, float& value) const;
    bool GetEntity(u32 index, u16& multiplayerId) const;
    bool GetVector(u32 index, Vector& value) const;
    // Points into Data; not terminated.
    bool GetString(u32 index, const char*& text, u32& length) const;

    // The first argument's entity id when it is an entity reference.
    bool FirstArgEntity(u16& multiplayerId) const;

    // Little-endian wire form (kWireSize bytes).
    void Write(u8* out) const;
    // Reads a received record and checks every count, offset and length
    // against the record's limits and against the data in use: arguments
    // must lie in order, inside DataLength, each of its type's size. False,
    // logged, for a record that breaks any of them; `out` is then unusable.
    static bool Read(const u8* bytes, u32 size, MPMethodCall& out);

private:
    bool Append(u8 type, const void* bytes, u32 size, const void* extra, u32 extraSize);
};

// Bytes a value of `type` occupies at `data` (`available` bytes there); 0 with
// `ok` false when it does not fit or the type is unknown.
u32 MPArgSize(u8 type, const u8* data, u32 available, bool& ok);
