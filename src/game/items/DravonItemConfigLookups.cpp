// The item configuration's look-ups beyond the interned name: by text, by
// shelter item, by tags and by class.

#include "core/log/GameConsole.h"
#include "core/random/RandomMWC.h"
#include "game/items/DravonItemConfig.h"

namespace
{
// An empty `tags` never enters the loop and answers true, which is how both tag look-ups come to
// select every definition. With tags {A, B}, a definition holding {B, C, A} passes and one holding
// only {A} fails at B.
bool DefinitionHasEveryTag(const DravonItemElementConfig& definition, const DynarraySafe<NameString>& tags)
{
    for (const NameString& tag : tags)
    {
        if (!definition.HasTag(tag))
            return false;
    }
    return true;
}
} // namespace

DravonItemElementConfig* DravonItemConfig::GetEntryWithName(const char* name)
{
    // From here on the text is never null, so the comparison and the %s of the log line below both
    // get a real string.
    const char* text = name ? name : "";
    for (DravonItemElementConfig& definition : m_entries)
    {
        if (definition.m_name.Equals(text))
            return &definition;
    }
    GameConsole::PrintErrorMessage(kChannelGeneral, "Equipment element with name: %s not found :<", text);
    return nullptr;
}

const DravonItemElementConfig* DravonItemConfig::FindEntryQuietly(const NameString& name) const
{
    for (const DravonItemElementConfig& definition : m_entries)
    {
        if (definition.m_name == name)
            return &definition;
    }
    return nullptr;
}

DravonItemElementConfig* DravonItemConfig::GetShelterItemConfigWithName(const NameString& name)
{
    // Most definitions are no shelter items and hold the empty name: it
    // names none of them.
    if (name.IsEmpty())
        return nullptr;
    for (DravonItemElementConfig& definition : m_entries)
    {
        if (definition.m_shelterItemName == name)
            return &definition;
    }
    return nullptr;
}

void DravonItemConfig::GetEntryIndicesWithTags(const DynarraySafe<NameString>& tags, Dynarray<i32>& indices) const
{
    // Walks by index because the index is the result; it is appended after whatever the caller's
    // list already holds.
    for (i32 i = 0; i < m_entries.Size(); ++i)
    {
        if (DefinitionHasEveryTag(m_entries[i], tags))
            indices.Add(i);
    }
}

void DravonItemConfig::GetEntryNamesWithTags(const DynarraySafe<NameString>& tags,
                                             DynarraySafe<NameString>& names) const
{
    for (const DravonItemElementConfig& definition : m_entries)
    {
        if (DefinitionHasEveryTag(definition, tags))
            names.Add(definition.m_name);
    }
}

NameString DravonItemConfig::GetRandomEntryNameOfClass(const NameString& className) const
{
    Dynarray<i32> ofClass;
    for (i32 i = 0; i < m_entries.Size(); ++i)
    {
        if (m_entries[i].m_class == className)
            ofClass.Add(i);
    }
    // Has to come before the draw: a count of 0 would make the modulo below a division by zero.
    if (ofClass.IsEmpty())
        return NameString();
    // With matches at {4, 9, 12}, a draw of 7 gives 7 % 3 = 1 and so the definition at 9. A single
    // match still takes a draw.
    const u32 pick = RandomMWC() % static_cast<u32>(ofClass.Size());
    return m_entries[ofClass[static_cast<i32>(pick)]].m_name;
}
