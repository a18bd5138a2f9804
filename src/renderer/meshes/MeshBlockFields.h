#pragma once
#include "core/math/Vector.h"
#include "core/names/NameString.h"
#include "platform/Types.h"

#include <string>
#include <vector>

class MeshMaterial;
class MeshMaterialTexts;
class SolidReader;

// The field-level reading and writing shared by the mesh data block's reader
// and writer (the block itself, its materials and their textures).

// Limits the reader holds a block to: a declaration holds at most 15
// elements before its implied end marker, and a name at most 259 bytes.
inline constexpr u32 kMeshMaxDeclarationElements = 15;
inline constexpr u32 kMeshMaxNameBytes = 259;

// Appends block fields to a byte vector: little-endian, or big-endian for
// the writer's byte-swapped mode. The Raw writers and Bytes never swap.
class MeshBlockSink
{
public:
    explicit MeshBlockSink(bool swapped) : m_swapped(swapped) {}

    bool IsSwapped() const { return m_swapped; }
    std::vector<u8>& GetBytes() { return m_bytes; }

    void Byte(u8 value) { m_bytes.push_back(value); }
    void U16(u16 value);
    void U32(u32 value);
    void F32(float value);
    void Vec(const Vector& value);
    void RawF32(float value);
    void RawVec(const Vector& value);
    void Bytes(const void* data, size_t count);
    // A counted string: the length as U32, then the bytes.
    void Text(const std::string& text);

private:
    std::vector<u8> m_bytes;
    bool m_swapped;
};

// Reads block fields from a bounded reader on behalf of one template. The
// first failure is logged once as an error naming the template ("Mesh data of
// %s is damaged: ..."); every later read then fails too, so a caller may read
// on and test the result once. Nothing is ever read past the reader's end.
class MeshBlockSource
{
public:
    MeshBlockSource(SolidReader& reader, const char* templateName);

    bool Failed() const { return m_failed; }
    SolidReader& GetReader() { return m_reader; }
    const char* GetTemplateName() const { return m_templateName; }

    bool Byte(u8& out);
    bool U16(u16& out);
    bool U32(u32& out);
    bool F32(float& out);
    bool Vec(Vector& out);
    bool Bytes(void* out, u32 count);
    // Skips `count` bytes (a 64-bit product of a count and a record size).
    bool Skip(u64 count);
    // A u32 count of records of at least `minRecordBytes` each: refused when
    // the bytes left cannot hold that many.
    bool Count(u32& out, u32 minRecordBytes, const char* what);
    // A counted string of at most kMeshMaxNameBytes; the text ends at its
    // first 0 byte, as stored names do. `what` names it in the refusal ("a
    // shader name").
    bool Name(std::string& out, const char* what);
    // A counted string of any length the block holds (preset names), cut
    // at its first 0 byte.
    bool Name(NameString& out);
    // Logs the refusal (printf-style reason) unless one was logged already;
    // always false.
    bool Refuse(const char* format, ...) VX_PRINTF_FORMAT(2, 3);

private:
    bool Ended();

    SolidReader& m_reader;
    const char* m_templateName;
    bool m_failed = false;
};

// The material record of the current version (the writer's half of
// MeshMaterial::LoadBinary). False for a name the reader would refuse.
bool WriteMeshMaterialRecord(MeshBlockSink& sink, const MeshMaterial& material,
                             const MeshMaterialTexts& texts);
