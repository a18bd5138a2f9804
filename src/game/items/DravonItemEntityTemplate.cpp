/*
 * Makes the item entity template known to the reflection system, checks whether a general template
 * is one, and creates its entities. The registered keys tie stored names to fields. Around a load,
 * the lists are emptied before reading, and the action tree's template is requested by the name
 * that was read.
 */
#include "game/items/DravonItemEntityTemplate.h"

#include "game/entities/DravonTemplateTypes.h"
#include "game/items/DravonItemEntity.h"
#include "resources/templates/TemplateManager.h"

#include <new>

static const RTTIRegistration<DravonItemEntityTemplate> s_itemEntityTemplateRegistration;

DravonItemEntityTemplate::DravonItemEntityTemplate()
{
    SetTypeId(DRAVON_TEMPLATE_ITEMENTITY);
}

namespace
{
// An editor hint on the sound offset: shown as a point in the template's
// frame.
constexpr u32 kItemTemplateLocalPoint = 0x40;
} // namespace

void DravonItemEntityTemplate::RegisterRTTI(RTTIClassBuilder<DravonItemEntityTemplate>& builder)
{
    builder.SetVersion(kClassVersion);
    // Passing 1 instead would register the first ten keys and leave out the two lists added by
    // version 2.
    RegisterKeys(builder, kClassVersion);
}

void DravonItemEntityTemplate::RegisterKeys(RTTIClassBuilder<DravonItemEntityTemplate>& builder, u32 version)
{
    using T = DravonItemEntityTemplate;
    builder.Add("Climbable", &T::m_climbable);
    builder.Add("Equipment", &T::m_equipment);
    builder.Add("Sound position offset", &T::m_soundPositionOffset, kItemTemplateLocalPoint);
    builder.Add("CollidesWithConstruction", &T::m_collidesWithConstruction);
    builder.Add("EnableRelocation", &T::m_enableRelocation);
    builder.Add("InventorySlots", &T::m_inventorySlots);
    builder.Add("LootFractureOnScavenge", &T::m_lootFractureOnScavenge);
    builder.Add("ItemActionBTreeTemplate", &T::m_itemActionBTreeTemplate);
    builder.Add("ItemActionBTreeName", &T::m_itemActionBTreeName);
    builder.Add("ReservableItemActionBTree", &T::m_reservableItemActionBTree);
    if (version >= 2)
    {
        builder.Add("ForcedParameters", &T::m_forcedParameters).SinceVersion(2);
        builder.Add("WorkerMultipliers", &T::m_workerMultipliers).SinceVersion(2);
    }
}

DravonItemEntityTemplate* DravonItemEntityTemplate::Of(EntityTemplate* entityTemplate)
{
    // The kind check must come before the cast below, which checks nothing itself; null takes the
    // same exit.
    if (entityTemplate == nullptr || !entityTemplate->GetRTTIClass()->IsKindOf(GetStaticRTTIClass()))
        return nullptr;
    return static_cast<DravonItemEntityTemplate*>(entityTemplate);
}

const DravonItemEntityTemplate* DravonItemEntityTemplate::Of(const EntityTemplate* entityTemplate)
{
    // Casting const away selects the other overload; without the cast this would call itself
    // forever.
    return Of(const_cast<EntityTemplate*>(entityTemplate));
}

void DravonItemEntityTemplate::OnPreDeserialize(u32 mode)
{
    DravonGameEntityTemplate::OnPreDeserialize(mode);
    m_equipment.Clear();
    // A version 1 file has no key for this list or the next, so entries from an earlier read would
    // otherwise remain.
    m_forcedParameters.Clear();
    m_workerMultipliers.Clear();
}

void DravonItemEntityTemplate::RequestDependencies()
{
    DravonGameEntityTemplate::RequestDependencies();
    if (!m_itemActionBTreeTemplate.IsEmpty())
        TemplateManager::Get().RequestTemplate(m_itemActionBTreeTemplate.c_str());
}

Entity* DravonItemEntityTemplate::CreateEntity()
{
    // Gives null when memory runs out, instead of throwing.
    return new (std::nothrow) DravonItemEntity();
}
