// The operations scripts call on an item entity that only forward a
// question or an order to the entity's components as one host event, with
// recursion into the child hosts; and the small story-item and definition
// accessors. Every answer field is preset before sending, so an entity
// without the answering component gets the preset.
#include "core/random/Rand.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemEntityTemplate.h"
#include "game/items/DravonItemEventPayloads.h"
#include "game/items/VCDravonItemAction.h"
#include "game/items/crafting/DravonCrafterConsumableRegistry.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/story/DravonDiary.h"
#include "game/story/entries/DravonDiaryEntry.h"
#include "resources/ResourceManager.h"
#include "script/LuaWrapper.h"

namespace
{
// The definition of the first product in a crafter's store; null without
// products.
const DravonItemElementConfig* FirstCraftedDefinition(const DravonCraftedItemsQuery& query)
{
    // A query that got no list and a list without stacks both end as null here, so element 0 is
    // read only when it exists. The stack itself can have lost its definition, so callers must
    // test the result even when products are there.
    if (query.CraftedItems == nullptr || query.CraftedItems->GetElements().IsEmpty())
        return nullptr;
    return query.CraftedItems->GetElements()[0].GetDefinition();
}

// Pushes exactly three strings: group, event id, dweller name. OnEvent states this number as the
// argument count of each script call, so a text added here needs the 3 changed in both calls.
void PushStoryEventTexts(const DravonDiaryEntry& entry)
{
    const char* eventId = entry.GetEventID();
    g_luaWrapper.PushString(entry.GetEventGroup());
    // A missing id is passed as an empty string, which keeps the third argument in its place.
    g_luaWrapper.PushString(eventId != nullptr ? eventId : "");
    g_luaWrapper.PushString(entry.m_dwellerName.c_str());
}
} // namespace

// ---- Story items ----

void DravonItemEntity::OnEvent(const DravonDiaryEntry& entry)
{
    // The hooks below are script and may destroy this entity. The weak pointer is what the loop
    // and the final send test before they touch a member again.
    const SafePointer<DravonItemEntity> alive(this);
    if (g_luaWrapper.IsOpen())
    {
        // The scope covers the entity's own hook and the hooks of its actions. It ends with this
        // block, before the components are told.
        const DravonDiary::ScriptEntityScope scriptEntity(this);
        PushStoryEventTexts(entry);
        g_luaWrapper.CallObjectMethod(this, "OnEvent", 3, 0);
        // `alive` is tested before the list is read, because the list dies with the entity. The
        // size is read anew on each turn since a hook may change the list, and null slots are
        // skipped.
        for (i32 i = 0; alive && i < m_itemActions.Size(); ++i)
        {
            if (VCDravonItemAction* action = m_itemActions[i])
            {
                // Each call takes its own arguments off the script stack, so the texts are pushed
                // again for every action.
                PushStoryEventTexts(entry);
                action->CallHook("OnEvent", 3, 0);
            }
        }
    }
    // Sending from a destroyed entity would read freed memory. With the script closed the block
    // above is skipped, and the components still get the event.
    if (!alive)
        return;
    // The components hear the diary's own entry, read-only.
    SendGameEvent(DRAVON_EVENT_ONSTORYEVENT, const_cast<DravonDiaryEntry*>(&entry), true);
}

// Replaces the whole story text state at once: key, both variant numbers and replacements. Nothing
// of the previous text survives, whichever arguments are given.
void DravonItemEntity::SetStoryString(const NameString& key, i32 first, i32 second,
                                      const StringReplacementContainer* replacements)
{
    m_storyString = key;
    m_storyTextVariantFirst = first;
    m_storyTextVariantSecond = second;
    // Null means no replacements, not "keep the old ones". Without the clear, a new text would be
    // filled with the values of the one before.
    if (replacements != nullptr)
        m_storyTextReplacements = *replacements;
    else
        m_storyTextReplacements.Clear(true);
}

void DravonItemEntity::RequestResources()
{
    DravonGameEntity::RequestResources();
    // The base class has made its requests by now. The story image is added only while the
    // delegate reports resources, and only if one is named.
    if (!GetDravonGameDelegate().IsReportingResources() || m_storyImage.IsEmpty())
        return;
    ResourceManager& resources = ResourceManager::Get();
    if (!resources.IsInitialised())
        return;
    if (Resource* texture = resources.GetResource(kResourceTexture, m_storyImage.c_str(), 0, true, 0))
    {
        texture->Load(true);
        // The pool keeps the loaded texture; the entity holds no use of it.
        texture->Release();
    }
}

// ---- Template and definition accessors ----

NameString DravonItemEntity::GetItemActionBTreeName() const
{
    const DravonItemEntityTemplate* itemTemplate = GetItemTemplate();
    return itemTemplate != nullptr ? itemTemplate->m_itemActionBTreeName : NameString();
}

NameString DravonItemEntity::GetItemActionBTreeTemplate() const
{
    const DravonItemEntityTemplate* itemTemplate = GetItemTemplate();
    return itemTemplate != nullptr ? itemTemplate->m_itemActionBTreeTemplate : NameString();
}

NameString DravonItemEntity::GetUseItemAnimationId() const
{
    const DravonItemElementConfig* definition = GetShelterItemDefinition();
    return definition != nullptr ? definition->m_useItemAnimationId : NameString();
}

NameString DravonItemEntity::GetRandomUseItemSpecialAnimationId() const
{
    const DravonItemElementConfig* definition = GetShelterItemDefinition();
    // The empty check also protects the modulo below, which would otherwise divide by zero.
    if (definition == nullptr || definition->m_useItemSpecialAnimations.IsEmpty())
        return NameString();
    // The remainder is an index into the list: with three animations, a Rand() of 7 gives 7 % 3 =
    // 1, the second entry.
    const i32 index = Rand() % definition->m_useItemSpecialAnimations.Size();
    return definition->m_useItemSpecialAnimations[index];
}

i32 DravonItemEntity::GetUseCrafterItemIconIndex() const
{
    const DravonItemElementConfig* definition = GetShelterItemDefinition();
    return definition != nullptr ? definition->m_useCrafterIconIndex : -1;
}

NameString DravonItemEntity::GetUseCrafterItemIconTextureName() const
{
    const DravonItemElementConfig* definition = GetShelterItemDefinition();
    return definition != nullptr ? definition->m_useCrafterIconTextureName : NameString();
}

// The registry's find is not limited to item entities by type, so the cast decides: no crafter
// found and a crafter of another class both come back as null.
DravonItemEntity* DravonItemEntity::GetCrafterWithCrafterConsumable(const NameString& itemName)
{
    return dynamic_cast<DravonItemEntity*>(GetDravonCrafterConsumableRegistry().FindCrafter(itemName));
}

// ---- Fuel ----

bool DravonItemEntity::AddFuel(float amount, bool force)
{
    // The request lives on this stack frame and is read right after the send. A component has to
    // answer during the event and must not keep the address. m_fuel is not touched here, unlike in
    // RefillFuel and UseFuel.
    DravonAddFuelRequest request;
    request.Amount = amount;
    request.Force = force;
    SendGameEvent(DRAVON_EVENT_ADDFUEL, &request, true);
    return request.Accepted;
}

float DravonItemEntity::GetFuel()
{
    float fuel = 0.0f;
    // The payload is the bare float, not a struct, so a component answers by writing a float
    // through the pointer.
    SendGameEvent(DRAVON_EVENT_GETFUEL, &fuel, true);
    return fuel;
}

// ---- Crafting ----

bool DravonItemEntity::CanCraftAnything(DravonGameEntity* asker)
{
    // The three questions about crafting share this query type and differ only in the event sent,
    // so a component must go by the event to know what is asked.
    DravonCraftingAskQuery query;
    query.Asker = asker;
    SendGameEvent(DRAVON_EVENT_CANCRAFTANYTHING, &query, true);
    return query.Answer;
}

bool DravonItemEntity::CanCancelCrafting(DravonGameEntity* asker)
{
    DravonCraftingAskQuery query;
    query.Asker = asker;
    SendGameEvent(DRAVON_EVENT_CANCANCELCRAFTING, &query, true);
    return query.Answer;
}

bool DravonItemEntity::CanTakeCraftedItems(DravonGameEntity* asker)
{
    // Preset false: an entity without a crafter has nothing to take.
    DravonCraftingAskQuery query;
    query.Asker = asker;
    SendGameEvent(DRAVON_EVENT_CANTAKECRAFTEDITEMS, &query, true);
    return query.Answer;
}

void DravonItemEntity::CancelCrafting()
{
    // The shelter's stock is handed over even while scavenging; there is no switch to the entity's
    // own container as in TradeRequestFor.
    SendGameEvent(DRAVON_EVENT_CANCELCRAFTING, &GetDravonGlobalState().GetGlobalInventory(), true);
}

bool DravonItemEntity::ContinueCrafting(DravonGameEntity* worker)
{
    DravonContinueCraftingRequest request;
    request.Inventory = &GetDravonGlobalState().GetGlobalInventory();
    request.Operator = worker;
    SendGameEvent(DRAVON_EVENT_BEGINORCONTINUECRAFTING, &request, true);
    return request.Answer;
}

// Built like ContinueCrafting, with the shelter's stock and the worker in the same request type;
// the event alone makes it an upgrade.
bool DravonItemEntity::ContinueUpgrading(DravonGameEntity* worker)
{
    DravonContinueCraftingRequest request;
    request.Inventory = &GetDravonGlobalState().GetGlobalInventory();
    request.Operator = worker;
    SendGameEvent(DRAVON_EVENT_BEGINORCONTINUEUPGRADING, &request, true);
    return request.Answer;
}

void DravonItemEntity::TickCrafting()
{
    // This event carries no payload, so its receivers must not read one.
    SendGameEvent(DRAVON_EVENT_TICKCRAFTING, nullptr, true);
}

void DravonItemEntity::TakeCraftedItems(DravonGameEntity* taker)
{
    // The taker itself is the payload, without a struct around it. A null taker is passed on as
    // null.
    SendGameEvent(DRAVON_EVENT_TAKECRAFTEDITEMS, taker, true);
}

void DravonItemEntity::OnCraftingInterrupted()
{
    SendGameEvent(DRAVON_EVENT_CRAFTINGINTERRUPTED, nullptr, true);
}

float DravonItemEntity::GetCraftingProgress()
{
    // Progress and the undetermined flag come from one event. This method and
    // IsCraftingProgressUndetermined each send it and read a single field.
    DravonCraftingProgressQuery query;
    SendGameEvent(DRAVON_EVENT_GETCRAFTINGPROGRESS, &query, true);
    return query.Progress;
}

bool DravonItemEntity::IsCraftingProgressUndetermined()
{
    // Preset false: without a crafter nothing is in progress.
    DravonCraftingProgressQuery query;
    SendGameEvent(DRAVON_EVENT_GETCRAFTINGPROGRESS, &query, true);
    return query.Undetermined;
}

bool DravonItemEntity::IsUsingCrafterEnabled()
{
    DravonCrafterEnabledQuery query;
    // Preset true: use counts as enabled until a component says otherwise, so an entity without a
    // crafter answers yes. IsUpgradingEnabled does the same.
    query.Answer = true;
    SendGameEvent(DRAVON_EVENT_ISUSINGCRAFTERENABLED, &query, true);
    return query.Answer;
}

bool DravonItemEntity::IsUpgradingEnabled()
{
    DravonCrafterEnabledQuery query;
    query.Answer = true;
    SendGameEvent(DRAVON_EVENT_ISUPGRADEENABLED, &query, true);
    return query.Answer;
}

bool DravonItemEntity::IsTakingCraftedItemsEnabled()
{
    DravonCrafterEnabledQuery query;
    // The opposite preset to the two questions before: taking needs a component that explicitly
    // allows it.
    query.Answer = false;
    SendGameEvent(DRAVON_EVENT_ISTAKINGCRAFTEDITEMSENABLED, &query, true);
    return query.Answer;
}

i32 DravonItemEntity::GetCraftedItemIconIndex()
{
    DravonCraftedItemsQuery query;
    // GetCraftedItemIconTextureName sends the same event and also looks at the first product, so
    // index and texture belong together as long as the store does not change between the two
    // calls.
    SendGameEvent(DRAVON_EVENT_GETCRAFTEDITEMS, &query, true);
    const DravonItemElementConfig* definition = FirstCraftedDefinition(query);
    return definition != nullptr ? definition->m_takeCraftedIconIndex : -1;
}

NameString DravonItemEntity::GetCraftedItemIconTextureName()
{
    DravonCraftedItemsQuery query;
    SendGameEvent(DRAVON_EVENT_GETCRAFTEDITEMS, &query, true);
    const DravonItemElementConfig* definition = FirstCraftedDefinition(query);
    return definition != nullptr ? definition->m_takeCraftedIconTextureName : NameString();
}

float DravonItemEntity::GetConsumeTimeOfFirstCraftedItem()
{
    float consumeTime = 0.0f;
    // The component works this out itself; FirstCraftedDefinition plays no part in it.
    SendGameEvent(DRAVON_EVENT_GETCONSUMETIMEOFRISTCRAFTEDITEM, &consumeTime, true);
    return consumeTime;
}

NameString DravonItemEntity::GetNameOfFirstCraftedItem()
{
    NameString name;
    SendGameEvent(DRAVON_EVENT_GETNAMEOFRISTCRAFTEDITEM, &name, true);
    return name;
}

// ---- The item's action components ----

i32 DravonItemEntity::GetComponentIconIndex(i32 componentId)
{
    i32 answer = -1;
    DravonActionEventData data;
    // Value points at a local whose type depends on the event: an i32 here, a NameString or a bool
    // in the methods below. The component must write exactly that type.
    data.Value = &answer;
    data.ComponentId = componentId;
    SendGameEvent(DRAVON_EVENT_GETCOMPONENT_ICONINDEX, &data, true);
    return answer;
}

NameString DravonItemEntity::GetComponentIconTextureName(i32 componentId)
{
    NameString answer;
    DravonActionEventData data;
    data.Value = &answer;
    data.ComponentId = componentId;
    SendGameEvent(DRAVON_EVENT_GETCOMPONENT_ICONTEXTURENAME, &data, true);
    return answer;
}

i32 DravonItemEntity::GetComponentStoryTreasureEntitiesCount(i32 componentId)
{
    // With -1 as the preset, a component that answers 0 treasures can be told from no answer at
    // all.
    i32 answer = -1;
    DravonActionEventData data;
    data.Value = &answer;
    data.ComponentId = componentId;
    SendGameEvent(DRAVON_EVENT_GETCOMPONENT_TREASURE_COUNT, &data, true);
    return answer;
}

NameString DravonItemEntity::GetComponentStoryTreasureEntity(i32 componentId, i64 index)
{
    NameString answer;
    DravonActionEventData data;
    data.Value = &answer;
    // Only this question sets Index, to choose one treasure of the component; the others leave it
    // at its default.
    data.Index = index;
    data.ComponentId = componentId;
    SendGameEvent(DRAVON_EVENT_GETCOMPONENT_TREASURE_NAME, &data, true);
    return answer;
}

bool DravonItemEntity::IsAnimBlocked(i32 componentId)
{
    bool answer = false;
    DravonActionEventData data;
    data.Value = &answer;
    data.ComponentId = componentId;
    SendGameEvent(DRAVON_EVENT_IS_ANIMATION_BLOCKED, &data, true);
    return answer;
}

// ---- Trading, stimulants, stamina, movement and the shelter ----

namespace
{
// Both trade orders build their request here, so they agree on whose goods the partner offers.
DravonTradeRequest TradeRequestFor(DravonItemEntity* partner)
{
    DravonTradeRequest request;
    request.Partner = partner;
    // Without a partner there is no container to take, and PartnerInventory stays at its default.
    // The request is still sent.
    if (partner != nullptr)
    {
        // While scavenging the partner trades from its own equipment. In the shelter the shared
        // stock is used, whoever the partner is.
        request.PartnerInventory = GetDravonGameDelegate().IsScavenge()
                                       ? &partner->GetEquipmentContainer()
                                       : &GetDravonGlobalState().GetGlobalInventory();
    }
    return request;
}
} // namespace

void DravonItemEntity::StartTrading(DravonItemEntity* partner)
{
    DravonTradeRequest request = TradeRequestFor(partner);
    SendGameEvent(DRAVON_EVENT_TRADE, &request, true);
}

void DravonItemEntity::StartNPCRequestTrading(DravonItemEntity* partner)
{
    DravonTradeRequest request = TradeRequestFor(partner);
    SendGameEvent(DRAVON_EVENT_NPCREQUEST, &request, true);
}

void DravonItemEntity::ConsumeStimulant(i32 kind, i32 count)
{
    DravonConsumeStimulantRequest request;
    request.Kind = kind;
    request.Count = count;
    SendGameEvent(DRAVON_EVENT_CONSUME_STIMULANT, &request, true);
}

void DravonItemEntity::SetStaminaParams(float a, float b, float c, float d, float e, float f)
{
    DravonStaminaParams params;
    // The order of the arguments is the order of the slots: a goes to Values[0] and f to
    // Values[5].
    const float given[6] = {a, b, c, d, e, f};
    for (i32 i = 0; i < 6; ++i)
        params.Values[i] = given[i];
    SendGameEvent(DRAVON_EVENT_SETSTAMINAPARAMS, &params, true);
}

float DravonItemEntity::GetStamina(float* share)
{
    DravonStaminaQuery query;
    SendGameEvent(DRAVON_EVENT_GETSTAMINA, &query, true);
    // The share is an optional second answer of the same event; callers that want only the stamina
    // pass null.
    if (share != nullptr)
        *share = query.Share;
    return query.Stamina;
}

void DravonItemEntity::SetMovementSpeedMultipliers(float a, float b, float c, float d)
{
    DravonMovementSpeedMultipliers multipliers;
    multipliers.Multipliers[0] = a;
    multipliers.Multipliers[1] = b;
    multipliers.Multipliers[2] = c;
    multipliers.Multipliers[3] = d;
    SendGameEvent(DRAVON_EVENT_SETMOVEMENTSPEEDMULTIPLIERS, &multipliers, true);
}

void DravonItemEntity::RewriteShelterParams(DravonGameEntity* entity)
{
    // The event goes to this entity's components, and `entity` is merely the payload, passed on
    // unchecked even when null.
    SendGameEvent(DRAVON_EVENT_REWRITESHELTERPARAMS, entity, true);
}
