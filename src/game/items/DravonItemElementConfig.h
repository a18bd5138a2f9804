#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// One item definition of the item configuration: what an item kind is
// called, what it is worth and how it is shown and stacked. A plain record
// held by value in the item configuration's "Entries", in load order.
//
// The keys here are the ones the configurations read or set so far (trading
// checks, heritage items, scavenge-return rules); the inventory code adds
// the others in their places.
class DravonItemElementConfig : public RTTIReflected<DravonItemElementConfig, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonItemElementConfig";
    static constexpr u32 kClassVersion = 4;
    static void RegisterRTTI(RTTIClassBuilder<DravonItemElementConfig>& builder);

    DravonItemElementConfig() = default;
    // Copies every field, the lists element by element.
    DravonItemElementConfig(const DravonItemElementConfig& other) { *this = other; }
    DravonItemElementConfig& operator=(const DravonItemElementConfig& other);
    DravonItemElementConfig(DravonItemElementConfig&&) = default;
    DravonItemElementConfig& operator=(DravonItemElementConfig&&) = default;

    // Whether `tag` is one of the definition's tags (interned comparison).
    bool HasTag(const NameString& tag) const;

    NameString m_name;
    NameString m_class;
    float m_value = 1.0f;
    NameString m_iconTextureName;
    u32 m_iconIndex = 0;
    NameString m_stringName;
    NameString m_stringDescription;
    DynarraySafe<NameString> m_tags;
    // Set on the definitions that the heritage configuration generates from
    // its heritage items, so that a later registration can drop them.
    bool m_isHeritageItem = false;
    u32 m_stackSize = 4;
    NameString m_primaryCategory;
    NameString m_secondaryCategory;
};
