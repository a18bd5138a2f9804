#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "core/weak/SafePointer.h"

class DravonInventoryContainer;

// The payloads the trading panel sends a trader. Results are written into
// the fields marked so; a field the trader cannot answer stays as the
// sender set it.

// DRAVON_EVENT_GETTRADEDATA (186).
struct DravonTradeDataQuery
{
    // Result: the trader record's StringName.
    NameString TraderStringName;
    // Result: one greeting line picked from the record's GreetingsSpeech.
    NameString Greeting;
    // Result: the trader's working copy of its whole stock.
    SafePointer<DravonInventoryContainer> TradingInventory;
    // Result: the names the trader buys (valid while the trader lives).
    const DynarraySafe<NameString>* AcceptedItemNames = nullptr;
};

// DRAVON_EVENT_EVALUATETRADEITEM (187): one item on the table.
struct DravonTradeItemEvaluation
{
    NameString ItemName;
    // Result: the line the trader says about the item (left alone without
    // grades).
    NameString Speech;
    // The item is the trader's (else the player's).
    bool TradersItem = false;
    // The item's condition, 0 to 1; below 0: no condition.
    float Condition = -1.0f;
    // Result: the item's value.
    float Value = 0.0f;
};

// DRAVON_EVENT_EVALUATETRADE (188): the whole offer on the table.
struct DravonTradeOfferEvaluation
{
    SafePointer<DravonInventoryContainer> PlayerOffer;
    SafePointer<DravonInventoryContainer> TraderOffer;
    // Result: whether the trader takes the offer (left alone without grades).
    bool Accept = false;
    // Result: the trader's line about the offer (left alone without grades).
    NameString Speech;
};

// DRAVON_EVENT_ENDTRADING (185): the offer as the panel closed on it.
struct DravonTradeEnd
{
    SafePointer<DravonInventoryContainer> PlayerOffer;
    SafePointer<DravonInventoryContainer> TraderOffer;
    bool Accepted = false;
};
