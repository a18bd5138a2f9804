/*
 * Replaces a piece of equipment by its upgraded form through a construction site, reusing the
 * crafter's panel and order handling. The upgrading event starts the inherited begin step, and
 * BuildRecipeList supplies the recipes on offer. Craft then hides the equipment, hands the order
 * to a new site and waits. The site's report ends the wait and removes the hidden equipment, after
 * a replacement has been made if the work was cancelled. m_state and the count of pending sites
 * keep these steps in order.
 */
#include "game/items/crafting/DravonUpgradeComponent.h"

#include "core/log/GameConsole.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/DravonTemplateTypes.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemElementConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemEventPayloads.h"
#include "game/items/crafting/DravonCraftingRecords.h"
#include "game/shelter/DravonScene.h"
#include "resources/templates/EntityTemplate.h"
#include "scene/entities/EntityConstants.h"
#include "scene/EntityManager.h"

static const RTTIRegistration<DravonUpgradeComponentConfig> s_upgradeConfigRegistration;
static const RTTIRegistration<DravonUpgradeComponent> s_upgradeComponentRegistration;

void DravonUpgradeComponentConfig::RegisterRTTI(RTTIClassBuilder<DravonUpgradeComponentConfig>& builder)
{
    builder.Add("UpgradedItemName", &DravonUpgradeComponentConfig::m_upgradedItemName);
}

DravonComponent* DravonUpgradeComponentConfig::CreateComponent(i32 variant)
{
    (void)variant;
    return new DravonUpgradeComponent(this);
}

DravonUpgradeComponent::DravonUpgradeComponent(DravonUpgradeComponentConfig* config)
    : RTTIReflected(config, kRTTIClassName)
{
    SubscribeTo(DRAVON_EVENT_BEGINORCONTINUEUPGRADING);
    // The equipment stays busy while its upgrade is being built.
    m_blockedByRemoteCrafting = true;
}

const NameString& DravonUpgradeComponent::GetUpgradedItemName() const
{
    // The function returns a reference, so the empty name for a missing configuration has to
    // outlive the call.
    static const NameString s_none;
    const auto* config = static_cast<const DravonUpgradeComponentConfig*>(GetConfig());
    return config != nullptr ? config->m_upgradedItemName : s_none;
}

void DravonUpgradeComponent::OnAddToHost(DravonComponentHost& host)
{
    // Calls the crafting base by name and so passes over the direct parent,
    // DravonCraftingComponent, whose own attachment step would otherwise run here.
    DravonCraftingBaseComponent::OnAddToHost(host);
}

// Filters the events before the inherited handler sees them. The blocked ones return without
// touching payload or result, so the sender's preset values stand as the answer.
void DravonUpgradeComponent::HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload, void* result)
{
    switch (eventId)
    {
    // The crafter's own begin and its store are not this equipment's.
    case DRAVON_EVENT_BEGINORCONTINUECRAFTING:
    case DRAVON_EVENT_TAKECRAFTEDITEMS:
    case DRAVON_EVENT_CANTAKECRAFTEDITEMS:
    case DRAVON_EVENT_GETCRAFTEDITEMS:
    case DRAVON_EVENT_GETCONSUMETIMEOFRISTCRAFTEDITEM:
    case DRAVON_EVENT_GETNAMEOFRISTCRAFTEDITEM:
        return;
    case DRAVON_EVENT_BEGINORCONTINUEUPGRADING:
        if (payload != nullptr)
            BeginOrContinueCrafting(*static_cast<DravonContinueCraftingRequest*>(payload));
        return;
    default:
        DravonCraftingComponent::HandleGameEvent(host, eventId, payload, result);
        return;
    }
}

void DravonUpgradeComponent::BuildRecipeList()
{
    // Cleared before the checks, so a rebuild adds no duplicates and an early return leaves an
    // empty list rather than an old one.
    m_availableRecipes.Clear();
    const NameString& upgradedName = GetUpgradedItemName();
    // The look-up logs a name that names no definition; none is offered.
    const DravonItemElementConfig* upgrade = GetDravonItemConfig().FindEntry(upgradedName);
    const DravonGameEntity* own = GetOwnEntity();
    if (upgrade == nullptr || own == nullptr || upgrade->m_deploymentMode != DravonItemElementConfig::kDeployUpgrade)
        return;
    for (const DravonItemElementCraftingRecipe& recipe : upgrade->m_craftingRecipes)
    {
        // The list keeps pointers into the item configuration, not copies, so it is valid only as
        // long as those definitions stay in place.
        if (own->HasTagName(recipe.m_crafterDevice))
            m_availableRecipes.Add(&recipe);
    }
}

// The definition's unfinished template supplies the site. Craft treats null as a failed start and
// shows the equipment again.
DravonGameEntity* DravonUpgradeComponent::CreateSite(const DravonItemElementConfig& definition)
{
    return CreateEntityInPlace(definition.m_incompleteShelterItemName, DRAVON_TEMPLATE_ITEMENTITY, false);
}

void DravonUpgradeComponent::Craft(DravonCraftRequest& request)
{
    const DynarraySafe<DravonItemElementConfig>& entries = GetDravonItemConfig().GetEntries();
    // The state test also drops a repeated choice: once a site has the order, the state is
    // WaitingForRemoteSites and a second request ends here, before anything is hidden or created.
    if (request.ItemIndex < 0 || request.ItemIndex >= entries.Size() || request.Source == nullptr ||
        m_state != kStateChoosingRecipe)
        return;
    DravonGameEntity* own = GetOwnEntity();
    if (own == nullptr)
        return;
    // A copy: the site's set-up may run scripts.
    const NameString siteName = entries[request.ItemIndex].m_incompleteShelterItemName;

    // Hidden first, because the site is set up in the same place and the two would otherwise show
    // through each other.
    own->RaiseFlag(ENTITYFLAG_HIDDEN, true);
    DravonGameEntity* site = CreateSite(entries[request.ItemIndex]);
    bool started = false;
    if (site != nullptr)
    {
        // StartRemoteConstruction gets only the request, so the site has to be entered as its
        // target before the call.
        request.Target = site;
        started = StartRemoteConstruction(request);
        if (!started)
        {
            // A site without its order would stand there for good.
            if (DravonScene* scene = GetRunningDravonScene())
                scene->RemoveEntityNow(site);
        }
    }
    // Reached both when no site could be made and when the site did not take the order; in the
    // second case the site has already been removed.
    if (!started)
    {
        // The equipment stays usable rather than hidden and waiting for a
        // site that will never report.
        own->ClearFlag(ENTITYFLAG_HIDDEN, true);
        m_state = kStateIdle;
        GameConsole::PrintErrorMessage(kChannelGeneral,
                                       "[ERROR] [%s] The upgrade site \"%s\" of %s could not be set up; the "
                                       "equipment stays as it is",
                                       kRTTIClassName, siteName.c_str(), own->GetName().c_str());
        return;
    }
    // Set only once the site has the order, since its report is what leads out of this state
    // again.
    m_state = kStateWaitingForRemoteSites;
}

void DravonUpgradeComponent::OnRemoteCraftingCompleted(const DravonRemoteCraftingReport& report)
{
    // Without a pending site a stray report would take the count below zero and remove equipment
    // that is still in use.
    if (m_remoteConstructionSiteCount == 0)
        return;
    // State and count are settled before the checks below, so the component does not keep waiting
    // when there is no scene or owner.
    m_state = kStateIdle;
    --m_remoteConstructionSiteCount;
    DravonScene* scene = GetRunningDravonScene();
    DravonGameEntity* own = GetOwnEntity();
    if (scene == nullptr || own == nullptr)
        return;
    if (!report.Success && own->GetTemplate() != nullptr)
    {
        // The old equipment comes back as a new entity of its template, not
        // the hidden one with the upgrade's state.
        Entity* copy = GetEntityManager()._CreateEntityInGame(own->GetTemplate(), nullptr,
                                                              own->GetGlobalLocationMatrix(), 0,
                                                              SafePointer<Player>());
        if (copy != nullptr)
            scene->AddEntity(copy);
    }
    // Comes last because the copy above takes its template and location from this entity. It runs
    // for completed and cancelled sites alike.
    scene->ScheduleKill(own);
}
