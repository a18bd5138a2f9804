/*
 * Reads and writes a template's array of animation definitions as a reflected property, and
 * accepts an older XML form on reading. Comparison, solid streams and XML writing go to m_plain,
 * an ordinary embedded-object array property, so these forms match any other such array.
 * XMLDeserializeValue walks the entries itself, because each one may be a full definition or a
 * bare preset. ReadEntry decides between the two for each entry.
 */
#include "scene/templates/MeshTemplateAnimationDefinition.h"

#include "reflection/xml/XMLEntry.h"

#include <tinyxml.h>

#include <cstring>
#include <memory>

namespace
{
using Definitions = MeshTemplateAnimationsProperty::Definitions;
using PlainProperty = RTTIDynarrayOfEmbeddedObjectsProperty<MeshTemplateAnimationDefinition, Definitions>;

// An entry of the older form holds a bare preset: its first level has a
// property called exactly "Name", which no level of a definition has.
TiXmlElement* OldStylePresetLevel(TiXmlElement& entry)
{
    // Just the first properties level is searched; the test is case-sensitive and skips properties
    // without a name attribute.
    TiXmlElement* level = entry.FirstChildElement(kXMLPropertiesElement);
    if (level == nullptr)
        return nullptr;
    for (const TiXmlElement* prop = level->FirstChildElement(kXMLPropElement); prop != nullptr;
         prop = prop->NextSiblingElement(kXMLPropElement))
    {
        const char* name = prop->Attribute(kXMLNameAttribute);
        if (name != nullptr && std::strcmp(name, "Name") == 0)
            return level;
    }
    return nullptr;
}

void ReadEntry(MeshTemplateAnimationDefinition& definition, const TiXmlElement& entry, u32 mode)
{
    // The entry is read from a copy: the older form is renamed to the preset
    // class before reading, and the caller's document stays as it was.
    std::unique_ptr<TiXmlNode> copy(entry.Clone());
    TiXmlElement* copied = copy != nullptr ? copy->ToElement() : nullptr;
    if (copied == nullptr)
        return;
    if (TiXmlElement* level = OldStylePresetLevel(*copied))
    {
        // The level gets the preset's class name so that the preset's own class can read it. The
        // definition's other members keep the values they had.
        level->SetAttribute(kXMLClassNameAttribute, MeshTemplateAnimationPreset::kRTTIClassName);
        MeshTemplateAnimationPreset::GetStaticRTTIClass()->XMLDeserializeProperties(
            RTTIObjectAddress(&definition.m_defaultPreset), *copied, mode);
        return;
    }
    MeshTemplateAnimationDefinition::GetStaticRTTIClass()->XMLDeserializeProperties(
        RTTIObjectAddress(&definition), *copied, mode);
}
} // namespace

MeshTemplateAnimationsProperty::MeshTemplateAnimationsProperty(const char* name, u32 flags,
                                                               const char* helpText)
    : RTTIProperty(name, flags, nullptr, helpText), m_plain(new PlainProperty(name, flags, nullptr, helpText))
{
}

MeshTemplateAnimationsProperty::~MeshTemplateAnimationsProperty()
{
    delete m_plain;
}

u32 MeshTemplateAnimationsProperty::GetTypeCode() const
{
    return kTypeArrayOfEmbeddedObjects;
}

bool MeshTemplateAnimationsProperty::Equals(const void* objectA, const void* objectB) const
{
    // m_plain is given the address of the array itself, in place of the object's address, here and
    // in the calls below.
    return m_plain->Equals(GetDataPointer(objectA), GetDataPointer(objectB));
}

void MeshTemplateAnimationsProperty::SolidSerialize(SolidWriter& writer, const void* object) const
{
    m_plain->SolidSerialize(writer, GetDataPointer(object));
}

bool MeshTemplateAnimationsProperty::SolidDeserialize(SolidReader& reader, void* object) const
{
    return m_plain->SolidDeserialize(reader, GetDataPointer(object));
}

void MeshTemplateAnimationsProperty::XMLSerializeValue(const void* object, TiXmlElement& element,
                                                       u32 mode) const
{
    m_plain->XMLSerializeValue(GetDataPointer(object), element, mode);
}

void MeshTemplateAnimationsProperty::XMLDeserializeValue(void* object, const TiXmlElement& element,
                                                         u32 mode) const
{
    Definitions& definitions = *static_cast<Definitions*>(GetDataPointer(object));
    // Old definitions go first, so an element without entries leaves an empty array rather than
    // the previous content.
    definitions.Free();
    const u32 count = XMLEntry::Count(element);
    if (count == 0 || !definitions.SetCapacity(static_cast<i32>(count)) ||
        !definitions.SetSize(static_cast<i32>(count)))
        return;
    i32 index = 0;
    // The loop has no bound of its own: it relies on Count seeing exactly the entries that First
    // and Next walk.
    for (const TiXmlElement* entry = XMLEntry::First(element); entry != nullptr;
         entry = XMLEntry::Next(*entry))
        ReadEntry(definitions[index++], *entry, mode);
}
