#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

class Entity;

// One named entity of a smart-item template in a character's smart-objects
// list: the chance answered for it, and its place among the intro items
// (negative: it is no intro item). A plain record embedded by value.
class DravonSmartObjectEntityEntry : public RTTIReflected<DravonSmartObjectEntityEntry, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonSmartObjectEntityEntry";
    static void RegisterRTTI(RTTIClassBuilder<DravonSmartObjectEntityEntry>& builder);

    NameString m_entityName;
    float m_probability = 1.0f;
    i32 m_introIndex = -1;
};

// A smart-item template (its full name, folders and name: "Shelter/Bed") in
// a character's smart-objects list: excluded altogether, or narrowed to the
// named entities of `m_entities`. A plain record embedded by value.
class DravonSmartObjectEntry : public RTTIReflected<DravonSmartObjectEntry, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonSmartObjectEntry";
    static void RegisterRTTI(RTTIClassBuilder<DravonSmartObjectEntry>& builder);

    NameString m_templateName;
    bool m_exclude = false;
    DynarraySafe<DravonSmartObjectEntityEntry> m_entities;
};

// The full name of `entity`'s template (its folders below the template
// directory's root and its name), interned: what a TemplateName is compared
// with. The empty name for null or an entity without a template.
NameString GetSmartObjectTemplateName(const Entity* entity);
