/*
 * Turns a reflected object into XML text, empty on failure, and compares two objects property by
 * property.
 */
#pragma once
// Helpers shared by the configuration tests.
#include "core/containers/Dynarray.h"
#include "reflection/RTTIClass.h"
#include "reflection/RTTIPolyBaseClass.h"
#include "reflection/xml/XMLObjectText.h"

#include <string>

namespace configtest
{
inline std::string ToXML(const RTTIPolyBaseClass& object)
{
    Dynarray<char> text;
    if (!XMLSerializeToText(object, text))
    {
        return {};
    }
    return std::string(text.Data, static_cast<size_t>(text.CurrentSize));
}

inline bool SameValues(const RTTIPolyBaseClass& a, const RTTIPolyBaseClass& b)
{
    // The classes are compared first, so PropertiesEqual runs only on two objects of the same
    // class.
    return a.GetRTTIClass() == b.GetRTTIClass() && a.GetRTTIClass()->PropertiesEqual(&a, &b);
}
} // namespace configtest
