/*
 * Walks the XML of a UI recipe template and stops at the first class that does not fit its place.
 * The public check parses what follows the first line and hands the hierarchy root to a recursive
 * walk, which tells from each property what kind of class to expect. A class is judged by having
 * the class factory make an object and testing that object's type.
 */
#include "UIRecipeSourceCheck.h"

#include "reflection/ClassFactory.h"
#include "reflection/xml/XMLEntry.h"
#include "ui/recipes/UIElementPreset.h"
#include "ui/recipes/UIElementRecipe.h"
#include "ui/recipes/UIEventRecipe.h"
#include "ui/recipes/UIRecipeClasses.h"
#include "ui/recipes/UIRecipeTemplate.h"

#include <cstring>
#include <memory>
#include <tinyxml.h>

namespace databuild
{
namespace
{
enum class ExpectedKind
{
    Recipe,
    Preset,
    EventRecipe,
};

const char* KindName(ExpectedKind kind)
{
    switch (kind)
    {
    case ExpectedKind::Recipe:
        return "recipe";
    case ExpectedKind::Preset:
        return "preset";
    case ExpectedKind::EventRecipe:
        return "event recipe";
    }
    return "";
}

// Makes a short-lived object just to test it, so classes derived from the expected one pass too. A
// null object fails each cast, so a class that yields none needs no test of its own.
bool IsOfKind(const char* className, ExpectedKind kind)
{
    std::unique_ptr<RTTIPolyBaseClass> created(ClassFactory::Create(className));
    switch (kind)
    {
    case ExpectedKind::Recipe:
        return dynamic_cast<UIElementRecipe*>(created.get()) != nullptr;
    case ExpectedKind::Preset:
        return dynamic_cast<UIElementPreset*>(created.get()) != nullptr;
    case ExpectedKind::EventRecipe:
        return dynamic_cast<UIEventRecipe*>(created.get()) != nullptr;
    }
    return false;
}

// Returns false so that callers can fail in one statement. `className` may be null, which must not
// reach the string addition.
bool Refuse(const std::string& sourceName, const char* propertyName, const char* className, ExpectedKind kind,
            std::string& error)
{
    error = sourceName + ": " + propertyName + " names " + (className != nullptr ? className : "no class") +
            ", which is not a UI " + KindName(kind) + " class";
    return false;
}

// The recipe whose levels are the "Properties" children of `object`: its
// children, presets and event recipes, then the same for each child. The
// recursion follows the source's own nesting, which the XML parser has
// already held in memory.
bool CheckRecipe(const TiXmlElement& object, const std::string& sourceName, std::string& error)
{
    // A recipe can have several "Properties" elements, one per level, so the walk goes through
    // them all.
    for (const TiXmlElement* level = object.FirstChildElement(kXMLPropertiesElement); level != nullptr;
         level = level->NextSiblingElement(kXMLPropertiesElement))
    {
        for (const TiXmlElement* prop = level->FirstChildElement(kXMLPropElement); prop != nullptr;
             prop = prop->NextSiblingElement(kXMLPropElement))
        {
            const char* name = prop->Attribute(kXMLNameAttribute);
            if (name == nullptr)
                continue;
            const bool children = std::strcmp(name, "Children") == 0;
            const bool presets = std::strcmp(name, "Presets") == 0;
            if (children || presets)
            {
                const ExpectedKind kind = children ? ExpectedKind::Recipe : ExpectedKind::Preset;
                for (const TiXmlElement* entry = XMLEntry::First(*prop); entry != nullptr;
                     entry = XMLEntry::Next(*entry))
                {
                    // Must come before the class test, which would refuse an empty entry for
                    // having no class.
                    if (XMLEntry::IsEmpty(*entry))
                        continue;
                    const char* className = XMLEntry::GetClass(*entry);
                    if (className == nullptr || !IsOfKind(className, kind))
                        return Refuse(sourceName, name, className, kind, error);
                    // Only children are recipes with levels of their own, so the walk does not go
                    // down into presets.
                    if (children && !CheckRecipe(*entry, sourceName, error))
                        return false;
                }
                continue;
            }
            // An event recipe: a property carrying the class it is made of.
            const char* className = XMLEntry::GetClass(*prop);
            // Unlike a list entry, a property without a class passes. One with a class must be an
            // event recipe, whatever the property's name.
            if (className != nullptr && !IsOfKind(className, ExpectedKind::EventRecipe))
                return Refuse(sourceName, name, className, ExpectedKind::EventRecipe, error);
        }
    }
    return true;
}
} // namespace

bool CheckUIRecipeClasses(const std::string& source, const std::string& sourceName, std::string& error)
{
    // The XML starts after this line break, and the search for the layout's tag starts here too,
    // so a match in the header line does not count.
    const size_t lineEnd = source.find('\n');
    if (lineEnd == std::string::npos)
        return true;
    // Only layouts are parsed a second time; other templates pass untouched.
    if (source.find(std::string("<") + UIRecipeTemplate::kRTTIClassName, lineEnd) == std::string::npos)
        return true;
    TiXmlDocument document;
    document.Parse(source.c_str() + lineEnd + 1, nullptr, TIXML_DEFAULT_ENCODING);
    // The text search also matches longer tags with the same beginning; this lookup wants the
    // exact name.
    const TiXmlElement* top =
        document.Error() ? nullptr : document.FirstChildElement(UIRecipeTemplate::kRTTIClassName);
    // Sources that do not parse are the template conversion's to report.
    if (top == nullptr)
        return true;
    // Comes before the walk, which is the first to ask the class factory for these classes.
    LinkUIRecipeClasses();
    // A layout without a hierarchy root holds no recipes to check and passes.
    const TiXmlElement* root = top->FirstChildElement(UIRecipeTemplate::kHierarchyRootElement);
    return root == nullptr || CheckRecipe(*root, sourceName, error);
}
} // namespace databuild
