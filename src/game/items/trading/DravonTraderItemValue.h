#pragma once
#include "core/names/NameString.h"

// What a trader knows about the price of one item it has dealt with: the
// day's price change of the item, the factors applied when the trader buys
// and when it sells, and the item definition's Value. A new record has the
// three factors at 1.0. Plain data, held by value in the trader's table.
struct DravonTraderItemValue
{
    NameString Name;
    float PriceMultiplier = 1.0f;
    float BuyMultiplier = 1.0f;
    float SellMultiplier = 1.0f;
    float BaseValue = 0.0f;
};
