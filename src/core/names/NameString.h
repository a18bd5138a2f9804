#pragma once
#include "platform/Types.h"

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

private:
    const char* m_text = nullptr;
};
