#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/items/DravonItemCountEntry.h"
#include "game/items/DravonLootContainerInfo.h"
#include "platform/Types.h"

class DravonItemElementConfig;
class DravonLootGeneratorConfig;

// One run of a loot generator definition: which items a place holds
// (Generate), and in which of the scene's containers each piece lies
// (PlaceLoot). A plain value that lives for one generation or placement;
// it does not own the definition. Every random decision draws from the
// engine's shared generators (RandomMWC for picks, RandomLCG for unit
// draws) in the order given below, so a seeded run repeats exactly.
// Main thread only.
struct DravonLootGenerator
{
    // LootGroup: every item qualifies whatever its MinLootLocationGroup.
    static constexpr u8 kAnyLootGroup = 255;
    // No single draw loop places more pieces than this: a pool asking for
    // billions would hold the game for minutes and take its memory. The
    // loop stops there with a warning.
    static constexpr u32 kMaxPiecesDrawn = 1u << 16;
    // The smallest value of a value budget's candidates starts here, so it
    // is never above it.
    static constexpr float kSmallestValueStart = 1000.0f;

    DravonLootGenerator() = default;
    DravonLootGenerator(const DravonLootGeneratorConfig* definition, u8 lootGroup)
        : Definition(definition), LootGroup(lootGroup)
    {
    }

    // Appends the generated items to `items` (adding n of an item raises its
    // entry's count, or appends an entry with the definition's index);
    // nothing without a definition.
    //  1. Each fixed pool entry, in order: its quantity q is MinQuantity plus
    //     one MWC draw modulo (MaxQuantity - MinQuantity + 1), both ends
    //     included, when MaxQuantity >= MinQuantity and MaxQuantity is not 0;
    //     otherwise 0, without a draw. Its candidates are the item it names
    //     (an unknown name is logged by the item configuration), or, with
    //     tags, every definition carrying all of them and "Scavengable";
    //     those whose MinLootLocationGroup exceeds LootGroup drop out (the
    //     last candidate taking the dropped one's place). In value mode q is
    //     a budget: while it is above 0 one candidate is picked (MWC) among
    //     those worth at most the budget, or else among those worth the
    //     least (never more than kSmallestValueStart), and its value is
    //     spent; candidates worth 0 or less are left out, since they would
    //     never use the budget up, and nothing to pick from ends the budget.
    //     Otherwise a single candidate gets all q at once (an entry of count
    //     0 for q = 0) and several get q picks (MWC) of one piece each.
    //  2. The random draw: n = MinRandomItems plus one MWC draw modulo
    //     (MaxRandomItems - MinRandomItems) when the maximum is larger (the
    //     maximum itself is never drawn), n = MinRandomItems when they are
    //     equal, none when the maximum is below the minimum or 0. Its
    //     candidates are every "Scavengable" definition of the loot group
    //     when the random pool is empty, else each pool entry's definitions
    //     in turn (all of its tags, "Scavengable" not added; or the named
    //     one), those of the loot group only; a definition may be listed
    //     twice and then counts twice. Each draw takes a unit LCG draw u and
    //     walks the candidates summing their weights, 1 / effective value
    //     (those worth 0 or less weigh nothing), choosing the first at which
    //     the sum reaches u x the total; the budget n goes down by the
    //     chosen item's effective value with UseValueInRandomPoolBounds, by
    //     1 otherwise (also when none was chosen). A total weight of 0 ends
    //     the draw at once.
    void Generate(DynarraySafe<DravonItemCountEntry>& items) const;

    // The ValueMul of the first "Value Multipliers" entry naming the item; 1
    // without one or without a definition.
    float GetValueMultiplier(const NameString& itemName) const;
    // The item's Value times its multiplier.
    float GetEffectiveValue(const DravonItemElementConfig& item) const;
    // The definition's MaxContainerWeightDistortion clamped to [0, 1]; 0
    // without a definition.
    float GetWeightDistortion() const;

    const DravonLootGeneratorConfig* Definition = nullptr;
    u8 LootGroup = kAnyLootGroup;
};

// ---- Placement (DravonLootPlacement.cpp) ----

// Places `items` into the scene's loot containers; entries placed completely
// leave the list (the last entry taking the place of one that leaves), so
// that only the skipped ones stay:
//  1. every entry is logged, "LootGenerator: Item [%s] of quantity [%u] to
//     place";
//  2. the containers are collected (CollectLootContainers);
//  3. each entry, in order, unless skipped (IsLootItemExcluded; or an item
//     the item configuration does not hold, logged "LootGenerator: Item
//     [%s] not found!"), gets its pieces placed one by one into the
//     container ChooseLootContainer picks, raising that container's
//     PlacedValue by the item's Value (without its multiplier), until none
//     is chosen; an entry whose pieces all went leaves the list;
//  4. when there is at least one container, every entry still in the list
//     and not excluded is warned about, "LootGenerator: Item [%s] of
//     quantity [%d] has no designated container and is placed randomly",
//     and its pieces go one by one into containers picked with RandomMWC
//     (their PlacedValue stays; an item without a definition is drawn for
//     but lands nowhere); it leaves the list.
// An entry of more than DravonLootGenerator::kMaxPiecesDrawn pieces places
// that many, with a warning; the rest is dropped. Without containers the
// whole list stays.
void PlaceLoot(const DravonLootGenerator& generator, DynarraySafe<DravonItemCountEntry>& items);

// Appends one record per loot container of the scene: every live item
// entity (template kind derived from 771) below the entity manager's root,
// in the entity manager's order, whose host or a child host listens to
// DRAVON_EVENT_GETLOOTINFO, after asking it (children included) what it
// would like to hold.
void CollectLootContainers(DynarraySafe<DravonLootContainerInfo>& containers);

// Whether the placement leaves the item out: the first story scenario
// ("ZK_Story1") has no "BrokenToy", and the running timeline's
// BannedItemsFromScavenge are never placed.
bool IsLootItemExcluded(const NameString& itemName);

// The score of `container` for pieces of `item` (whose effective value is
// `effectiveValue`): -1 without pool entries. When the piece still fits
// under the container's MaxTotalValue (effectiveValue + PlacedValue at most
// MaxTotalValue; a MaxTotalValue of 0 or less sets no cap), the first pool
// entry that matches decides (an item-name entry naming the item, or a tag
// entry whose tag the item carries), giving its weight; no match gives -1.
// Over the cap, item-name entries no longer count: the largest weight of the
// matching tag entries, or -1. A container that is gone scores -1.
double ScoreLootContainer(const DravonLootContainerInfo& container, const DravonItemElementConfig& item,
                          float effectiveValue);

// The index of the container a piece of `item` goes to; -1 for none. With
// c the largest score (at least 0), each container of positive score s, in
// order, sums t x s + f and s + f, where f = (1 - PlacedValue /
// MaxTotalValue) x c (0 for a MaxTotalValue of 0 or less) and t = 1, or,
// with a weight distortion d above 0 (GetWeightDistortion), t = 1 - d x u
// with u a unit LCG draw for that container. The first container with the
// largest positive first sum wins; without one, the first with the largest
// positive second sum; without one, none.
i32 ChooseLootContainer(const DravonLootGenerator& generator,
                        const DynarraySafe<DravonLootContainerInfo>& containers,
                        const DravonItemElementConfig& item);
