// Defence slots: the three states and what each construction event does
// from each of them, the two program-wide lists when slots are added,
// loaded from a saved game and removed, and the "~Base" child kept and
// rebuilt.
#include "ShelterDefenceSlotsFixture.h"
#include "game/story/entries/DravonDiaryPlainTextEntries.h"

#include <memory>
#include <string>

namespace defencetest
{
namespace
{
// How many times `slot` stands in `list`.
i32 Occurrences(const Dynarray<DravonShelterDefenceComponent*>& list,
                const DravonShelterDefenceComponent* slot)
{
    // Matching is by pointer, not by host name, so two slots both called "Gate" are told apart,
    // and a slot entered twice gives 2, which a plain membership check would hide.
    i32 count = 0;
    for (const DravonShelterDefenceComponent* listed : list)
        count += listed == slot ? 1 : 0;
    return count;
}
} // namespace

// The table pairs the three states with the three events. Starting states are reached by sending
// events, not by writing m_state, so the lists and the look are already in step with the state
// when the tested event arrives. As an example, the last row sends begin, complete and then
// cancel, and expects the slot to stay Complete and stand in neither list.
TEST_F(ShelterDefenceSlots, EachEventFromEachStateGivesItsStateLookAndListsAndListsASlotAtMostOnce)
{
    const struct
    {
        // State the slot is brought to before `event` is sent; `to` is the state expected
        // afterwards.
        u32 from;
        i32 event;
        u32 to;
        const char* look;
        // Expected membership of the open list and, below, of the unfinished list. A slot under
        // construction is unfinished but no longer open, so the two differ in those rows.
        bool open;
        bool unfinished;
    } cases[] = {
        {Slot::kStateOpen, DRAVON_EVENT_BEGINDEFENCECONSTRUCTION, Slot::kStateUnderConstruction, "Crafting",
         false, true},
        {Slot::kStateOpen, DRAVON_EVENT_COMPLETEDEFENCECONSTRUCTION, Slot::kStateComplete, "Complete", false,
         false},
        {Slot::kStateOpen, DRAVON_EVENT_CANCELDEFENCECONSTRUCTION, Slot::kStateOpen, "Default", true, true},
        {Slot::kStateUnderConstruction, DRAVON_EVENT_BEGINDEFENCECONSTRUCTION, Slot::kStateUnderConstruction,
         "Crafting", false, true},
        {Slot::kStateUnderConstruction, DRAVON_EVENT_COMPLETEDEFENCECONSTRUCTION, Slot::kStateComplete,
         "Complete", false, false},
        {Slot::kStateUnderConstruction, DRAVON_EVENT_CANCELDEFENCECONSTRUCTION, Slot::kStateOpen, "Default",
         true, true},
        // A built defence worked on again is unfinished again.
        {Slot::kStateComplete, DRAVON_EVENT_BEGINDEFENCECONSTRUCTION, Slot::kStateUnderConstruction,
         "Crafting", false, true},
        {Slot::kStateComplete, DRAVON_EVENT_COMPLETEDEFENCECONSTRUCTION, Slot::kStateComplete, "Complete",
         false, false},
        {Slot::kStateComplete, DRAVON_EVENT_CANCELDEFENCECONSTRUCTION, Slot::kStateComplete, "Complete",
         false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "from " << c.from << " event " << c.event);
        DravonItemEntity* slot = AddSlot("Gate", 2.0f);
        ASSERT_NE(slot, nullptr);
        DravonShelterDefenceComponent* defence = DefenceOf(slot);
        // A row starting at Complete takes both steps, begin and then complete. The comparison
        // needs kStateOpen to be the smallest of the state values, or open rows would be started
        // too.
        if (c.from >= Slot::kStateUnderConstruction)
            BeginWork(*slot);
        if (c.from == Slot::kStateComplete)
            Complete(*slot);
        // Stops the test if the preparation went wrong; otherwise the checks below would judge the
        // event from a different state than the row names.
        ASSERT_EQ(defence->GetState(), c.from);

        Send(*slot, c.event);
        EXPECT_EQ(defence->GetState(), c.to);
        // Look returns a std::string, so this compares the text with the row's literal and not two
        // pointers.
        EXPECT_EQ(Look(*slot), c.look);
        // Comparing with exactly 1 catches double entries: cancelling an already open slot, or
        // beginning one already under construction, must not append it a second time.
        EXPECT_EQ(Occurrences(Slot::GetOpenDefenceSlots(), defence), c.open ? 1 : 0);
        EXPECT_EQ(Occurrences(Slot::GetUnfinishedDefences(), defence), c.unfinished ? 1 : 0);
        // Takes the slot out of the lists before the next row adds another "Gate" at the same
        // position.
        Scene->RemoveEntityNow(slot);
    }
}

TEST_F(ShelterDefenceSlots, NewSlotsAreListedInOrderAndLeaveTheListsWithTheirEntity)
{
    DravonItemEntity* west = AddSlot("WestGate", 2.0f);
    DravonItemEntity* east = AddSlot("EastGate", 4.0f);
    // Made without a "~Base" child: the slot must still be listed like the others, although it has
    // no mesh whose look could change.
    DravonItemEntity* hatch = AddSlot("Hatch", 6.0f, false);
    ASSERT_TRUE(west != nullptr && east != nullptr && hatch != nullptr);
    EXPECT_EQ(OpenSlots(), "WestGate EastGate Hatch");
    EXPECT_EQ(UnfinishedDefences(), "WestGate EastGate Hatch");
    EXPECT_EQ(Look(*west), "Default");
    EXPECT_EQ(Look(*hatch), "(no base)");
    EXPECT_TRUE(west->GetSavableFlag()) << "the slot's state goes into saved games";

    // Beginning work takes the slot out of the open list but leaves it at its old place, between
    // the other two, in the unfinished list.
    BeginWork(*east);
    EXPECT_EQ(OpenSlots(), "WestGate Hatch");
    EXPECT_EQ(UnfinishedDefences(), "WestGate EastGate Hatch");

    // An open slot and one under construction go with their entities.
    Scene->RemoveEntityNow(west);
    // West stood in both lists and east just in the unfinished one, so the two removals cover both
    // kinds of membership.
    Scene->RemoveEntityNow(east);
    EXPECT_EQ(OpenSlots(), "Hatch");
    EXPECT_EQ(UnfinishedDefences(), "Hatch");
}

TEST_F(ShelterDefenceSlots, AComponentDestroyedWithoutLeavingItsHostLeavesTheLists)
{
    DravonGameEntity host;
    host.SetName("Bare");
    DravonShelterDefenceComponentConfig config;
    auto* defence = static_cast<DravonShelterDefenceComponent*>(config.CreateComponent(0));
    // Called directly instead of through AddComponent, so the component gets its host and enters
    // the lists while the test keeps the pointer it releases below. The host is a plain local, not
    // an entity placed in the scene.
    defence->OnAddToHost(host);
    EXPECT_EQ(OpenSlots(), "Bare");
    // Released while its host still counts it as attached.
    defence->Release();
    EXPECT_EQ(OpenSlots(), "");
    EXPECT_EQ(UnfinishedDefences(), "");
}

// The state of one slot is written to the scratch file and read into a second one, which was added
// open and so already stands in both lists. Reading therefore has to take entries out as well as
// keep them. For a save under construction, the open list goes from "Old Fresh" to "Old", while
// the unfinished list stays "Old Fresh".
TEST_F(ShelterDefenceSlots, ASlotLoadedFromASavedGameIsListedAsItsSavedStateSays)
{
    const struct
    {
        u32 saved;
        const char* open;
        const char* unfinished;
        const char* look;
    } cases[] = {
        {Slot::kStateOpen, "Old Fresh", "Old Fresh", "Default"},
        {Slot::kStateUnderConstruction, "Old", "Old Fresh", "Crafting"},
        {Slot::kStateComplete, "Old", "Old", "Complete"},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "saved in state " << c.saved);
        DravonItemEntity* old = AddSlot("Old", 2.0f);
        ASSERT_NE(old, nullptr);
        // Written straight to the field, so no event runs and "Old" stays in both lists. That is
        // why the expected texts in all three rows begin with "Old", even for a completed save.
        DefenceOf(old)->m_state = c.saved;
        ASSERT_TRUE(Write(*old));
        // Brings the field back in line with the lists, which still hold this slot as open.
        DefenceOf(old)->m_state = Slot::kStateOpen;

        DravonItemEntity* fresh = AddSlot("Fresh", 4.0f);
        ASSERT_NE(fresh, nullptr);
        ASSERT_TRUE(Read(*fresh));
        EXPECT_EQ(DefenceOf(fresh)->GetState(), c.saved);
        EXPECT_EQ(OpenSlots(), c.open);
        EXPECT_EQ(UnfinishedDefences(), c.unfinished);
        EXPECT_EQ(Look(*fresh), c.look);

        // Read again, the slot is still listed once.
        ASSERT_TRUE(Read(*fresh));
        EXPECT_EQ(OpenSlots(), c.open);
        EXPECT_EQ(UnfinishedDefences(), c.unfinished);
        Scene->RemoveEntityNow(old);
        Scene->RemoveEntityNow(fresh);
    }
}

TEST_F(ShelterDefenceSlots, TheBaseChildIsKeptWithTheSlotAndRebuiltWhereItIsMissing)
{
    // Placed by hand instead of with AddSlot, because the child's property has to be changed
    // between making the child and adding the component.
    DravonItemEntity* saved = Place(SlotTemplate, "Gate", At(2.0f, 0.0f, 0.0f));
    ASSERT_NE(saved, nullptr);
    Entity* base = AddBaseChild(*saved);
    ASSERT_NE(base, nullptr);
    ASSERT_TRUE(base->SetPropertyFromString("Sort offset", "7"));
    // The expected value is taken as the property itself prints it, so the later comparison does
    // not depend on how "7" is formatted.
    const std::string sortOffset = base->GetPropertyValueAsString("Sort offset");
    saved->AddComponent(DravonShelterDefenceComponentConfig().CreateComponent(0));
    DravonShelterDefenceComponent* defence = DefenceOf(saved);
    // Both values are filled as soon as the component is added: it records the child's template
    // name and data at that point, which is why the child must exist first.
    EXPECT_EQ(defence->GetBaseTemplate(), NameString("TestBarricadeBase"));
    ASSERT_FALSE(defence->GetBaseBuffer().IsEmpty());
    // Saved under construction so that the rebuilt child must show "Crafting"; with an open slot,
    // a look that was never applied could pass unnoticed.
    BeginWork(*saved);
    ASSERT_TRUE(Write(*saved));

    // A slot restored without its child: none can be made from an empty
    // template (reported), then the saved one comes back from the game.
    DravonItemEntity* restored = Place(SlotTemplate, "GateAgain", At(4.0f, 0.0f, 0.0f));
    ASSERT_NE(restored, nullptr);
    Log.Clear();
    restored->AddComponent(DravonShelterDefenceComponentConfig().CreateComponent(0));
    EXPECT_EQ(Log.Count("Unable to find template: "), 1) << Log.All();
    EXPECT_EQ(restored->GetChildByName(Slot::kBaseChildName), nullptr);
    ASSERT_TRUE(Read(*restored));

    Entity* rebuilt = restored->GetChildByName(Slot::kBaseChildName);
    ASSERT_NE(rebuilt, nullptr);
    // A different entity from the first slot's child, yet made from the same template and carrying
    // the changed sort offset, so the child was built anew from the saved data.
    EXPECT_NE(rebuilt, base);
    EXPECT_EQ(rebuilt->GetParent(), restored);
    EXPECT_EQ(rebuilt->GetTemplate(), BaseMeshTemplate);
    EXPECT_EQ(rebuilt->GetPropertyValueAsString("Sort offset"), sortOffset);
    EXPECT_EQ(Look(*restored), "Crafting");
    EXPECT_EQ(saved->GetChildByName(Slot::kBaseChildName), base) << "the first slot keeps its own";
    EXPECT_EQ(saved->GetChildCount(), 1);

    // Loaded again, the slot keeps the child it has now.
    ASSERT_TRUE(Read(*restored));
    EXPECT_EQ(restored->GetChildByName(Slot::kBaseChildName), rebuilt);
    // The count shows that the second load did not add another child beside the one found by name.
    EXPECT_EQ(restored->GetChildCount(), 1);
}

TEST_F(ShelterDefenceSlots, ABaseChildOfAnUnknownTemplateIsNotMadeAndTheLookHasNothingToChange)
{
    DravonItemEntity* saved = AddSlot("Gate", 2.0f);
    ASSERT_NE(saved, nullptr);
    // Replaces the recorded template name before saving, so the file asks for a template that was
    // never entered.
    DefenceOf(saved)->m_baseTemplate = NameString("NoSuchBase");
    Scene->RemoveEntityNow(saved->GetChildByName(Slot::kBaseChildName));
    ASSERT_TRUE(Write(*saved));

    DravonItemEntity* restored = AddSlot("GateAgain", 4.0f, false);
    ASSERT_NE(restored, nullptr);
    // Cleared after the slot is added, since adding one without a child reports a missing template
    // by itself; what is counted below comes from the load.
    Log.Clear();
    ASSERT_TRUE(Read(*restored));
    EXPECT_EQ(Log.Count("Unable to find template: NoSuchBase"), 1) << Log.All();
    EXPECT_EQ(restored->GetChildCount(), 0);
    // Without a base child the state change must still go through: the slot has no look to change
    // but remains listed as unfinished.
    BeginWork(*restored);
    EXPECT_EQ(Look(*restored), "(no base)");
    EXPECT_EQ(UnfinishedDefences(), "Gate GateAgain");
}

TEST_F(ShelterDefenceSlots, CompletingRaisesTheHomesDefenceEachTimeAndRemovesTheItemInTheWay)
{
    auto* planks = Place(BenchTemplate, "OldPlanks");
    ASSERT_NE(planks, nullptr);
    planks->SetCollidingWithConstruction(true);
    // The item's configuration is consulted at completion, so changing this name later in the test
    // affects the next Complete even though the slot already exists.
    Barricade().m_itemToDeactivate = NameString("OldPlanks");
    Home->SetParameterValue(NameString("Defense"), 1.0f);
    DravonItemEntity* slot = AddSlot("Gate", 2.0f);
    ASSERT_NE(slot, nullptr);

    BeginWork(*slot);
    Complete(*slot);
    // The starting value 1 plus the barricade's boost of 3 gives 4; the two further completions
    // below bring it to 7 and 10.
    EXPECT_EQ(HomeDefense(), 4.0f);
    EXPECT_FALSE(planks->IsCollidingWithConstruction());
    // The planks are scheduled for removal rather than destroyed during the event, so the pointer
    // can still be queried here.
    EXPECT_TRUE(Scene->IsScheduledForKill(planks));
    Complete(*slot);
    EXPECT_EQ(HomeDefense(), 7.0f) << "every completion adds the boost";

    // An item to remove that names no entity is passed over quietly.
    Barricade().m_itemToDeactivate = NameString("NoSuchPlanks");
    Log.Clear();
    Complete(*slot);
    EXPECT_EQ(HomeDefense(), 10.0f);
    EXPECT_EQ(Log.Count("NoSuchPlanks"), 0) << Log.All();
}

TEST_F(ShelterDefenceSlots, ASlotOfNoItemOnlyChangesItsState)
{
    Home->SetParameterValue(NameString("Defense"), 1.0f);
    // No configured item deploys "TestShed", so completion finds no boost to add and the home's
    // value stays at 1, while state, look and lists change as usual.
    DravonItemEntity* slot = AddSlot("Gate", 2.0f, true, false, MakeItemTemplate("TestShed", "", nullptr));
    ASSERT_NE(slot, nullptr);
    BeginWork(*slot);
    Complete(*slot);
    EXPECT_EQ(DefenceOf(slot)->GetState(), Slot::kStateComplete);
    EXPECT_EQ(Look(*slot), "Complete");
    EXPECT_EQ(HomeDefense(), 1.0f);
    EXPECT_EQ(UnfinishedDefences(), "");
}

TEST_F(ShelterDefenceSlots, TheSecondEpisodesRadioIsRepairedAsADefence)
{
    // The item names its template by folder and name, so the template made below has to be entered
    // in the "ShelterItems" folder under the same name.
    Define("FixedRadio", DravonItemElementConfig::kDeployShelterDefence,
           "ShelterItems/ZK2_FixedBroadcastingRadio", "");
    DravonItemEntityTemplate* radioTemplate =
        MakeItemTemplateIn("ShelterItems", "ZK2_FixedBroadcastingRadio");
    const NameString group("ZK_Story2_GeneralBroadcastingEvents");
    const NameString fixed("ZK_Story2_GeneralBroadcastingEvents_RadioFixed");
    // A reference to the global flag, so the checks after the events read its current value, and
    // the assignment near the end changes the flag itself.
    bool& repairing = GetDravonGlobalState().m_radioRepairInProgress;
    // Counts quest entries whose title and description both match; the dynamic_cast yields null
    // for entries of other types, which are skipped.
    auto radioFixedEntries = [&]
    {
        i32 count = 0;
        for (const DravonDiaryEntry* entry : GetDravonDiary().GetEntries())
        {
            const auto* quest = dynamic_cast<const DravonDiaryEntryQuest*>(entry);
            count += quest != nullptr && quest->m_title == group && quest->m_description == fixed ? 1 : 0;
        }
        return count;
    };

    // Another scenario: a defence like any other.
    GetDravonGlobalState().GetGameSetup().SetScenarioName(NameString("ZK_Story1"));
    DravonItemEntity* radio = AddSlot("Radio", 2.0f, true, false, radioTemplate);
    ASSERT_NE(radio, nullptr);
    BeginWork(*radio);
    EXPECT_FALSE(repairing);
    Complete(*radio);
    EXPECT_EQ(radioFixedEntries(), 0);

    GetDravonGlobalState().GetGameSetup().SetScenarioName(NameString("ZK_Story2"));
    DravonItemEntity* second = AddSlot("Radio2", 4.0f, true, false, radioTemplate);
    ASSERT_NE(second, nullptr);
    BeginWork(*second);
    EXPECT_TRUE(repairing);
    CallOff(*second);
    EXPECT_FALSE(repairing);
    BeginWork(*second);
    EXPECT_TRUE(repairing);
    Complete(*second);
    EXPECT_FALSE(repairing);
    // The cancelled attempt wrote no entry: one begin and cancel followed by one begin and
    // complete leave a single entry.
    EXPECT_EQ(radioFixedEntries(), 1);

    // A barricade in that scenario leaves the radio alone.
    DravonItemEntity* gate = AddSlot("Gate", 6.0f);
    // Set by hand so that a barricade wrongly ending the repair would show; with the flag already
    // false, the completion below would prove nothing. TearDown resets it.
    repairing = true;
    BeginWork(*gate);
    Complete(*gate);
    EXPECT_TRUE(repairing);
    EXPECT_EQ(radioFixedEntries(), 1);
}

// The real construction site on the slot's entity drives the slot: an order
// begins the construction, the work completes it, and a cancelled order
// puts the slot back at the end of the open slots.
TEST_F(ShelterDefenceSlots, TheConstructionSiteOnTheSlotMovesItThroughItsStates)
{
    // The entry count before Define is the index the new item gets, used below for its boost and
    // in the order.
    const i32 siteItem = GetDravonItemConfig().GetEntries().Size();
    Define("SiteBarricade", DravonItemElementConfig::kDeployShelterDefence, "TestSite", "");
    GetDravonItemConfig().GetEntries()[siteItem].m_defenseBoost = 2;
    // Sends a slot's site an order with three wood and a crafting time of 2. The container and the
    // request are locals handed over by pointer, so they last no longer than this call.
    auto order = [&](DravonItemEntity& slot)
    {
        DravonInventoryContainer ingredients;
        ingredients.AddItems(NameString("Wood"), 3);
        DravonConstructionInit init;
        init.Crafter = Crafter;
        init.ItemIndex = siteItem;
        init.Ingredients = &ingredients;
        init.CraftTime = 2.0f;
        slot.SendGameEvent(DRAVON_EVENT_INITCONSTRUCTION, &init, true);
    };
    DravonItemEntity* first = AddSlot("FirstGate", 2.0f, true, false, SiteTemplate);
    DravonItemEntity* second = AddSlot("SecondGate", 4.0f, true, false, SiteTemplate);
    ASSERT_TRUE(first != nullptr && second != nullptr);

    order(*first);
    // The order alone puts the slot under construction, before Begin is called on the site.
    EXPECT_EQ(DefenceOf(first)->GetState(), Slot::kStateUnderConstruction);
    EXPECT_EQ(Look(*first), "Crafting");
    Begin(*first);
    // One tick of 2 covers the whole crafting time given in the order, so the work finishes in
    // this call.
    constructiontest::SiteOf(first)->TickCrafting(2.0f);
    EXPECT_EQ(DefenceOf(first)->GetState(), Slot::kStateComplete);
    // The home had no "Defense" value before, so the result is just the item's boost of 2.
    EXPECT_EQ(HomeDefense(), 2.0f);

    // A third slot opens after the second is ordered; the second's
    // cancelled order puts it behind the third.
    order(*second);
    DravonItemEntity* third = AddSlot("ThirdGate", 6.0f, true, false, SiteTemplate);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(OpenSlots(), "ThirdGate");
    Cancel(*second);
    EXPECT_EQ(DefenceOf(second)->GetState(), Slot::kStateOpen);
    EXPECT_EQ(OpenSlots(), "ThirdGate SecondGate");
    // The two orders differ on purpose: the second slot left the open list and was appended again
    // on cancelling, but it never left the unfinished list and so keeps its place before the
    // third.
    EXPECT_EQ(UnfinishedDefences(), "SecondGate ThirdGate");
    EXPECT_FALSE(Scene->IsScheduledForKill(second)) << "a slot stays when its order is cancelled";
}
} // namespace defencetest
