/*
 * Registers the loot marker template, exposes its item list to the reflection as "Equipment", and
 * creates the marker entity. Loading goes through OnPreDeserialize first, which empties the list.
 */
#include "game/entities/DravonScavengableItemTemplate.h"

#include "game/entities/DravonScavengableItemEntity.h"
#include "game/entities/DravonTemplateTypes.h"

#include <new>

static const RTTIRegistration<DravonScavengableItemTemplate> s_scavengableItemTemplateRegistration;

void DravonScavengableItemTemplate::RegisterRTTI(RTTIClassBuilder<DravonScavengableItemTemplate>& builder)
{
    builder.Add("Equipment", &DravonScavengableItemTemplate::m_equipment);
}

DravonScavengableItemTemplate::DravonScavengableItemTemplate()
{
    SetTypeId(DRAVON_TEMPLATE_SCAVENGABLEITEM);
}

const DravonScavengableItemTemplate* DravonScavengableItemTemplate::Of(const EntityTemplate* entityTemplate)
{
    if (entityTemplate == nullptr || !entityTemplate->GetRTTIClass()->IsKindOf(GetStaticRTTIClass()))
        return nullptr;
    return static_cast<const DravonScavengableItemTemplate*>(entityTemplate);
}

void DravonScavengableItemTemplate::OnPreDeserialize(u32 mode)
{
    // The base class prepares its own part first; the clear below then keeps items of an earlier
    // load out of the list.
    CompoundTemplate::OnPreDeserialize(mode);
    m_equipment.Clear();
}

Entity* DravonScavengableItemTemplate::CreateEntity()
{
    // Null when memory runs out.
    return new (std::nothrow) DravonScavengableItemEntity();
}
