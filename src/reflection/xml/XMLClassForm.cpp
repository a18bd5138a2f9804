#include "core/log/GameConsole.h"
#include "reflection/EntityReferenceBatch.h"
#include "reflection/RTTIClass.h"
#include "reflection/RTTIProperty.h"
#include "reflection/SerializationMode.h"
#include "reflection/properties/ValueText.h"
#include "reflection/xml/XMLEntry.h"

#include <tinyxml.h>

namespace
{
bool HasNoValue(const RTTIProperty* property)
{
    const u32 code = property->GetTypeCode();
    return code == kTypeGroup || code == kTypeSeparator;
}

bool IsLeftOutOfXML(const RTTIProperty* property, u32 mode)
{
    return property->HasFlag(kPropertyNoXML) ||
           ((mode & kModeSkipFlagged) != 0 && property->HasFlag(kPropertySkipInMode1));
}

void WriteProp(const RTTIProperty* property, const void* object, TiXmlElement& level, u32 mode)
{
    auto* prop = new TiXmlElement(kXMLPropElement);
    if (prop == nullptr)
    {
        return;
    }
    prop->SetAttribute(kXMLNameAttribute, property->GetName() != nullptr ? property->GetName() : "");
    if (property->IsSimple())
    {
        char buffer[kXMLValueBufferSize];
        buffer[0] = 0;
        property->ToString(object, buffer, sizeof(buffer));
        prop->SetAttribute(kXMLValueAttribute, buffer);
    }
    else
    {
        property->XMLSerializeValue(object, *prop, mode);
    }
    level.LinkEndChild(prop);
}

// A yes/no value is written as a number, 1 or 0. A word such as "true" has
// no leading number and reads as 0; the reading stays as it is (files rely on
// it), but a modder who wrote a word is told where.
void WarnOfBoolWithoutNumber(const RTTIProperty* property, const char* value)
{
    if (!HasLeadingInteger(value))
    {
        GameConsole::PrintWarningMessage(kChannelEngine,
                                         "XML: yes/no property %s has the value \"%s\", which is no number; "
                                         "it reads as 0 (write 1 or 0)",
                                         property->GetName(), value);
    }
}

void ReadProp(const RTTIProperty* property, void* object, const TiXmlElement& prop, u32 mode)
{
    if (!property->IsSimple())
    {
        property->XMLDeserializeValue(object, prop, mode);
        return;
    }
    if (const char* value = prop.Attribute(kXMLValueAttribute))
    {
        if (property->GetTypeCode() == kTypeBool)
        {
            WarnOfBoolWithoutNumber(property, value);
        }
        property->FromString(object, value);
    }
}

// A non-simple property that reads itself again frees what its first
// reading built, while the open reference batch still points into it: only
// its first "Prop" is read.
bool IsRepeated(Dynarray<const RTTIProperty*>& read, const RTTIProperty* property, const RTTIClass& level)
{
    if (property->IsSimple())
    {
        return false;
    }
    for (const RTTIProperty* earlier : read)
    {
        if (earlier == property)
        {
            GameConsole::PrintWarningMessage(kChannelEngine,
                                             "XML: property %s of %s given more than once; the first is used",
                                             property->GetName(), level.GetClassName());
            return true;
        }
    }
    read.Add(property);
    return false;
}

void ReadLevels(const RTTIClass& record, void* object, const TiXmlElement& element, u32 mode)
{
    Dynarray<const RTTIProperty*> read;
    for (const TiXmlElement* level = element.FirstChildElement(kXMLPropertiesElement); level != nullptr;
         level = level->NextSiblingElement(kXMLPropertiesElement))
    {
        const char* className = level->Attribute(kXMLClassNameAttribute);
        const RTTIClass* levelRecord = className != nullptr ? record.FindAncestor(className) : nullptr;
        if (levelRecord == nullptr)
        {
            continue;
        }
        for (const TiXmlElement* prop = level->FirstChildElement(kXMLPropElement); prop != nullptr;
             prop = prop->NextSiblingElement(kXMLPropElement))
        {
            const char* name = prop->Attribute(kXMLNameAttribute);
            const RTTIProperty* property = name != nullptr ? levelRecord->FindProperty(name) : nullptr;
            if (property != nullptr && !HasNoValue(property) && !IsRepeated(read, property, *levelRecord))
            {
                ReadProp(property, object, *prop, mode);
            }
        }
    }
}
} // namespace

void RTTIClass::_XMLSerializeClassProperties(const void* object, TiXmlElement& element, u32 mode) const
{
    auto* level = new TiXmlElement(kXMLPropertiesElement);
    if (level == nullptr)
    {
        return;
    }
    level->SetAttribute(kXMLClassNameAttribute, m_className != nullptr ? m_className : "");
    for (const RTTIProperty* property : m_properties)
    {
        if (property->GetTypeCode() != kTypeGroup && !IsLeftOutOfXML(property, mode))
        {
            WriteProp(property, object, *level, mode);
        }
    }
    element.LinkEndChild(level);
}

void RTTIClass::XMLSerializeAttributes(const void* object, TiXmlElement& element, u32 mode) const
{
    char buffer[kXMLValueBufferSize];
    for (const RTTIProperty* property : m_properties)
    {
        // An attribute carries only text: values without one cannot be written.
        if (HasNoValue(property) || !property->IsSimple() || IsLeftOutOfXML(property, mode) ||
            property->GetName() == nullptr)
        {
            continue;
        }
        buffer[0] = 0;
        property->ToString(object, buffer, sizeof(buffer));
        element.SetAttribute(property->GetName(), buffer);
    }
}

void RTTIClass::XMLSerializeProperties(const void* object, TiXmlElement& element, u32 mode) const
{
    if ((m_recordFlags & kFlagAttributeForm) != 0)
    {
        for (const RTTIClass* level = this; level != nullptr; level = level->m_base)
        {
            level->XMLSerializeAttributes(object, element, mode);
        }
        return;
    }
    for (const RTTIClass* level = this; level != nullptr; level = level->m_base)
    {
        level->_XMLSerializeClassProperties(object, element, mode);
        if ((mode & kModeThisLevelOnly) != 0)
        {
            break;
        }
    }
}

void RTTIClass::XMLDeserializeAttributes(void* object, const TiXmlElement& element) const
{
    for (const TiXmlAttribute* attribute = element.FirstAttribute(); attribute != nullptr;
         attribute = attribute->Next())
    {
        const RTTIProperty* property = FindPropertyInHierarchy(attribute->Name());
        if (property != nullptr && property->IsSimple() && !HasNoValue(property))
        {
            property->FromString(object, attribute->Value());
        }
    }
}

void RTTIClass::XMLDeserializeProperties(void* object, const TiXmlElement& element, u32 mode) const
{
    const bool ownsBatch = (mode & kModeNoReferenceBatch) == 0 && BeginEntityPointerDeserialization();
    if ((m_recordFlags & kFlagAttributeForm) != 0)
    {
        XMLDeserializeAttributes(object, element);
    }
    else
    {
        ReadLevels(*this, object, element, mode);
    }
    if (ownsBatch)
    {
        ResolveDeserializedEntityPointers();
    }
}
