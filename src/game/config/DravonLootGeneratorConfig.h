#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/items/DravonItemPoolItemEntry.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// A candidate of a loot generator's random draw: one item definition by
// name, or the definitions carrying these tags.
class DravonRandomItemPoolItemEntry : public RTTIReflected<DravonRandomItemPoolItemEntry, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonRandomItemPoolItemEntry";
    static void RegisterRTTI(RTTIClassBuilder<DravonRandomItemPoolItemEntry>& builder);

    NameString m_name;
    DynarraySafe<NameString> m_tags;
};

// A factor applied to one item's value where a generator weighs its draw and
// chooses containers; items not listed use 1.
class DravonItemPoolItemValueEntry : public RTTIReflected<DravonItemPoolItemValueEntry, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonItemPoolItemValueEntry";
    static void RegisterRTTI(RTTIClassBuilder<DravonItemPoolItemValueEntry>& builder);

    NameString m_name;
    float m_valueMul = 1.0f;
};

// A named recipe for filling containers with items: a fixed pool always
// placed, a random draw between two bounds, and per-item value factors.
// Held by value in the loot generators configuration.
class DravonLootGeneratorConfig : public RTTIReflected<DravonLootGeneratorConfig, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonLootGeneratorConfig";
    static void RegisterRTTI(RTTIClassBuilder<DravonLootGeneratorConfig>& builder);

    NameString m_name;
    u32 m_minRandomItems = 0;
    u32 m_maxRandomItems = 0;
    // The draw's amount is a value budget instead of a number of items.
    bool m_useValueInRandomPoolBounds = false;
    // Random weakening of the container choice, 0 to 1.
    float m_maxContainerWeightDistortion = 0.0f;
    DynarraySafe<DravonItemPoolItemEntry> m_fixedPool;
    // Empty: every item definition tagged "Scavengable".
    DynarraySafe<DravonRandomItemPoolItemEntry> m_randomPool;
    DynarraySafe<DravonItemPoolItemValueEntry> m_valueMultipliers;
};
