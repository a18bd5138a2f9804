#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "game/items/DravonItemCountEntry.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// One entry of a fixed item pool: an item by name, or the items carrying all
// of some tags, and how many of it (or, with m_useValueInsteadOfQuantity,
// what value of it) the placement puts down.
class DravonItemPoolItemEntry : public RTTIReflected<DravonItemPoolItemEntry, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "DravonItemPoolItemEntry";
    static void RegisterRTTI(RTTIClassBuilder<DravonItemPoolItemEntry>& builder);

    // Adds what the entry generates to `counts` (AddItemCount), drawing from
    // RandomMWC and finding definitions in the game's item configuration:
    //  1. One draw always comes first: the amount is m_minQuantity plus the
    //     draw modulo the span of the two bounds, both included
    //     (GetEffectiveMaxQuantity). An amount of 0 generates nothing.
    //  2. The candidates: without tags the one definition named m_name
    //     (FindEntryIndex; an unknown name is logged and generates nothing),
    //     else every definition holding all of m_tags, in list order.
    //  3. Quantity mode: one candidate gets the whole amount at once;
    //     among several, each of `amount` pieces goes to the candidate of
    //     one more draw modulo their number.
    //  4. Value mode: the amount is a value budget. While it is above 0,
    //     the candidates worth at most the budget (when there is none, the
    //     cheapest) are drawn from and the piece's value is spent; the last
    //     piece may overspend. Candidates worth 0 or less are left out
    //     (warned), and the budget stops when no candidate can lower it
    //     any more (a value too small for the float budget), so the loop
    //     always ends.
    // Pieces placed one by one (several candidates, or value mode) stop
    // after kMaxPiecesDrawnOneByOne with a warning: a pool that asks for
    // billions would otherwise hold the game for minutes.
    void GenerateItems(DynarraySafe<DravonItemCountEntry>& counts) const;

    // The most pieces one generation places one draw at a time.
    static constexpr u32 kMaxPiecesDrawnOneByOne = 1u << 16;

    // Adds `count` pieces of the item `name` to `counts`: to the entry with
    // that interned name, else as a new entry (DravonItemCountEntry's
    // constructor finds its definition).
    static void AddItemCount(DynarraySafe<DravonItemCountEntry>& counts, const NameString& name, u32 count);

    // The upper bound the draw uses: m_maxQuantity, or m_minQuantity when
    // the data has the maximum below the minimum.
    u32 GetEffectiveMaxQuantity() const;
    // Warns, naming `owner` (what holds the pool), when m_maxQuantity is
    // below m_minQuantity; answers whether the bounds are in order. Loading
    // code calls it on the pools it has read.
    bool CheckQuantityBounds(const char* owner) const;

    NameString m_name;
    DynarraySafe<NameString> m_tags;
    u32 m_minQuantity = 0;
    u32 m_maxQuantity = 0;
    bool m_useValueInsteadOfQuantity = false;
};
