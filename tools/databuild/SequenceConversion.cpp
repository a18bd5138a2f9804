/*
 * Turns a sequence source into the sequences block by reading the same text twice. The reflection
 * first fills a local SequenceSystem with sequences and tracks, then ReadSequenceActions walks the
 * parsed elements and appends the actions to those tracks. That order is fixed, because the second
 * step looks up sequences and tracks and makes none itself. The filled system is then serialised
 * twice, once to learn its size and once into the block. Each failure returns false with a message
 * in the shared error string.
 */
#include "SequenceConversion.h"
#include "SourceKeyCheck.h"

#include "game/story/sequences/GameSequenceActions.h"
#include "reflection/ClassFactory.h"
#include "reflection/SerializationSource.h"
#include "reflection/SolidStream.h"
#include "reflection/xml/XMLEntry.h"
#include "reflection/xml/XMLObjectText.h"
#include "sequences/SequenceSystem.h"

#include <tinyxml.h>

namespace databuild
{
namespace
{
// The "Prop" named `name` among the object levels inside `element`.
const TiXmlElement* FindProp(const TiXmlElement& element, const char* name)
{
    // Looks only at direct "Prop" children of direct level elements, so a property of a nested
    // object is not mistaken for one of this object. If two levels carry the same name, the first
    // in document order wins.
    for (const TiXmlElement* level = element.FirstChildElement(kXMLPropertiesElement); level != nullptr;
         level = level->NextSiblingElement(kXMLPropertiesElement))
    {
        for (const TiXmlElement* prop = level->FirstChildElement(kXMLPropElement); prop != nullptr;
             prop = prop->NextSiblingElement(kXMLPropElement))
        {
            const char* propName = prop->Attribute(kXMLNameAttribute);
            if (propName != nullptr && std::string(propName) == name)
            {
                return prop;
            }
        }
    }
    return nullptr;
}

bool ReadTrackActions(const TiXmlElement& actions, SequenceTrack& track, const std::string& sourceName,
                      std::string& error)
{
    for (const TiXmlElement* entry = XMLEntry::First(actions); entry != nullptr;
         entry = XMLEntry::Next(*entry))
    {
        if (XMLEntry::IsEmpty(*entry))
        {
            continue;
        }
        const char* className = XMLEntry::GetClass(*entry);
        RTTIPolyBaseClass* created = className != nullptr ? ClassFactory::Create(className) : nullptr;
        // The cast gives null both when nothing was created and when the class is of another kind.
        // In the second case an object exists and is deleted below through its base pointer; in
        // the first the delete does nothing.
        auto* action = dynamic_cast<SequenceAction*>(created);
        if (action == nullptr)
        {
            delete created;
            error = sourceName + ": " + (className != nullptr ? className : "(no class)") +
                    " is not a sequence action";
            return false;
        }
        action->XMLDeserialize(*entry, 0);
        // The action joins the track before its keys are checked, so the failure below leaves it
        // with the track and must not delete it.
        track.AppendAction(action);
        std::string unknownKeys;
        CheckObjectKeys(*action->GetRTTIClass(), *entry, sourceName, unknownKeys);
        if (!unknownKeys.empty())
        {
            error = unknownKeys;
            return false;
        }
    }
    return true;
}
} // namespace

bool ReadSequenceActions(const TiXmlElement& root, SequenceSystem& system, const std::string& sourceName,
                         std::string& error)
{
    // The game's own actions register themselves only once something refers
    // to them.
    LinkGameSequenceActions();
    const TiXmlElement* sequences = FindProp(root, "Sequences");
    if (sequences == nullptr)
    {
        return true;
    }
    for (const TiXmlElement* entry = XMLEntry::First(*sequences); entry != nullptr;
         entry = XMLEntry::Next(*entry))
    {
        const TiXmlElement* name = FindProp(*entry, "Name");
        const TiXmlElement* tracks = FindProp(*entry, "Tracks");
        const char* nameText = name != nullptr ? name->Attribute(kXMLValueAttribute) : nullptr;
        const i32 index = system.GetSequenceIndex(NameString(nameText));
        // A sequence without tracks, or one whose name the system does not hold, is passed over
        // without an error.
        if (tracks == nullptr || index < 0)
        {
            continue;
        }
        Sequence* sequence = system.GetSequence(index);
        // Counts the non-empty entries only: with the entries A, empty, B, the actions of B go to
        // track 1. The loop's bound keeps GetTrack in range.
        i32 trackIndex = 0;
        for (const TiXmlElement* track = XMLEntry::First(*tracks);
             track != nullptr && trackIndex < sequence->GetTrackCount(); track = XMLEntry::Next(*track))
        {
            if (XMLEntry::IsEmpty(*track))
            {
                continue;
            }
            const TiXmlElement* actions = FindProp(*track, "Actions");
            if (actions != nullptr &&
                !ReadTrackActions(*actions, *sequence->GetTrack(trackIndex), sourceName, error))
            {
                return false;
            }
            // A track without "Actions" still uses up its index, otherwise the next track's
            // actions would land in it.
            ++trackIndex;
        }
    }
    return true;
}

bool ConvertSceneSequencesSource(const std::string& xml, const std::string& sourceName,
                                 std::vector<u8>& block, std::string& error)
{
    const SerializationSourceScope source(sourceName.c_str());
    TiXmlDocument document;
    document.Parse(xml.c_str());
    const TiXmlElement* root = document.Error() ? nullptr : document.RootElement();
    if (root == nullptr || std::string(root->Value()) != SequenceSystem::kRTTIClassName)
    {
        error = sourceName + ": not a sequence source (a " + SequenceSystem::kRTTIClassName + " element)";
        return false;
    }
    if (!CheckSourceKeys(xml, sourceName, error))
    {
        return false;
    }
    // A system of its own: the program's one is not the build's to fill.
    SequenceSystem system;
    if (!XMLDeserializeFromText(system, xml.c_str(), sourceName.c_str()))
    {
        error = sourceName + ": the XML serialiser refused it";
        return false;
    }
    if (!ReadSequenceActions(*root, system, sourceName, error))
    {
        return false;
    }
    // A writer without a buffer only counts. The second pass must then fill the block exactly, so
    // a size that differs between the passes is an error.
    SolidWriter measure(nullptr, 0, 0);
    system.SolidSerializeProperties(measure);
    block.assign(measure.GetSize(), 0);
    SolidWriter writer(block.data(), static_cast<u32>(block.size()), 0);
    system.SolidSerializeProperties(writer);
    if (writer.HasOverflowed() || writer.GetSize() != block.size())
    {
        error = sourceName + ": cannot write the sequences block";
        return false;
    }
    return true;
}
} // namespace databuild
