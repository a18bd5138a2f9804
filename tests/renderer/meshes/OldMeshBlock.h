/*
 * Turns the public knobs into the stored bytes of one mesh block. Build walks the layout from
 * front to back and writes a field only when the version lies in that field's range, so the order
 * of its calls is the format. Declaration, Material and ObsoleteDescription write their nested
 * records at the current end, and the small writers append to one shared buffer. Nothing is
 * checked on the way: a knob that disagrees with the data is written as it stands. Tests set the
 * fields first, then call Build.
 */
#pragma once
// A mesh data block of any data version, written field by field from the
// block's version table: four positions (FLOAT3, 12 bytes each), six
// triangle indices, no line data, one shader preset with one material and
// one texture, and at the current version one skinning preset. The knobs
// make the block break its bounds one way at a time.
#include "platform/Types.h"

#include <cstring>
#include <string>
#include <vector>

namespace meshblocktest
{
struct OldMeshBlock
{
    // Marks vertexSizeField as unset. Any other value, 0 included, is written as given.
    static constexpr u32 kSizeOfData = 0xFFFFFFFFu;

    u32 version = 40;
    // Elements of the vertex declaration: a position, then texture
    // coordinates that lie inside the vertex.
    u32 declarationCount = 1;
    // Does not size the data: vertexDataBytes does, by default 4 * 12 = 48. Changing one alone
    // makes the block contradict itself.
    u32 vertexCount = 4;
    u32 vertexDataBytes = 48;
    // The vertex record's size field, when it should lie about the data.
    u32 vertexSizeField = kSizeOfData;
    // Gives both the size field and the indices stored, two bytes each, so keep it even. The index
    // count in front of the record stays 6 whatever this says.
    u32 triangleIndexBytes = 12;
    // Lines the block claims; it stores no line indices.
    u32 lineCount = 0;
    u32 boneCount = 3;
    // Written from version 11 on. One preset follows whatever the count, so a larger value
    // promises presets the block does not hold.
    u32 presetCount = 1;
    u32 textureCount = 1;
    std::string textureName;
    u8 linearColor = 1;
    std::string shaderName = "MeshGlass";
    std::string shaderOptions = "REFRACTION SPECULAR";
    // Bytes stored for the constant blocks (version 57 on): 176 and 48 fit.
    u32 pixelConstantBytes = 176;
    u32 vertexConstantBytes = 48;
    // As stored: a triangle number up to version 58.
    u32 firstIndex = 1;
    // With firstIndex 1 as a triangle number, this draw covers indices 3 to 5, the last of the
    // six; a count of 2 would run past them.
    u32 triangleCount = 1;
    // Written from version 61 on, always followed by two switch bytes.
    u32 skinningSwitchCount = 2;

    std::vector<u8> Build() const
    {
        m_bytes.clear();
        const u32 v = version;
        if (v >= 36)
            U32(0);
        if (v >= 25)
        {
            Vec(0.5f, 0.0f, 0.0f, 1.0f);
            Vec(2.0f, 2.0f, 2.0f, 1.0f);
        }
        // Version 43 has neither these 64 bytes nor the two vectors that start at 44.
        if (v >= 26 && v <= 42)
            Fill(64, 0xAB);
        if (v >= 44)
        {
            Vec(0.0f, 0.25f, 0.0f, 1.0f);
            Vec(1.0f, 1.0f, 3.0f, 1.0f);
        }
        Declaration();
        if (v >= 23)
            Declaration();
        U32(vertexCount);
        U32(12);
        // The fifth field is the size, the only one here that can lie; the loop below still stores
        // vertexDataBytes bytes.
        for (u32 field :
             {100u, 6u, 8u, 1u, vertexSizeField == kSizeOfData ? vertexDataBytes : vertexSizeField, 0x2u})
            U32(field);
        for (u32 i = 0; i < vertexDataBytes; ++i)
            Byte(static_cast<u8>(i));
        U32(6);
        for (u32 field : {101u, 7u, 8u, 1u, triangleIndexBytes})
            U32(field);
        // The remainder keeps the indices inside the default four vertices: 0 1 2 3 0 1. A
        // vertexCount below 4 puts some out of range.
        for (u32 i = 0; i < triangleIndexBytes / 2; ++i)
            U16(static_cast<u16>(i % 4));
        U32(lineCount);
        for (u32 field : {101u, 7u, 0u, 1u, 0u})
            U32(field);
        if (v >= 39 && v <= 49)
        {
            U32(1);
            // Six bytes follow a size field of 3 here, while in versions 50 to 53 the size fields
            // 5 and 2 equal the bytes that follow.
            ObsoleteDescription(24, 3);
            Fill(6, 0xCD);
        }
        if (v >= 50 && v <= 53)
        {
            U32(1);
            U32(2);
            ObsoleteDescription(24, 5);
            Fill(5, 0xCD);
            ObsoleteDescription(20, 2);
            Fill(2, 0xCD);
        }
        if (v == 6)
            U32(0xEEEE);
        if (v >= 6)
            U32(boneCount);
        // Up to version 10 the material stands here on its own; from 11 it sits inside the preset
        // further down. Exactly one of the two branches runs, so each block holds one material.
        if (v <= 10)
        {
            U32(1);
            Material();
        }
        if (v >= 3 && v <= 9)
        {
            U32(2);
            Fill(24, 0xCD);
        }
        if (v >= 10 && v <= 32)
        {
            U32(3);
            U32(0);
            U32(4);
            Fill(12, 0xCD);
        }
        if (v >= 3 && v <= 31)
        {
            U32(2);
            Fill(12, 0xCD);
        }
        if (v >= 11)
        {
            U32(presetCount);
            if (v >= 12)
                Text("Default");
            U32(1);
            Material();
            if (v >= 34)
                U32(0x40);
        }
        // The rows are in stored order, not version order, so they must not be sorted. Version 22
        // takes the first, second and sixth rows and writes 0, 1, 1.
        const struct
        {
            u32 firstVersion;
            u8 value;
        } switches[] = {{20, 0}, {20, 1}, {27, 1}, {49, 1}, {31, 5}, {22, 1}, {24, 0}, {48, 1}};
        for (const auto& entry : switches)
        {
            if (v >= entry.firstVersion)
                Byte(entry.value);
        }
        if (v >= 28 && v <= 34)
            Byte(0xCD);
        if (v >= 61)
        {
            U32(1);
            Text("Rigid");
            U32(skinningSwitchCount);
            Byte(0);
            Byte(1);
        }
        return m_bytes;
    }

    // The bytes of the pixel constant block as stored (the first 176 fill
    // the material's block).
    static u8 PixelConstantByte(u32 i) { return static_cast<u8>(i * 3 + 1); }

private:
    void Byte(u8 value) const { m_bytes.push_back(value); }
    void Fill(u32 count, u8 value) const { m_bytes.insert(m_bytes.end(), count, value); }
    void U16(u16 value) const
    {
        Byte(static_cast<u8>(value));
        Byte(static_cast<u8>(value >> 8));
    }
    // Low half first, and low byte first within it: 0x80001 is stored as 01 00 08 00.
    void U32(u32 value) const
    {
        U16(static_cast<u16>(value));
        U16(static_cast<u16>(value >> 16));
    }
    void F32(float value) const
    {
        u32 bits = 0;
        std::memcpy(&bits, &value, 4);
        U32(bits);
    }
    void Vec(float x, float y, float z, float w) const
    {
        for (float value : {x, y, z, w})
            F32(value);
    }
    // A byte count, then the characters without a terminator; an empty text is the four count
    // bytes alone.
    void Text(const std::string& text) const
    {
        U32(static_cast<u32>(text.size()));
        m_bytes.insert(m_bytes.end(), text.begin(), text.end());
    }
    void Declaration() const
    {
        U32(declarationCount);
        for (u32 i = 0; i < declarationCount; ++i)
        {
            U16(0);
            // Two floats at offset 4 end at byte 12, exactly the vertex stride.
            U16(static_cast<u16>(i == 0 ? 0 : 4));
            Byte(i == 0 ? 2 : 1); // FLOAT3 position, FLOAT2 coordinates
            Byte(0);
            Byte(i == 0 ? 0 : 5);
            Byte(static_cast<u8>(i == 0 ? 0 : i - 1));
        }
    }
    // A description of `bytes` bytes whose size field (at byte 16) is `size`.
    void ObsoleteDescription(u32 bytes, u32 size) const
    {
        for (u32 at = 0; at < bytes; at += 4)
            U32(at == 16 ? size : 0xCDCDCDCD);
    }
    void Material() const
    {
        const u32 v = version;
        if (v >= 57)
        {
            U32(pixelConstantBytes);
            for (u32 i = 0; i < pixelConstantBytes; ++i)
                Byte(PixelConstantByte(i));
            U32(vertexConstantBytes);
            for (u32 i = 0; i < vertexConstantBytes; ++i)
                Byte(static_cast<u8>(0x80 + i));
        }
        if (v >= 14 && v <= 56)
        {
            U32(2);
            Fill(16, 0xCD);
            U32(1);
            Fill(16, 0xCD);
        }
        if (v >= 14)
        {
            // One record, whatever the count says.
            U32(textureCount);
            {
                Text(textureName);
                if (v >= 55)
                {
                    U16(5);
                    Byte(linearColor);
                }
                else
                {
                    // The low half holds the same 5 that version 55 on stores as a u16;
                    // linearColor has no effect here.
                    U32(0xFFFF0005);
                }
                U32(9);
            }
        }
        // Versions 14 and 15 lack this word, as do 57 and up.
        if ((v >= 16 && v <= 56) || v <= 13)
            U32(0xCDCD);
        if (v <= 14)
            Text("Obsolete.dds");
        if (v >= 5)
        {
            Text(shaderName);
            Text(shaderOptions);
        }
        if (v >= 18 && v <= 57)
        {
            U32(0xCD);
            U32(0xCD);
        }
        if (v >= 56)
        {
            Byte(3);
            Byte(1);
        }
        else if (v >= 18)
        {
            // The low byte carries the 3 that version 56 on writes as a byte of its own; the rest
            // is filler.
            U32(0xCDCDCD03);
        }
        if (v >= 19)
            F32(-0.5f);
        if (v >= 37)
            U32(2);
        if (v >= 38)
            U32(0);
        if (v >= 17)
            U32(0x80001);
        U32(firstIndex);
        U32(triangleCount);
        if (v >= 37)
        {
            U16(0x1111);
            U16(0x2222);
        }
        if (v >= 39 && v <= 49)
            U16(0xCDCD);
        if (v >= 40 && v <= 49)
            U16(0xCDCD);
        // Version 39 stores one of these retired u16 values, 40 to 53 store two, and later
        // versions none.
        if (v >= 50 && v <= 53)
        {
            U16(0xCDCD);
            U16(0xCDCD);
        }
        if (v >= 41)
        {
            F32(0.75f);
            F32(4.0f);
        }
        if (v >= 45)
            F32(8.0f);
        if (v >= 13 && v <= 14)
            Fill(16, 0xCD);
        if (v >= 22)
            Byte(3);
        if (v >= 30)
            Byte(7);
        if (v >= 29)
            U32(99);
        if (v >= 29 && v <= 45)
            U32(0xCDCD);
        if (v >= 21)
        {
            Vec(2.0f, 2.0f, 1.0f, 1.0f);
            Vec(0.5f, 0.25f, 0.0f, 0.0f);
            Vec(0.125f, 0.0f, 0.0f, 0.0f);
        }
        if (v >= 53)
        {
            Byte(2);
            Byte(3);
            F32(0.25f);
        }
        if (v >= 60)
            Vec(0.1f, 0.2f, 0.3f, 1.0f);
    }

    // Mutable so that the const Build and its writers can append. Build empties it first, so
    // repeated calls do not accumulate, and returns a copy.
    mutable std::vector<u8> m_bytes;
};
} // namespace meshblocktest
