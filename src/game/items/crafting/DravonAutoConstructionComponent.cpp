/*
 * Turns an entity placed as a construction site into an order that starts by itself. The
 * configuration builds the component, which waits for the after-init event, takes the template
 * name of its host, looks it up among the item definitions and sends the host an init-construction
 * event with the index found and the configured time. Nothing is remembered between events.
 */
#include "game/items/crafting/DravonAutoConstructionComponent.h"

#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemElementConfig.h"
#include "game/items/crafting/DravonCraftingRecords.h"
#include "resources/templates/EntityTemplate.h"

#include <cstring>

static const RTTIRegistration<DravonAutoConstructionComponentConfig> s_autoConstructionConfigRegistration;
static const RTTIRegistration<DravonAutoConstructionComponent> s_autoConstructionComponentRegistration;

void DravonAutoConstructionComponentConfig::RegisterRTTI(
    RTTIClassBuilder<DravonAutoConstructionComponentConfig>& builder)
{
    builder.Add("CraftTotalTime", &DravonAutoConstructionComponentConfig::m_craftTotalTime);
}

DravonComponent* DravonAutoConstructionComponentConfig::CreateComponent(i32 variant)
{
    (void)variant;
    return new DravonAutoConstructionComponent(this);
}

DravonAutoConstructionComponent::DravonAutoConstructionComponent(DravonAutoConstructionComponentConfig* config)
    : RTTIReflected(kRTTIClassName, config)
{
    SubscribeTo(DRAVON_EVENT_ONAFTERINIT);
}

i32 DravonAutoConstructionComponent::FindDefinitionOfSite(const char* fullName)
{
    if (fullName == nullptr || fullName[0] == '\0')
        return -1;
    const DynarraySafe<DravonItemElementConfig>& entries = GetDravonItemConfig().GetEntries();
    // The result is the position in the whole entry list, since it becomes ItemIndex: if only
    // entries 0 and 2 name a site, a match on the second of them gives 2, not 1.
    for (i32 i = 0; i < entries.Size(); ++i)
    {
        const NameString& site = entries[i].m_incompleteShelterItemName;
        if (!site.IsEmpty() && std::strcmp(site.c_str(), fullName) == 0)
            return i;
    }
    return -1;
}

void DravonAutoConstructionComponent::HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload,
                                                      void* result)
{
    (void)payload;
    (void)result;
    if (eventId != DRAVON_EVENT_ONAFTERINIT)
        return;
    // A host that is no game entity and one without a template both end in a null template, so the
    // single test below covers them.
    auto* own = dynamic_cast<DravonGameEntity*>(&host);
    const EntityTemplate* ownTemplate = own != nullptr ? own->GetTemplate() : nullptr;
    if (ownTemplate == nullptr)
        return;
    char fullName[260];
    ownTemplate->GetFullName(fullName, sizeof(fullName), false);
    const i32 index = FindDefinitionOfSite(fullName);
    if (index < 0)
        return;

    // The unchecked cast holds because the constructor accepts no other configuration type.
    const auto* config = static_cast<const DravonAutoConstructionComponentConfig*>(GetConfig());
    DravonConstructionInit init;
    init.ItemIndex = index;
    init.CraftTime = config != nullptr ? config->m_craftTotalTime : 0.0f;
    init.WaitTime = 0.0f;
    // The record lives on this stack frame, so a receiver that needs its values later must copy
    // them.
    own->SendGameEvent(DRAVON_EVENT_INITCONSTRUCTION, &init, true);
}
