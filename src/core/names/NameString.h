#pragma once
#include "core/memory/Memory.h"
#include "platform/Types.h"

#include <cstring>

// The engine's name type: one pointer to text interned in the process-wide
// NameStringPool. Equal texts share one pool entry, so copying is a pointer
// copy plus a reference count and equality is a pointer comparison. Null is
// the empty name; an empty text is never pooled.
//
// Any thread may create, copy and destroy names (reference counts change
// under the pool's lock). Reading the text takes no lock: an entry's text never
// changes while it is referenced. A NameString is relocatable by a plain byte
// move, so it may live in DynarraySafe.
class NameString
{
public:
    constexpr NameString() = default;
    // A null or empty text gives the empty name.
    explicit NameString(const char* text);
    NameString(const NameString& other);
    NameString(NameString&& other) noexcept : m_text(other.m_text) { other.m_text = nullptr; }
    ~NameString();

    NameString& operator=(const NameString& other);
    NameString& operator=(NameString&& other) noexcept;

    // Replaces the name by the interned `text` (null or empty: the empty name).
    void Set(const char* text);
    // The same for a counted text that need not be terminated.
    void Set(const char* text, u32 length);
    // Drops the reference; the name becomes empty.
    void Clear();

    bool IsEmpty() const { return m_text == nullptr; }
    // The text, or null for the empty name.
    const char* GetText() const { return m_text; }
    // The text, or "" for the empty name.
    const char* c_str() const { return m_text ? m_text : ""; }
    u32 GetLength() const;

    // Byte-wise equality with a text; the empty name equals a null or empty text.
    bool Equals(const char* text) const;
    // 0 for the same entry; the empty name sorts first; otherwise unsigned
    // byte order, -1/0/1.
    int Compare(const NameString& other) const;
    // As Compare, but both sides lower-cased (ASCII) before comparing.
    int CompareNoCase(const NameString& other) const;
    bool EqualsNoCase(const NameString& other) const;

    // Equality is identity of the pool entry.
    bool operator==(const NameString& other) const { return m_text == other.m_text; }

    // The texts of `a` and `b` joined and interned.
    static NameString Concat(const NameString& a, const NameString& b);

    // Binary form: a u32 length (byte-swapped when `mode` has bit 0x2), then
    // the bytes without terminator; the empty name writes length 0. `Writer`
    // is any stream with `bool Write(const void*, u32)` (the file writer).
    template <typename Writer> bool WriteBinary(Writer& writer, u32 mode) const;
    // Reads the binary form from any stream with `bool Read(void*, u32)`.
    // Length 0 leaves the name as it was; otherwise the name becomes the text
    // up to its first 0 byte. False, with the name unchanged, when the stream
    // ends early or the bytes cannot be buffered.
    template <typename Reader> bool ReadBinary(Reader& reader);

private:
    const char* m_text = nullptr;
};

template <typename Writer> bool NameString::WriteBinary(Writer& writer, u32 mode) const
{
    const u32 length = GetLength();
    const u32 stored = (mode & 0x2) ? __builtin_bswap32(length) : length;
    u8 bytes[4] = {u8(stored), u8(stored >> 8), u8(stored >> 16), u8(stored >> 24)};
    if (!writer.Write(bytes, 4))
        return false;
    return length == 0 || writer.Write(m_text, length);
}

template <typename Reader> bool NameString::ReadBinary(Reader& reader)
{
    u8 bytes[4];
    if (!reader.Read(bytes, 4))
        return false;
    const u32 length = u32(bytes[0]) | u32(bytes[1]) << 8 | u32(bytes[2]) << 16 | u32(bytes[3]) << 24;
    if (length == 0)
        return true;
    // Short names, the common case, need no heap block.
    char local[513];
    char* text = length <= 512 ? local : static_cast<char*>(MemAlloc(size_t(length) + 1));
    if (!text)
        return false;
    const bool ok = reader.Read(text, length);
    if (ok)
    {
        text[length] = 0;
        Set(text, static_cast<u32>(std::strlen(text)));
    }
    if (text != local)
        MemFree(text);
    return ok;
}
