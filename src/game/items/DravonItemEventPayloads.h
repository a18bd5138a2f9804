#pragma once
#include "core/names/NameString.h"
#include "platform/Types.h"

class DravonGameEntity;
class DravonInventoryContainer;
class DravonItemEntity;

// The payload records of the item entity's event-only operations: the item
// entity fills the answer fields with their presets, raises the event with
// recursion, and answers what the crafting, heater, trading, stimulant,
// walking and story-item components wrote back. With no listener the preset
// is the answer. Operations whose payload is one plain value (a float, a
// name, an entity, a container) send that value itself.

// DRAVON_EVENT_ADDFUEL (171).
struct DravonAddFuelRequest
{
    bool Accepted = false;
    float Amount = 1.0f;
    bool Force = false;
};

// DRAVON_EVENT_CANCRAFTANYTHING (286), DRAVON_EVENT_CANCANCELCRAFTING (287)
// and DRAVON_EVENT_CANTAKECRAFTEDITEMS (163): who asks, and the answer.
struct DravonCraftingAskQuery
{
    DravonGameEntity* Asker = nullptr;
    bool Answer = false;
};

// DRAVON_EVENT_BEGINORCONTINUECRAFTING (151) and
// DRAVON_EVENT_BEGINORCONTINUEUPGRADING (152): the container the
// ingredients come from (the shelter's global inventory), the character
// operating the device, and whether the work goes on.
struct DravonContinueCraftingRequest
{
    DravonInventoryContainer* Inventory = nullptr;
    DravonGameEntity* Operator = nullptr;
    bool Answer = true;
};

// DRAVON_EVENT_GETCRAFTINGPROGRESS (154): the progress (-1 when nothing is
// being made) and whether it cannot be told.
struct DravonCraftingProgressQuery
{
    float Progress = -1.0f;
    bool Undetermined = false;
};

// DRAVON_EVENT_ISUSINGCRAFTERENABLED (155), DRAVON_EVENT_ISUPGRADEENABLED
// (156) and DRAVON_EVENT_ISTAKINGCRAFTEDITEMSENABLED (157): the answer, and
// a context the sender leaves null.
struct DravonCrafterEnabledQuery
{
    bool Answer = true;
    void* Context = nullptr;
};

// DRAVON_EVENT_GETCRAFTEDITEMS (165): the store of finished products, null
// until a crafter answers.
struct DravonCraftedItemsQuery
{
    DravonInventoryContainer* CraftedItems = nullptr;
};

// The item-action component events: DRAVON_EVENT_UPDATEITEMACTION (14,
// `Value` points at the action time, a float), DRAVON_EVENT_ITEMACTION_COMPLETE
// (15) and DRAVON_EVENT_ITEMACTION_INTERUPTED (16, no value),
// DRAVON_EVENT_UPDATEACTIONDURATION (289, a float answer),
// DRAVON_EVENT_SETACTIONENTITY (290, `User` runs the action),
// DRAVON_EVENT_ISDIALOGUE_FINISHED (291, a bool answer),
// DRAVON_EVENT_CAN_RUN_ACTION (292, a bool answer for `User`),
// DRAVON_EVENT_GETCOMPONENT_ICONINDEX (294), DRAVON_EVENT_GETCOMPONENT_ICONTEXTURENAME
// (295), DRAVON_EVENT_GETCOMPONENT_TREASURE_COUNT (296),
// DRAVON_EVENT_GETCOMPONENT_TREASURE_NAME (297) and
// DRAVON_EVENT_IS_ANIMATION_BLOCKED (299). `Value` points at the value or
// the answer (an i32, a NameString or a bool, by event), `ComponentId` says
// which of the entity's action components is meant; `Index` is the treasure
// entry of event 297. DRAVON_EVENT_GETCOMPONENTID (12) carries a
// DravonComponentIdQuery instead.
struct DravonActionEventData
{
    void* Value = nullptr;
    DravonGameEntity* User = nullptr;
    i64 Index = 0;
    i32 ComponentId = 0;
};

// DRAVON_EVENT_TRADE (183) and DRAVON_EVENT_NPCREQUEST (184): the trading
// partner and the inventory it trades from.
struct DravonTradeRequest
{
    DravonItemEntity* Partner = nullptr;
    DravonInventoryContainer* PartnerInventory = nullptr;
};

// DRAVON_EVENT_CONSUME_STIMULANT (252): what to consume (1 coffee, 2
// cigarettes, 4 booze), how many, and the two flags the stimulant component
// reads (whether its rules apply, whether items are taken from the stock),
// both off when a script asks.
struct DravonConsumeStimulantRequest
{
    i32 Kind = 0;
    i32 Count = 0;
    bool ApplyRules = false;
    bool ConsumeItems = false;
};

// DRAVON_EVENT_SETSTAMINAPARAMS (121): the six values given, then one the
// sender leaves 0, in the order of the stamina component's fields.
struct DravonStaminaParams
{
    float Values[7] = {};
};

// DRAVON_EVENT_GETSTAMINA (122): the stamina and its share of the maximum.
struct DravonStaminaQuery
{
    float Stamina = 0.0f;
    float Share = 0.0f;
};

// DRAVON_EVENT_SETMOVEMENTSPEEDMULTIPLIERS (123).
struct DravonMovementSpeedMultipliers
{
    float Multipliers[4] = {};
};

// ---- Biography indicator ----
// DRAVON_EVENT_UPDATEBIOLOGINDICATOR (236): the character card asks with
// both bytes 0 and reads HasNewEntry (1 while the character has a biography
// entry the player has not read); the details panel sends Acknowledge 1
// once the player has read it.
struct DravonBioLogIndicator
{
    u8 Acknowledge = 0;
    u8 HasNewEntry = 0;
};
// ---- End of biography indicator ----
