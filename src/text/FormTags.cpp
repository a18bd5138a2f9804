/*
 * Rewrites a text in one pass, keeping or dropping tagged passages by grammatical form.
 * ResolveFormTags runs a state machine over the units: two states read a tag's letters, then Keep
 * or Skip handles its content until the closing brace. A malformed tag abandons the partial result
 * for a copy of the input.
 */
#include "text/FormTags.h"

#include "core/memory/Memory.h"
#include "text/NarrowedText.h"
#include "text/TextLog.h"

#include <cstring>

namespace
{
enum class TagState
{
    Plain,
    AfterBrace,
    Masculine,
    Feminine,
    Keep,
    Skip,
};

u32 UnitCount(const unichar* text)
{
    u32 count = 0;
    while (text[count] != 0)
        ++count;
    return count;
}

// The extra unit is for the terminator. Widening to size_t before adding keeps the largest u32
// count from wrapping to 0 where size_t is 64 bits wide.
unichar* NewText(u32 units)
{
    return static_cast<unichar*>(MemAlloc(sizeof(unichar) * (static_cast<size_t>(units) + 1)));
}

void LogInvalidTag(const unichar* units, i32 count)
{
    GameConsole::PrintErrorMessage(kChannelStrings, "Invalid tag (%s)! Valid tags: m, f, mr, fr",
                                   NarrowedText(units, count).c_str());
}

// `lower` must be a lowercase ASCII letter: 'm' - 'a' + 'A' gives 'M'.
bool IsLetter(unichar unit, char lower)
{
    return unit == static_cast<unichar>(lower) || unit == static_cast<unichar>(lower - 'a' + 'A');
}
} // namespace

unichar* ResolveFormTags(const unichar* text, u32 primary, u32 secondary)
{
    const u32 length = text != nullptr ? UnitCount(text) : 0;
    // The input's length is enough, because a unit read writes at most one unit and tags write
    // none for their own letters.
    unichar* out = NewText(length);
    if (out == nullptr)
        return nullptr;
    u32 produced = 0;
    // Looks at the output, not the input, so a dropped tag between two spaces leaves one: "a {msx}
    // b" gives "a b" when `primary` is feminine. A leading space is kept.
    const auto appendSpace = [&]
    {
        if (produced == 0 || out[produced - 1] != u' ')
            out[produced++] = u' ';
    };

    TagState state = TagState::Plain;
    for (u32 i = 0; i < length; ++i)
    {
        const unichar unit = text[i];
        switch (state)
        {
        case TagState::Plain:
            if (unit == u'{')
                state = TagState::AfterBrace;
            else if (unit == u' ')
                appendSpace();
            else
                out[produced++] = unit;
            break;
        case TagState::AfterBrace:
            if (IsLetter(unit, 'm'))
                state = TagState::Masculine;
            else if (IsLetter(unit, 'f'))
                state = TagState::Feminine;
            else
            {
                LogInvalidTag(&text[i], 1);
                // Overwrites whatever was produced so far, from the first unit.
                std::memcpy(out, text, sizeof(unichar) * length);
                out[length] = 0;
                return out;
            }
            break;
        case TagState::Masculine:
        case TagState::Feminine:
            if (IsLetter(unit, 's') || IsLetter(unit, 'r'))
            {
                // With `primary` masculine, "{msHe}{fsShe} ran" keeps the first tag and skips the
                // second, giving "He ran". A selector of kFormNone equals neither form, so both
                // would be dropped.
                const u32 tested = IsLetter(unit, 's') ? primary : secondary;
                const u32 form = state == TagState::Masculine ? kFormMasculine : kFormFeminine;
                state = tested == form ? TagState::Keep : TagState::Skip;
            }
            else
            {
                LogInvalidTag(&text[i - 1], 2);
                std::memcpy(out, text, sizeof(unichar) * length);
                out[length] = 0;
                return out;
            }
            break;
        // Tags do not nest: an opening brace in kept content is copied as text, and the first
        // closing brace ends the tag.
        case TagState::Keep:
            if (unit == u'}')
                state = TagState::Plain;
            else if (unit == u' ')
                appendSpace();
            else if (unit != u'|')
                out[produced++] = unit;
            break;
        case TagState::Skip:
            if (unit == u'}')
                state = TagState::Plain;
            break;
        }
    }
    out[produced] = 0;
    return out;
}
