#pragma once
#include "core/names/NameString.h"

// Two rules of the running scenario that act on items: trade prices changed
// for chosen items on chosen days, and the items that exist only in winter.
// Main thread only.

// The price factor of the item named `itemName` today: the PriceMult of the
// first of the run's price rules (its timeline's ItemPriceChangeRules), in
// order, whose days From to To (both included, compared as signed numbers)
// hold the campaign's current day and whose ItemNames hold the name
// (interned comparison); 1 when none does. Trading asks it for each traded
// item.
float GetItemPriceMultiplier(const NameString& itemName);

// Winter has ended: the winter items (those carrying GetWinterItemTag)
// vanish. In order: every item entity of the scene whose host or a child
// host listens to DRAVON_EVENT_TAKECRAFTEDITEMS (the crafting and building
// stations) gets DRAVON_EVENT_DESTROYCRAFTEDITEMS (children included) with
// its own copy of the tag list (a DynarraySafe<NameString>) and destroys the
// crafted items carrying those tags; then every stack of an item defined
// with all those tags leaves the shelter's global inventory and the own
// inventory of every loot container of the scene (CollectLootContainers),
// with all its pieces, equipped ones included. The campaign calls it when
// its winter switches off.
void RemoveWinterItems();
