/*
 * Builds and reads the child elements that hold a property's array entries, on top of TinyXML.
 * Writers create an unlinked element, set its attributes and link it under the parent last;
 * readers step from sibling to sibling by element name, so children with other names are passed
 * over. Attribute texts handed out belong to their element and are valid only while it lives
 * unchanged.
 */
#include "reflection/xml/XMLEntry.h"

#include <cstring>
#include <tinyxml.h>

TiXmlElement* XMLEntry::Create()
{
    return new TiXmlElement(kXMLEntryElement);
}

TiXmlElement* XMLEntry::Link(TiXmlElement& parent, TiXmlElement* entry)
{
    // Passing null through lets AddValue hand over the result of Create without a second check.
    if (entry == nullptr)
    {
        return nullptr;
    }
    return parent.LinkEndChild(entry)->ToElement();
}

TiXmlElement* XMLEntry::AddValue(TiXmlElement& parent, const char* value)
{
    TiXmlElement* entry = Create();
    if (entry != nullptr && value != nullptr)
    {
        entry->SetAttribute(kXMLValueAttribute, value);
    }
    return Link(parent, entry);
}

TiXmlElement* XMLEntry::SetEmptyAndClass(TiXmlElement& parent, TiXmlElement* entry, bool empty,
                                         const char* className)
{
    if (entry == nullptr)
    {
        return nullptr;
    }
    if (empty)
    {
        entry->SetAttribute(kXMLEmptyAttribute, "1");
    }
    if (className != nullptr)
    {
        SetClass(*entry, className);
    }
    return Link(parent, entry);
}

// Walks the siblings on every call, so a loop should keep the result instead of asking again.
u32 XMLEntry::Count(const TiXmlElement& parent)
{
    u32 count = 0;
    for (const TiXmlElement* entry = First(parent); entry != nullptr; entry = Next(*entry))
    {
        ++count;
    }
    return count;
}

const TiXmlElement* XMLEntry::First(const TiXmlElement& parent)
{
    return parent.FirstChildElement(kXMLEntryElement);
}

const TiXmlElement* XMLEntry::Next(const TiXmlElement& entry)
{
    return entry.NextSiblingElement(kXMLEntryElement);
}

const char* XMLEntry::GetValue(const TiXmlElement& entry)
{
    return entry.Attribute(kXMLValueAttribute);
}

bool XMLEntry::IsEmpty(const TiXmlElement& entry)
{
    const char* empty = entry.Attribute(kXMLEmptyAttribute);
    // The text must match exactly: "true" or "01" reads as not empty.
    return empty != nullptr && std::strcmp(empty, "1") == 0;
}

const char* XMLEntry::GetClass(const TiXmlElement& element)
{
    return element.Attribute(kXMLClassAttribute);
}

void XMLEntry::SetClass(TiXmlElement& element, const char* className)
{
    element.SetAttribute(kXMLClassAttribute, className != nullptr ? className : "");
}
