/*
 * Drives game characters through equipping, using, breaking and looting items, and checks the
 * outcome in inventories, parameters, the hand and the panel screen. Each test starts from a small
 * item catalogue built in SetUp and acts on one character. A component on that character answers
 * game events and writes the requests it gets as text into a call log, which the tests drain and
 * compare. The item config, game delegate, global state and scene are shared by the whole process,
 * so setup and teardown both reset them. Whether the character is a dweller and whether scavenging
 * is on decides which inventory a test must fill.
 */
#include "game/characters/DravonSpeechRequest.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/DravonTemplateTypes.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/flow/DravonGameStateBase.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemEntityTemplate.h"
#include "game/movement/DravonCarriedItemQuery.h"
#include "game/movement/DravonCarryItemRequest.h"
#include "game/movement/DravonCombatModeRequest.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DravonSpeakableCommentsConfig.h"
#include "core/random/RandomMWC.h"
#include "game/ui/DravonUIScreenWithPanels.h"
#include "game/ui/RecordingPanelScreen.h"
#include "scene/CompoundEntity.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

// Characters equipping weapons, clothes, a bag and tools from their
// inventory, wearing and breaking them, and searched containers handing
// their contents over: what the parameters, the inventories, the hand and
// the panel screen see.
namespace itemequipmenttest
{
using Calls = std::vector<std::string>;
using Slot = DravonItemElementConfig;

NameString N(const char* text)
{
    return NameString(text);
}

// The movement component as far as equipment asks it: answers what is held
// in hand per slot and takes or puts away what it is told, writing
// "carry:<name>:<value>" for each request and "combat:<on>:<second>" for a
// combat-mode switch.
class HandComponent : public DravonComponent
{
public:
    // Exactly these four events are subscribed to. The last branch of HandleGameEvent relies on
    // that, because it takes whatever is left to be a speech request.
    explicit HandComponent(Calls& calls) : m_calls(calls)
    {
        SubscribeTo(DRAVON_EVENT_CARRYITEM);
        SubscribeTo(DRAVON_EVENT_GETCARRIEDITEM);
        SubscribeTo(DRAVON_EVENT_SETCOMBATMODE);
        SubscribeTo(DRAVON_EVENT_SPEAK);
    }

    void HandleGameEvent(DravonComponentHost&, i32 eventId, void* payload, void*) override
    {
        if (eventId == DRAVON_EVENT_GETCARRIEDITEM)
        {
            // The query belongs to the asker and is filled in place. Every slot is written, so an
            // empty hand shows as null and not as whatever the query held before.
            auto* query = static_cast<DravonCarriedItemQuery*>(payload);
            for (i32 slot = 0; slot < DravonCarriedItemQuery::kSlotCount; ++slot)
                query->slotItems[slot] = m_hand[slot];
        }
        else if (eventId == DRAVON_EVENT_CARRYITEM)
        {
            // The call is logged before it is acted on, so even a request for an unknown item
            // leaves a trace while the hand stays as it was.
            const auto* request = static_cast<const DravonCarryItemRequest*>(payload);
            m_calls.push_back("carry:" + std::string(request->itemName.c_str()) + ":" +
                              std::to_string(request->value));
            // An empty name means put away, and then the value is the slot number: "carry::1"
            // empties slot 1. Numbers outside the slot range are logged and otherwise ignored.
            if (request->itemName.IsEmpty())
            {
                if (request->value >= 0 && request->value < DravonCarriedItemQuery::kSlotCount)
                    m_hand[request->value] = nullptr;
            }
            else if (const DravonItemElementConfig* definition = GetDravonItemConfig().FindEntry(request->itemName))
            {
                // With a name given, the slot comes from the item's definition and not from the
                // request's value. "carry:Pistol:0" therefore fills kSlotGun and not slot 0.
                m_hand[definition->m_slot] = definition;
            }
        }
        else if (eventId == DRAVON_EVENT_SETCOMBATMODE)
        {
            const auto* request = static_cast<const DravonCombatModeRequest*>(payload);
            m_calls.push_back(std::string("combat:") + (request->combatMode ? "1" : "0") + ":" +
                              (request->secondFlag ? "1" : "0"));
        }
        else
        {
            // All keys of one speech are joined into a single entry, so two keys give "say:A:B". A
            // speech without keys would still show up as a bare "say", which differs from no
            // speech at all.
            const auto* request = static_cast<const DravonSpeechRequest*>(payload);
            std::string said = "say";
            for (const NameString& key : request->Texts)
                said += ":" + std::string(key.c_str());
            m_calls.push_back(said);
        }
    }

    // Indexed by slot, null when nothing is held. The pointers refer to entries of the item
    // config, so they mean something only until that config is reset.
    const DravonItemElementConfig* m_hand[DravonCarriedItemQuery::kSlotCount] = {};

private:
    // Refers to the fixture's log, which has to outlive this component.
    Calls& m_calls;
};

// Answers the item-speech question with two keys.
class ItemSpeechComponent : public DravonComponent
{
public:
    ItemSpeechComponent() { SubscribeTo(DRAVON_EVENT_GETITEMSPEECH); }
    void HandleGameEvent(DravonComponentHost&, i32, void* payload, void*) override
    {
        // The asker passes its own array as the payload, and the keys are appended in the order in
        // which they should be spoken.
        auto* keys = static_cast<DynarraySafe<NameString>*>(payload);
        keys->Add(N("Items/Crate/Dusty"));
        keys->Add(N("Items/Crate/Heavy"));
    }
};

// The change codes the own container's listener heard.
std::vector<i32> g_containerChanges;
// The container takes a plain function as its listener, which cannot carry a pointer to the
// fixture. That is why the codes go into a global that has to be cleared by hand.
void RecordContainerChange(DravonComponent&, i32 code)
{
    g_containerChanges.push_back(code);
}

// A game state that does nothing but offer a recording panel screen, so panels opened through the
// delegate can be read back by the tests. The screen must have been created, as SetUp does, before
// anything asks for it.
class PanelState : public DravonGameStateBase
{
public:
    PanelState() : DravonGameStateBase("EquipmentTestPanels") {}
    DravonUIScreenWithPanels* GetPanelScreen() const override { return m_screen.Get(); }
    RecordingPanelScreen m_screen;
};

// Lives for the whole program: the delegate keeps pointing at it.
PanelState& ThePanelState()
{
    static PanelState* s_state = new PanelState;
    return *s_state;
}

DravonEquipmentPassiveMultiplierEntry Multiplier(const char* parameter, float value)
{
    DravonEquipmentPassiveMultiplierEntry entry;
    entry.m_parameterName = N(parameter);
    entry.m_multiplierValue = value;
    return entry;
}

// An item template under a name of the test's choosing.
class NamedItemTemplate : public DravonItemEntityTemplate
{
public:
    using Resource::SetResourceName;
};

// Fixture with a fresh catalogue, an empty shelter stock and one character who belongs to no
// dweller group until MakeDweller is called. Without that group, equipping draws on the
// character's own container.
class ItemEquipment : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Define appends without looking for an entry of the same name, so the catalogue has to be
        // empty first.
        GetDravonItemConfig().Reset();
        // Pistol and Rifle share a slot so that equipping one has to push out the other.
        Define("Pistol", Slot::kSlotGun);
        Define("Rifle", Slot::kSlotGun);
        // The reference must be used up before the next Define, because adding an entry may move
        // the ones already stored. The jacket's two effects, Cold times 0.5 and Warmth plus 3,
        // cover both kinds of passive change.
        DravonItemElementConfig& jacket = Define("Jacket", Slot::kSlotTorso);
        jacket.m_passiveMultipliers.Add(Multiplier("Cold", 0.5f));
        DravonEquipmentPassiveAddModifierEntry warmth;
        warmth.m_parameterName = N("Warmth");
        warmth.m_modifierValue = 3.0f;
        jacket.m_passiveAddModifiers.Add(warmth);
        // A multiplier of 0 destroys the old value: once Cold is 0, no division can bring it back.
        Define("Rags", Slot::kSlotTorso).m_passiveMultipliers.Add(Multiplier("Cold", 0.0f));
        DravonItemElementConfig& saw = Define("Saw", Slot::kSlotMeelee);
        // One hit point and damage on usage make a single use enough to break the saw. Its Speed
        // factor sits in the tool multipliers, a list separate from the passive ones the jacket
        // uses.
        saw.m_hp = 1.0f;
        saw.m_damageOnUsage = true;
        saw.m_brokenItemName = N("BrokenSaw");
        saw.m_speakOnBrokenItem = N("Speeches/SawBroke");
        saw.m_passiveToolMultipliers.Add(Multiplier("Speed", 0.5f));
        Define("BrokenSaw", Slot::kSlotNone);
        // The charm wears on usage but gets no hit points here, so it keeps the default of -1 that
        // the wear test reads back.
        Define("Charm", Slot::kSlotHead).m_damageOnUsage = true;
        // The shovel is the reverse case: it has hit points but no damage on usage, so an explicit
        // hit is needed to lower them.
        Define("Shovel", Slot::kSlotNone).m_hp = 5.0f;
        DravonItemElementConfig& backpack = Define("Backpack", Slot::kSlotBag);
        backpack.m_addSlotsToContainer = 2;
        backpack.m_stackSize = 1;
        // Two cans share one slot, so 5 cans need three slots and 9 cans need five. The slot
        // arithmetic in the bag and looting tests rests on this.
        Define("Can", Slot::kSlotNone).m_stackSize = 2;
        for (const char* loot : {"Rope", "Nails", "Wire", "Tape"})
            Define(loot, Slot::kSlotNone);

        GetDravonGameDelegate().SetScavengeForTesting(false);
        GetDravonGlobalState().Clear();
        DravonScene::StartNew();
        GetDravonGameDelegate().SetCurrentState(&ThePanelState());
        ThePanelState().m_screen.Create({"Inventory"});
        // Cleared after the delegate and screen are set up, so that whatever the preparation
        // recorded is not counted as the test's doing.
        ClearGameSystemCalls();
        g_containerChanges.clear();

        m_character = std::make_unique<DravonItemEntity>();
        // The fixture keeps this pointer to read the hand and never deletes it. It is set anew
        // each time the character is rebuilt.
        m_hand = new HandComponent(m_calls);
        m_character->AddComponent(m_hand);
        // The listener sits on the character's own container alone, so changes to the shelter's
        // stock never reach g_containerChanges.
        m_character->GetEquipmentContainer().AddListener(m_hand, RecordContainerChange);
    }

    // Also called from inside table tests, followed by SetUp, to give each row a clean world. The
    // calls stay paired because the framework's first SetUp and last TearDown enclose them. The
    // call log is not emptied here, so a row that checks calls has to take its own.
    void TearDown() override
    {
        // The character goes first, while the screen, scene and config it may still refer to are
        // in place.
        m_character.reset();
        ThePanelState().m_screen.Release();
        DravonScene::StartNew();
        GetDravonGameDelegate().SetScavengeForTesting(false);
        GetDravonGlobalState().Clear();
        GetDravonItemConfig().Reset();
        GetDravonSpeakableCommentsConfig().Reset();
        ClearGameSystemCalls();
        g_containerChanges.clear();
    }

    // Appends an item and returns the stored entry, not the local copy, so callers can go on
    // filling it. Fields the caller leaves alone keep their defaults.
    static DravonItemElementConfig& Define(const char* name, u32 slot)
    {
        DynarraySafe<DravonItemElementConfig>& entries = GetDravonItemConfig().GetEntries();
        DravonItemElementConfig definition;
        definition.m_name = N(name);
        definition.m_slot = slot;
        return entries[entries.Add(definition)];
    }

    // Adds the group bit and keeps the others. From then on the character equips from the
    // shelter's stock at home and from its own container while scavenging.
    void MakeDweller() { m_character->SetGroup(m_character->GetGroup() | DRAVON_GROUP_DWELLER); }

    static DravonInventoryContainer& Global() { return GetDravonGlobalState().GetGlobalInventory(); }
    DravonInventoryContainer& Own() { return m_character->GetEquipmentContainer(); }

    // Tells three states apart: -1 when the container has no element of that name, 0 when it is
    // held but not worn, and otherwise the number of worn pieces. Passing false keeps the lookup
    // from adding the element it is looking for.
    static i32 EquippedPieces(DravonInventoryContainer& container, const char* name)
    {
        const i32 index = container.FindOrAddElement(N(name), false);
        return index < 0 ? -1 : container.GetElements()[index].GetEquippedCount();
    }

    float Value(const char* parameter) { return m_character->GetParameterValue(N(parameter)); }
    void SetValue(const char* parameter, float value)
    {
        // Passing true creates the parameter if it is missing, so the index is usable even on a
        // new character. Value only reads, and the tests use it on parameters that were never set.
        m_character->GetParameters()[m_character->FindParameterIndex(N(parameter), true)].m_value = value;
    }

    // Hands over the log and leaves it empty, so each check sees just the calls made since the
    // previous one. Calling it without using the result discards calls made while preparing.
    Calls TakeCalls()
    {
        Calls taken;
        taken.swap(m_calls);
        return taken;
    }

    // Declared before m_character, so it is destroyed after it. The hand component inside the
    // character writes through a reference to this log.
    Calls m_calls;
    // Outlives the character, which may be bound to it.
    NamedItemTemplate m_template;
    std::unique_ptr<DravonItemEntity> m_character;
    HandComponent* m_hand = nullptr;
};

// A replaced gun is unequipped in both cases, but the hand follows the change only if it held the
// old gun. With the pistol held, the log shows it being taken up, slot 1 being emptied and the
// rifle being carried. With the pistol stowed, no hand request is made at all.
TEST_F(ItemEquipment, ASecondGunReplacesTheFirstAndTakesTheHandOnlyWhenTheFirstWasHeld)
{
    const struct
    {
        bool firstInHand;
        Calls calls;
    } cases[] = {{true, {"carry:Pistol:0", "carry::1", "carry:Rifle:0"}}, {false, {}}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.firstInHand ? "pistol in hand" : "pistol stowed");
        // The row before leaves a rifle equipped, so each row rebuilds the catalogue and the
        // character.
        TearDown();
        SetUp();
        Own().AddItems(N("Pistol"), 1);
        Own().AddItems(N("Rifle"), 1);
        // Adding the guns may notify the listener too, and the final check wants the notices of
        // the two equips alone.
        g_containerChanges.clear();
        ASSERT_TRUE(m_character->EquipItem(N("Pistol")));
        if (c.firstInHand)
            m_character->CarryItem(N("Pistol"), 0);
        ASSERT_TRUE(m_character->EquipItem(N("Rifle")));

        EXPECT_EQ(TakeCalls(), c.calls);
        ASSERT_EQ(m_character->GetEquippedItemsLive().Size(), 1);
        EXPECT_EQ(m_character->GetEquippedItemInSlot(Slot::kSlotGun), N("Rifle"));
        EXPECT_FALSE(m_character->IsEquipped(N("Pistol")));
        EXPECT_EQ(EquippedPieces(Own(), "Pistol"), 0);
        EXPECT_EQ(EquippedPieces(Own(), "Rifle"), 1);
        // Comparing with the catalogue entry shows that the right slot is filled, which the logged
        // text alone would not tell.
        EXPECT_EQ(m_hand->m_hand[Slot::kSlotGun], c.firstInHand ? GetDravonItemConfig().FindEntry(N("Rifle")) : nullptr);
        // One notice per equip; the replaced gun goes quietly.
        EXPECT_EQ(g_containerChanges, (std::vector<i32>{1, 1}));
    }
}

// Equipping multiplies or adds, and unequipping divides or subtracts again. With Cold at 4 the
// jacket gives 4 x 0.5 = 2, then 2 / 0.5 = 4, while Warmth goes from 0 to 3 and back to 0.
TEST_F(ItemEquipment, PassiveEffectsApplyOnEquipAndAreUndoneOnUnequip)
{
    const struct
    {
        const char* item;
        // When Cold does not exist yet, the multiplier works on a starting value of 1: it becomes
        // 0.5 and returns to 1, not to 0. An added modifier such as Warmth starts from 0 instead.
        bool coldPresent;
        float coldEquipped;
        float coldAfter;
        float warmthEquipped;
        int warnings;
    } cases[] = {
        {"Jacket", true, 2.0f, 4.0f, 3.0f, 0},
        {"Jacket", false, 0.5f, 1.0f, 3.0f, 0},
        // A multiplier of 0 acts as the data says and cannot be divided out.
        {"Rags", true, 0.0f, 0.0f, 0.0f, 1},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.item) + (c.coldPresent ? " on Cold 4" : " without Cold"));
        TearDown();
        SetUp();
        MakeDweller();
        if (c.coldPresent)
            SetValue("Cold", 4.0f);
        Global().AddItems(N(c.item), 1);
        // The capture spans both putting on and taking off, so a warning count of 1 means one
        // warning for the whole round trip.
        LogCapture log;
        ASSERT_TRUE(m_character->EquipItem(N(c.item)));
        EXPECT_FLOAT_EQ(Value("Cold"), c.coldEquipped);
        EXPECT_FLOAT_EQ(Value("Warmth"), c.warmthEquipped);
        EXPECT_EQ(EquippedPieces(Global(), c.item), 1);
        m_character->UnEquipItem(N(c.item), false);
        EXPECT_FLOAT_EQ(Value("Cold"), c.coldAfter);
        EXPECT_FLOAT_EQ(Value("Warmth"), 0.0f);
        EXPECT_EQ(EquippedPieces(Global(), c.item), 0);
        EXPECT_FALSE(m_character->IsEquipped(N(c.item)));
        EXPECT_EQ(log.Count(std::string("Item ") + c.item + ": a multiplier of 0 on Cold"), c.warnings);
    }
}

// Tries to equip from the wrong inventory in both modes and expects a plain refusal, with
// parameters, equipped list and listener untouched. The last step shows that the same jacket is
// accepted once the mode matches the place where it lies.
TEST_F(ItemEquipment, EquippingWhatTheInventoryLacksChangesNothing)
{
    MakeDweller();
    SetValue("Cold", 4.0f);
    Own().AddItems(N("Jacket"), 1);
    g_containerChanges.clear();
    // At home a dweller equips from the shelter's stock, not its own.
    EXPECT_FALSE(m_character->EquipItem(N("Jacket")));
    GetDravonGameDelegate().SetScavengeForTesting(true);
    // While scavenging the own inventory is the one, and the shelter's stock
    // is out of reach.
    Global().AddItems(N("Rags"), 1);
    g_containerChanges.clear();
    EXPECT_FALSE(m_character->EquipItem(N("Rags")));
    // The jacket is not worn at this point, so taking it off must do nothing. Undoing its
    // multiplier anyway would turn Cold from 4 into 8.
    m_character->UnEquipItem(N("Jacket"), false);
    EXPECT_FLOAT_EQ(Value("Cold"), 4.0f);
    EXPECT_TRUE(m_character->GetEquippedItemsLive().IsEmpty());
    EXPECT_TRUE(g_containerChanges.empty());
    // What the own inventory holds can be put on.
    EXPECT_TRUE(m_character->EquipItem(N("Jacket")));
    EXPECT_EQ(m_character->GetEquippedItemInSlot(Slot::kSlotTorso), N("Jacket"));
}

// Each equipped piece applies the factor again, so Speed goes 8, 4, 2 with two saws. A third equip
// is refused because both pieces in stock are already in use.
TEST_F(ItemEquipment, ATwoPieceToolIsEquippedTwiceThenRefusedAndEachTakingOffUndoesOne)
{
    MakeDweller();
    SetValue("Speed", 8.0f);
    Global().AddItems(N("Saw"), 2);
    EXPECT_TRUE(m_character->CanEquipTool(N("Saw")));
    EXPECT_TRUE(m_character->EquipTool(N("Saw")));
    EXPECT_TRUE(m_character->EquipTool(N("Saw")));
    EXPECT_FALSE(m_character->CanEquipTool(N("Saw")));
    EXPECT_FALSE(m_character->EquipTool(N("Saw")));
    // The refused third attempt must not add an entry here: the combat mode is switched once per
    // successful equip.
    EXPECT_EQ(TakeCalls(), (Calls{"combat:0:1", "combat:0:1"}));
    EXPECT_EQ(EquippedPieces(Global(), "Saw"), 2);
    EXPECT_FLOAT_EQ(Value("Speed"), 2.0f);
    EXPECT_TRUE(m_character->IsToolEquipped(N("Saw")));
    EXPECT_TRUE(m_character->HasEquippedItemOrTool("Saw"));

    // Taking off works piece by piece: Speed returns to 4 and one saw is free to be equipped
    // again.
    m_character->UnEquipTool(N("Saw"));
    EXPECT_FLOAT_EQ(Value("Speed"), 4.0f);
    EXPECT_EQ(EquippedPieces(Global(), "Saw"), 1);
    EXPECT_TRUE(m_character->CanEquipTool(N("Saw")));
    m_character->UnEquipTool(N("Saw"));
    // One call more than there are saws in use. It has to be ignored, since undoing the factor
    // once more would raise Speed to 16.
    m_character->UnEquipTool(N("Saw"));
    EXPECT_FLOAT_EQ(Value("Speed"), 8.0f);
    EXPECT_FALSE(m_character->IsToolEquipped(N("Saw")));
}

// Breaking is more than removing the item. The hand is emptied, the speech is said, the saw leaves
// the stock, one broken saw comes in, and the tool's effect on Speed is undone from 4 back to 8.
TEST_F(ItemEquipment, AOneHitPointToolBreaksIntoItsBrokenItemAndLeavesTheHandAndTheTools)
{
    MakeDweller();
    SetValue("Speed", 8.0f);
    Global().AddItems(N("Saw"), 1);
    ASSERT_TRUE(m_character->EquipTool(N("Saw")));
    m_character->CarryItem(N("Saw"), 0);
    // Drops the combat and carry entries made while equipping, so that what follows comes from the
    // use alone.
    TakeCalls();

    m_character->OnEquippedItemUsed(N("Saw"));

    // The order counts too: the hand is emptied before the character speaks. Slot 2 is the saw's
    // own slot, as the next check confirms.
    EXPECT_EQ(TakeCalls(), (Calls{"carry::2", "say:Speeches/SawBroke"}));
    EXPECT_EQ(m_hand->m_hand[Slot::kSlotMeelee], nullptr);
    // The result -1 means that the element itself is gone, not that it remains with a count of 0.
    EXPECT_EQ(Global().FindOrAddElement(N("Saw"), false), -1);
    EXPECT_EQ(Global().GetItemCount(N("BrokenSaw")), 1);
    EXPECT_FALSE(m_character->IsToolEquipped(N("Saw")));
    EXPECT_FLOAT_EQ(Value("Speed"), 8.0f);
}

// The charm stands at -1 hit points, and neither a hit of 1000 nor a use changes that. The shovel
// goes from 5 to 3.5 through the hit of 1.5. Both rows can share one character because the two
// items do not compete for a slot.
TEST_F(ItemEquipment, WearLowersHitPointsAndNegativeHitPointsNeverBreak)
{
    const struct
    {
        const char* item;
        float amount;
        float hpAfter;
    } cases[] = {{"Charm", 1000.0f, -1.0f}, {"Shovel", 1.5f, 3.5f}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.item);
        Own().AddItems(N(c.item), 1);
        ASSERT_TRUE(m_character->EquipItem(N(c.item)));
        TakeCalls();
        m_character->DamageEquippedItem(N(c.item), c.amount);
        m_character->OnEquippedItemUsed(N(c.item));
        const i32 index = Own().FindOrAddElement(N(c.item), false);
        ASSERT_GE(index, 0);
        // Exactly one piece must be left before the first entry is read, which also rules out that
        // the item broke.
        ASSERT_EQ(Own().GetElements()[index].GetCount(), 1);
        // The shovel does not wear by use: only the explicit hit counted.
        EXPECT_FLOAT_EQ(Own().GetElements()[index].GetEntries()[0].m_hp, c.hpAfter);
        EXPECT_EQ(TakeCalls(), Calls{});
        EXPECT_TRUE(m_character->IsEquipped(N(c.item)));
    }
}

// The backpack raises the limit from 2 slots to 4. Once it is off, the limit is 2 again and the
// bag itself fills one slot, which leaves one slot for two cans. The other three cans and the rope
// are dropped.
TEST_F(ItemEquipment, ABagAddsSlotsToTheOwnContainerAndTakingItOffDropsWhatNoLongerFits)
{
    Own().m_slotCount = 2;
    Own().AddItems(N("Backpack"), 1);
    ASSERT_TRUE(m_character->EquipItem(N("Backpack")));
    EXPECT_EQ(Own().m_slotCount, 4);
    // Three slots of cans and one of rope: one more than the bag leaves.
    Own().AddItems(N("Can"), 5);
    Own().AddItems(N("Rope"), 1);
    // Filling the container may notify as well, so the list is cleared to hold just the changes
    // made by taking the bag off.
    g_containerChanges.clear();

    m_character->UnEquipItem(N("Backpack"), false);

    EXPECT_EQ(Own().m_slotCount, 2);
    EXPECT_EQ(Own().GetItemCount(N("Backpack")), 1);
    EXPECT_EQ(Own().GetItemCount(N("Can")), 2);
    EXPECT_EQ(Own().FindOrAddElement(N("Rope"), false), -1);
    // One slot for the backpack and one for the pair of cans: the container ends exactly full, not
    // above its limit.
    EXPECT_EQ(Own().GetUsedSlotCount(), 2);
    // One change per stack that lost pieces, then the bag's own.
    EXPECT_EQ(g_containerChanges, (std::vector<i32>{0, 0, 1}));

    // An unlimited container stays unlimited.
    Own().m_slotCount = -1;
    ASSERT_TRUE(m_character->EquipItem(N("Backpack")));
    // A limit of -1 stands for no limit and must be left out of the arithmetic. Adding the bag's
    // two slots would give 1, and the container would suddenly be a very small one.
    EXPECT_EQ(Own().m_slotCount, -1);
    m_character->UnEquipItem(N("Backpack"), false);
    EXPECT_EQ(Own().m_slotCount, -1);
    // The cans survive this second round because no limit applies that could push them out.
    EXPECT_EQ(Own().GetItemCount(N("Can")), 2);
}

// Three items in three different slots show that clearing one slot leaves the others alone and
// that clearing everything takes the rest. Cold goes 4, 2 and back to 4, so removal by slot undoes
// effects just as removal by name does.
TEST_F(ItemEquipment, UnequippingASlotOrEverythingTakesOffEachItemAndItsEffects)
{
    SetValue("Cold", 4.0f);
    for (const char* item : {"Pistol", "Jacket", "Charm"})
    {
        Own().AddItems(N(item), 1);
        ASSERT_TRUE(m_character->EquipItem(N(item)));
    }
    m_character->UnEquipItemsInSlot(Slot::kSlotTorso);
    EXPECT_FALSE(m_character->IsEquipped(N("Jacket")));
    EXPECT_FLOAT_EQ(Value("Cold"), 4.0f);
    EXPECT_EQ(m_character->GetEquippedItemInSlot(Slot::kSlotGun), N("Pistol"));
    m_character->UnEquipAllItems();
    EXPECT_TRUE(m_character->GetEquippedItemsLive().IsEmpty());
    for (const char* item : {"Pistol", "Jacket", "Charm"})
        EXPECT_EQ(EquippedPieces(Own(), item), 0) << item;
}

// The receiver's template sets a share of 0.5, so half of four stacks means two, picked from the
// end of the list. A limited receiver is also bound by its free slots: with 3 slots and 2 used,
// one stack is moved although the share would allow two.
TEST_F(ItemEquipment, ANonDwellerReceiverTakesItsShareOfTheSearchedStacksFromTheLast)
{
    struct Held
    {
        const char* name;
        i32 count;
    };
    const struct
    {
        const char* label;
        i32 slots;
        std::vector<Held> receiverHolds;
        std::vector<Held> source;
        std::vector<Held> sourceAfter;
        // Everything the receiver holds afterwards, including what it had before. New items follow
        // in the order they were taken, so Tape comes before Wire when both are taken from the
        // end.
        std::vector<Held> taken;
    } cases[] = {
        {"unlimited, four stacks: the last two whole",
         -1,
         {},
         {{"Rope", 1}, {"Nails", 1}, {"Wire", 1}, {"Tape", 1}},
         {{"Rope", 1}, {"Nails", 1}},
         {{"Tape", 1}, {"Wire", 1}}},
        {"unlimited, one item of five stacks: taken whole", -1, {}, {{"Can", 9}}, {}, {{"Can", 9}}},
        {"limited: two of the five stacks", 10, {}, {{"Can", 9}}, {{"Can", 5}}, {{"Can", 4}}},
        {"limited: room for one stack only",
         3,
         {{"Rope", 1}, {"Nails", 1}},
         {{"Wire", 1}, {"Tape", 1}, {"Can", 2}, {"Charm", 1}},
         {{"Wire", 1}, {"Tape", 1}, {"Can", 2}},
         {{"Rope", 1}, {"Nails", 1}, {"Charm", 1}}},
        {"limited and over full: nothing", 1, {{"Rope", 1}, {"Nails", 1}}, {{"Tape", 1}, {"Wire", 1}},
         {{"Tape", 1}, {"Wire", 1}}, {{"Rope", 1}, {"Nails", 1}}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        // Declared before the receiver so that it is destroyed after it, since the receiver is set
        // up from this template.
        DravonItemEntityTemplate receiverTemplate;
        // With 1 slot and two stacks already held, the free room is 1 - 2 = -1. That has to count
        // as no room, not as a large or unlimited amount.
        receiverTemplate.m_inventorySlots = c.slots;
        receiverTemplate.m_lootFractureOnScavenge = 0.5f;
        DravonItemEntity receiver;
        receiver.InitFromTemplate(&receiverTemplate, CompoundEntity::kCreationFlagNoParts);
        for (const Held& held : c.receiverHolds)
            receiver.GetEquipmentContainer().AddItems(N(held.name), held.count);
        DravonItemEntity crate;
        for (const Held& held : c.source)
            crate.GetEquipmentContainer().AddItems(N(held.name), held.count);

        DravonItemEntity::GiveAllEquipmentElementsTo(&crate, &receiver);

        // Writes names and counts in container order, such as "Ropex1 Nailsx1 ", so a wrong order
        // fails the comparison as surely as a wrong count.
        const auto contents = [](const DravonInventoryContainer& container)
        {
            std::string text;
            for (const DravonInventoryElement& stack : container.GetElements())
                text += std::string(stack.GetName().c_str()) + "x" + std::to_string(stack.GetCount()) + " ";
            return text;
        };
        // Has to produce exactly the same format as the function above, including the space after
        // each item.
        const auto expected = [](const std::vector<Held>& list)
        {
            std::string text;
            for (const Held& held : list)
                text += std::string(held.name) + "x" + std::to_string(held.count) + " ";
            return text;
        };
        EXPECT_EQ(contents(crate.GetEquipmentContainer()), expected(c.sourceAfter));
        EXPECT_EQ(contents(receiver.GetEquipmentContainer()), expected(c.taken));
    }
}

// A dweller does not receive loot directly. An empty source makes the character say one speech
// with two keys, the second chosen by whether the source carries the Enemy tag. A source with
// items opens one inventory panel and says nothing.
TEST_F(ItemEquipment, ADwellerSearchingOpensTheInventoryPanelOrSaysThereIsNothing)
{
    m_template.SetTypeId(DRAVON_TEMPLATE_ITEMENTITY);
    m_character->InitFromTemplate(&m_template, CompoundEntity::kCreationFlagNoParts);
    MakeDweller();
    const struct
    {
        const char* label;
        bool holdsItems;
        bool enemy;
        bool scavenging;
        Calls said;
    } cases[] = {
        {"empty container", false, false, false,
         {"say:SpecialSpeeches/ScavengedNothingCommon:SpecialSpeeches/ScavengedNothingContainer"}},
        {"empty body", false, true, true,
         {"say:SpecialSpeeches/ScavengedNothingCommon:SpecialSpeeches/ScavengedNothingBody"}},
        {"full container at home", true, false, false, {}},
        {"full body while scavenging", true, true, true, {}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.label);
        // All rows share one character and one screen, so panels opened by the row before must be
        // forgotten here.
        ThePanelState().m_screen.ClearOpenedPanels();
        GetDravonGameDelegate().SetScavengeForTesting(c.scavenging);
        DravonItemEntity source;
        if (c.enemy)
            source.AddTag(N("Enemy"));
        if (c.holdsItems)
            source.GetEquipmentContainer().AddItems(N("Rope"), 3);
        // Cleared as late as possible, so that the single recorded call expected below can come
        // from the search alone.
        ClearGameSystemCalls();

        DravonItemEntity::GiveAllEquipmentElementsTo(&source, m_character.get());

        EXPECT_EQ(TakeCalls(), c.said);
        const DynarraySafe<DravonUIOpenedPanel>& opened = ThePanelState().m_screen.GetOpenedPanels();
        ASSERT_EQ(opened.Size(), c.holdsItems ? 1 : 0);
        // Nothing moves: the panel lets the player choose.
        EXPECT_EQ(source.GetEquipmentContainer().GetItemCount(N("Rope")), c.holdsItems ? 3 : 0);
        // The rows with an empty source opened no panel, so there is no first entry to look at.
        if (!c.holdsItems)
            continue;
        EXPECT_EQ(opened[0].panelName, N("Inventory"));
        ASSERT_TRUE(opened[0].hasInventoryParams);
        const DravonUIPanelInventoryParams& params = opened[0].inventoryParams;
        EXPECT_EQ(params.m_receiver, m_character.get());
        EXPECT_EQ(params.m_source, &source);
        // The panel has to offer the inventory that counts in the current mode: the dweller's own
        // container with mode 0 while scavenging, the shelter's stock with mode 1 at home.
        EXPECT_EQ(params.m_receiverInventory, c.scavenging ? &Own() : &Global());
        EXPECT_EQ(params.m_sourceContainer, &source.GetEquipmentContainer());
        EXPECT_EQ(params.m_mode, c.scavenging ? 0 : 1);
        const Dynarray<const char*>& calls = GetGameSystemCalls();
        ASSERT_EQ(calls.Size(), 1);
        EXPECT_STREQ(calls[0], "DravonGameDelegate::OpenUIPanel");
    }
}

// Rope lies in the stock and cans in the own container, so each query shows which of the two was
// looked at. Switching to scavenging reverses the answers.
TEST_F(ItemEquipment, InventoryQueriesLookInTheShelterStockOrTheOwnContainerWhileScavenging)
{
    MakeDweller();
    Global().AddItems(N("Rope"), 3);
    Own().AddItems(N("Can"), 2);
    // The tag is written straight into the catalogue entry, and the next reset of the config
    // removes it.
    GetDravonItemConfig().FindEntry(N("Rope"))->m_tags.Add(N("Tool"));
    EXPECT_TRUE(m_character->CheckItem(N("Rope")));
    EXPECT_FALSE(m_character->CheckItem(N("Can")));
    EXPECT_TRUE(m_character->CheckItemWithTag(N("Rope"), N("Tool")));
    EXPECT_FALSE(m_character->CheckItemWithTag(N("Rope"), N("Food")));
    EXPECT_TRUE(DravonItemEntity::CheckGlobalItem(N("Rope")));
    EXPECT_EQ(DravonItemEntity::GetGlobalItemCount(N("Rope")), 3);
    EXPECT_EQ(DravonItemEntity::GetGlobalItemCount(N("Unknown")), 0);
    m_character->AddItems(N("Rope"), 2);
    EXPECT_EQ(Global().GetItemCount(N("Rope")), 5);
    // Returns how many pieces were really removed. The stock has 3 + 2 = 5 ropes, so all 4 can go
    // and one stays behind.
    EXPECT_EQ(m_character->LooseItem(N("Rope"), 4), 4);
    // The third argument makes the call reach the own container even at home. Five cans are asked
    // for but 2 exist, so 2 is the answer.
    EXPECT_EQ(m_character->LooseItem(N("Can"), 5, true), 2);
    EXPECT_EQ(m_character->FindInEquipment(N("Can")), nullptr);

    GetDravonGameDelegate().SetScavengeForTesting(true);
    Own().AddItems(N("Can"), 1);
    EXPECT_TRUE(m_character->CheckItem(N("Can")));
    // One rope is still in the stock, so this refusal comes from the mode and not from an empty
    // stock.
    EXPECT_FALSE(m_character->CheckItem(N("Rope")));
    EXPECT_EQ(m_character->FindInEquipment(N("Can")), &Own());
    EXPECT_EQ(m_character->LooseItem(N("Can"), 1), 1);
    EXPECT_EQ(m_character->GetInventorySlots(), -1);
}

TEST_F(ItemEquipment, SpeakingAboutAnItemSaysTheKeysItsComponentsAnswer)
{
    DravonItemEntity crate;
    // The crate has no component that answers yet. The character must then stay silent, rather
    // than send a speech without keys.
    DravonItemEntity::SpeakAboutItem(m_character.get(), &crate);
    EXPECT_EQ(TakeCalls(), Calls{});
    crate.AddComponent(new ItemSpeechComponent);
    DravonItemEntity::SpeakAboutItem(m_character.get(), &crate);
    EXPECT_EQ(TakeCalls(), (Calls{"say:Items/Crate/Dusty:Items/Crate/Heavy"}));
}
// The crate leads to its comments in steps: its template's name finds the item, the item's id
// finds the package, and a random draw picks among the package's sources. Time comments count only
// if the running day lies between their bounds.
TEST_F(ItemEquipment, ACommentComesFromTheItemsPackageByItsSource)
{
    DravonItemElementConfig& crateItem = Define("Crate", Slot::kSlotNone);
    crateItem.m_speakPackageId = 7;
    DravonSpeakableCommentPackageEntry package;
    package.m_packageId = 7;
    // Days 1 to 3 include the day on which a newly started scene stands, while 10 to 20 do not.
    // The entry for later is added first, so simply taking the first time comment would be caught.
    DravonTimeDependantSpeakableCommentEntry today;
    today.m_validFrom = 1;
    today.m_validTo = 3;
    today.m_textContainer = N("Comments/Crate/Today");
    DravonTimeDependantSpeakableCommentEntry later;
    later.m_validFrom = 10;
    later.m_validTo = 20;
    later.m_textContainer = N("Comments/Crate/Later");
    package.m_timeComments.Add(later);
    package.m_timeComments.Add(today);
    package.m_stateComments.Add(DravonStateDependantSpeakableCommentEntry());
    // The state entry added just before has no text, so a draw that falls on the state comments
    // says nothing. The general entry is the one that needs no condition.
    DravonSpeakableCommentEntryBase general;
    general.m_textContainer = N("Comments/Crate/General");
    package.m_generalComments.Add(general);
    DravonSpeakableCommentsConfig& comments = GetDravonSpeakableCommentsConfig();
    comments.Reset();
    comments.m_comments.Add(package);
    // This name ties the crate to the item defined above. It is set before the crate is
    // initialised from the template.
    m_template.SetResourceName("Crate");
    DravonItemEntity crate;
    crate.InitFromTemplate(&m_template, CompoundEntity::kCreationFlagNoParts);

    // Over many draws: the time comment of the running day, the general
    // one, or nothing for the state comments; never a comment of another
    // day.
    std::vector<std::string> heard;
    // The seeds are fixed, so the 60 draws give the same results on every run. They are enough for
    // each of the three allowed outcomes to turn up at least once.
    for (u32 seed = 1; seed <= 60; ++seed)
    {
        SeedRandomMWC(seed, seed * 7u + 1u);
        DravonItemEntity::SpeakComment(m_character.get(), &crate);
        const Calls said = TakeCalls();
        // At most one comment per draw. This also makes it enough to look at the first entry
        // below.
        ASSERT_LE(said.size(), 1u);
        heard.push_back(said.empty() ? "nothing" : said[0]);
    }
    for (const char* expected : {"say:Comments/Crate/Today", "say:Comments/Crate/General", "nothing"})
        EXPECT_NE(std::find(heard.begin(), heard.end(), expected), heard.end()) << expected;
    EXPECT_EQ(std::find(heard.begin(), heard.end(), "say:Comments/Crate/Later"), heard.end());

    // Without state or time comments every draw says the general one;
    // without a package or with a negative id nothing is said.
    comments.m_comments[0].m_timeComments.Clear();
    // With both lists empty, the general comments are the one source left, so silence is no longer
    // an allowed result for any seed.
    comments.m_comments[0].m_stateComments.Clear();
    for (u32 seed = 1; seed <= 10; ++seed)
    {
        SeedRandomMWC(seed, seed + 3u);
        DravonItemEntity::SpeakComment(m_character.get(), &crate);
        EXPECT_EQ(TakeCalls(), (Calls{"say:Comments/Crate/General"}));
    }
    // Here -1 is the negative id, and 8 is a valid number for which no package exists. The package
    // with id 7 is still present, so neither may fall back to it.
    for (const i32 id : {-1, 8})
    {
        GetDravonItemConfig().FindEntry(N("Crate"))->m_speakPackageId = id;
        DravonItemEntity::SpeakComment(m_character.get(), &crate);
        EXPECT_EQ(TakeCalls(), Calls{}) << id;
    }
}
} // namespace itemequipmenttest
