/*
 * Runs a building site from order to result on top of the base's crafting state machine.
 * InitConstruction takes the order and opens it, the base's ticks carry the work, and either
 * FinishCrafting or CancelCrafting closes it again by clearing m_initialized. What the site does
 * at each of these points depends on the deployment mode, which is looked up through
 * m_craftedItemIndex, so that index has to be set before the mode is asked for. The crafter is
 * held twice, as a weak pointer for use and as a GUID that survives saving.
 */
#include "game/items/crafting/DravonConstructionComponent.h"

#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/DravonTemplateTypes.h"
#include "game/flow/DravonAchievementList.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemElementConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemEventPayloads.h"
#include "game/items/crafting/DravonCraftingRecords.h"
#include "game/items/equipment/DravonSavedStateFlag.h"
#include "game/shelter/DravonScene.h"
#include "scene/EntityManager.h"
#include "script/LuaWrapper.h"

static const RTTIRegistration<DravonConstructionComponentConfig> s_constructionConfigRegistration;
static const RTTIRegistration<DravonConstructionComponent> s_constructionComponentRegistration;

DravonComponent* DravonConstructionComponentConfig::CreateComponent(i32 variant)
{
    (void)variant;
    return new DravonConstructionComponent(this);
}

void DravonConstructionComponent::RegisterRTTI(RTTIClassBuilder<DravonConstructionComponent>& builder)
{
    using C = DravonConstructionComponent;
    builder.Add("CrafterGUID", &C::m_crafterGUID, kPropertySavedInGame);
    builder.Add("Initialized", &C::m_initialized, kPropertySavedInGame);
}

DravonConstructionComponent::DravonConstructionComponent(DravonComponentConfig* config)
    : RTTIReflected(kRTTIClassName, config)
{
    // The base constructor has already subscribed to DRAVON_EVENT_ISUSINGCRAFTERENABLED, so the
    // fourth event handled below needs no line here.
    SubscribeTo(DRAVON_EVENT_INITCONSTRUCTION);
    SubscribeTo(DRAVON_EVENT_ONAFTERSCENEINIT);
    SubscribeTo(DRAVON_EVENT_ONENDDAYORNIGHT);
}

void DravonConstructionComponent::HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload,
                                                  void* result)
{
    // The four cases here return without calling the base. For DRAVON_EVENT_ISUSINGCRAFTERENABLED
    // this matters, since the base would overwrite the answer with false.
    switch (eventId)
    {
    case DRAVON_EVENT_INITCONSTRUCTION:
        if (payload != nullptr)
            InitConstruction(*static_cast<DravonConstructionInit*>(payload));
        return;
    case DRAVON_EVENT_ONAFTERSCENEINIT:
        // A null GUID means the order named no crafter, so the pointer is cleared without a
        // search.
        m_crafter = m_crafterGUID.IsNull()
                        ? nullptr
                        : DravonGameEntity::From(GetEntityManager().FindEntityByGUID(m_crafterGUID));
        return;
    // FinishCrafting clears m_initialized, so a station built on one evening is not built again at
    // the next change of day until a new order arrives.
    case DRAVON_EVENT_ONENDDAYORNIGHT:
        // A build station is finished by the night, worked on or not.
        if (m_initialized && GetSiteDeploymentMode() == DravonItemElementConfig::kDeployBuildStation)
            FinishCrafting();
        return;
    case DRAVON_EVENT_ISUSINGCRAFTERENABLED:
        if (payload != nullptr)
            static_cast<DravonCrafterEnabledQuery*>(payload)->Answer = m_initialized;
        return;
    default:
        DravonCraftingBaseComponent::HandleGameEvent(host, eventId, payload, result);
        return;
    }
}

DravonGameEntity* DravonConstructionComponent::GetCrafter() const
{
    return m_crafter.Get();
}

const DravonItemElementConfig* DravonConstructionComponent::FindSiteDefinition() const
{
    return FindCraftedDefinition();
}

// A missing definition reads as kDeployOther, which sends the switches of this class to their
// default case.
u32 DravonConstructionComponent::GetSiteDeploymentMode() const
{
    const DravonItemElementConfig* definition = FindSiteDefinition();
    return definition != nullptr ? definition->m_deploymentMode : DravonItemElementConfig::kDeployOther;
}

void DravonConstructionComponent::InitConstruction(DravonConstructionInit& init)
{
    m_initialized = true;
    m_crafter = init.Crafter.Get();
    m_crafterGUID = m_crafter.Get() != nullptr ? m_crafter.Get()->GetGUID() : kNullGUID;

    m_userCraftTotalTime = init.CraftTime;
    m_deviceCraftTotalTime = init.WaitTime;
    // A negative index names no definition; every use checks the bound.
    m_craftedItemIndex = static_cast<u32>(init.ItemIndex);
    // Nothing in the base resets the elapsed times, so a second order would otherwise start with
    // the time already worked on the first.
    m_userCraftElapsedTime = 0.0f;
    m_deviceCraftElapsedTime = 0.0f;

    // From here on the ingredients belong to the site: AddCraftedItems destroys them on
    // completion, and a cancel hands them to the container it is given.
    if (init.Ingredients != nullptr)
        m_blockedItems.MoveItemsFrom(*init.Ingredients, NameString(), -1);

    if (DravonGameEntity* own = GetOwnEntity())
        own->AddTag(NameString(kForceActiveContextMenuTag));

    // The mode is read through m_craftedItemIndex, so this has to stay below the assignment of the
    // index.
    switch (GetSiteDeploymentMode())
    {
    case DravonItemElementConfig::kDeployShelterDefence:
        SendToOwnEntity(DRAVON_EVENT_BEGINDEFENCECONSTRUCTION);
        break;
    case DravonItemElementConfig::kDeployBuildStation:
        SendToOwnEntity(DRAVON_EVENT_BEGIN_BS_CONSTRUCTION);
        break;
    default:
        break;
    }
}

// Also reached from the base's CraftedDefinitionOrAbandon when the item index names nothing. The
// definition is null in that case, and the default branch below keeps the site.
void DravonConstructionComponent::CancelCrafting(DravonInventoryContainer* returnTo)
{
    const DravonItemElementConfig* definition = FindSiteDefinition();
    const u32 mode = definition != nullptr ? definition->m_deploymentMode : DravonItemElementConfig::kDeployOther;

    DravonCraftingBaseComponent::CancelCrafting(returnTo);
    // The report carries the site's entity, so it goes out before that entity may be scheduled for
    // removal.
    ReportToCrafter(false);
    m_initialized = false;

    switch (mode)
    {
    case DravonItemElementConfig::kDeployShelterDefence:
        SendToOwnEntity(DRAVON_EVENT_CANCELDEFENCECONSTRUCTION);
        break;
    case DravonItemElementConfig::kDeployBuildStation:
        SendToOwnEntity(DRAVON_EVENT_CANCEL_BS_CONSTRUCTION);
        break;
    default:
        // A site whose item lost its definition (a configuration changed
        // under a saved game) may be a defence spot or a build station of
        // the level: it is kept rather than removed unseen.
        if (definition != nullptr)
        {
            // The lines after the switch still use this component, so the entity is scheduled for
            // removal instead of being deleted on the spot.
            DravonScene* scene = GetRunningDravonScene();
            DravonGameEntity* own = GetOwnEntity();
            if (scene != nullptr && own != nullptr)
                scene->ScheduleKill(own);
        }
        break;
    }
    // The base tells the operator to stop only if the run was in the user phase; this covers a
    // cancel in the other states.
    SendToOperator(DRAVON_EVENT_STOPCURRENTACTION, nullptr);
}

void DravonConstructionComponent::FinishCrafting()
{
    DravonCraftingBaseComponent::FinishCrafting();
    // The base abandons a run whose item names no definition (and cancels
    // it, which has reported already): nothing is built then.
    if (m_state != kStateFinished)
        return;
    ReportToCrafter(true);
    AddCraftedItems(1);
    // Leaving kStateFinished at once keeps the next UpdateDevice from running its cleanup, so
    // OnCraftingComplete is not called for a site. The ingredients are already gone through
    // AddCraftedItems.
    m_state = kStateIdle;

    if (DravonItemEntity* item = DravonItemEntity::From(GetOwnEntity()))
        item->RefreshContextMenu(true, false);
    SendToOperator(DRAVON_EVENT_STOPCURRENTACTION, nullptr);
    m_initialized = false;
}

void DravonConstructionComponent::AddCraftedItems(u32 count)
{
    const DravonItemElementConfig* definition = FindSiteDefinition();
    const u32 mode = definition != nullptr ? definition->m_deploymentMode : DravonItemElementConfig::kDeployOther;
    const bool bed = definition != nullptr && definition->m_name == NameString(kBedItemName);
    DravonScene* scene = GetRunningDravonScene();

    // A null definition has become kDeployOther, so the shelter cases below can use the definition
    // without another check.
    switch (mode)
    {
    case DravonItemElementConfig::kDeployShelter:
    case DravonItemElementConfig::kDeployUpgrade:
        if (scene != nullptr)
        {
            // The new entity takes its position and layer from the site, so it is built before the
            // site is scheduled for removal. The script is told last, when both have happened.
            DravonGameEntity* built = BuildShelterItem(definition->m_shelterItemName);
            if (DravonGameEntity* own = GetOwnEntity())
                scene->ScheduleKill(own);
            TellSceneOfNewItem(built);
        }
        break;
    case DravonItemElementConfig::kDeployShelterDefence:
        SendToOwnEntity(DRAVON_EVENT_COMPLETEDEFENCECONSTRUCTION);
        break;
    case DravonItemElementConfig::kDeployBuildStation:
        SendToOwnEntity(DRAVON_EVENT_COMPLETE_BS_CONSTRUCTION);
        break;
    default:
        break;
    }

    // The base destroys the blocked ingredients, which is the only thing it does here.
    DravonCraftingBaseComponent::AddCraftedItems(count);

    // Asked again for every further bed; the list leaves an unlocked one
    // alone.
    scene = GetRunningDravonScene();
    // With three dwellers the condition fails at two beds and holds at three and at every number
    // above.
    if (bed && scene != nullptr && scene->GetBedCount() >= scene->GetDwellerCount())
        GetDravonAchievementList().Unlock(kBedsForAllAchievement);
}

DravonGameEntity* DravonConstructionComponent::BuildShelterItem(const NameString& shelterItemName)
{
    // The last argument puts the entity into the site's layer. The template type is the one its
    // template has to derive from; otherwise the base deletes the entity and returns null.
    DravonGameEntity* built = CreateEntityInPlace(shelterItemName, DRAVON_TEMPLATE_GAMEENTITY, true);
    if (built != nullptr)
        built->SetSavableFlag(true);
    return built;
}

void DravonConstructionComponent::TellSceneOfNewItem(DravonGameEntity* built)
{
    DravonScene* scene = GetRunningDravonScene();
    // Everything is checked before the push, so no argument is left on the Lua stack when the
    // scene's script has no such method.
    if (scene == nullptr || !g_luaWrapper.IsOpen() ||
        !g_luaWrapper.HasClassMethod(static_cast<ScriptObject*>(scene), scene->GetLuaClassName(),
                                     kNewShelterItemBuiltMethod))
        return;
    g_luaWrapper.PushObject(built);
    g_luaWrapper.CallObjectMethod(static_cast<ScriptObject*>(scene), kNewShelterItemBuiltMethod, 1, 0);
}

void DravonConstructionComponent::ReportToCrafter(bool success)
{
    DravonGameEntity* crafter = m_crafter.Get();
    if (crafter == nullptr)
        return;
    // The report lives on this stack frame, so a receiver has to copy what it wants to keep after
    // the event returns.
    DravonRemoteCraftingReport report;
    report.Site = GetOwnEntity();
    report.Success = success;
    crafter->SendGameEvent(DRAVON_EVENT_REMOTECRAFTINGCOMPLETED, &report, true);
}

void DravonConstructionComponent::SendToOwnEntity(i32 eventId)
{
    if (DravonGameEntity* own = GetOwnEntity())
        own->SendGameEvent(eventId, nullptr, true);
}
