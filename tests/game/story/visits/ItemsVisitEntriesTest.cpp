// The visits that trade in items, on the game's item configuration (three
// definitions), campaign state and diary: the offer listed and added to the
// shelter's stock; the demand sets tried in order against the stock's
// unequipped pieces, paid and rewarded; an acceptance with nothing payable
// changing nothing; and both kinds through the visits configuration's solid
// and XML forms, the offer's item indexes looked up again on reading.
#include "game/items/InventoryItemsFixture.h"

#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/items/DravonInventoryContainer.h"
#include "game/items/DravonItemConfig.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/story/DravonDiary.h"
#include "game/story/visits/DravonItemsVisitEntries.h"
#include "game/story/visits/DravonVisitEntryKinds.h"
#include "game/story/visits/DravonVisitsSystem.h"
#include "game/story/visits/DravonVisitsSystemConfig.h"
#include "game/story/visits/VisitsPoolFixture.h"
#include "reflection/RTTIClass.h"
#include "reflection/RTTIProperty.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <initializer_list>
#include <string>
#include <utility>

namespace itemsvisitentriestest
{
using Line = std::pair<const char*, u32>;

// Lines are appended in the order given, and the checks on listed text rely on that order. The
// list isn't cleared first, so a second call on the same list adds to it.
void AddLines(DynarraySafe<DravonSimpleItemListEntry>& list, std::initializer_list<Line> lines)
{
    for (const auto& [name, count] : lines)
        list.Add(DravonSimpleItemListEntry(NameString(name), count));
}

void AddSet(DynarraySafe<DravonVisitItemSetEntry>& sets, std::initializer_list<Line> lines)
{
    // Grow returns the index of the new set, which is why its lines can be added through
    // `sets[set]`. A failed ASSERT leaves only this helper, not the calling test.
    const i32 set = sets.Grow(1, true);
    ASSERT_GE(set, 0);
    AddLines(sets[set].m_items, lines);
}

// "NamexCount" of every line, in order.
std::string Listed(const DynarraySafe<DravonSimpleItemListEntry>& items)
{
    // The separator goes before each line except the first, so Coffee 2 and Wood 5 give "Coffeex2
    // Woodx5" and an empty list gives an empty string.
    std::string text;
    for (const DravonSimpleItemListEntry& item : items)
        text +=
            (text.empty() ? "" : " ") + std::string(item.m_name.c_str()) + "x" + std::to_string(item.m_count);
    return text;
}

std::string PanelItems(const DravonVisitEntry& visit)
{
    // A new list for each call, so the text holds just what this one call put into it.
    DynarraySafe<DravonSimpleItemListEntry> items;
    visit.GetPanelItems(items);
    return Listed(items);
}

DravonInventoryContainer& Stock()
{
    return GetDravonGlobalState().GetGlobalInventory();
}

// `count` pieces of `name` in the stock, the first `worn` of them equipped.
void Store(const char* name, i32 count, i32 worn = 0)
{
    // AddItems gives back the index of the stack, and the same index is used below to equip pieces
    // one at a time. `worn` must not exceed the pieces in the stack.
    const i32 stack = Stock().AddItems(NameString(name), count);
    ASSERT_GE(stack, 0) << name;
    for (i32 i = 0; i < worn; ++i)
        Stock().GetElements()[stack].EquipOne();
}

// Pieces of `name` in the stock, and how many of them are equipped.
std::pair<i32, i32> Pieces(const char* name)
{
    // With `false` the lookup adds no stack for an unknown name. A missing stack and an emptied
    // one both read as {0, 0}, so tests that must prove that no stack exists compare the index
    // with -1 themselves.
    const i32 stack = Stock().FindOrAddElement(NameString(name), false);
    if (stack < 0)
        return {0, 0};
    const DravonInventoryElement& element = Stock().GetElements()[stack];
    return {element.GetCount(), element.GetEquippedCount()};
}

i32 DiaryEntryCount()
{
    return GetDravonDiary().GetEntries().Size();
}

// A visits configuration holding `visit` (owned from then on), written in
// the solid form and read into `read`.
void ThroughSolidForm(DravonVisitEntry* visit, DravonVisitsSystemConfig& read)
{
    // `written` lasts only as long as this call, and the visit belongs to it. Callers must
    // therefore look at `read` afterwards and no longer at the pointer they passed in.
    DravonVisitsSystemConfig written;
    written.m_visits.Add(visit);
    Dynarray<u8> image;
    ASSERT_TRUE(written.SolidSerializeToImage(image, 0));
    ASSERT_TRUE(read.SolidDeserializeFromImage(image.Data, static_cast<u32>(image.Size()), 0));
}

// The same round trip through an XML element held in memory. No result is tested here; the
// caller's check for exactly one visit in `read` stops a test whose reading brought nothing.
void ThroughXMLForm(DravonVisitEntry* visit, DravonVisitsSystemConfig& read)
{
    DravonVisitsSystemConfig written;
    written.m_visits.Add(visit);
    TiXmlElement element("Object");
    written.XMLSerialize(element, 0);
    read.XMLDeserialize(element, 0);
}

// A demand whose visitor has asked, as the panel's opening remembers him.
class AskedDemand : public DravonDemandItemsVisitEntry
{
public:
    // The tests declare the visitor before the visit, so it is destroyed after the visit that
    // remembers it.
    explicit AskedDemand(DravonGameEntity& visitor) { RememberRequest(&visitor, nullptr); }
};

// The global state, diary and visits system are shared by the whole program, so they are cleared
// on both sides of each test: no stock or entry comes in from an earlier test or stays for a later
// one.
class ItemsVisitEntries : public inventorytest::InventoryItems
{
protected:
    void SetUp() override
    {
        InventoryItems::SetUp();
        // The visit kinds must be registered before a configuration can make them by class name or
        // the registry can be asked for their records.
        EnsureDravonVisitEntryKindsRegistered();
        GetDravonGlobalState().Clear();
        GetDravonDiary().Clear();
        GetDravonVisitsSystem().Clear();
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp, with the base fixture last.
        GetDravonVisitsSystem().Clear();
        GetDravonDiary().Clear();
        GetDravonGlobalState().Clear();
        InventoryItems::TearDown();
    }
};

// ---- Giving ----

TEST_F(ItemsVisitEntries, TheOfferIsListedAndAcceptingPutsItIntoTheStock)
{
    DravonGiveItemsVisitEntry visit;
    visit.m_name = NameString("PedlarWithCoffee");
    // Set by hand, because this test doesn't take the visit through its arrival. Accepting must
    // then move it on to kFinished.
    visit.m_state = DravonVisitEntry::kBegun;
    AddLines(visit.m_itemsToGive, {{"Coffee", 2}, {"Wood", 5}, {"Lantern", 1}});
    // One piece is in stock beforehand, so accepting five must give a single stack of 1 + 5 = 6.
    Store("Wood", 1);

    EXPECT_EQ(visit.GetPanelMode(), DravonVisitEntry::kPanelOffer);
    EXPECT_TRUE(visit.CanHelp());
    EXPECT_EQ(PanelItems(visit), "Coffeex2 Woodx5 Lanternx1") << "every line, as stored";

    // Counted before the answer, since the check is on the one entry that accepting adds and not
    // on the diary's total.
    const i32 entriesBefore = DiaryEntryCount();
    visit.OnAccept();
    EXPECT_EQ(Pieces("Coffee"), std::make_pair(2, 0));
    EXPECT_EQ(Pieces("Wood"), std::make_pair(6, 0)) << "added to the stack there was";
    EXPECT_EQ(Stock().FindOrAddElement(NameString("Lantern"), false), -1) << "no definition, nothing added";
    EXPECT_EQ(visit.m_state, DravonVisitEntry::kFinished) << "then the plain acceptance";
    EXPECT_EQ(DiaryEntryCount(), entriesBefore + 1);
}

// Each line is written with a wrong index beside its right name. After reading, the index must
// agree with the configuration's own lookup of the name, which shows that the stored number isn't
// relied on.
TEST_F(ItemsVisitEntries, AReadOfferLooksItsItemIndexesUpAgainInBothForms)
{
    for (const bool solid : {true, false})
    {
        SCOPED_TRACE(solid ? "solid" : "XML");
        auto* written = new DravonGiveItemsVisitEntry();
        written->m_name = NameString("FriendlyNeighbour");
        written->m_type = 1;
        written->m_visitTitle = NameString("VISIT_NEIGHBOUR_TITLE");
        AddLines(written->m_itemsToGive, {{"Rifle", 1}, {"Wood", 4}, {"Lantern", 2}});
        // Indexes of an item configuration that has changed since.
        written->m_itemsToGive[0].m_index = 0;
        // 9 lies past the three definitions, so keeping it would point outside the configuration.
        written->m_itemsToGive[1].m_index = 9;
        // An index that looks usable beside a name without a definition: it must become -1 and not
        // stay 1.
        written->m_itemsToGive[2].m_index = 1;

        DravonVisitsSystemConfig read;
        solid ? ThroughSolidForm(written, read) : ThroughXMLForm(written, read);
        // A failed ASSERT in either helper returns only from that helper, so this check is also
        // what keeps the access to `m_visits[0]` within bounds.
        ASSERT_EQ(read.m_visits.Size(), 1);
        const auto* visit = dynamic_cast<const DravonGiveItemsVisitEntry*>(read.m_visits[0]);
        ASSERT_NE(visit, nullptr) << "made by its class name";
        EXPECT_EQ(visit->m_name, NameString("FriendlyNeighbour"));
        EXPECT_EQ(visit->m_type, 1u);
        EXPECT_EQ(visit->m_visitTitle, NameString("VISIT_NEIGHBOUR_TITLE"));
        EXPECT_EQ(Listed(visit->m_itemsToGive), "Riflex1 Woodx4 Lanternx2");
        ASSERT_EQ(visit->m_itemsToGive.Size(), 3);
        EXPECT_EQ(visit->m_itemsToGive[0].m_index, GetDravonItemConfig().FindEntryIndex(NameString("Rifle")));
        EXPECT_EQ(visit->m_itemsToGive[1].m_index, GetDravonItemConfig().FindEntryIndex(NameString("Wood")));
        EXPECT_EQ(visit->m_itemsToGive[2].m_index, -1) << "a name the configuration lacks";
    }
}

// ---- Asking ----

TEST_F(ItemsVisitEntries, TheFirstSetTheStockCanPayWithUnequippedPiecesIsAskedFor)
{
    // One visit object serves all the cases while the stock changes around it, so the choice has
    // to follow the stock as it is at each call.
    DravonDemandItemsVisitEntry visit;
    AddSet(visit.m_demands, {{"Wood", 3}, {"Rifle", 1}});
    AddSet(visit.m_demands, {{"Coffee", 2}});
    struct Case
    {
        const char* label;
        i32 wood, woodWorn, rifles, riflesWorn, coffee;
        i32 chosen;
        const char* listed;
    };
    // In the last case 4 pieces of wood with 2 equipped leave 2, one short of the 3 asked for. In
    // the fourth, 2 wood miss the first set and 1 coffee misses the second, which asks for 2.
    const Case cases[] = {
        {"both payable: the first", 3, 0, 1, 0, 2, 0, "Woodx3 Riflex1"},
        {"only the second", 3, 0, 0, 0, 2, 1, "Coffeex2"},
        {"the only rifle equipped", 3, 0, 1, 1, 2, 1, "Coffeex2"},
        {"neither: the first is listed", 2, 0, 1, 0, 1, -1, "Woodx3 Riflex1"},
        {"equipped wood leaves too little", 4, 2, 1, 0, 0, -1, "Woodx3 Riflex1"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        // Without this the pieces of the earlier cases would add up, and a later set could be paid
        // by what was left over.
        GetDravonGlobalState().Clear();
        // A count of 0 leaves the item without a stack, so the cases also cover names the stock
        // doesn't hold at all.
        if (c.wood > 0)
            Store("Wood", c.wood, c.woodWorn);
        if (c.rifles > 0)
            Store("Rifle", c.rifles, c.riflesWorn);
        if (c.coffee > 0)
            Store("Coffee", c.coffee);
        // -1 stands for no payable set. The panel still lists the first set then, so its list
        // alone doesn't tell whether the visitor can be helped.
        EXPECT_EQ(visit.ChooseDemandSet(), c.chosen);
        EXPECT_EQ(visit.CanHelp(), c.chosen >= 0);
        EXPECT_EQ(PanelItems(visit), c.listed);
    }
    EXPECT_EQ(visit.GetPanelMode(), DravonVisitEntry::kPanelDemand);

    DravonDemandItemsVisitEntry noSets;
    EXPECT_FALSE(noSets.CanHelp()) << "nothing to pay with no sets";
    EXPECT_EQ(PanelItems(noSets), "");
}

TEST_F(ItemsVisitEntries, AcceptingPaysTheOnlyPayableSecondSetAndTakesTheReward)
{
    // Declared ahead of the visit because the answer is written to this visitor's blackboard and
    // read from there at the end.
    DravonGameEntity stranger;
    AskedDemand visit(stranger);
    visit.m_name = NameString("HungryStranger");
    visit.m_state = DravonVisitEntry::kBegun;
    AddSet(visit.m_demands, {{"Rifle", 1}});
    AddSet(visit.m_demands, {{"Wood", 2}, {"Coffee", 1}});
    AddLines(visit.m_reward, {{"Rifle", 1}, {"Coffee", 3}});
    // The only rifle is equipped, so the first set can't be paid and the choice falls to the
    // second.
    Store("Rifle", 1, 1);
    Store("Wood", 4, 1);
    Store("Coffee", 1);

    const i32 entriesBefore = DiaryEntryCount();
    visit.OnAccept();
    EXPECT_EQ(Pieces("Wood"), std::make_pair(2, 1)) << "two unequipped pieces paid, the equipped one kept";
    EXPECT_EQ(Pieces("Coffee"), std::make_pair(3, 0)) << "the one paid, then three as the reward";
    EXPECT_EQ(Pieces("Rifle"), std::make_pair(2, 1)) << "the first set was not paid; the reward adds one";
    EXPECT_EQ(visit.m_state, DravonVisitEntry::kFinished);
    EXPECT_EQ(DiaryEntryCount(), entriesBefore + 1);
    // The answer is looked up on the visitor, not on the visit; the pointer is null while no
    // answer has been written, hence the ASSERT before it is read.
    const i32* result = GetNPCRequestResultVariable(stranger.GetAIBlackboard());
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(*result, DravonVisitEntry::kRequestAccepted);
}

TEST_F(ItemsVisitEntries, AcceptingWithNothingPayableLogsAndChangesNothing)
{
    DravonGameEntity tollkeeper;
    AskedDemand visit(tollkeeper);
    visit.m_name = NameString("Tollkeeper");
    visit.m_state = DravonVisitEntry::kBegun;
    // Both sets fail, each for its own reason: 4 pieces of wood are one short of 5, and the one
    // rifle in stock is equipped.
    AddSet(visit.m_demands, {{"Wood", 5}});
    AddSet(visit.m_demands, {{"Rifle", 1}});
    AddLines(visit.m_reward, {{"Coffee", 2}});
    visit.m_storyEnabled = true;
    visit.m_positiveNextVisitName = NameString("TollkeeperThanks");
    // The follow-up really exists in the pool. A null GetStoryFollowUp after the refused answer
    // therefore comes from the refusal and not from a name that can't be found.
    DravonVisitEntry& thanks = AddPoolVisit<DravonVisitEntry>("TollkeeperThanks");
    Store("Wood", 4);
    Store("Rifle", 1, 1);

    LogCapture log;
    const i32 entriesBefore = DiaryEntryCount();
    visit.OnAccept();
    // The log line is recognised by the visit's name, and there must be exactly one.
    EXPECT_EQ(log.Count("Tollkeeper"), 1) << log.All();
    EXPECT_EQ(Pieces("Wood"), std::make_pair(4, 0));
    EXPECT_EQ(Pieces("Rifle"), std::make_pair(1, 1));
    EXPECT_EQ(Stock().FindOrAddElement(NameString("Coffee"), false), -1) << "no reward";
    EXPECT_EQ(visit.m_state, DravonVisitEntry::kBegun);
    EXPECT_EQ(DiaryEntryCount(), entriesBefore);
    EXPECT_EQ(tollkeeper.GetAIBlackboard().FindVariable("LastNPCRequestResult"), nullptr)
        << "no answer written";
    EXPECT_EQ(visit.GetStoryFollowUp(), nullptr);

    // Once the stock can pay, the same answer goes through.
    Store("Wood", 1);
    // The wood is now 4 + 1 = 5, which pays the first set down to 0. This also shows that the
    // failed attempt left the visit able to accept later.
    visit.OnAccept();
    EXPECT_EQ(Pieces("Wood"), std::make_pair(0, 0));
    EXPECT_EQ(Pieces("Coffee"), std::make_pair(2, 0));
    EXPECT_EQ(visit.m_state, DravonVisitEntry::kFinished);
    EXPECT_EQ(visit.GetStoryFollowUp(), &thanks);
}

TEST_F(ItemsVisitEntries, TheDemandKindIsRegisteredWithItsVersionHelpAndDefaults)
{
    // The record is found by the class name as text, the same name a stored configuration uses to
    // make the visit.
    const RTTIClass* record = RTTIClassRegistry::GetInstance().FindClass("DravonDemandItemsVisitEntry");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetVersion(), 2u);
    struct Key
    {
        const char* name;
        u32 since;
        u32 flags;
    };
    // Only keys declared by the class itself are found by FindProperty; the base's keys need
    // FindPropertyInHierarchy, as below.
    for (const Key& key : {Key{"Demands", 0, 0x100000}, Key{"alms mode", 2, 0}, Key{"Reward", 2, 0x100000}})
    {
        SCOPED_TRACE(key.name);
        const RTTIProperty* property = record->FindProperty(key.name);
        ASSERT_NE(property, nullptr);
        EXPECT_EQ(property->GetSinceVersion(), key.since);
        EXPECT_EQ(property->GetFlags(), key.flags);
    }
    EXPECT_STREQ(record->FindProperty("Demands")->GetHelpText(),
                 "List of item sets - the earliest that meets the conditions is chosen");
    EXPECT_NE(record->FindPropertyInHierarchy("TemplatesToSpawn"), nullptr) << "the base keys come first";

    // Alms mode is on unless a configuration turns it off.
    const DravonDemandItemsVisitEntry fresh;
    EXPECT_TRUE(fresh.IsAlmsMode());
}

TEST_F(ItemsVisitEntries, ADemandKeepsItsSetsModeAndRewardInBothForms)
{
    for (const bool solid : {true, false})
    {
        SCOPED_TRACE(solid ? "solid" : "XML");
        auto* written = new DravonDemandItemsVisitEntry();
        written->m_name = NameString("Tollkeeper");
        written->m_isImportant = true;
        // The opposite of the default, so a key lost on the way would come back as true and fail
        // the check.
        written->m_almsMode = false;
        AddSet(written->m_demands, {{"Wood", 5}, {"Coffee", 1}});
        AddSet(written->m_demands, {{"Rifle", 1}});
        AddLines(written->m_reward, {{"Coffee", 2}});

        DravonVisitsSystemConfig read;
        solid ? ThroughSolidForm(written, read) : ThroughXMLForm(written, read);
        ASSERT_EQ(read.m_visits.Size(), 1);
        const auto* visit = dynamic_cast<const DravonDemandItemsVisitEntry*>(read.m_visits[0]);
        ASSERT_NE(visit, nullptr) << "made by its class name";
        EXPECT_EQ(visit->m_name, NameString("Tollkeeper"));
        EXPECT_TRUE(visit->m_isImportant);
        EXPECT_FALSE(visit->IsAlmsMode());
        ASSERT_EQ(visit->m_demands.Size(), 2);
        // The sets must keep their order as well as their content, because the earliest payable
        // one is the one chosen.
        EXPECT_EQ(Listed(visit->m_demands[0].m_items), "Woodx5 Coffeex1");
        EXPECT_EQ(Listed(visit->m_demands[1].m_items), "Riflex1");
        EXPECT_EQ(Listed(visit->m_reward), "Coffeex2");
    }
}
} // namespace itemsvisitentriestest
