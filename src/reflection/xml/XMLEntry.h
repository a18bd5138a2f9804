#pragma once
#include "platform/Types.h"

class TiXmlElement;

// The element helpers shared by the property kinds' XML forms, so that the
// kinds (templates in headers) need not see the XML library. Every element
// of an array is one "Entry" child of the property's "Prop" element.
//
// Element and attribute names of the XML form.
inline constexpr const char* kXMLPropertiesElement = "Properties";
inline constexpr const char* kXMLClassNameAttribute = "ClassName";
inline constexpr const char* kXMLPropElement = "Prop";
inline constexpr const char* kXMLNameAttribute = "Name";
inline constexpr const char* kXMLValueAttribute = "Value";
inline constexpr const char* kXMLEntryElement = "Entry";
inline constexpr const char* kXMLEmptyAttribute = "Empty";
inline constexpr const char* kXMLClassAttribute = "Class";

// Longest value text written: longer texts are cut.
inline constexpr u32 kXMLValueBufferSize = 1024;

struct XMLEntry
{
    // A new, unlinked "Entry"; null when memory runs out.
    static TiXmlElement* Create();
    // Appends an "Entry" to `parent`, with attribute "Value" when `value` is
    // not null; answers the linked entry (null when memory runs out).
    static TiXmlElement* AddValue(TiXmlElement& parent, const char* value);
    // Marks `entry` as a null element and/or names its class, then links it
    // under `parent` (which takes ownership); answers the linked entry.
    static TiXmlElement* SetEmptyAndClass(TiXmlElement& parent, TiXmlElement* entry, bool empty,
                                          const char* className);
    // Links `entry` under `parent`, which takes ownership; null for null.
    static TiXmlElement* Link(TiXmlElement& parent, TiXmlElement* entry);

    // The "Entry" children of an element, in document order.
    static u32 Count(const TiXmlElement& parent);
    static const TiXmlElement* First(const TiXmlElement& parent);
    static const TiXmlElement* Next(const TiXmlElement& entry);

    // The entry's "Value" attribute, or null.
    static const char* GetValue(const TiXmlElement& entry);
    // True only for "Empty" = "1".
    static bool IsEmpty(const TiXmlElement& entry);
    // The "Class" attribute of an entry or a "Prop", or null.
    static const char* GetClass(const TiXmlElement& element);
    static void SetClass(TiXmlElement& element, const char* className);
};
