// The crafter's configuration, class record, events, recipe list, panel
// and orders. The runs, the products and the construction sites are in
// DravonCraftingComponentRuns.cpp, DravonCraftingComponentStore.cpp and
// DravonCraftingComponentSites.cpp.
#include "game/items/crafting/DravonCraftingComponent.h"

#include "core/log/GameConsole.h"
#include "game/config/DravonItemElementCraftingRecipe.h"
#include "game/config/EnumeratedValueProperty.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonAchievementList.h"
#include "game/flow/DravonCurrentDateTime.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemElementConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemEventPayloads.h"
#include "game/items/VCDravonItemAction.h"
#include "game/items/crafting/DravonCrafterConsumableRegistry.h"
#include "game/items/crafting/DravonCraftingRecords.h"
#include "game/items/equipment/DravonSavedStateFlag.h"
#include "game/items/equipment/DravonShelterDefenceComponent.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DravonDiary.h"
#include "game/ui/input/DravonGameInputController.h"
#include "game/ui/panels/DravonUIPanelCraftingParams.h"
#include "scene/EntityManager.h"
#include "script/LuaWrapper.h"

// Nothing refers to these two objects by name; they exist for what their constructors do during
// static initialisation, so they must stay even though they look idle.
static const RTTIRegistration<DravonCraftingComponentConfig> s_craftingConfigRegistration;
static const RTTIRegistration<DravonCraftingComponent> s_craftingComponentRegistration;

namespace CraftingComponentNames
{
// The spellings a configuration uses for the season in which the crafter is shut, not the one in
// which it works: WINTER means usable outside winter only. AnswerCanUse turns the value into an
// answer.
const char* const kSeasonNames[] = {"NEVER", "WINTER", "SUMMER", nullptr};
// The second story episode hides the radio, and the broadcasting radio
// until its climax has an outcome.
constexpr const char* kRadioItem = "Radio";
constexpr const char* kBroadcastingRadioTemplate = "ShelterItems/ZK2_FixedBroadcastingRadio";
constexpr const char* kClimaxGroup = "ZK_Story2_Climax";
constexpr const char* kClimaxOutcomes[] = {"ZK2_CaptiveDied", "ZK2_CaptiveTaken"};
constexpr const char* kBuildStationMissingError = "CRAFTINGDELPOYMENT_BUILDSTATION Cant find item \"%s\"";

// Whether the second episode's climax has had one of its outcomes.
bool HasClimaxOutcome()
{
    const NameString group(kClimaxGroup);
    for (const char* outcome : kClimaxOutcomes)
    {
        // A day count of 0 already counts as happened, so an outcome reached today is enough; a
        // negative count is taken as no such event. One of the two outcomes suffices.
        if (GetDravonDiary().GetDaysFromEvent(group, NameString(outcome)) >= 0)
            return true;
    }
    return false;
}

// Warns about recipe data the crafter reads in a safe form instead.
void WarnAboutRecipe(const DravonItemElementCraftingRecipe& recipe, const DravonItemElementConfig& definition)
{
    // Only reports: the recipe record keeps its value, so code that reads the count has to apply
    // the minimum of 1 itself.
    if (recipe.m_craftingResultItemsCount <= 0)
    {
        GameConsole::PrintWarningMessage(0,
                                         "DravonCraftingComponent: a recipe of %s makes %d pieces; it is "
                                         "treated as making 1",
                                         definition.m_name.c_str(), recipe.m_craftingResultItemsCount);
    }
    // Written as a negated >= so that a NaN is reported too. With a random time, 0.5 warns and 1.0
    // does not; without one the value is not looked at.
    if (recipe.m_craftTimeRandom && !(recipe.m_craftWaitInHours >= 1.0f))
    {
        GameConsole::PrintWarningMessage(0,
                                         "DravonCraftingComponent: a recipe of %s draws its waiting time "
                                         "from CraftWaitInHours %f, below one day; it waits one day",
                                         definition.m_name.c_str(),
                                         static_cast<double>(recipe.m_craftWaitInHours));
    }
}

} // namespace CraftingComponentNames

// ---- Configuration and class records ----

void DravonCraftingComponentConfig::RegisterRTTI(RTTIClassBuilder<DravonCraftingComponentConfig>& builder)
{
    using C = DravonCraftingComponentConfig;
    builder.SetVersion(kClassVersion);
    builder.Add("Triggerable", &C::m_triggerable);
    builder.Add("BlockedByRemoteCrafting", &C::m_blockedByRemoteCrafting);
    builder.Add("BlockedByStoredItems", &C::m_blockedByStoredItems);
    builder.Add("ItemMovingEnabled", &C::m_itemMovingEnabled);
    builder.Add("CraftingUIPreset", &C::m_craftingUIPreset);
    AddEnumeratedValue(builder, "Crafter Disabled Season", &C::m_crafterDisabledSeason,
                       CraftingComponentNames::kSeasonNames);
    // Tied to class version 2, unlike the properties above, which carry no version bound.
    builder.Add("CraftingCompleteTag", &C::m_craftingCompleteTag).SinceVersion(2);
}

DravonComponent* DravonCraftingComponentConfig::CreateComponent(i32 variant)
{
    (void)variant;
    // Every variant gives the same component. It reads this configuration through Settings() long
    // after construction, so the configuration has to outlive it.
    return new DravonCraftingComponent(this);
}

void DravonCraftingComponent::RegisterRTTI(RTTIClassBuilder<DravonCraftingComponent>& builder)
{
    using C = DravonCraftingComponent;
    // The quoted names are keys in saved games: renaming one cuts existing saves off from the
    // value. The switches copied from the configuration are not saved here; the constructor sets
    // them.
    builder.Add("ItemsToCraft", &C::m_itemsToCraft, kPropertySavedInGame);
    builder.Add("TotalItemsToCraft", &C::m_totalItemsToCraft, kPropertySavedInGame);
    // Saved because sites still at work when the game is stored report back after loading, and
    // each report takes one off this count.
    builder.Add("RemoteConstructionSiteCount", &C::m_remoteConstructionSiteCount, kPropertySavedInGame);
    // The base's member, stored again at this level.
    builder.Add("ContinueOperatorClass", static_cast<NameString C::*>(&C::m_continueOperatorClass),
                kPropertySavedInGame);
    builder.Add("CraftedItems", &C::m_craftedItems, kPropertySavedInGame);
}

// A derived class passes its own name; null stands for this class. A null configuration is
// accepted and leaves the two switches below at their initial values.
DravonCraftingComponent::DravonCraftingComponent(DravonCraftingComponentConfig* config, const char* className)
    : RTTIReflected(className != nullptr ? className : kRTTIClassName, config)
{
    if (config != nullptr)
    {
        // These two are copied once, so a later change to the configuration does not reach them.
        // The remaining settings are read through Settings() at each use.
        m_blockedByRemoteCrafting = config->m_blockedByRemoteCrafting;
        m_itemMovingEnabled = config->m_itemMovingEnabled;
    }
    // The questions 155 to 157 are the base's subscriptions, answered here.
    for (i32 eventId : {DRAVON_EVENT_CRAFT, DRAVON_EVENT_REMOTECRAFTINGCOMPLETED, DRAVON_EVENT_TAKECRAFTEDITEMS,
                        DRAVON_EVENT_CANTAKECRAFTEDITEMS, DRAVON_EVENT_DESTROYCRAFTEDITEMS,
                        DRAVON_EVENT_GETCRAFTEDITEMS, DRAVON_EVENT_GETCONSUMETIMEOFRISTCRAFTEDITEM,
                        DRAVON_EVENT_GETNAMEOFRISTCRAFTEDITEM, DRAVON_EVENT_GETCRAFTERPROPERTIES,
                        DRAVON_EVENT_CAN_USE_ITEM})
        SubscribeTo(eventId);
}

// Never fails: a component without a configuration, or with one of another type, gets a shared
// object holding the default values. Callers can therefore use the result without a null test.
const DravonCraftingComponentConfig& DravonCraftingComponent::Settings() const
{
    static const DravonCraftingComponentConfig s_defaults;
    const auto* config = dynamic_cast<const DravonCraftingComponentConfig*>(GetConfig());
    return config != nullptr ? *config : s_defaults;
}

// ---- Attachment ----

void DravonCraftingComponent::OnAddToHost(DravonComponentHost& host)
{
    // The base goes first because it builds the recipe list, so the list is ready when the
    // script's SetupCrafter runs.
    DravonCraftingBaseComponent::OnAddToHost(host);
    // SetupCrafter is optional for a script class; without it the crafter is attached with no
    // script call from here.
    if (g_luaWrapper.HasClassMethod(this, GetLuaClassName(), "SetupCrafter"))
    {
        // The pushed value is the single argument announced by the 1 in the call below, so nothing
        // else may be pushed between the two.
        g_luaWrapper.PushBool(Settings().m_triggerable);
        g_luaWrapper.CallClassMethod(1, 0, this, GetLuaClassName(), "SetupCrafter");
    }
}

void DravonCraftingComponent::OnRemoveFromHost(DravonComponentHost& host)
{
    // Must come before the base call: GetOwnEntity gives null once the component is detached, and
    // the registry entries could then no longer be found by their entity.
    GetDravonCrafterConsumableRegistry().RemoveAllOf(GetOwnEntity());
    DravonCraftingBaseComponent::OnRemoveFromHost(host);
}

// Collects pointers into the item configuration's records, so the list is only good while those
// records stay where they are. The story conditions are judged at the time of building: a climax
// outcome that comes later shows up only after the list is built again.
void DravonCraftingComponent::BuildRecipeList()
{
    // Cleared before the entity test, so a rebuild neither doubles entries nor leaves old ones
    // behind when there is no own entity.
    m_availableRecipes.Clear();
    const DravonGameEntity* own = GetOwnEntity();
    if (own == nullptr)
        return;
    const bool storyTwo = GetDravonGameDelegate().GetTimelineName().Equals(DravonScene::kStoryTwoTimeline);
    for (const DravonItemElementConfig& definition : GetDravonItemConfig().GetEntries())
    {
        if (definition.m_deploymentMode == DravonItemElementConfig::kDeployUpgrade)
            continue;
        for (const DravonItemElementCraftingRecipe& recipe : definition.m_craftingRecipes)
        {
            // The device is matched against the entity's tags, so an entity with two device tags
            // offers the recipes of both. A recipe that names no device belongs to no crafter.
            if (recipe.m_crafterDevice.IsEmpty() || !own->HasTagName(recipe.m_crafterDevice))
                continue;
            if (storyTwo)
            {
                if (definition.m_name.Equals(CraftingComponentNames::kRadioItem))
                    continue;
                // Recognised by the entity template it places, not by its item name as the radio
                // above is. The diary is asked only for this template.
                if (definition.m_shelterItemName.Equals(CraftingComponentNames::kBroadcastingRadioTemplate) &&
                    !CraftingComponentNames::HasClimaxOutcome())
                    continue;
            }
            // Placed after the filters, so warnings concern only recipes this crafter offers; each
            // rebuild repeats them.
            CraftingComponentNames::WarnAboutRecipe(recipe, definition);
            m_availableRecipes.Add(&recipe);
        }
    }
}

// ---- Events ----

void DravonCraftingComponent::HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload, void* result)
{
    // Taken once before the switch, for the three enabled questions further down. It is not
    // refreshed if a case changes the store.
    const bool stored = m_craftedItems.GetTotalItemCount() > 0;
    switch (eventId)
    {
    case DRAVON_EVENT_CRAFT:
        if (payload != nullptr)
            Craft(*static_cast<DravonCraftRequest*>(payload));
        return;
    case DRAVON_EVENT_REMOTECRAFTINGCOMPLETED:
        if (payload != nullptr)
            OnRemoteCraftingCompleted(*static_cast<DravonRemoteCraftingReport*>(payload));
        return;
    // The payload is the taker itself, not a request record, and null is passed on. Coming through
    // void*, it has to be sent as a DravonGameEntity pointer exactly.
    case DRAVON_EVENT_TAKECRAFTEDITEMS:
        TakeCraftedItems(static_cast<DravonGameEntity*>(payload));
        return;
    case DRAVON_EVENT_CANTAKECRAFTEDITEMS:
        if (payload != nullptr)
        {
            auto& query = *static_cast<DravonCraftingAskQuery*>(payload);
            // Uses the lookup that only looks: a mere question must not abandon the run, as
            // CraftedDefinitionOrAbandon would.
            const DravonItemElementConfig* definition = FindCraftedDefinition();
            if (definition != nullptr && definition->m_deploymentMode == DravonItemElementConfig::kDeployConsume)
            {
                // A product that is consumed on deployment depends on the taker, who must be an
                // item entity able to consume it. For other products, and when the index names no
                // definition, the answer is yes.
                auto* taker = dynamic_cast<DravonItemEntity*>(query.Asker);
                query.Answer = taker != nullptr && taker->CanConsumedItem(definition->m_name, false);
            }
            else
                query.Answer = true;
        }
        return;
    case DRAVON_EVENT_DESTROYCRAFTEDITEMS:
        if (payload != nullptr)
            DestroyCraftedItems(*static_cast<const DynarraySafe<NameString>*>(payload));
        return;
    // Hands out a pointer to the live store, not a copy: the asker sees later changes and must not
    // keep it beyond the component's life.
    case DRAVON_EVENT_GETCRAFTEDITEMS:
        if (payload != nullptr)
            static_cast<DravonCraftedItemsQuery*>(payload)->CraftedItems = &m_craftedItems;
        return;
    case DRAVON_EVENT_GETCONSUMETIMEOFRISTCRAFTEDITEM:
        if (payload != nullptr)
        {
            // Only the first stack is asked. An empty store and a stack without a definition both
            // give 0.
            const DynarraySafe<DravonInventoryElement>& stacks = m_craftedItems.GetElements();
            const DravonItemElementConfig* first = stacks.IsEmpty() ? nullptr : stacks[0].GetDefinition();
            *static_cast<float*>(payload) = first != nullptr ? first->m_consumeTime : 0.0f;
        }
        return;
    case DRAVON_EVENT_GETNAMEOFRISTCRAFTEDITEM:
        if (payload != nullptr)
        {
            const DynarraySafe<DravonInventoryElement>& stacks = m_craftedItems.GetElements();
            *static_cast<NameString*>(payload) = stacks.IsEmpty() ? NameString() : stacks[0].GetName();
        }
        return;
    case DRAVON_EVENT_GETCRAFTERPROPERTIES:
        if (payload != nullptr)
        {
            auto& query = *static_cast<DravonCrafterPropertiesQuery*>(payload);
            query.ItemMovingEnabled = m_itemMovingEnabled;
            query.CraftingUIPreset = Settings().m_craftingUIPreset;
        }
        return;
    case DRAVON_EVENT_CAN_USE_ITEM:
        if (payload != nullptr)
            AnswerCanUse(*static_cast<DravonCanUseItemQuery*>(payload));
        return;
    // Only ever lowers the answer, so the sender has to start it at true, and a refusal given
    // elsewhere stands. Stored products block only when the setting asks for it and no piece is
    // left to craft: with 1 stored and 2 still to craft the crafter stays usable.
    case DRAVON_EVENT_ISUSINGCRAFTERENABLED:
        if (payload != nullptr)
        {
            if ((Settings().m_blockedByStoredItems && stored && m_itemsToCraft == 0) ||
                (m_remoteConstructionSiteCount > 0 && m_blockedByRemoteCrafting))
                static_cast<DravonCrafterEnabledQuery*>(payload)->Answer = false;
        }
        return;
    // Stricter than the question above: finished products block whatever the setting says, and so
    // does a started phase. Progress counts strictly between 0 and 1, so -1 (no run), 0 (recipe
    // being chosen) and 1 (done) do not block, while 0.4 does.
    case DRAVON_EVENT_ISUPGRADEENABLED:
        if (payload != nullptr)
        {
            if ((stored && m_itemsToCraft == 0) || (m_remoteConstructionSiteCount > 0 && m_blockedByRemoteCrafting) ||
                (m_progress > 0.0f && m_progress < 1.0f) || (m_deviceProgress > 0.0f && m_deviceProgress < 1.0f))
                static_cast<DravonCrafterEnabledQuery*>(payload)->Answer = false;
        }
        return;
    // The opposite pattern to the two questions above: it can only raise the answer, and a yes
    // given elsewhere is kept.
    case DRAVON_EVENT_ISTAKINGCRAFTEDITEMSENABLED:
        if (payload != nullptr)
        {
            auto& query = *static_cast<DravonCrafterEnabledQuery*>(payload);
            query.Answer = query.Answer || (stored && m_itemsToCraft == 0);
        }
        return;
    default:
        DravonCraftingBaseComponent::HandleGameEvent(host, eventId, payload, result);
        return;
    }
}

void DravonCraftingComponent::AnswerCanUse(DravonCanUseItemQuery& query) const
{
    const bool winter = GetDravonGlobalState().GetIsWinter();
    bool usable = false;
    switch (Settings().m_crafterDisabledSeason)
    {
    case DravonCraftingComponentConfig::kDisabledNever:
        usable = true;
        break;
    case DravonCraftingComponentConfig::kDisabledInWinter:
        usable = !winter;
        break;
    case DravonCraftingComponentConfig::kDisabledInSummer:
        usable = winter;
        break;
    // A season value outside the three known ones leaves the crafter unusable.
    default:
        break;
    }
    // Allowed is written either way, overriding what the query held; Reason is touched only on a
    // refusal.
    query.Allowed = usable;
    if (!usable)
        query.Reason = kOutOfSeasonReason;
}

// ---- The panel and the orders ----

void DravonCraftingComponent::BeginOrContinueCrafting(DravonContinueCraftingRequest& request)
{
    switch (m_state)
    {
    // An idle crafter starts no run here; it opens the recipe panel, and the run begins when the
    // panel's order arrives in Craft. The operator travels in the panel parameters, and m_operator
    // is set by Craft.
    case kStateIdle:
    {
        DravonGameDelegate& delegate = GetDravonGameDelegate();
        if (GetDravonCurrentDateTime().m_progress >= 1.0f)
            return;
        // With the panel already open the request is dropped before any state changes, so this
        // crafter stays idle.
        if (delegate.GetActivePanelName().Equals(kCraftingPanelName))
            return;
        m_progress = 0.0f;
        // Set before the panel opens, because Craft takes a first order only in this state.
        m_state = kStateChoosingRecipe;
        DravonUIPanelCraftingParams params;
        params.m_source = request.Inventory;
        params.m_crafter = GetOwnEntity();
        params.m_operator = request.Operator;
        // The panel is given the member list itself, so BuildRecipeList changes what it points to.
        params.m_recipes = &m_availableRecipes;
        // The parameters live on the stack: the address passed here is valid only until this
        // method returns.
        delegate.OpenUIPanel(kCraftingPanelName, &params);
        return;
    }
    case kStateUserCrafting:
    case kStateInterrupted:
        DravonCraftingBaseComponent::BeginOrContinueCrafting(request);
        return;
    // While choosing, placing, waiting, in the device phase or finished, the request changes
    // nothing but the operator.
    default:
        m_operator = request.Operator;
        return;
    }
}

// Takes an order in up to two steps. From the panel, a shelter item only enters placement; a
// second order, now with a Target, starts its construction site. Other items need one order:
// defences and build stations find their own target, and the rest are made at the crafter itself.
void DravonCraftingComponent::Craft(DravonCraftRequest& request)
{
    // Cleared before the checks, so a rejected order also reports that no placement began.
    request.PlacementStarted = false;
    DynarraySafe<DravonItemElementConfig>& entries = GetDravonItemConfig().GetEntries();
    // A rejected order leaves the state and the operator as they were. The index must lie within
    // the entries: with 10 entries, 0 to 9 pass.
    if (request.ItemIndex < 0 || request.ItemIndex >= entries.Size() || request.Source == nullptr ||
        request.Recipe == nullptr)
        return;
    const DravonItemElementCraftingRecipe& recipe = *request.Recipe;
    const DravonItemElementConfig& definition = entries[request.ItemIndex];
    m_progressUndetermined = recipe.m_craftTimeRandom;

    if (m_state == kStateChoosingRecipe)
    {
        // Remembered from the recipe because the base lets only an operator carrying this class
        // resume an interrupted run.
        m_continueOperatorClass = recipe.m_crafterOperator;
        switch (definition.m_deploymentMode)
        {
        // Nothing is paid or tested here; affordability is checked when the second order comes
        // with the chosen place.
        case DravonItemElementConfig::kDeployShelter:
            if (auto* controller = dynamic_cast<DravonGameInputController*>(GetDravonGameDelegate().GetInputController()))
                controller->EnterCraftingMode(request);
            m_state = kStatePlacingShelterItem;
            request.PlacementStarted = true;
            break;
        case DravonItemElementConfig::kDeployShelterDefence:
            // Work at a defence spot does not occupy the crafter's state, so it goes idle at once;
            // the site is tracked by the remote site count instead.
            m_state = kStateIdle;
            if (CanAffordRecipe(request))
            {
                // Replaces whatever target the request carried.
                request.Target = DravonShelterDefenceComponent::FindSlotForItem(definition, request.Operator);
                StartRemoteConstruction(request);
            }
            break;
        case DravonItemElementConfig::kDeployBuildStation:
            m_state = kStateIdle;
            if (CanAffordRecipe(request))
            {
                Entity* station = GetEntityManager().FindEntityByName(definition.m_buildstationItemName.c_str());
                // A station that does not exist and one that is no game entity both end as a null
                // target, and so in the error below, with nothing started.
                request.Target = dynamic_cast<DravonGameEntity*>(station);
                if (request.Target.Get() == nullptr)
                    GameConsole::PrintErrorMessage(0, CraftingComponentNames::kBuildStationMissingError,
                                                   definition.m_buildstationItemName.c_str());
                else
                    StartBuildStationConstruction(request);
            }
            break;
        default:
            if (CanAffordRecipe(request))
                BeginCrafting(request);
            break;
        }
    }
    else if (m_state == kStatePlacingShelterItem)
    {
        m_continueOperatorClass = recipe.m_crafterOperator;
        // Only a crafter blocked by its sites waits for the report; another is idle again and can
        // take the next order while the site is being built.
        m_state = m_blockedByRemoteCrafting ? kStateWaitingForRemoteSites : kStateIdle;
        if (CanAffordRecipe(request) && request.Target.Get() != nullptr)
            StartRemoteConstruction(request);
    }
    // Reached by every order that passes the first checks, also one that could not be afforded or
    // came in a state that takes no orders.
    m_operator = request.Operator;
}

void DravonCraftingComponent::OnRemoteCraftingCompleted(const DravonRemoteCraftingReport& report)
{
    // Every site this crafter started counts until it reports back, also
    // those of orders that left the crafter idle (defence spots and build
    // stations): else a crafter blocked by its sites would stay blocked.
    if (m_state == kStateWaitingForRemoteSites)
        m_state = kStateIdle;
    // The test keeps a surplus report from taking the count below zero. With two sites out, the
    // first report already makes a waiting crafter idle, but the count of 1 still answers
    // ISUSINGCRAFTERENABLED with false if it is blocked by its sites.
    if (m_remoteConstructionSiteCount > 0)
        --m_remoteConstructionSiteCount;
    // The site may be gone by now; that costs only the achievement, as the count is already
    // lowered.
    const DravonGameEntity* site = report.Site.Get();
    if (GetDravonGlobalState().IsStoriesMode() && site != nullptr && site->GetName().Equals("ShelterBridge_000"))
        GetDravonAchievementList().Unlock("STORIES_HOME_SHELLED_HOME");
}

// ---- Script calls ----

void DravonCraftingComponent::CallCountScript(const char* method, float value)
{
    CallScript(method, value);
}

void DravonCraftingComponent::ReportItemCounts()
{
    // A device total other than 0 means the run has a device phase, and then only the size of the
    // order is reported, through OnItemCountUpdated.
    if (m_deviceCraftTotalTime != 0.0f)
    {
        CallCountScript("OnItemCountUpdated", static_cast<float>(m_totalItemsToCraft));
        return;
    }
    // The 1 is the piece now being worked on, which is not in the store yet: with 3 ordered and 1
    // stored, the script gets 2 and then 3.
    CallCountScript("OnItemCountUpdated", static_cast<float>(m_craftedItems.GetTotalItemCount() + 1));
    CallCountScript("OnItemCountTotalUpdated", static_cast<float>(m_totalItemsToCraft));
}

void DravonCraftingComponent::RemoveAdultCraftingTag()
{
    DravonGameEntity* own = GetOwnEntity();
    // Leaves before the flag is raised, so no path out of this method leaves it set.
    if (own == nullptr)
        return;
    // The take-crafted-items action's counter, refreshing during the tag
    // change, drops the piece the cancel used up and lowers the flag.
    VCDravonItemAction::SetTakeCounterFlag(true);
    // Has to stay between the two flag calls. The flag belongs to the action class, not to one
    // action, so leaving it raised would affect later, unrelated refreshes.
    own->RemoveTag(NameString("AdultCrafting"));
    VCDravonItemAction::SetTakeCounterFlag(false);
}
