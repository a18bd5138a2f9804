/*
 * Maps the stored keys of loot generators, and of the entries in their lists, to members; the
 * drawing of items is not done here. A generator holds its entries by value, so one generator
 * record contains its complete pools and factors.
 */
#include "game/config/DravonLootGeneratorConfig.h"

static const RTTIRegistration<DravonRandomItemPoolItemEntry> s_randomItemPoolItemEntryRegistration;
static const RTTIRegistration<DravonItemPoolItemValueEntry> s_itemPoolItemValueEntryRegistration;
static const RTTIRegistration<DravonLootGeneratorConfig> s_lootGeneratorConfigRegistration;

void DravonRandomItemPoolItemEntry::RegisterRTTI(RTTIClassBuilder<DravonRandomItemPoolItemEntry>& builder)
{
    // An entry may carry a name and tags at once; nothing here makes the two exclusive.
    builder.Add("Name", &DravonRandomItemPoolItemEntry::m_name);
    builder.Add("Tags", &DravonRandomItemPoolItemEntry::m_tags);
}

void DravonItemPoolItemValueEntry::RegisterRTTI(RTTIClassBuilder<DravonItemPoolItemValueEntry>& builder)
{
    builder.Add("Name", &DravonItemPoolItemValueEntry::m_name);
    // The member starts at 1, so an entry that sets only a name leaves the item's value as it is.
    builder.Add("ValueMul", &DravonItemPoolItemValueEntry::m_valueMul);
}

void DravonLootGeneratorConfig::RegisterRTTI(RTTIClassBuilder<DravonLootGeneratorConfig>& builder)
{
    using G = DravonLootGeneratorConfig;
    builder.Add("Name", &G::m_name);
    builder.Add("MinRandomItems", &G::m_minRandomItems);
    builder.Add("MaxRandomItems", &G::m_maxRandomItems);
    builder.Add("UseValueInRandomPoolBounds", &G::m_useValueInRandomPoolBounds);
    builder.Add("MaxContainerWeightDistortion", &G::m_maxContainerWeightDistortion);
    builder.Add("FixedPool", &G::m_fixedPool);
    builder.Add("RandomPool", &G::m_randomPool);
    // This key is spelled with a space, unlike its neighbours, and has to match the stored data
    // exactly.
    builder.Add("Value Multipliers", &G::m_valueMultipliers);
}
