/*
 * Turns mesh data block fields into bytes and back. The sink appends to a growing vector, and its
 * wider values pass through U16 or U32, where the byte order is chosen, unless a raw writer is
 * used. The source assembles values low byte first, and its fixed-size reads all go through Bytes.
 * A failure ends in Refuse, which sets a flag that makes later reads return false, so callers can
 * chain reads with &&.
 */
#include "renderer/meshes/MeshBlockFields.h"

#include "core/log/GameConsole.h"
#include "reflection/SolidStream.h"

#include <cstdarg>
#include <cstdio>
#include <cstring>

// ---- Writing ------------------------------------------------------------------------

void MeshBlockSink::U16(u16 value)
{
    const u8 low = static_cast<u8>(value);
    const u8 high = static_cast<u8>(value >> 8);
    m_bytes.push_back(m_swapped ? high : low);
    m_bytes.push_back(m_swapped ? low : high);
}

void MeshBlockSink::U32(u32 value)
{
    for (u32 i = 0; i < 4; ++i)
    {
        // For 0x11223344 the shifts 0, 8, 16, 24 give 44 33 22 11; swapped, they run 24, 16, 8, 0
        // and give 11 22 33 44.
        const u32 shift = m_swapped ? 24 - 8 * i : 8 * i;
        m_bytes.push_back(static_cast<u8>(value >> shift));
    }
}

void MeshBlockSink::F32(float value)
{
    u32 bits = 0;
    std::memcpy(&bits, &value, 4);
    U32(bits);
}

void MeshBlockSink::Vec(const Vector& value)
{
    F32(value.x);
    F32(value.y);
    F32(value.z);
    F32(value.w);
}

// Low byte first even in a swapped sink, which is why this doesn't go through U32.
void MeshBlockSink::RawF32(float value)
{
    u32 bits = 0;
    std::memcpy(&bits, &value, 4);
    for (u32 i = 0; i < 4; ++i)
        m_bytes.push_back(static_cast<u8>(bits >> (8 * i)));
}

void MeshBlockSink::RawVec(const Vector& value)
{
    RawF32(value.x);
    RawF32(value.y);
    RawF32(value.z);
    RawF32(value.w);
}

void MeshBlockSink::Bytes(const void* data, size_t count)
{
    if (count == 0)
        return;
    const u8* bytes = static_cast<const u8*>(data);
    m_bytes.insert(m_bytes.end(), bytes, bytes + count);
}

void MeshBlockSink::Text(const std::string& text)
{
    // The length follows the sink's byte order, while the characters after it never swap.
    U32(static_cast<u32>(text.size()));
    Bytes(text.data(), text.size());
}

// ---- Reading ------------------------------------------------------------------------

MeshBlockSource::MeshBlockSource(SolidReader& reader, const char* templateName)
    : m_reader(reader), m_templateName(templateName != nullptr ? templateName : "")
{
    // On a reader that has already failed, the source starts out failed, so Refuse logs nothing
    // more for it.
    m_failed = reader.HasFailed();
}

bool MeshBlockSource::Refuse(const char* format, ...)
{
    if (m_failed)
        return false;
    // Set before logging, so one damaged block gives one message however many reads follow. A
    // reason over 255 characters is cut.
    m_failed = true;
    char reason[256];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(reason, sizeof(reason), format, arguments);
    va_end(arguments);
    GameConsole::PrintErrorMessage(kChannelEngine, "Mesh data of %s is damaged: %s", m_templateName, reason);
    return false;
}

bool MeshBlockSource::Ended()
{
    return Refuse("the block ends early (byte %u of %u)", m_reader.GetPosition(),
                  m_reader.GetPosition() + m_reader.GetRemaining());
}

bool MeshBlockSource::Bytes(void* out, u32 count)
{
    if (m_failed)
        return false;
    if (count == 0)
        return true;
    const u8* at = m_reader.TryTake(count);
    if (at == nullptr)
        return Ended();
    std::memcpy(out, at, count);
    return true;
}

bool MeshBlockSource::Byte(u8& out)
{
    return Bytes(&out, 1);
}

bool MeshBlockSource::U16(u16& out)
{
    u8 bytes[2] = {};
    if (!Bytes(bytes, 2))
        return false;
    out = static_cast<u16>(bytes[0] | (bytes[1] << 8));
    return true;
}

bool MeshBlockSource::U32(u32& out)
{
    u8 bytes[4] = {};
    if (!Bytes(bytes, 4))
        return false;
    out = u32(bytes[0]) | u32(bytes[1]) << 8 | u32(bytes[2]) << 16 | u32(bytes[3]) << 24;
    return true;
}

bool MeshBlockSource::F32(float& out)
{
    u32 bits = 0;
    if (!U32(bits))
        return false;
    std::memcpy(&out, &bits, 4);
    return true;
}

bool MeshBlockSource::Vec(Vector& out)
{
    // Stops at the first failed component; those before it have already been overwritten.
    return F32(out.x) && F32(out.y) && F32(out.z) && F32(out.w);
}

bool MeshBlockSource::Skip(u64 count)
{
    if (m_failed)
        return false;
    if (count == 0)
        return true;
    // The 64-bit comparison must come before the cast: a count of 0x100000004 would otherwise
    // narrow to 4 and skip too little.
    if (count > m_reader.GetRemaining() || m_reader.TryTake(static_cast<u32>(count)) == nullptr)
        return Ended();
    return true;
}

bool MeshBlockSource::Count(u32& out, u32 minRecordBytes, const char* what)
{
    if (!U32(out))
        return false;
    // Widened first, since 0x20000000 records of 8 bytes would wrap to 0 in 32 bits and pass. On
    // refusal `out` still holds the count read.
    if (u64(out) * minRecordBytes > m_reader.GetRemaining())
        return Refuse("%u %s cannot fit in the %u bytes left", out, what, m_reader.GetRemaining());
    return true;
}

bool MeshBlockSource::Name(std::string& out, const char* what)
{
    u32 length = 0;
    if (!U32(length))
        return false;
    if (length > kMeshMaxNameBytes)
        return Refuse("%s of %u bytes (at most %u)", what, length, kMeshMaxNameBytes);
    // The extra byte leaves room for the terminator after a name of the full 259 bytes.
    char text[kMeshMaxNameBytes + 1];
    if (!Bytes(text, length))
        return false;
    text[length] = '\0';
    out.assign(text, std::strlen(text));
    return true;
}

bool MeshBlockSource::Name(NameString& out)
{
    u32 length = 0;
    if (!U32(length))
        return false;
    // An empty name leaves `out` as it was.
    if (length == 0)
        return true;
    if (length > m_reader.GetRemaining())
        return Ended();
    const char* text = reinterpret_cast<const char*>(m_reader.TryTake(length));
    if (text == nullptr)
        return Ended();
    // The stored bytes need not end in 0, so the search is bounded by the length.
    out.Set(text, static_cast<u32>(strnlen(text, length)));
    return true;
}
