#pragma once
#include "platform/Types.h"

// Splits a displayed text into plain runs and inline tags. A tag is a name
// between two "|": one beginning with "#" sets colours, any other names the
// element's children that carry that render tag. A "|" without a closing
// one ends the text. Without tag substitution the whole text is one plain
// run.
//
// Counts are characters: a surrogate pair is one, every other UTF-16 unit is
// one, and a tag counts all its characters including both "|". A run is cut
// at the count, never inside a pair; a tag that begins within the count is
// taken whole.
struct UITextRun
{
    enum Kind : u8
    {
        kPlain,
        kColourTag,
        kElementTag,
    };
    Kind kind = kPlain;
    // Plain: the run's units. Tags: the name, without the two "|".
    const char16_t* text = nullptr;
    u32 units = 0;
    // Characters the run takes of the text (tags: with both "|").
    u32 characters = 0;
};

class UITextRunReader
{
public:
    static constexpr char16_t kTagMark = u'|';

    // `maxCharacters` negative: the whole text. A null text has no runs.
    UITextRunReader(const char16_t* text, i32 maxCharacters, bool substituteTags)
        : m_at(text), m_left(maxCharacters < 0 ? ~0u : static_cast<u32>(maxCharacters)),
          m_substitute(substituteTags)
    {
    }

    // The next run; false at the end of the text or the count.
    bool Next(UITextRun& run)
    {
        if (m_at == nullptr || *m_at == 0 || m_left == 0)
            return false;
        if (m_substitute && *m_at == kTagMark)
            return NextTag(run);
        run.kind = UITextRun::kPlain;
        run.text = m_at;
        u32 units = 0;
        u32 characters = 0;
        while (m_at[units] != 0 && characters < m_left && !(m_substitute && m_at[units] == kTagMark))
        {
            units += UnitsOfCharacter(m_at + units);
            ++characters;
        }
        run.units = units;
        run.characters = characters;
        m_at += units;
        m_left -= characters;
        return true;
    }

    // 2 for a surrogate pair at `at`, else 1.
    static u32 UnitsOfCharacter(const char16_t* at)
    {
        return (at[0] >= 0xD800 && at[0] < 0xDC00 && at[1] >= 0xDC00 && at[1] < 0xE000) ? 2u : 1u;
    }
    // The characters of the first `units` units of `text`.
    static u32 CountCharacters(const char16_t* text, u32 units)
    {
        u32 characters = 0;
        for (u32 i = 0; i < units; i += UnitsOfCharacter(text + i))
            ++characters;
        return characters;
    }

private:
    bool NextTag(UITextRun& run)
    {
        const char16_t* name = m_at + 1;
        u32 nameUnits = 0;
        while (name[nameUnits] != 0 && name[nameUnits] != kTagMark)
            ++nameUnits;
        // Unclosed: the text ends here.
        if (name[nameUnits] == 0)
        {
            m_at = nullptr;
            return false;
        }
        run.kind = (nameUnits > 0 && name[0] == u'#') ? UITextRun::kColourTag : UITextRun::kElementTag;
        run.text = name;
        run.units = nameUnits;
        run.characters = CountCharacters(name, nameUnits) + 2;
        m_at = name + nameUnits + 1;
        m_left = run.characters >= m_left ? 0 : m_left - run.characters;
        return true;
    }

    const char16_t* m_at;
    u32 m_left;
    bool m_substitute;
};
