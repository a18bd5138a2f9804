#pragma once
#include "core/names/NameString.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// Pieces of one item handed to an entity: `Count` pieces of the item `Name`;
// with `Class` set, of an item definition of that class chosen at random
// each time the entry is used. A plain record embedded by value in lists
// of starting equipment and of items handed out by a conversation.
class DravonItemEntityEquipmentEntry
    : public RTTIReflected<DravonItemEntityEquipmentEntry, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonItemEntityEquipmentEntry";
    static void RegisterRTTI(RTTIClassBuilder<DravonItemEntityEquipmentEntry>& builder);

    // An item name, matched against the item configuration when used.
    NameString m_name;
    NameString m_class;
    // A new entry hands out one piece.
    i32 m_count = 1;
};
