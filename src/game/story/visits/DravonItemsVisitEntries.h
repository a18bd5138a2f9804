#pragma once
#include "core/containers/Dynarray.h"
#include "game/flow/DravonSimpleItemListEntry.h"
#include "game/story/visits/DravonVisitEntry.h"
#include "game/story/visits/DravonVisitItemSetEntry.h"
#include "platform/Types.h"
#include "reflection/RTTIRegistration.h"

// The visits that trade in items with the shelter's stock (the campaign
// state's global inventory): a visitor who gives items, and one who asks for
// a set of them, perhaps with a reward.
//
// Main thread only, like every visit.

// A visitor who offers items: the panel lists them ("OFFER"), and the
// accepting answer puts them into the shelter's stock before the plain
// acceptance.
class DravonGiveItemsVisitEntry : public RTTIReflected<DravonGiveItemsVisitEntry, DravonVisitEntry>
{
public:
    static constexpr const char* kRTTIClassName = "DravonGiveItemsVisitEntry";
    static void RegisterRTTI(RTTIClassBuilder<DravonGiveItemsVisitEntry>& builder);

    // Editor list; no effect on the forms.
    static constexpr u32 kItemListFlags = 0x100000;

    // Each item's definition index is looked up again by name in the item
    // configuration (-1, logged there, for a name it lacks), so a stored
    // index never outlives a change of that configuration.
    void OnPostDeserialize(u32 mode) override;

    i32 GetPanelMode() const override { return kPanelOffer; }
    // Appends every item offered, as stored.
    void GetPanelItems(DynarraySafe<DravonSimpleItemListEntry>& items) const override;
    // Every item's count goes into the shelter's stock (an item without a
    // definition adds nothing), then the plain acceptance.
    void OnAccept() override;

    DynarraySafe<DravonSimpleItemListEntry> m_itemsToGive;
};

// A visitor who asks for items: the first of `m_demands` the shelter's
// stock can pay with unequipped pieces is the one asked for ("DEMAND"), and
// the accepting answer pays it and receives `m_reward`.
class DravonDemandItemsVisitEntry : public RTTIReflected<DravonDemandItemsVisitEntry, DravonVisitEntry>
{
public:
    static constexpr const char* kRTTIClassName = "DravonDemandItemsVisitEntry";
    // 2 added "alms mode" and "Reward".
    static constexpr u32 kClassVersion = 2;
    static void RegisterRTTI(RTTIClassBuilder<DravonDemandItemsVisitEntry>& builder);

    // Editor lists; no effect on the forms.
    static constexpr u32 kItemListFlags = 0x100000;
    static constexpr const char* kDemandsHelp =
        "List of item sets - the earliest that meets the conditions is chosen";

    // The index of the first set of `m_demands` the shelter's stock can pay;
    // -1 when none can.
    i32 ChooseDemandSet() const;
    // Whether the visitor asks as for alms; offered to the panel and the
    // scripts, the visit itself never reads it.
    bool IsAlmsMode() const { return m_almsMode; }

    // Some set can be paid.
    bool CanHelp() const override { return ChooseDemandSet() >= 0; }
    i32 GetPanelMode() const override { return kPanelDemand; }
    // Appends the items of the set asked for: the first payable one, or the
    // first one when none is (nothing without sets).
    void GetPanelItems(DynarraySafe<DravonSimpleItemListEntry>& items) const override;
    // Pays the chosen set from the stock, adds the reward to it, then the
    // plain acceptance. With no payable set (the panel offers no such
    // answer then) it logs a warning and changes nothing: neither the
    // stock, the visit's state nor the visitor's blackboard.
    void OnAccept() override;

    DynarraySafe<DravonVisitItemSetEntry> m_demands;
    bool m_almsMode = true;
    DynarraySafe<DravonSimpleItemListEntry> m_reward;
};
