#pragma once
#include "platform/Types.h"

// The growable UTF-16 string handed between scripts and text code. Size
// counts code units including the terminating zero (0 while never set); the
// buffer comes from the engine heap (16-byte aligned), grows to exactly the
// size needed and never shrinks. A growth that cannot be allocated leaves the
// string as it was and is logged. Main thread (scripts' objects).
class LuaUnicodeString
{
public:
    LuaUnicodeString() = default;
    // A copy of `text` (the empty string, size 0, for null).
    explicit LuaUnicodeString(const unichar* text);
    // Size and capacity kept, code units copied.
    LuaUnicodeString(const LuaUnicodeString& other);
    LuaUnicodeString(LuaUnicodeString&& other) noexcept;
    LuaUnicodeString& operator=(const LuaUnicodeString&) = delete;
    ~LuaUnicodeString();

    // The same on an existing string, keeping a larger buffer.
    bool Set(const unichar* text);
    // Size + 1 (2 when it was 0); the unit goes before the terminator.
    bool AppendChar(unichar code);
    // When size > 1: size - 1, the new last unit becomes the terminator.
    void RemoveLastChar();
    // Zeroes the used units; size 0; the buffer stays.
    void Clear();

    // Size - 1, and 0 for a string never set.
    i32 GetLength() const { return m_size > 0 ? m_size - 1 : 0; }
    i32 GetSize() const { return m_size; }
    i32 GetCapacity() const { return m_capacity; }
    // Null while no buffer exists.
    const unichar* GetUnicharPtr() const { return m_data; }

private:
    // Makes room for `size` units (exactly), keeping the used ones.
    bool Reserve(i32 size);

    i32 m_size = 0;
    i32 m_capacity = 0;
    unichar* m_data = nullptr;
};
