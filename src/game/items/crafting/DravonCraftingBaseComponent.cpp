/*
 * Drives one crafting run through its states: an operator's work in TickCrafting, then an optional
 * device phase in UpdateDevice, then FinishCrafting and a cleanup on a later update. Events arrive
 * in HandleGameEvent, which passes them to these methods, and each method acts only in the states
 * it belongs to. The item being made is known only by m_craftedItemIndex, and a run whose index
 * names no definition is cancelled when it is next needed. Ingredients wait in m_blockedItems
 * until they are destroyed or handed back. Derived components set the times and the item and
 * deliver the result.
 */
#include "game/items/crafting/DravonCraftingBaseComponent.h"

#include "app/game/Game.h"
#include "core/log/GameConsole.h"
#include "game/config/DravonItemElementCraftingRecipe.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemElementConfig.h"
#include "game/items/DravonItemEventPayloads.h"
#include "game/items/crafting/DravonCraftingRecords.h"
#include "game/items/equipment/DravonSavedStateFlag.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "game/shelter/SkipTimeInfo.h"
#include "reflection/TemplateTypeTable.h"
#include "resources/templates/EntityTemplate.h"
#include "scene/EntityManager.h"
#include "script/LuaWrapper.h"

#include <algorithm>
#include <cmath>

static const RTTIRegistration<DravonCraftingBaseComponentConfig> s_craftingBaseConfigRegistration;
static const RTTIRegistration<DravonCraftingBaseComponent> s_craftingBaseComponentRegistration;

namespace CraftingBaseDetail
{
// The tag an adult's crafting puts on the equipment, and a child's tag.
constexpr const char* kAdultCraftingTag = "AdultCrafting";
constexpr const char* kChildTag = "Kid";

// The length of the gameplay clock's last step. TickCrafting and UpdateDevice use it when they are
// given a negative time.
float GameplayStep()
{
    return GetGame().GetGameplayTimer().GetElapsedGameTime();
}

// Destroys every blocked piece: the ingredients are used up.
void DestroyAll(DravonInventoryContainer& items)
{
    // Works from the back, so no remaining stack has to change its index. The loop ends because
    // each pass takes one whole stack out of the list.
    while (!items.GetElements().IsEmpty())
    {
        const i32 last = static_cast<i32>(items.GetElements().Size()) - 1;
        // Takes every piece and the emptied stack with them.
        items.RemoveItemsAt(last, -1, false);
    }
}

// The text payload of the dialogue-tag events.
void* DialogueTagPayload(const NameString& tag)
{
    // The event payload is a plain void pointer, hence the cast. Receivers must only read the
    // text, and only while the tag it comes from exists.
    return const_cast<char*>(tag.c_str());
}
} // namespace CraftingBaseDetail

DravonComponent* DravonCraftingBaseComponentConfig::CreateComponent(i32 variant)
{
    (void)variant;
    // The base has no component of its own to make, so callers can get null here.
    return nullptr;
}

// These values let a run go on after loading. The operator is not among them, so a loaded run has
// none until the next BeginOrContinueCrafting.
void DravonCraftingBaseComponent::RegisterRTTI(RTTIClassBuilder<DravonCraftingBaseComponent>& builder)
{
    using C = DravonCraftingBaseComponent;
    builder.Add("State", &C::m_state, kPropertySavedInGame);
    builder.Add("CraftedItemIndex", &C::m_craftedItemIndex, kPropertySavedInGame);
    builder.Add("Progress", &C::m_progress, kPropertySavedInGame);
    builder.Add("UserCraftElapsedTime", &C::m_userCraftElapsedTime, kPropertySavedInGame);
    builder.Add("UserCraftTotalTime", &C::m_userCraftTotalTime, kPropertySavedInGame);
    builder.Add("DeviceProgress", &C::m_deviceProgress, kPropertySavedInGame);
    builder.Add("DeviceCraftElapsedTime", &C::m_deviceCraftElapsedTime, kPropertySavedInGame);
    builder.Add("DeviceCraftTotalTime", &C::m_deviceCraftTotalTime, kPropertySavedInGame);
    builder.Add("ContinueOperatorClass", &C::m_continueOperatorClass, kPropertySavedInGame);
    builder.Add("BlockedItems", &C::m_blockedItems, kPropertySavedInGame);
    builder.Add("ProgressUndetermined", &C::m_progressUndetermined, kPropertySavedInGame);
}

// A derived component passes its own class name; null falls back to the name of the base.
DravonCraftingBaseComponent::DravonCraftingBaseComponent(const char* className, DravonComponentConfig* config)
    : RTTIReflected(className != nullptr ? className : kRTTIClassName, config)
{
    SubscribeTo(DRAVON_EVENT_UPDATE);
    SubscribeTo(DRAVON_EVENT_BEGINORCONTINUECRAFTING);
    SubscribeTo(DRAVON_EVENT_GETCRAFTINGPROGRESS);
    SubscribeTo(DRAVON_EVENT_CANCELCRAFTING);
    SubscribeTo(DRAVON_EVENT_TICKCRAFTING);
    SubscribeTo(DRAVON_EVENT_SKIPTIME);
    SubscribeTo(DRAVON_EVENT_GETITEMSPEECH);
    SubscribeTo(DRAVON_EVENT_CRAFTINGINTERRUPTED);
    SubscribeTo(DRAVON_EVENT_ISUSINGCRAFTERENABLED);
    SubscribeTo(DRAVON_EVENT_ISTAKINGCRAFTEDITEMSENABLED);
    SubscribeTo(DRAVON_EVENT_ISUPGRADEENABLED);
    SubscribeTo(DRAVON_EVENT_CANCRAFTANYTHING);
    SubscribeTo(DRAVON_EVENT_CANCANCELCRAFTING);
}

void DravonCraftingBaseComponent::OnAddToHost(DravonComponentHost& host)
{
    DravonComponent::OnAddToHost(host);
    BuildRecipeList();
}

void DravonCraftingBaseComponent::OnPostDeserialize(u32 mode)
{
    DravonComponent::OnPostDeserialize(mode);
    // Called after the base has done its part, so that the script can show the loaded values.
    // Either of them can be -1.0, which CancelCrafting sets when there is no run.
    CallScript("UpdateCrafterProgressAfterLoad", m_progress, m_deviceProgress);
}

void DravonCraftingBaseComponent::HandleGameEvent(DravonComponentHost& host, i32 eventId, void* payload,
                                                  void* result)
{
    (void)host;
    (void)result;
    switch (eventId)
    {
    case DRAVON_EVENT_UPDATE:
        // The -1.0 stands for the clock's last step. In the idle, user and interrupted states this
        // call does nothing.
        UpdateDevice(-1.0f);
        break;
    case DRAVON_EVENT_BEGINORCONTINUECRAFTING:
        if (payload != nullptr)
            BeginOrContinueCrafting(*static_cast<DravonContinueCraftingRequest*>(payload));
        break;
    case DRAVON_EVENT_GETCRAFTINGPROGRESS:
        if (payload != nullptr)
        {
            auto& query = *static_cast<DravonCraftingProgressQuery*>(payload);
            // The comparison relies on the numeric order of the state constants:
            // kStatePlacingShelterItem and those above it count as a run. Below it the sender's
            // own Progress value stands.
            if (m_state >= kStatePlacingShelterItem)
                query.Progress = m_progress;
            query.Undetermined = m_progressUndetermined;
        }
        break;
    case DRAVON_EVENT_CANCELCRAFTING:
        // A null container is a cancel that keeps the ingredients blocked.
        CancelCrafting(static_cast<DravonInventoryContainer*>(payload));
        break;
    case DRAVON_EVENT_TICKCRAFTING:
        TickCrafting(-1.0f);
        break;
    case DRAVON_EVENT_SKIPTIME:
        if (payload != nullptr)
            SkipTime(*static_cast<const SkipTimeInfo*>(payload));
        break;
    case DRAVON_EVENT_GETITEMSPEECH:
        if (payload != nullptr)
            CollectItemSpeech(*static_cast<DynarraySafe<NameString>*>(payload));
        break;
    case DRAVON_EVENT_CRAFTINGINTERRUPTED:
        // A finished run is complete: parking it would let a later continue
        // finish (and deliver) it a second time.
        if (m_state >= kStatePlacingShelterItem && m_state != kStateFinished)
            m_state = kStateInterrupted;
        break;
    case DRAVON_EVENT_ISUSINGCRAFTERENABLED:
    case DRAVON_EVENT_ISTAKINGCRAFTEDITEMSENABLED:
        // The base refuses both questions; a derived component that allows one has to handle the
        // event itself, as the construction site does for the first.
        if (payload != nullptr)
            static_cast<DravonCrafterEnabledQuery*>(payload)->Answer = false;
        break;
    case DRAVON_EVENT_ISUPGRADEENABLED:
        // The base has nothing to say about upgrades: the sender's answer
        // stands.
        break;
    case DRAVON_EVENT_CANCRAFTANYTHING:
        if (payload != nullptr)
        {
            // Answered only when there is something to go by: a usable
            // recipe, or the definition of the run in progress.
            auto& query = *static_cast<DravonCraftingAskQuery*>(payload);
            const bool answer = CanCraftAnything(query.Asker);
            if (answer || (query.Asker != nullptr && FindCraftedDefinition() != nullptr))
                query.Answer = answer;
        }
        break;
    case DRAVON_EVENT_CANCANCELCRAFTING:
        if (payload != nullptr)
        {
            auto& query = *static_cast<DravonCraftingAskQuery*>(payload);
            // Only a yes is written. A no leaves the Answer the sender started with.
            if (query.Asker != nullptr && CanCancelCrafting(query.Asker))
                query.Answer = true;
        }
        break;
    default:
        break;
    }
}

// Starts a run from idle, or resumes one that was interrupted or is still in the user phase. In
// the other states neither script method is called and the state does not change.
void DravonCraftingBaseComponent::BeginOrContinueCrafting(DravonContinueCraftingRequest& request)
{
    switch (m_state)
    {
    case kStateIdle:
        // Only the progress is reset. The elapsed and total times have to be set by whoever hands
        // over the order, before the first tick.
        m_progress = 0.0f;
        CallScript("OnBeginCrafting");
        m_state = kStateUserCrafting;
        break;
    case kStateInterrupted:
    case kStateUserCrafting:
        m_state = kStateUserCrafting;
        // An empty class lets anyone continue, even a request without an operator. Otherwise the
        // operator must carry that tag, or the request is answered with false and the resume
        // script is not called.
        if (!m_continueOperatorClass.IsEmpty() &&
            (request.Operator == nullptr || !request.Operator->HasTagName(m_continueOperatorClass)))
        {
            request.Answer = false;
            break;
        }
        CallScript("OnResumeCrafting");
        if (m_teaching && request.Operator != nullptr)
            request.Operator->SendGameEvent(DRAVON_EVENT_ADDDIALOGUETAG,
                                            CraftingBaseDetail::DialogueTagPayload(m_teachingDialogueTag), true);
        break;
    default:
        break;
    }
    m_operator = request.Operator;
}

void DravonCraftingBaseComponent::CancelCrafting(DravonInventoryContainer* returnTo)
{
    // The old state is kept because the operator is told to stop only if it was working, and
    // m_state is already idle when the events go out.
    const u32 previous = m_state;
    m_state = kStateIdle;
    // -1.0 means that there is no run, as opposed to 0.0 for one that has just begun.
    m_progress = -1.0f;
    m_deviceProgress = -1.0f;
    if (previous == kStateUserCrafting)
        SendToOperator(DRAVON_EVENT_STOPCURRENTACTION, nullptr);
    if (m_teaching)
        SendToOperator(DRAVON_EVENT_REMOVEDIALOGUETAG, CraftingBaseDetail::DialogueTagPayload(m_teachingDialogueTag));
    m_continueOperatorClass = NameString();
    // The ingredients are moved, not destroyed as on completion. m_craftedItemIndex is left alone,
    // so the item can still be looked up after the cancel.
    if (returnTo != nullptr)
        returnTo->MoveItemsFrom(m_blockedItems, NameString(), 0);
}

// Advances the operator's work by the given seconds, or by the clock's last step if the value is
// negative. With a total of 10, 8 already worked and a step of 5, the elapsed time becomes 13, the
// progress is capped at 1.0 and 3 seconds are left over for a next item.
void DravonCraftingBaseComponent::TickCrafting(float seconds)
{
    if (m_state != kStateUserCrafting)
        return;
    float x = seconds;
    // Each pass finishes at most one item; the excess of a long step is
    // carried into the next item while the run stays in the user phase. A
    // zero-time item consumes nothing, so such a run stops only when the
    // derived component leaves the user phase (its order is finite).
    do
    {
        // Read again on each pass, because FinishCrafting may have let a derived component set up
        // another item.
        const float total = m_userCraftTotalTime;
        if (total > 0.0f)
        {
            // Can only be true on the first pass, since what is carried over is zero or more.
            if (x < 0.0f)
                x = CraftingBaseDetail::GameplayStep();
            x += m_userCraftElapsedTime;
            m_userCraftElapsedTime = x;
            m_progress = std::min(x / total, 1.0f);
            x = x >= total ? x - total : 0.0f;
            // Written as a negation so that a progress that is not a number also ends the tick
            // instead of finishing the item.
            if (!(m_progress >= 1.0f))
                return;
        }
        else
        {
            // The step is left untouched here. A tick with -1.0 therefore finishes one item
            // without work time and then fails the test for x > 0.0f.
            m_progress = 1.0f;
        }

        if (m_deviceCraftTotalTime <= 0.0f)
        {
            // In a do-while loop, continue jumps to the condition, so another pass runs only if
            // time is left and the state is again kStateUserCrafting.
            FinishCrafting();
            continue;
        }

        // The change of state also ends the loop, so time left over from the user phase is not
        // credited to the device.
        m_state = kStateDeviceCrafting;
        CallScript("OnDeviceCraftingBegin");
        if (m_teaching)
        {
            // A null result means the run has just been cancelled, so nothing below may touch it
            // any more.
            if (CraftedDefinitionOrAbandon() == nullptr)
                return;
            SendTeachingEvents();
            // Cleared so that FinishCrafting does not teach the same item a second time after the
            // device phase.
            m_teaching = false;
        }
    } while (x > 0.0f && m_state == kStateUserCrafting);
}

// Marks the run as finished and informs the operator, but leaves the ingredients blocked. They go
// when a derived component calls AddCraftedItems or when the next UpdateDevice cleans up. Derived
// overrides have to check m_state afterwards, because an item without a definition does not reach
// kStateFinished.
void DravonCraftingBaseComponent::FinishCrafting()
{
    const DravonItemElementConfig* definition = CraftedDefinitionOrAbandon();
    if (definition != nullptr)
    {
        m_state = kStateFinished;
        if (GetOperator() != nullptr)
        {
            if (m_teaching)
                SendTeachingEvents();
            SendToOperator(DRAVON_EVENT_CRAFTINGCOMPLETE, const_cast<DravonItemElementConfig*>(definition));
        }
    }
    // Done for an abandoned run too, so the tag does not stay on equipment nobody works at.
    if (DravonGameEntity* own = GetOwnEntity())
        own->RemoveTag(NameString(CraftingBaseDetail::kAdultCraftingTag));
}

void DravonCraftingBaseComponent::SkipTime(const SkipTimeInfo& skip)
{
    // A skip never runs backwards (a negative length would read as "the
    // clock's last step" below).
    float seconds = skip.seconds > 0.0f ? skip.seconds : 0.0f;
    if (m_state == kStateUserCrafting)
    {
        // The night skip leaves the operator's work, and so the whole run,
        // where it is.
        if (!skip.flag)
            return;
        // The step is cut to the work that is left, so the skip finishes at most the current
        // item's user phase. With a total of 60, 50 worked and a skip of 30, the step is 10 and 20
        // seconds remain for the device. The lower bound of zero also matters: a negative step
        // would be read as the clock's last step.
        const float step = std::clamp(m_userCraftTotalTime - m_userCraftElapsedTime, 0.0f, seconds);
        TickCrafting(step);
        seconds -= step;
    }
    // Not an else branch, because the tick above may just have moved the run into the device
    // phase. With 20 seconds left and a device time of 15, the device gets 15 and finishes.
    if (m_state == kStateDeviceCrafting)
        UpdateDevice(std::clamp(m_deviceCraftTotalTime - m_deviceCraftElapsedTime, 0.0f, seconds));
}

// Advances the device phase, or cleans up a run that has finished. The two never happen in the
// same call, so other code can see kStateFinished between two updates.
void DravonCraftingBaseComponent::UpdateDevice(float seconds)
{
    if (m_state == kStateDeviceCrafting)
    {
        const float total = m_deviceCraftTotalTime;
        // A device time of zero or less counts as complete at once.
        float progress = 1.0f;
        if (total > 0.0f)
        {
            const float step = seconds < 0.0f ? CraftingBaseDetail::GameplayStep() : seconds;
            m_deviceCraftElapsedTime += step;
            progress = std::min(m_deviceCraftElapsedTime / total, 1.0f);
        }
        m_deviceProgress = progress;
        CallScript("OnDeviceCraftingProgressUpdate", progress);
        if (progress >= 1.0f)
            FinishCrafting();
    }
    else if (m_state == kStateFinished)
    {
        // The state turns idle last, so a start requested from within OnCraftingComplete is not
        // taken as a new run.
        CraftingBaseDetail::DestroyAll(m_blockedItems);
        CallScript("OnCraftingComplete");
        m_progress = -1.0f;
        m_continueOperatorClass = NameString();
        m_state = kStateIdle;
    }
}

void DravonCraftingBaseComponent::CollectItemSpeech(DynarraySafe<NameString>& speech)
{
    // This question can have an effect: if the item has no definition any more, asking for its
    // speech cancels the run.
    const DravonItemElementConfig* definition = CraftedDefinitionOrAbandon();
    if (definition != nullptr && !definition->m_craftingWaitSpeech.IsEmpty())
        speech.Add(definition->m_craftingWaitSpeech);
}

// The base delivers nothing and only uses the ingredients up. An override that makes the product
// calls this as well, or the ingredients would stay blocked.
void DravonCraftingBaseComponent::AddCraftedItems(u32 count)
{
    (void)count;
    CraftingBaseDetail::DestroyAll(m_blockedItems);
}

// The base offers no recipes of its own, so without an override CanCraftAnything depends on the
// run in progress.
void DravonCraftingBaseComponent::BuildRecipeList() {}

bool DravonCraftingBaseComponent::CanAffordRecipe(const DravonCraftRequest& request)
{
    if (request.Recipe == nullptr || request.Source == nullptr)
        return false;
    // The operator's own components may change the multiplier. Without an operator the query keeps
    // its initial value.
    DravonCraftingCostQuery cost;
    cost.ItemName = request.Recipe->m_name;
    if (request.Operator != nullptr)
        request.Operator->SendGameEvent(DRAVON_EVENT_GETCOSTMULTFORCRAFTINGITEM, &cost, true);
    for (const DravonEquipmentItemEntryCraftingIngredient& ingredient : request.Recipe->m_ingredients)
    {
        // An ingredient the item configuration does not know is skipped and so costs nothing,
        // instead of making the recipe impossible.
        if (GetDravonItemConfig().FindEntryQuietly(ingredient.m_item) == nullptr)
            continue;
        if (request.Source->GetItemCount(ingredient.m_item) <
            ScaledIngredientCount(cost.CostMultiplier, ingredient.m_count))
            return false;
    }
    return true;
}

bool DravonCraftingBaseComponent::CanCraftAnything(DravonGameEntity* asker)
{
    if (asker == nullptr)
        return false;
    for (const DravonItemElementCraftingRecipe* recipe : m_availableRecipes)
    {
        if (recipe != nullptr && IsRecipeUsableBy(*recipe, *asker))
            return true;
    }
    // The run in progress: its item can be continued unless every one of
    // its recipes is closed to the asker.
    const DravonItemElementConfig* definition = FindCraftedDefinition();
    if (definition == nullptr)
        return false;
    // Starts as true so that an item without any recipes can still be continued. With two closed
    // recipes the result is false, and with one closed and one open it is true.
    bool answer = true;
    for (const DravonItemElementCraftingRecipe& recipe : definition->m_craftingRecipes)
    {
        answer = IsRecipeUsableBy(recipe, *asker);
        if (answer)
            break;
    }
    return answer;
}

// Anyone without the child tag may cancel. A child may cancel only an item it could make itself,
// and here, unlike in CanCraftAnything, an item without recipes gives false.
bool DravonCraftingBaseComponent::CanCancelCrafting(DravonGameEntity* asker)
{
    if (asker == nullptr)
        return false;
    if (!asker->HasTag(CraftingBaseDetail::kChildTag))
        return true;
    const DravonItemElementConfig* definition = FindCraftedDefinition();
    if (definition == nullptr)
        return false;
    for (const DravonItemElementCraftingRecipe& recipe : definition->m_craftingRecipes)
    {
        if (IsRecipeUsableBy(recipe, *asker))
            return true;
    }
    return false;
}

DravonGameEntity* DravonCraftingBaseComponent::GetOperator() const
{
    return m_operator.Get();
}

// Converts game hours into seconds of play: 2 hours at a day time scale of 60 are 7200 / 60 = 120
// seconds. A scale of zero or less gives 0 and avoids the division.
float DravonCraftingBaseComponent::HoursToSeconds(float hours)
{
    const float scale = GetDravonMainParams().GetDayTimeScale();
    return scale > 0.0f ? hours * 3600.0f / scale : 0.0f;
}

// Rounds up, so a reduced cost is still at least one piece: 0.5 times 3 is 1.5 and needs 2, and
// 0.1 times 1 needs 1.
i32 DravonCraftingBaseComponent::ScaledIngredientCount(float multiplier, float count)
{
    const float need = std::ceil(multiplier * count);
    // Catches zero, negative values and a result that is not a number in one test.
    if (!(need > 0.0f))
        return 0;
    // Converting a float beyond the range of i32 is undefined, so such values are capped before
    // the cast.
    return need >= 2147483647.0f ? 2147483647 : static_cast<i32>(need);
}

const DravonItemElementConfig* DravonCraftingBaseComponent::FindCraftedDefinition() const
{
    const DynarraySafe<DravonItemElementConfig>& entries = GetDravonItemConfig().GetEntries();
    // The index is unsigned, so this one test also rejects a negative index: -1 has become
    // 4294967295. The pointer leads into the configuration's own array and is not owned by the
    // caller.
    return m_craftedItemIndex < entries.Size() ? &entries[m_craftedItemIndex] : nullptr;
}

// For callers that cannot go on without the definition. Null means there is no run any more: it
// was idle already or has been cancelled here, so callers must stop working on it.
const DravonItemElementConfig* DravonCraftingBaseComponent::CraftedDefinitionOrAbandon()
{
    const DravonItemElementConfig* definition = FindCraftedDefinition();
    if (definition != nullptr || m_state == kStateIdle)
        return definition;
    // The message is printed once per component, however many runs are abandoned.
    if (!m_loggedMissingDefinition)
    {
        m_loggedMissingDefinition = true;
        const DravonGameEntity* own = GetOwnEntity();
        GameConsole::PrintErrorMessage(0,
                                       "Crafting at %s: crafted item index %u names no item definition; the run "
                                       "is cancelled and its ingredients returned",
                                       own != nullptr ? own->GetName().c_str() : "(none)", m_craftedItemIndex);
    }
    // A derived override runs here too, so a construction site reports the failure to its crafter.
    // The ingredients go to the global inventory because no caller has named a container.
    CancelCrafting(&GetDravonGlobalState().GetGlobalInventory());
    return nullptr;
}

bool DravonCraftingBaseComponent::IsRecipeUsableBy(const DravonItemElementCraftingRecipe& recipe,
                                                   DravonGameEntity& asker)
{
    // Adults and children have separate rules: a recipe only for children is closed to adults and
    // open to every child.
    if (!asker.HasTag(CraftingBaseDetail::kChildTag))
        return !recipe.m_onlyForChildren;
    if (recipe.m_onlyForChildren)
        return true;
    // For an ordinary recipe a child needs two things: the resulting item must be teachable, and
    // the child must answer that it has been taught it.
    const DravonItemElementConfig* result = GetDravonItemConfig().FindEntryQuietly(recipe.m_name);
    if (result == nullptr || !result->m_childCanBeTaught)
        return false;
    DravonTaughtToCraftQuery query;
    query.ItemName = result->m_name;
    asker.SendGameEvent(DRAVON_EVENT_ISTAUGHTTOCRAFTCRAFTING, &query, true);
    return query.Taught;
}

DravonGameEntity* DravonCraftingBaseComponent::GetOwnEntity() const
{
    // The host need not be a game entity. The result is null then, and callers have to check it.
    return dynamic_cast<DravonGameEntity*>(GetHost());
}

// Creates an entity at the position of this one and adds it to the scene. It returns null if there
// is no running scene or own entity, or if the template cannot be created or has the wrong type.
DravonGameEntity* DravonCraftingBaseComponent::CreateEntityInPlace(const NameString& templateName,
                                                                   u32 requiredTemplateType, bool inOwnLayer)
{
    DravonScene* scene = GetRunningDravonScene();
    DravonGameEntity* own = GetOwnEntity();
    if (scene == nullptr || own == nullptr)
        return nullptr;
    Entity* created =
        GetEntityManager().CreateEntityInGame(templateName.c_str(), nullptr, own->GetGlobalLocationMatrix(), 0);
    if (created == nullptr)
        return nullptr;
    if (inOwnLayer)
        created->SetLayer(own->GetLayer());
    const EntityTemplate* createdTemplate = created->GetTemplate();
    // The type can be checked only once the entity exists, because it is read from the entity's
    // template. An entity without a template is rejected as well.
    DravonGameEntity* entity =
        createdTemplate != nullptr &&
                IsTemplateTypeDerivedFrom(GetTemplateTypeTable(), createdTemplate->GetTypeId(), requiredTemplateType)
            ? DravonGameEntity::From(created)
            : nullptr;
    if (entity == nullptr)
    {
        // A rejected entity already exists in the game, so it has to be removed here; nobody else
        // gets a pointer to it.
        created->DeleteMe();
        return nullptr;
    }
    // Comes last, so the scene only hears of entities that passed the check.
    scene->AddEntity(entity);
    return entity;
}

void DravonCraftingBaseComponent::SendToOperator(i32 eventId, void* payload)
{
    if (DravonGameEntity* op = GetOperator())
        op->SendGameEvent(eventId, payload, true);
}

// Ends the lesson: the operator loses the dialogue tag even if there is no living child or
// definition to teach. Callers look at m_teaching first, as this method does not.
void DravonCraftingBaseComponent::SendTeachingEvents()
{
    SendToOperator(DRAVON_EVENT_REMOVEDIALOGUETAG, CraftingBaseDetail::DialogueTagPayload(m_teachingDialogueTag));
    const DravonItemElementConfig* definition = FindCraftedDefinition();
    DravonScene* scene = GetRunningDravonScene();
    DravonGameEntity* child = scene != nullptr ? scene->GetAliveChild() : nullptr;
    if (child != nullptr && definition != nullptr)
    {
        // The payload is a non-const pointer, so the child gets a local copy and cannot change the
        // configuration's name through it.
        NameString name = definition->m_name;
        child->SendGameEvent(DRAVON_EVENT_TEACHCRAFTING, &name, true);
    }
}

void DravonCraftingBaseComponent::CallScript(const char* method)
{
    // Script methods are optional: one that the class does not define is skipped without a
    // message.
    if (g_luaWrapper.HasClassMethod(this, GetLuaClassName(), method))
        g_luaWrapper.CallClassMethod(0, 0, this, GetLuaClassName(), method);
}

void DravonCraftingBaseComponent::CallScript(const char* method, float value)
{
    // Checked before the push, or the value would stay on the Lua stack with no call to take it.
    if (!g_luaWrapper.HasClassMethod(this, GetLuaClassName(), method))
        return;
    g_luaWrapper.PushFloat(value);
    g_luaWrapper.CallClassMethod(1, 0, this, GetLuaClassName(), method);
}

void DravonCraftingBaseComponent::CallScript(const char* method, float first, float second)
{
    if (!g_luaWrapper.HasClassMethod(this, GetLuaClassName(), method))
        return;
    // The order of the pushes is the order in which the script method receives its arguments.
    g_luaWrapper.PushFloat(first);
    g_luaWrapper.PushFloat(second);
    g_luaWrapper.CallClassMethod(2, 0, this, GetLuaClassName(), method);
}
