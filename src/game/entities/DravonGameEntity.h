#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "text/StringReplacementContainer.h"

// A game entity: a character, an item or a piece of the shelter, built from
// its template's components. So far it carries only its tag list, which the
// configurations' rules read and write; the entity framework brings the rest.
class DravonGameEntity
{
public:
    virtual ~DravonGameEntity() = default;

    // Whether the tag list holds `tag`, compared as text (a null text is the
    // empty name).
    bool HasTag(const char* tag) const;
    // The same, compared as interned names.
    bool HasTagName(const NameString& tag) const;
    // Adds `tag` unless the list already holds it.
    virtual void AddTag(const NameString& tag);

    const DynarraySafe<NameString>& GetTags() const { return m_tags; }

    // The values the entity's story text was last set with: its text
    // replacements and two text variants (0 and 0 unless a rule set others).
    // Info boxes about the entity show their texts with them.
    StringReplacementContainer& GetStoryTextReplacements() { return m_storyTextReplacements; }
    const StringReplacementContainer& GetStoryTextReplacements() const { return m_storyTextReplacements; }
    i32 GetStoryTextVariantFirst() const { return m_storyTextVariantFirst; }
    i32 GetStoryTextVariantSecond() const { return m_storyTextVariantSecond; }
    void SetStoryTextVariants(i32 first, i32 second)
    {
        m_storyTextVariantFirst = first;
        m_storyTextVariantSecond = second;
    }

private:
    DynarraySafe<NameString> m_tags;
    StringReplacementContainer m_storyTextReplacements;
    i32 m_storyTextVariantFirst = 0;
    i32 m_storyTextVariantSecond = 0;
};
