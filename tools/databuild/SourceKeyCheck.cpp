/*
 * Walks parsed XML beside the reflected class descriptions and writes a line for each key they do
 * not have. KeyWalk recurses: Object takes one object element, Level checks the properties written
 * under one class of its ancestry, and Level returns to Object for embedded objects and array
 * entries. Findings gather in one string for the whole walk, which goes on after a mistake instead
 * of stopping at the first. CheckSourceKeys starts from text and CheckObjectKeys from an element
 * already parsed.
 */
#include "SourceKeyCheck.h"

#include "reflection/RTTIClass.h"
#include "reflection/RTTIProperty.h"
#include "reflection/SerializationMode.h"
#include "reflection/properties/ValueText.h"
#include "reflection/xml/XMLEntry.h"
#include "ui/recipes/UIElementRecipeKinds.h"
#include "ui/recipes/UIRecipeTemplate.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <tinyxml.h>
#include <vector>

namespace databuild
{
namespace
{
bool IsValueKey(const RTTIProperty* property)
{
    const u32 code = property->GetTypeCode();
    // Groups and separators share the property list with real values. A source that names one is
    // reported, and they are kept out of the suggestions.
    return property->GetName() != nullptr && code != kTypeGroup && code != kTypeSeparator;
}

// The key of `candidates` nearest to `key`; empty when there is none. The
// first in order wins a tie.
std::string Nearest(const std::string& key, const std::vector<std::string>& candidates)
{
    std::string best;
    size_t bestDistance = 0;
    for (const std::string& candidate : candidates)
    {
        const size_t distance = KeyDistance(key, candidate);
        // The first candidate must get in through the empty test, since bestDistance starts at 0
        // and no distance is below that. An empty key is as far from a candidate as the candidate
        // is long, so the shortest name is suggested for it.
        if (best.empty() || distance < bestDistance)
        {
            best = candidate;
            bestDistance = distance;
        }
    }
    return best;
}

class KeyWalk
{
public:
    explicit KeyWalk(const std::string& sourceName) : m_sourceName(sourceName) {}

    // What holds an object: the top element, a "Prop" or an "Entry", whose
    // own attributes are no keys of the object.
    enum class Holder
    {
        Top,
        Prop,
        Entry,
    };

    // `element` holds an object of `record`'s class, as the reader takes it.
    void Object(const RTTIClass& record, const TiXmlElement& element, Holder holder)
    {
        // An attribute-form record has its values on the element itself, so its child elements are
        // not walked.
        if ((record.GetRecordFlags() & RTTIClass::kFlagAttributeForm) != 0)
        {
            Attributes(record, element, holder);
            return;
        }
        for (const TiXmlElement* child = element.FirstChildElement(); child != nullptr;
             child = child->NextSiblingElement())
        {
            if (std::strcmp(child->Value(), kXMLPropertiesElement) != 0)
            {
                // Other children are walked only when they turn out to hold an object of a known
                // class; the rest are passed over without a report.
                if (const RTTIClass* held = ChildObjectClass(record, *child))
                {
                    Object(*held, *child, Holder::Top);
                }
                continue;
            }
            const TiXmlElement* level = child;
            const char* className = level->Attribute(kXMLClassNameAttribute);
            // A level without a class name is treated like one with a wrong name and reported with
            // an empty key.
            const RTTIClass* levelRecord = className != nullptr ? record.FindAncestor(className) : nullptr;
            if (levelRecord == nullptr)
            {
                // Suggestions run from the record's own class up through its bases. Nothing inside
                // an unknown level is checked, as there is no class to check it against.
                std::vector<std::string> levels;
                for (const RTTIClass* ancestor = &record; ancestor != nullptr;
                     ancestor = ancestor->GetBaseClass())
                {
                    levels.push_back(ancestor->GetClassName());
                }
                Report(*level, "class level", className != nullptr ? className : "", record, levels);
                continue;
            }
            Level(*levelRecord, *level);
        }
    }

    const std::string& Found() const { return m_found; }

private:
    // Objects some classes read from a child element of their own beside
    // their levels: one named after its class (a special effect's
    // definition), or a layout's recipe tree.
    static const RTTIClass* ChildObjectClass(const RTTIClass& owner, const TiXmlElement& child)
    {
        const RTTIClassRegistry& registry = RTTIClassRegistry::GetInstance();
        // The recipe root is recognised by its element name and only under a recipe template; any
        // other child is looked up by its name as a class name, and a null result makes Object
        // skip it.
        if (std::strcmp(child.Value(), UIRecipeTemplate::kHierarchyRootElement) == 0 &&
            owner.FindAncestor(UIRecipeTemplate::kRTTIClassName) != nullptr)
        {
            return registry.FindClass(UIScreenRecipe::kRTTIClassName);
        }
        return registry.FindClass(child.Value());
    }

    // Lookup and suggestions both stay within this one class. A property written under the wrong
    // level of the ancestry is therefore reported, even if another level has it.
    void Level(const RTTIClass& level, const TiXmlElement& element)
    {
        for (const TiXmlElement* prop = element.FirstChildElement(kXMLPropElement); prop != nullptr;
             prop = prop->NextSiblingElement(kXMLPropElement))
        {
            const char* name = prop->Attribute(kXMLNameAttribute);
            const RTTIProperty* property = name != nullptr ? level.FindProperty(name) : nullptr;
            if (property == nullptr || !IsValueKey(property))
            {
                std::vector<std::string> keys;
                for (const RTTIProperty* known : level.GetProperties())
                {
                    if (IsValueKey(known))
                    {
                        keys.push_back(known->GetName());
                    }
                }
                Report(*prop, "key", name != nullptr ? name : "", level, keys);
                continue;
            }
            if (property->IsSimple())
            {
                // A simple value has no object below it to walk, and the yes/no test is the only
                // one made on the value itself.
                CheckYesNoValue(*property, *prop, level);
                continue;
            }
            // The object may sit in the Prop itself or in entries below it, so both places are
            // tried; a null class means there is nothing to walk there.
            if (const RTTIClass* held = property->GetXMLValueClass(*prop))
            {
                Object(*held, *prop, Holder::Prop);
            }
            for (const TiXmlElement* entry = XMLEntry::First(*prop); entry != nullptr;
                 entry = XMLEntry::Next(*entry))
            {
                if (const RTTIClass* held = property->GetXMLEntryClass(*entry))
                {
                    Object(*held, *entry, Holder::Entry);
                }
            }
        }
    }

    static bool IsHolderAttribute(const std::string& name, Holder holder)
    {
        // An attribute-form record shares its element with the Prop or Entry that holds it.
        // Without this exception the holder's own name, class or empty attribute would be reported
        // as an unknown key of the record.
        switch (holder)
        {
        case Holder::Prop:
            return name == kXMLNameAttribute || name == kXMLClassAttribute;
        case Holder::Entry:
            return name == kXMLEmptyAttribute || name == kXMLClassAttribute;
        case Holder::Top:
            break;
        }
        return false;
    }

    void Attributes(const RTTIClass& record, const TiXmlElement& element, Holder holder)
    {
        for (const TiXmlAttribute* attribute = element.FirstAttribute(); attribute != nullptr;
             attribute = attribute->Next())
        {
            if (IsHolderAttribute(attribute->Name(), holder))
            {
                continue;
            }
            // Attributes are not grouped by class level, so the search covers the whole ancestry,
            // unlike the one in Level.
            const RTTIProperty* property = record.FindPropertyInHierarchy(attribute->Name());
            if (property != nullptr && property->IsSimple() && IsValueKey(property))
            {
                continue;
            }
            std::vector<std::string> keys;
            for (const RTTIClass* level = &record; level != nullptr; level = level->GetBaseClass())
            {
                for (const RTTIProperty* known : level->GetProperties())
                {
                    // The same conditions as in the test above, so that a suggested name is one
                    // the check would accept.
                    if (IsValueKey(known) && known->IsSimple())
                    {
                        keys.push_back(known->GetName());
                    }
                }
            }
            Report(element, "attribute", attribute->Name(), record, keys);
        }
    }

    // The engine reads a yes/no value by its leading number, so "true" would
    // read as no without a word: a source must write 1 or 0.
    void CheckYesNoValue(const RTTIProperty& property, const TiXmlElement& prop, const RTTIClass& owner)
    {
        const char* value = prop.Attribute(kXMLValueAttribute);
        // A missing value attribute passes, and so do "1" and "0"; "yes" has no leading number and
        // is reported.
        if (property.GetTypeCode() != kTypeBool || value == nullptr || HasLeadingInteger(value))
        {
            return;
        }
        if (!m_found.empty())
        {
            m_found += '\n';
        }
        m_found += m_sourceName + ":" + std::to_string(prop.Row()) + ": yes/no key \"" + property.GetName() +
                   "\" in " + owner.GetClassName() + " has the value \"" + value + "\"; write 1 or 0";
    }

    // A newline goes before each finding but the first, so the text never ends in one. The
    // suggestion is left off when there are no candidates.
    void Report(const TiXmlElement& where, const char* what, const std::string& key, const RTTIClass& owner,
                const std::vector<std::string>& candidates)
    {
        if (!m_found.empty())
        {
            m_found += '\n';
        }
        m_found += m_sourceName + ":" + std::to_string(where.Row()) + ": unknown " + what + " \"" + key +
                   "\" in " + owner.GetClassName();
        const std::string nearest = Nearest(key, candidates);
        if (!nearest.empty())
        {
            m_found += "; nearest known key \"" + nearest + "\"";
        }
    }

    // Held by reference, so the caller's string must outlive the walk.
    const std::string& m_sourceName;
    std::string m_found;
};
} // namespace

size_t KeyDistance(const std::string& a, const std::string& b)
{
    // Two rows are enough: previous[j] is the distance from the first i - 1 letters of `a` to the
    // first j letters of `b`, and current[j] the same for i letters.
    std::vector<size_t> previous(b.size() + 1);
    std::vector<size_t> current(b.size() + 1);
    for (size_t j = 0; j <= b.size(); ++j)
    {
        // Reaching j letters from an empty text takes j insertions.
        previous[j] = j;
    }
    for (size_t i = 1; i <= a.size(); ++i)
    {
        current[0] = i;
        for (size_t j = 1; j <= b.size(); ++j)
        {
            const bool same = std::tolower(static_cast<unsigned char>(a[i - 1])) ==
                              std::tolower(static_cast<unsigned char>(b[j - 1]));
            // The terms are a deletion, an insertion and a substitution, the last one free when
            // the letters match. "Helth" against "Health" gives 1 for the inserted letter, "SPEED"
            // against "speed" gives 0.
            current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + (same ? 0 : 1)});
        }
        std::swap(previous, current);
    }
    // The last swap left the finished row in `previous`. With an empty `a` the outer loop does not
    // run and the result is the length of `b`.
    return previous[b.size()];
}

void CheckObjectKeys(const RTTIClass& record, const TiXmlElement& element, const std::string& sourceName,
                     std::string& report)
{
    KeyWalk walk(sourceName);
    walk.Object(record, element, KeyWalk::Holder::Top);
    if (walk.Found().empty())
    {
        return;
    }
    // Text from earlier calls is kept, so a caller can gather several objects in one report.
    if (!report.empty())
    {
        report += '\n';
    }
    report += walk.Found();
}

bool CheckSourceKeys(const std::string& source, const std::string& sourceName, std::string& error)
{
    TiXmlDocument document;
    document.Parse(source.c_str(), nullptr, TIXML_DEFAULT_ENCODING);
    if (document.Error())
    {
        // True here means that nothing was checked, not that the keys are known.
        return true;
    }
    KeyWalk walk(sourceName);
    for (const TiXmlElement* top = document.FirstChildElement(); top != nullptr;
         top = top->NextSiblingElement())
    {
        // A top element that names no reflected class is skipped without a finding.
        if (const RTTIClass* record = RTTIClassRegistry::GetInstance().FindClass(top->Value()))
        {
            walk.Object(*record, *top, KeyWalk::Holder::Top);
        }
    }
    if (walk.Found().empty())
    {
        return true;
    }
    // Replaces the caller's text, which stays untouched when the result is true.
    error = walk.Found();
    return false;
}
} // namespace databuild
