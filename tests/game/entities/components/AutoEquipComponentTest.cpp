/*
 * Gives a character some items, attaches the auto-equip component and reads back what is worn, how
 * worn out the pieces are and which carry requests were sent. CarrierComponent plays the movement
 * side: it answers what is carried from the character's equipped slots and logs requests into the
 * fixture's call list. The fixture fills the global item configuration, weapon list and scavenge
 * switch before the character exists and restores or clears them afterwards. The switch must be on
 * when the kit is attached, as that is when the kit decides whether to listen.
 */
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/components/DravonAutoEquipComponent.h"
#include "game/entities/components/DravonDamageEvent.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/movement/DravonCarriedItemQuery.h"
#include "game/movement/DravonCarryItemRequest.h"
#include "game/shelter/DravonGlobalState.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

// The scavenger's night kit: what a character puts on from its own
// inventory during the scavenge, what a shot wears out, and that the end of
// the night takes everything off again; nothing of it outside the night.
namespace autoequiptest
{
using Slot = DravonItemElementConfig;
using Calls = std::vector<std::string>;

NameString N(const char* text)
{
    return NameString(text);
}

// The movement component as far as the kit asks it: a character carries
// what it has equipped, slot by slot, until told to put a slot's item away
// (a carry request with the empty name and the slot); each carry request is
// written as "carry:<name>:<value>".
class CarrierComponent : public DravonComponent
{
public:
    CarrierComponent(DravonItemEntity& character, Calls& calls) : m_character(character), m_calls(calls)
    {
        SubscribeTo(DRAVON_EVENT_GETCARRIEDITEM);
        SubscribeTo(DRAVON_EVENT_CARRYITEM);
    }

    // Just the two subscribed events arrive here, so what is not the query is taken as a carry
    // request and its payload cast accordingly; a further subscription needs its own branch before
    // that cast.
    void HandleGameEvent(DravonComponentHost&, i32 eventId, void* payload, void*) override
    {
        if (eventId == DRAVON_EVENT_GETCARRIEDITEM)
        {
            auto* carried = static_cast<DravonCarriedItemQuery*>(payload);
            // Each slot is written, with null for an empty one, so nothing the sender left in the
            // query survives.
            for (u32 slot = 0; slot < static_cast<u32>(DravonCarriedItemQuery::kSlotCount); ++slot)
            {
                const NameString worn = m_character.GetEquippedItemInSlot(slot);
                // An item put away counts as not carried even while it is still equipped, which is
                // the state between the carry request and the unequipping.
                carried->slotItems[slot] =
                    worn.IsEmpty() || m_putAway[slot] ? nullptr : GetDravonItemConfig().FindEntry(worn);
            }
            return;
        }
        const auto* request = static_cast<const DravonCarryItemRequest*>(payload);
        m_calls.push_back("carry:" + std::string(request->itemName.c_str()) + ":" +
                          std::to_string(request->value));
        // The range test guards the array index, since the value is the sender's. A flag once set
        // stays set for this component's life; a new character brings a new carrier with cleared
        // flags.
        if (request->itemName.IsEmpty() && request->value >= 0 &&
            request->value < DravonCarriedItemQuery::kSlotCount)
            m_putAway[request->value] = true;
    }

private:
    DravonItemEntity& m_character;
    Calls& m_calls;
    bool m_putAway[DravonCarriedItemQuery::kSlotCount] = {};
};

class AutoEquip : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The entries go in before the character is made, because items are looked up here by
        // name. The gun, melee, torso and head slots get two candidates each, so that a test can
        // tell which one is preferred.
        GetDravonItemConfig().Reset();
        Define("Rifle", Slot::kSlotGun);
        Define("Knife", Slot::kSlotMeelee);
        Define("Pistol", Slot::kSlotGun);
        // A melee weapon the scavengers never pick.
        Define("Crowbar", Slot::kSlotMeelee);
        Define("Vest", Slot::kSlotTorso);
        Define("Jacket", Slot::kSlotTorso);
        Define("Cap", Slot::kSlotHead);
        Define("Helmet", Slot::kSlotHead);
        Define("Backpack", Slot::kSlotBag);
        Define("Rope", Slot::kSlotNone);
        m_savedWeapons.Assign(GetDravonMainParams().m_dwellerWeapons);
        DynarraySafe<NameString>& weapons = GetDravonMainParams().m_dwellerWeapons;
        weapons.Free();
        // The order is the preference: with a pistol and a rifle both at hand, the rifle takes the
        // gun slot because it stands first.
        for (const char* weapon : {"Rifle", "Knife", "Pistol"})
            weapons.Add(N(weapon));
        GetDravonGlobalState().Clear();
        GetDravonGameDelegate().SetScavengeForTesting(true);

        m_character = std::make_unique<DravonItemEntity>();
        m_character->SetGroup(m_character->GetGroup() | DRAVON_GROUP_DWELLER);
        // The carrier goes on before the kit, so a query for carried items that the kit sends
        // finds someone to answer it.
        m_character->AddComponent(new CarrierComponent(*m_character, m_calls));
    }

    void TearDown() override
    {
        // The character goes first, while the call list and the configurations that its components
        // were made with still exist.
        m_character.reset();
        GetDravonGameDelegate().SetScavengeForTesting(false);
        GetDravonMainParams().m_dwellerWeapons.Assign(m_savedWeapons);
        GetDravonGlobalState().Clear();
        GetDravonItemConfig().Reset();
    }

    static void Define(const char* name, u32 slot)
    {
        DravonItemElementConfig definition;
        definition.m_name = N(name);
        definition.m_slot = slot;
        // The full health of a piece; the wear test counts down from this 5.
        definition.m_hp = 5.0f;
        GetDravonItemConfig().GetEntries().Add(definition);
    }

    DravonInventoryContainer& Own() { return m_character->GetEquipmentContainer(); }

    void Give(std::initializer_list<const char*> items)
    {
        for (const char* item : items)
            Own().AddItems(N(item), 1);
    }

    // The kit's component made as the data builds it, attached.
    void AttachKit() { m_character->AddComponent(m_kitConfig.CreateComponent(0)); }

    // "gun=.. melee=.. torso=.. head=.. bag=..", empty slots left blank.
    std::string Worn() const
    {
        const char* names[] = {"gun", "melee", "torso", "head", "bag"};
        std::string worn;
        // The slot numbers start at 1 for the gun, hence the minus one into the names. A jacket
        // alone gives "gun= melee= torso=Jacket head= bag=".
        for (u32 slot = Slot::kSlotGun; slot <= Slot::kSlotBag; ++slot)
        {
            worn += (worn.empty() ? "" : " ") + std::string(names[slot - 1]) + "=" +
                    m_character->GetEquippedItemInSlot(slot).c_str();
        }
        return worn;
    }

    float PieceHP(const char* item)
    {
        // The false keeps the look-up from adding a missing item. The index is then negative and
        // -1 is returned, which cannot pass for a health value. Of several pieces in a stack only
        // the first one's health is read.
        const i32 index = Own().FindOrAddElement(N(item), false);
        return index < 0 ? -1.0f : Own().GetElements()[index].GetEntries()[0].m_hp;
    }

    static void Hit(DravonItemEntity& character, i32 hitKind)
    {
        DravonDamageEvent hit;
        // The damage of 2 differs from the 1 that a shot costs a piece, so taking the whole damage
        // off the armour would show.
        hit.Damage = 2.0f;
        hit.HitKind = hitKind;
        character.SendGameEvent(DRAVON_EVENT_REDUCEHP, &hit, true);
    }

    // Swapping empties the log, so the next call returns only what was recorded since this one.
    Calls TakeCalls()
    {
        Calls taken;
        taken.swap(m_calls);
        return taken;
    }

    DynarraySafe<NameString> m_savedWeapons;
    DravonAutoEquipComponentConfig m_kitConfig;
    Calls m_calls;
    std::unique_ptr<DravonItemEntity> m_character;
};

TEST_F(AutoEquip, FreeSlotsTakeTheFirstSuitableItemAndTheMostPreferredListedWeapon)
{
    const struct
    {
        const char* label;
        std::initializer_list<const char*> inventory;
        // Put on before the kit comes.
        const char* alreadyWorn;
        const char* worn;
    } cases[] = {
        {"a pistol and a knife", {"Pistol", "Knife"}, nullptr, "gun=Pistol melee=Knife torso= head= bag="},
        {"the rifle comes first in the list",
         {"Pistol", "Rifle", "Knife"},
         nullptr,
         "gun=Rifle melee=Knife torso= head= bag="},
        {"an unlisted weapon is never chosen",
         {"Crowbar", "Pistol"},
         nullptr,
         "gun=Pistol melee= torso= head= bag="},
        {"a worn torso stays, the free head takes the first head item",
         {"Jacket", "Vest", "Cap", "Helmet"},
         "Vest",
         "gun= melee= torso=Vest head=Cap bag="},
        {"armour and bag from the first stack of their slot",
         {"Rope", "Jacket", "Vest", "Helmet", "Backpack"},
         nullptr,
         "gun= melee= torso=Jacket head=Helmet bag=Backpack"},
        {"nothing to put on", {"Rope"}, nullptr, "gun= melee= torso= head= bag="},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        // Each case needs a fresh character. TearDown has to come first, so that SetUp saves the
        // restored weapon list and not the test's own.
        TearDown();
        SetUp();
        Give(c.inventory);
        if (c.alreadyWorn != nullptr)
            ASSERT_TRUE(m_character->EquipItem(N(c.alreadyWorn)));
        AttachKit();
        EXPECT_EQ(Worn(), c.worn);
    }
}

TEST_F(AutoEquip, WhatTheScavengerFindsIsPutOnWhenTheInventoryChanges)
{
    AttachKit();
    EXPECT_EQ(Worn(), "gun= melee= torso= head= bag=");
    // The crowbar arrives first and fits the free melee slot, but it is not in the weapon list, so
    // the slot waits for the knife.
    Give({"Crowbar", "Knife"});
    EXPECT_EQ(Worn(), "gun= melee=Knife torso= head= bag=");
    // A more preferred weapon found later does not replace a weapon in use.
    Give({"Rifle", "Pistol"});
    EXPECT_EQ(Worn(), "gun=Rifle melee=Knife torso= head= bag=");
    // A notice with another code (equipping tells code 1) changes nothing.
    Give({"Helmet"});
    // Adding the helmet has already put it on, so it is taken off again to free the head slot. The
    // slot must then stay free until a notice with code 0 is sent by hand.
    m_character->UnEquipItem(N("Helmet"), false);
    EXPECT_EQ(Worn(), "gun=Rifle melee=Knife torso= head= bag=");
    Own().NotifyListeners(0);
    EXPECT_EQ(Worn(), "gun=Rifle melee=Knife torso= head=Helmet bag=");
}

TEST_F(AutoEquip, OnlyAShotWearsTheCarriedTorsoAndHeadItems)
{
    const struct
    {
        const char* label;
        i32 hitKind;
        float armourHP;
    } cases[] = {
        {"shot", DRAVON_HIT_SHOT, 4.0f},
        {"close combat", DRAVON_HIT_CLOSE_COMBAT, 5.0f},
        {"back attack", DRAVON_HIT_BACK_ATTACK, 5.0f},
        {"other", DRAVON_HIT_OTHER, 5.0f},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        TearDown();
        SetUp();
        Give({"Jacket", "Helmet", "Knife", "Backpack"});
        AttachKit();
        ASSERT_EQ(Worn(), "gun= melee=Knife torso=Jacket head=Helmet bag=Backpack");
        // One shot takes the torso and head pieces from 5 to 4. The knife and the backpack are
        // equipped as well and must keep their 5, so being worn is not enough to be worn out.
        Hit(*m_character, c.hitKind);
        EXPECT_FLOAT_EQ(PieceHP("Jacket"), c.armourHP);
        EXPECT_FLOAT_EQ(PieceHP("Helmet"), c.armourHP);
        EXPECT_FLOAT_EQ(PieceHP("Knife"), 5.0f);
        EXPECT_FLOAT_EQ(PieceHP("Backpack"), 5.0f);
    }
}

TEST_F(AutoEquip, TheNightsEndPutsAwayTheArmourAndEmptiesEverySlot)
{
    Give({"Vest", "Helmet", "Pistol", "Knife", "Backpack"});
    // Put on by someone else: it goes too.
    ASSERT_TRUE(m_character->EquipItem(N("Vest")));
    AttachKit();
    ASSERT_EQ(Worn(), "gun=Pistol melee=Knife torso=Vest head=Helmet bag=Backpack");
    // Drops what equipping and attaching may have logged, so the list compared below holds the
    // calls of the night's end alone.
    TakeCalls();
    m_character->SendGameEvent(DRAVON_EVENT_ONENDDAYORNIGHT, nullptr, true);
    EXPECT_EQ(Worn(), "gun= melee= torso= head= bag=");
    EXPECT_TRUE(m_character->GetEquippedItemsLive().IsEmpty());
    // Slot by slot: the weapons and the bag leave the hand as they are
    // unequipped, the torso and head items are put away first.
    EXPECT_EQ(TakeCalls(), (Calls{"carry::1", "carry::2", "carry::3", "carry::4", "carry::5"}));
}

TEST_F(AutoEquip, OutsideTheScavengeTheKitDoesNothing)
{
    Give({"Jacket", "Knife"});
    GetDravonGameDelegate().SetScavengeForTesting(false);
    AttachKit();
    EXPECT_EQ(Worn(), "gun= melee= torso= head= bag=");
    // It never started listening: a change during a later night puts
    // nothing on.
    GetDravonGameDelegate().SetScavengeForTesting(true);
    Give({"Helmet"});
    EXPECT_EQ(Worn(), "gun= melee= torso= head= bag=");

    // Put on without the kit's help, so that there is a piece which a shot could wear out and the
    // night's end could take off.
    ASSERT_TRUE(m_character->EquipItem(N("Jacket")));
    GetDravonGameDelegate().SetScavengeForTesting(false);
    Hit(*m_character, DRAVON_HIT_SHOT);
    m_character->SendGameEvent(DRAVON_EVENT_ONENDDAYORNIGHT, nullptr, true);
    GetDravonGameDelegate().SetScavengeForTesting(true);
    EXPECT_FLOAT_EQ(PieceHP("Jacket"), 5.0f);
    EXPECT_EQ(Worn(), "gun= melee= torso=Jacket head= bag=");
}
} // namespace autoequiptest
