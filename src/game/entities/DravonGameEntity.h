#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"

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

private:
    DynarraySafe<NameString> m_tags;
};
