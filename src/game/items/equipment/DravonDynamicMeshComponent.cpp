/*
 * Shows one "~" child of an entity at a time, following either the entity's stacks or a state
 * number sent to it. Both ways end in ShowLook, which hides the child named by m_currentLook
 * before it shows the next, so that field must name the child shown last. With the Items
 * comparator, the initialisation event registers an inventory listener, and its callback picks the
 * largest stack. With the crafter comparator, each update event brings an i32 that is mapped to a
 * fixed look name.
 */
#include "game/items/equipment/DravonDynamicMeshComponent.h"

#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/items/DravonInventoryContainer.h"
#include "game/items/DravonItemEntity.h"
#include "reflection/SerializationMode.h"
#include "scene/entities/EntityConstants.h"

#include <string>

static const RTTIRegistration<DravonDynamicMeshComponentConfig> s_dynamicMeshConfigRegistration;
static const RTTIRegistration<DravonDynamicMeshComponent> s_dynamicMeshComponentRegistration;

namespace DynamicMeshLooks
{
// The editor's names of the comparator values, in value order.
const char* const kComparatorNames[] = {"Items", "Crafter_Action", nullptr};

// The names are function statics, so the returned reference stays valid after the call. A state
// such as 7 yields the empty name, for which LookChild finds no child.
const NameString& CrafterLookForState(i32 state)
{
    static const NameString s_empty("Crafter_Empty");
    static const NameString s_crafting("Crafter_Crafting");
    static const NameString s_full("Crafter_Full");
    static const NameString s_none;
    switch (state)
    {
    case 0:
        return s_empty;
    case 1:
        return s_crafting;
    case 2:
        return s_full;
    default:
        return s_none;
    }
}

// The direct child of `owner` that shows `look`; null for the empty look or
// when the template has no such child.
Entity* LookChild(const Entity& owner, const NameString& look)
{
    // Without this test an empty look would search for a child named just "~".
    if (look.IsEmpty())
        return nullptr;
    const std::string childName = std::string("~") + look.c_str();
    return owner.GetChildByName(childName.c_str());
}

void OnLookInventoryChange(DravonComponent& target, i32 changeCode)
{
    // Equipping or putting away (code 1) changes no stack's size.
    if (changeCode != kDravonInventoryChanged)
        return;
    // The cast holds because HandleGameEvent registers this callback together with its own
    // component as the target.
    static_cast<DravonDynamicMeshComponent&>(target).ChooseLookFromInventory();
}
} // namespace DynamicMeshLooks

void DravonDynamicMeshComponentConfig::RegisterRTTI(RTTIClassBuilder<DravonDynamicMeshComponentConfig>& builder)
{
    builder.Add("ComparatorType", &DravonDynamicMeshComponentConfig::m_comparatorType, kPropertyEnumerated,
                "What selects the look: the largest stack held, or the crafter's state.",
                DynamicMeshLooks::kComparatorNames);
}

DravonComponent* DravonDynamicMeshComponentConfig::CreateComponent(i32 variant)
{
    (void)variant;
    return new DravonDynamicMeshComponent(this);
}

// The configuration is kept as a plain pointer, so it has to outlive the component. Both events
// are subscribed whatever the comparator is; HandleGameEvent checks the mode when one arrives.
DravonDynamicMeshComponent::DravonDynamicMeshComponent(DravonDynamicMeshComponentConfig* config)
    : RTTIReflected(kRTTIClassName, config), m_meshConfig(config)
{
    SubscribeTo(DRAVON_EVENT_ONAFTERINIT);
    SubscribeTo(DRAVON_EVENT_UPDATE_DYNAMICCOMPONENT);
}

u32 DravonDynamicMeshComponent::Comparator() const
{
    return m_meshConfig != nullptr ? m_meshConfig->m_comparatorType
                                   : static_cast<u32>(DravonDynamicMeshComponentConfig::kComparatorItems);
}

Entity* DravonDynamicMeshComponent::LookOwner() const
{
    return dynamic_cast<DravonGameEntity*>(GetHost());
}

void DravonDynamicMeshComponent::HideCurrentLook()
{
    Entity* owner = LookOwner();
    if (owner == nullptr)
        return;
    if (Entity* shown = DynamicMeshLooks::LookChild(*owner, m_currentLook))
        shown->RaiseFlag(ENTITYFLAG_HIDDEN, true);
}

void DravonDynamicMeshComponent::ShowLook(const NameString& look)
{
    // Hiding comes first so that choosing the current look again leaves it visible; in the reverse
    // order it would end hidden.
    HideCurrentLook();
    if (Entity* owner = LookOwner())
    {
        if (Entity* child = DynamicMeshLooks::LookChild(*owner, look))
            child->ClearFlag(ENTITYFLAG_HIDDEN, true);
    }
    // Stored even when no child was found: the next hide then finds no child either and does
    // nothing.
    m_currentLook = look;
}

void DravonDynamicMeshComponent::ChooseLookFromInventory()
{
    DravonItemEntity* item = DravonItemEntity::From(LookOwner());
    if (item == nullptr)
        return;
    const DynarraySafe<DravonInventoryElement>& stacks = item->GetEquipmentContainer().GetElements();
    if (stacks.Size() == 0)
    {
        HideCurrentLook();
        return;
    }
    // Reading the first element relies on the empty case having returned above. With counts 3, 5,
    // 5 the second stack wins.
    const DravonInventoryElement* largest = &stacks[0];
    for (const DravonInventoryElement& stack : stacks)
    {
        // Strictly more: of equal stacks the first one stays.
        if (stack.GetCount() > largest->GetCount())
            largest = &stack;
    }
    // A copy of the name, so ShowLook does not depend on the stack element staying in place.
    const NameString look = largest->GetName();
    ShowLook(look);
}

void DravonDynamicMeshComponent::HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload,
                                                 void* result)
{
    (void)host;
    (void)result;
    switch (eventId)
    {
    case DRAVON_EVENT_ONAFTERINIT:
        if (Comparator() == DravonDynamicMeshComponentConfig::kComparatorCrafterAction)
        {
            // Only the name is set here; no child's visibility changes. If state 1 comes first,
            // "~Crafter_Empty" is hidden and "~Crafter_Crafting" shown.
            m_currentLook = DynamicMeshLooks::CrafterLookForState(0);
            return;
        }
        if (DravonItemEntity* item = DravonItemEntity::From(LookOwner()))
        {
            DravonInventoryContainer& inventory = item->GetEquipmentContainer();
            inventory.AddListener(this, &DynamicMeshLooks::OnLookInventoryChange);
            if (inventory.GetElements().Size() > 0)
                ChooseLookFromInventory();
        }
        return;
    case DRAVON_EVENT_UPDATE_DYNAMICCOMPONENT:
    {
        // The payload is read as an i32 only after both checks; in Items mode the event changes
        // nothing.
        if (payload == nullptr || Comparator() != DravonDynamicMeshComponentConfig::kComparatorCrafterAction)
            return;
        const NameString& look = DynamicMeshLooks::CrafterLookForState(*static_cast<const i32*>(payload));
        // An unknown state hides the look and leaves none (the empty look).
        ShowLook(look);
        return;
    }
    default:
        return;
    }
}
