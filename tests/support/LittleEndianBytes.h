#pragma once
#include "net/MPMethodCall.h"
#include "scene/replication/WireBytes.h"

#include <string>
#include <vector>

// Builds the little-endian payloads that network commands and messages
// carry, field by field.
struct LittleEndianBytes
{
    LittleEndianBytes& U8(u8 v) { return Put(&PutU8, v); }
    LittleEndianBytes& U16(u16 v) { return Put(&PutU16, v); }
    LittleEndianBytes& U32(u32 v) { return Put(&PutU32, v); }
    LittleEndianBytes& I32(i32 v) { return U32(static_cast<u32>(v)); }
    LittleEndianBytes& U64(u64 v) { return Put(&PutU64, v); }
    LittleEndianBytes& F32(float v) { return Put(&PutF32, v); }
    // The bytes of `text` as they stand, no terminator.
    LittleEndianBytes& Ascii(const std::string& text)
    {
        Data.insert(Data.end(), text.begin(), text.end());
        return *this;
    }
    // UTF-16 units, no terminator.
    LittleEndianBytes& Units(const std::u16string& text)
    {
        for (char16_t unit : text)
            U16(unit);
        return *this;
    }
    // An ASCII text widened to UTF-16 units, with a 0 unit after it when
    // `terminated`.
    LittleEndianBytes& Text(const char* ascii, bool terminated)
    {
        for (const char* c = ascii; *c; ++c)
            U16(static_cast<u16>(*c));
        if (terminated)
            U16(0);
        return *this;
    }
    // A replicated call record in its wire form.
    LittleEndianBytes& Call(const MPMethodCall& call)
    {
        Data.resize(Data.size() + MPMethodCall::kWireSize);
        call.Write(Data.data() + Data.size() - MPMethodCall::kWireSize);
        return *this;
    }

    std::vector<u8> Data;

private:
    template <typename T> LittleEndianBytes& Put(void (*put)(u8*, T), T v)
    {
        Data.resize(Data.size() + sizeof(T));
        put(Data.data() + Data.size() - sizeof(T), v);
        return *this;
    }
};
