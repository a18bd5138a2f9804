#pragma once
#include "core/text/GuidText.h"
#include "platform/Types.h"

// A language's identifier: 16 bytes, stored and ordered exactly as the
// engine's GUIDs (the reflected GUID type has the same bytes in the same
// place, so the two convert by copying). All zero is the empty id: no
// language, or, where a language is asked for, the current one.
struct LanguageID
{
    u8 GUID[16] = {};

    // The id written in the GUID text form; the empty id when the text does
    // not parse. Usable in constant expressions.
    static constexpr LanguageID FromString(const char* text)
    {
        LanguageID id;
        if (!ParseGuidText(text, id.GUID))
            return LanguageID{};
        return id;
    }

    bool IsEmpty() const;
    // GUID order: bytes from the last stored to the first.
    static int Compare(const LanguageID& a, const LanguageID& b);

    friend bool operator==(const LanguageID& a, const LanguageID& b) { return Compare(a, b) == 0; }
    friend bool operator!=(const LanguageID& a, const LanguageID& b) { return !(a == b); }
};

static_assert(sizeof(LanguageID) == 16, "a language id is exactly a GUID's 16 bytes");

// The text form of an id, for log lines: LanguageIDText(id).c_str().
class LanguageIDText
{
public:
    explicit LanguageIDText(const LanguageID& id) { FormatGuidText(id.GUID, m_text, sizeof(m_text)); }
    const char* c_str() const { return m_text; }

private:
    char m_text[kGuidTextLength + 1];
};
