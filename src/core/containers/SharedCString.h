#pragma once
#include "platform/Types.h"

// A shared, immutable, zero-terminated text one pointer wide. The pointer
// addresses the first character; a 32-bit reference count lives in the 4
// bytes before it. Null is the empty text. Counting is not atomic: a text is
// shared within one thread.
class SharedCString
{
public:
    constexpr SharedCString() = default;
    // A null or empty text gives the empty text.
    explicit SharedCString(const char* text) { Set(text); }
    SharedCString(const SharedCString& other) : m_text(other.m_text) { AddRef(); }
    ~SharedCString() { Release(); }
    SharedCString& operator=(const SharedCString& other);

    // Replaces the text by a fresh copy of `text`.
    void Set(const char* text);
    void AddRef();
    // Drops this handle's reference; the block is freed with the last one.
    void Release();

    const char* c_str() const { return m_text ? m_text : ""; }
    const char* GetText() const { return m_text; }
    bool IsEmpty() const { return m_text == nullptr; }
    i32 GetReferences() const;

private:
    char* m_text = nullptr;
};
