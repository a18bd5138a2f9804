/*
 * Implements a zero-terminated UTF-16 buffer whose size includes the terminator. Set and
 * AppendChar obtain room through Reserve before they write, so a failed allocation leaves the old
 * text in place.
 */
#include "script/LuaUnicodeString.h"

#include "core/log/GameConsole.h"
#include "core/memory/Memory.h"

#include <cstring>
#include <limits>

namespace
{
i32 TextSize(const unichar* text)
{
    if (!text)
        return 0;
    // "ab" gives 3 and an empty text 1; only null gives 0. The limit keeps the final + 1 within
    // i32.
    size_t length = 0;
    while (text[length] != 0 && length < static_cast<size_t>(std::numeric_limits<i32>::max() - 1))
        ++length;
    return static_cast<i32>(length) + 1;
}
} // namespace

LuaUnicodeString::LuaUnicodeString(const unichar* text)
{
    Set(text);
}

LuaUnicodeString::LuaUnicodeString(const LuaUnicodeString& other)
{
    // Capacity is reserved even when the source is empty; if that fails, the copy stays empty.
    if (other.m_capacity > 0 && Reserve(other.m_capacity) && other.m_size > 0)
    {
        std::memcpy(m_data, other.m_data, sizeof(unichar) * static_cast<size_t>(other.m_size));
        m_size = other.m_size;
    }
}

LuaUnicodeString::LuaUnicodeString(LuaUnicodeString&& other) noexcept
    : m_size(other.m_size), m_capacity(other.m_capacity), m_data(other.m_data)
{
    // The source gives up the buffer, so only one object frees it.
    other.m_size = 0;
    other.m_capacity = 0;
    other.m_data = nullptr;
}

LuaUnicodeString::~LuaUnicodeString()
{
    Clear();
    MemFree(m_data);
}

bool LuaUnicodeString::Reserve(i32 size)
{
    if (size <= m_capacity)
        return true;
    unichar* grown = static_cast<unichar*>(MemAlloc(sizeof(unichar) * static_cast<size_t>(size)));
    if (!grown)
    {
        GameConsole::PrintErrorMessage(kChannelScriptConsole,
                                       "LuaUnicodeString: cannot grow to %d code units", size);
        return false;
    }
    if (m_size > 0)
        std::memcpy(grown, m_data, sizeof(unichar) * static_cast<size_t>(m_size));
    MemFree(m_data);
    m_data = grown;
    m_capacity = size;
    return true;
}

bool LuaUnicodeString::Set(const unichar* text)
{
    const i32 size = TextSize(text);
    if (size == 0)
    {
        Clear();
        return true;
    }
    // The text may lie inside this string's own buffer: copy before growing.
    if (text >= m_data && text < m_data + m_capacity)
    {
        // Source and destination can overlap, which memcpy does not allow.
        std::memmove(m_data, text, sizeof(unichar) * static_cast<size_t>(size));
        m_size = size;
        return true;
    }
    const i32 used = m_size;
    // With size 0, Reserve does not copy units about to be overwritten; a failure restores the
    // size.
    m_size = 0;
    if (!Reserve(size))
    {
        m_size = used;
        return false;
    }
    std::memcpy(m_data, text, sizeof(unichar) * static_cast<size_t>(size));
    m_size = size;
    return true;
}

bool LuaUnicodeString::AppendChar(unichar code)
{
    // "ab" has size 3 and grows to 4: the new unit replaces the old terminator at index 2 and a
    // zero goes to index 3. An unset string starts at 2.
    const i32 size = m_size == 0 ? 2 : m_size + 1;
    if (!Reserve(size))
        return false;
    m_data[size - 2] = code;
    m_data[size - 1] = 0;
    m_size = size;
    return true;
}

void LuaUnicodeString::RemoveLastChar()
{
    // Size 1 is a lone terminator, with no unit to remove.
    if (m_size <= 1)
        return;
    --m_size;
    m_data[m_size - 1] = 0;
}

void LuaUnicodeString::Clear()
{
    if (m_data && m_size > 0)
        std::memset(m_data, 0, sizeof(unichar) * static_cast<size_t>(m_size));
    m_size = 0;
}
