#pragma once
#include "game/items/DravonItemElementConfig.h"
#include "platform/Types.h"
#include "reflection/RTTIAddress.h"
#include "reflection/RTTIClass.h"
#include "reflection/SolidStream.h"

#include <string>
#include <vector>

// Builds extra item files the way a mod tool writes them, independently of
// the reader: the checksum is worked out bit by bit from its definition.

// CRC-32, polynomial 0x04C11DB7, most significant bit of each byte first,
// register from 0, no final inversion: one shift per bit, no table.
inline u32 BitwiseItemFileCrc(const std::vector<u8>& bytes)
{
    u32 crc = 0;
    for (const u8 byte : bytes)
    {
        for (int bit = 7; bit >= 0; --bit)
        {
            const u32 in = (static_cast<u32>(byte) >> bit) & 1u;
            const u32 top = crc >> 31;
            crc <<= 1;
            if ((top ^ in) != 0)
                crc ^= 0x04C11DB7u;
        }
    }
    return crc;
}

// The binary form (mode 0) of one definition.
inline std::vector<u8> ItemPayload(const DravonItemElementConfig& definition)
{
    const RTTIClass* record = DravonItemElementConfig::GetStaticRTTIClass();
    const u32 size = record->MeasureSolidProperties(RTTIObjectAddress(&definition), 0);
    std::vector<u8> payload(size);
    SolidWriter writer(payload.data(), size, 0);
    record->SolidSerializeProperties(writer, RTTIObjectAddress(&definition));
    return payload;
}

inline void AppendLE32(std::vector<u8>& bytes, u32 value)
{
    for (int shift = 0; shift < 32; shift += 8)
        bytes.push_back(static_cast<u8>(value >> shift));
}

// u32 size, u32 checksum, then the payload.
inline std::vector<u8> ItemFile(const std::vector<u8>& payload, u32 size, u32 crc)
{
    std::vector<u8> file;
    AppendLE32(file, size);
    AppendLE32(file, crc);
    file.insert(file.end(), payload.begin(), payload.end());
    return file;
}

inline std::vector<u8> ItemFile(const std::vector<u8>& payload)
{
    return ItemFile(payload, static_cast<u32>(payload.size()), BitwiseItemFileCrc(payload));
}

inline DravonItemElementConfig ItemDefinition(const char* name, float value = 1.0f)
{
    DravonItemElementConfig definition;
    definition.m_name.Set(name);
    definition.m_value = value;
    return definition;
}

inline std::vector<u8> ItemFileOf(const char* name, float value = 1.0f)
{
    return ItemFile(ItemPayload(ItemDefinition(name, value)));
}
