/*
 * Moves references between names and the shared pool: a non-empty name holds one counted reference
 * to the text it points at. Set takes that reference through Intern, copying adds one, moving
 * hands it over, and Clear or the destructor gives it back. Comparisons read the pooled text
 * directly and take no lock, relying on the reference each name holds.
 */
#include "core/names/NameString.h"

#include "core/containers/Dynarray.h"
#include "core/names/NameStringPool.h"

#include <cstring>

namespace
{
unsigned char LowerAscii(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c + ('a' - 'A')) : c;
}

// Byte-wise comparison with both sides lower-cased, as the engine has always
// compared names (it decides the order around '_' and '[').
int CompareLowered(const char* a, const char* b)
{
    const auto* x = reinterpret_cast<const unsigned char*>(a);
    const auto* y = reinterpret_cast<const unsigned char*>(b);
    for (;; ++x, ++y)
    {
        // Lower-casing moves letters above '_': 'B' (66) becomes 'b' (98), so "B" sorts after "_"
        // (95), where the raw bytes would put it before.
        const unsigned char lx = LowerAscii(*x);
        const unsigned char ly = LowerAscii(*y);
        if (lx != ly)
            return lx < ly ? -1 : 1;
        if (lx == 0)
            return 0;
    }
}
} // namespace

NameString::NameString(const char* text)
{
    Set(text);
}

NameString::NameString(const NameString& other) : m_text(other.m_text)
{
    NameStringPool::Get().AddRef(m_text);
}

NameString::~NameString()
{
    // A name in static storage may be destroyed after the pool, so the closed check comes before
    // anything touches the pool or its entries.
    if (m_text && !NameStringPool::IsClosed())
        NameStringPool::Get().Release(m_text);
}

NameString& NameString::operator=(const NameString& other)
{
    // Equal pointers need no change of count, which covers self-assignment too.
    if (m_text != other.m_text)
    {
        NameStringPool& pool = NameStringPool::Get();
        pool.AddRef(other.m_text);
        pool.Release(m_text);
        m_text = other.m_text;
    }
    return *this;
}

NameString& NameString::operator=(NameString&& other) noexcept
{
    if (this != &other)
    {
        Clear();
        m_text = other.m_text;
        // The reference now belongs to this name; left in `other` as well, it would be released
        // twice.
        other.m_text = nullptr;
    }
    return *this;
}

void NameString::Set(const char* text)
{
    Set(text, text ? static_cast<u32>(std::strlen(text)) : 0);
}

void NameString::Set(const char* text, u32 length)
{
    // Intern before releasing: `text` may be this name's own pooled text.
    const char* interned = (text && length > 0) ? NameStringPool::Get().Intern(text, length) : nullptr;
    // If Intern ran out of memory, the old reference is still dropped and the name ends up empty.
    Clear();
    m_text = interned;
}

void NameString::Clear()
{
    if (m_text && !NameStringPool::IsClosed())
        NameStringPool::Get().Release(m_text);
    m_text = nullptr;
}

u32 NameString::GetLength() const
{
    return NameStringPool::GetLength(m_text);
}

bool NameString::Equals(const char* text) const
{
    if (!m_text)
        return !text || text[0] == 0;
    return text && std::strcmp(m_text, text) == 0;
}

int NameString::Compare(const NameString& other) const
{
    if (m_text == other.m_text)
        return 0;
    if (!m_text)
        return -1;
    if (!other.m_text)
        return 1;
    const int order = std::strcmp(m_text, other.m_text); // unsigned byte order
    // strcmp promises only the sign of its result, so it is reduced to -1, 0 or 1.
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

int NameString::CompareNoCase(const NameString& other) const
{
    if (m_text == other.m_text)
        return 0;
    if (!m_text)
        return -1;
    if (!other.m_text)
        return 1;
    return CompareLowered(m_text, other.m_text);
}

bool NameString::EqualsNoCase(const NameString& other) const
{
    if (m_text == other.m_text)
        return true;
    if (!m_text || !other.m_text)
        return false;
    return CompareLowered(m_text, other.m_text) == 0;
}

NameString NameString::Concat(const NameString& a, const NameString& b)
{
    const u32 lengthA = a.GetLength();
    const u32 lengthB = b.GetLength();
    NameString joined;
    if (lengthA + lengthB == 0)
        return joined;
    Dynarray<char> buffer;
    // A failed allocation gives the empty name, the same answer as joining two empty names.
    if (!buffer.SetCapacity(static_cast<i32>(lengthA + lengthB + 1)))
        return joined;
    if (lengthA)
        std::memcpy(buffer.Data, a.m_text, lengthA);
    if (lengthB)
        std::memcpy(buffer.Data + lengthA, b.m_text, lengthB);
    buffer.Data[lengthA + lengthB] = 0;
    buffer.CurrentSize = static_cast<i32>(lengthA + lengthB + 1);
    joined.Set(buffer.Data, lengthA + lengthB);
    return joined;
}
