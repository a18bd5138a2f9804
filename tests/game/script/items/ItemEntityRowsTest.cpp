// The item entity's rows for its actions, its inventory and equipment, its
// story texts, trading and its use fields, through the real host on real
// item entities: the cases of ItemEntityRows.lua, and what the rows left in
// the entities, their containers and the events their components heard.
#include "ItemScriptHost.h"

#include "core/weak/SafePointer.h"
#include "game/characters/DravonSpeechRequest.h"
#include "game/entities/DravonGameEntityGroups.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemEventPayloads.h"
#include "game/items/VCDravonItemAction.h"
#include "game/movement/DravonCarryItemRequest.h"
#include "game/shelter/DravonGlobalState.h"
#include "script/binding/LuaConversions.h"

#include <string>
#include <vector>

namespace itementityrowstest
{
NameString N(const char* text)
{
    return NameString(text);
}

// An item entity whose story and use fields a test writes directly, as a
// scene file would.
class StoryItem : public DravonItemEntity
{
public:
    using DravonItemEntity::m_addTagAfterUse;
    using DravonItemEntity::m_alternateStoryItemIcon;
    using DravonItemEntity::m_daysAfterReqEvent;
    using DravonItemEntity::m_disabledEventGroup;
    using DravonItemEntity::m_disabledEventName;
    using DravonItemEntity::m_eventOnUseGroup;
    using DravonItemEntity::m_eventOnUseName;
    using DravonItemEntity::m_maxUseCount;
    using DravonItemEntity::m_reqEventGroup;
    using DravonItemEntity::m_reqEventName;
    using DravonItemEntity::m_reqTag;
    using DravonItemEntity::m_storyHeritageId;
    using DravonItemEntity::m_storyHeritageTakableEvent;
    using DravonItemEntity::m_storyHeritageTitle;
    using DravonItemEntity::m_storyImage;
    using DravonItemEntity::m_storyTreasureEntities;
    using DravonItemEntity::m_useCount;
};

// The item configuration of these tests: "Wood" (stacks of 5), "Coffee"
// (tagged "Drink", one use a day), "Pistol" (a gun), "Hammer" (a tool),
// "Knife" (wears out into "Scrap"), and "Bed", the definition of the
// template "Shelter/ScriptBed" with its use animations. The shelter is at
// home unless a test says otherwise.
class ItemEntityRows : public ItemScriptHost
{
protected:
    void SetUp() override
    {
        ItemScriptHost::SetUp();
        GetDravonGameDelegate().SetScavengeForTesting(false);
        GetDravonGlobalState().Clear();
        GetDravonItemConfig().Reset();
        Define("Wood").m_stackSize = 5;
        DravonItemElementConfig& coffee = Define("Coffee");
        coffee.m_tags.Add(N("Drink"));
        coffee.m_oneUsePerDay = true;
        Define("Pistol").m_slot = DravonItemElementConfig::kSlotGun;
        Define("Hammer");
        DravonItemElementConfig& knife = Define("Knife");
        knife.m_slot = DravonItemElementConfig::kSlotMeelee;
        knife.m_hp = 1.0f;
        knife.m_damageOnUsage = true;
        knife.m_brokenItemName = N("Scrap");
        Define("Scrap");
        DravonItemElementConfig& bed = Define("Bed");
        bed.m_shelterItemName = N("Shelter/ScriptBed");
        bed.m_useItemAnimationId = N("LieDown");
        bed.m_useItemSpecialAnimations.Add(N("Stretch"));
        g_luaWrapper.RegisterClass("RowsAction", VCDravonItemAction::kRTTIClassName);
        ASSERT_TRUE(Run("function RowsAction:IsEnabled(user) return true end\n"
                        "function RowsAction:RewriteTimeToAction(time) rewritten = time end"));
    }
    void TearDown() override
    {
        ItemScriptHost::TearDown();
        // The stacks hold their definitions: they go before the definitions.
        GetDravonGlobalState().Clear();
        GetDravonItemConfig().Reset();
        GetDravonGameDelegate().SetScavengeForTesting(false);
    }

    static DravonItemElementConfig& Define(const char* name)
    {
        DynarraySafe<DravonItemElementConfig>& entries = GetDravonItemConfig().GetEntries();
        DravonItemElementConfig definition;
        definition.m_name = N(name);
        return entries[entries.Add(definition)];
    }

    static void MakeDweller(DravonItemEntity& item) { item.SetGroup(item.GetGroup() | DRAVON_GROUP_DWELLER); }
    static DravonInventoryContainer& Global() { return GetDravonGlobalState().GetGlobalInventory(); }
    static i32 Count(DravonInventoryContainer& container, const char* name)
    {
        return container.GetItemCount(N(name));
    }

    std::string Case(const char* name) { return RunCase("items/ItemEntityRows", name); }

    // The entities made from it go in TearDown, before it.
    NamedTemplate m_bedTemplate{"Shelter/ScriptBed"};
};

// ---- Actions ----

// The checked form takes (name, Vector or nil) and nothing more; every
// other call is the name alone at the zero vector. Either way the action is
// the script's own class, owned by the item.
TEST_F(ItemEntityRows, AddActionPlacesTheActionOnlyForANameAndAVector)
{
    DravonItemEntity& bed = MakeItem("bed");
    const Vector origin(0.0f, 0.0f, 0.0f, 0.0f);
    const struct
    {
        const char* call;
        Vector position;
    } cases[] = {
        {"bed:AddAction('RowsAction', Vector:Instance(1, 2, 3, 0))", Vector(1.0f, 2.0f, 3.0f, 0.0f)},
        {"bed:AddAction('RowsAction')", origin},
        {"bed:AddAction('RowsAction', nil)", origin},
        {"bed:AddAction('RowsAction', Vector:Instance(1, 2, 3, 0), 'more')", origin},
        {"bed:AddAction('RowsAction', 'left')", origin},
        {"bed:AddAction('RowsAction', 7)", origin},
        {"bed:AddAction('RowsAction', DravonSoundEntry())", origin},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.call);
        ASSERT_TRUE(Run((std::string("made = ") + c.call).c_str()));
        ASSERT_FALSE(bed.GetActions().IsEmpty());
        const VCDravonItemAction* last = bed.GetActions()[bed.GetActions().Size() - 1];
        EXPECT_EQ(last->GetDefaultLocalPosition(), c.position);
        EXPECT_EQ(last->GetLuaClass(), N("RowsAction"));
        EXPECT_EQ(Text("tostring(getmetatable(made) == RowsAction and made:GetOwner() == bed)"), "true");
    }
}

TEST_F(ItemEntityRows, TheActionQueriesSeeRunningAndReservedActionsOfOthers)
{
    g_luaWrapper.RegisterClass("SleepAction", VCDravonItemAction::kRTTIClassName);
    DravonItemEntity& bed = MakeItem("bed");
    DravonItemEntity& wren = MakeItem("wren");
    MakeItem("ada");
    VCDravonItemAction* rest = bed.AddAction("RowsAction", Vector());
    VCDravonItemAction* sleep = bed.AddAction("SleepAction", Vector());
    ASSERT_TRUE(rest != nullptr && sleep != nullptr);
    sleep->AddTag(N("Sleep"));
    EXPECT_EQ(Text("tostring(bed:HasAnyRunningAction(wren))"), "false");
    EXPECT_EQ(Number("bed:GetRunningActionCount()"), 0.0);
    ASSERT_TRUE(rest->Begin(&wren));
    sleep->Reserve(&wren);

    EXPECT_EQ(Number("bed:GetRunningActionCount()"), 1.0);
    // Nil and entities that are no game entity are nobody: every user is
    // another then.
    for (const char* user : {"wren", "ada", "nil", "DravonSoundEntry()"})
    {
        SCOPED_TRACE(user);
        const std::string expected = std::string(user) == "wren" ? "false" : "true";
        EXPECT_EQ(Text((std::string("tostring(bed:HasAnyRunningAction(") + user + "))").c_str()), expected);
        EXPECT_EQ(Text((std::string("tostring(bed:HasAnyReservedAction(") + user + "))").c_str()), expected);
    }
    ASSERT_TRUE(Run("tagged = bed:GetActionWithTag('Sleep')"));
    EXPECT_EQ(ObjectOf("tagged", "VCDravonItemAction"), luabind::ToAddress(sleep));
    EXPECT_EQ(Text("tostring(getmetatable(tagged) == SleepAction)"), "true");
    EXPECT_EQ(Text("tostring(bed:GetActionWithTag('Wake'))"), "nil");
    EXPECT_EQ(Text("tostring(bed:GetActionWithTag(nil))"), "nil");

    // Removal goes by class, ignoring case.
    ASSERT_TRUE(Run("bed:RemoveAction('sleepaction') bed:RemoveAction(nil)"));
    bed.Update();
    ASSERT_EQ(bed.GetActions().Size(), 1);
    EXPECT_EQ(bed.GetActions()[0], rest);
}

// An entity a script made owns what the rows gave it: its actions and its
// pieces end with it when the script owned it ("new_local", the class
// call), and stay with it when it did not ("new").
TEST_F(ItemEntityRows, WhatTheRowsGiveAScriptMadeEntityEndsWithIt)
{
    const struct
    {
        const char* form;
        bool owned;
    } cases[] = {{"DravonItemEntity()", true},
                 {"DravonItemEntity:new_local()", true},
                 {"DravonItemEntity:new()", false}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.form);
        ASSERT_TRUE(
            Run((std::string("made = ") + c.form +
                 " act = made:AddAction('RowsAction', Vector:Instance(1, 0, 0, 0)) made:AddItems('Wood', 2)")
                    .c_str()));
        EXPECT_EQ(Number("made:GetEquipmentCount()"), 1.0);
        EXPECT_EQ(Text("tostring(act:GetOwner() == made)"), "true");
        void* entityAddress = ObjectOf("made", "DravonItemEntity");
        void* actionAddress = ObjectOf("act", "VCDravonItemAction");
        ASSERT_TRUE(entityAddress != nullptr && actionAddress != nullptr);
        const SafePointer<DravonItemEntity> made(luabind::FromAddress<DravonItemEntity>(entityAddress));
        const SafePointer<VCDravonItemAction> action(luabind::FromAddress<VCDravonItemAction>(actionAddress));
        ASSERT_TRUE(Run("made = nil collectgarbage() collectgarbage()"));
        EXPECT_EQ(made.IsNull(), c.owned);
        EXPECT_EQ(action.IsNull(), c.owned);
        if (!c.owned)
        {
            made.Get()->Release();
            EXPECT_TRUE(action.IsNull()) << "the action ends with its entity";
        }
        EXPECT_NE(Text("select(2, pcall(act.GetOwner, act))").find("released"), std::string::npos);
        ASSERT_TRUE(Run("act = nil collectgarbage()"));
    }
}

// A kept progress reaches the class's next action; nothing is kept for a
// progress of 0 or NaN.
TEST_F(ItemEntityRows, AKeptActionTimeGoesToTheNextActionOfItsClass)
{
    MakeItem("bed");
    EXPECT_EQ(Case("AKeptActionTimeGoesToTheNextActionOfItsClass"), "");
}

TEST_F(ItemEntityRows, TheIconModeAndTheActionTreeNames)
{
    m_bedTemplate.m_itemActionBTreeName = N("UseBed");
    m_bedTemplate.m_itemActionBTreeTemplate = N("Trees/Bed");
    DravonItemEntity& bed = MakeItem<DravonItemEntity>("bed", &m_bedTemplate);
    MakeItem("plain");
    ASSERT_TRUE(Run("bed:SetNearestActionIconMode()"));
    EXPECT_TRUE(bed.GetNearestActionIconMode());
    ASSERT_TRUE(Run("bed:SetNearestActionIconMode(false)"));
    EXPECT_FALSE(bed.GetNearestActionIconMode());
    EXPECT_EQ(Text("bed:GetItemActionBTreeName()"), "UseBed");
    EXPECT_EQ(Text("bed:GetItemActionBTreeTemplate()"), "Trees/Bed");
    EXPECT_EQ(Text("plain:GetItemActionBTreeName()"), "<nil>");
    EXPECT_EQ(Text("plain:GetItemActionBTreeTemplate()"), "<nil>");
}

// ---- Inventory and equipment ----

// Where the pieces go and where the checks look: a dweller at home works on
// the shelter's stock; anything else adds to its own container, and the
// checks and losses look in the own container only while scavenging.
TEST_F(ItemEntityRows, TheInventoryRowsWorkOnTheInventoryInUse)
{
    const struct
    {
        const char* what;
        bool dweller;
        bool scavenging;
        bool addsToGlobal;
        bool checksGlobal;
    } cases[] = {
        {"a crate at home", false, false, false, true},
        {"a dweller at home", true, false, true, true},
        {"a crate while scavenging", false, true, false, false},
        {"a dweller while scavenging", true, true, false, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        GetDravonGlobalState().Clear();
        GetDravonGameDelegate().SetScavengeForTesting(c.scavenging);
        DravonItemEntity& holder = MakeItem("holder");
        if (c.dweller)
            MakeDweller(holder);
        ASSERT_TRUE(Run("holder:AddItems('Wood', 3) holder:AddItems('Wood') holder:AddItems('Coffee', 2)"));
        DravonInventoryContainer& added = c.addsToGlobal ? Global() : holder.GetEquipmentContainer();
        EXPECT_EQ(Count(added, "Wood"), 4);
        EXPECT_EQ(Count(added, "Coffee"), 2);
        // The checked container: fill the other one with the same, so the
        // answers tell which one was read.
        DravonInventoryContainer& checked = c.checksGlobal ? Global() : holder.GetEquipmentContainer();
        if (&checked != &added)
        {
            checked.AddItems(N("Wood"), 4);
            checked.AddItems(N("Coffee"), 2);
            added.RemoveItems(N("Coffee"), -1, false);
        }
        EXPECT_EQ(Case("TheChecksSeeWoodAndCoffee"), "");
        EXPECT_EQ(Count(checked, "Wood"), 0) << "lost from the checked container";
        if (&checked != &added)
            EXPECT_EQ(Count(added, "Wood"), 4) << "nothing lost from the other container";
    }
}

// Counts and names scripts get wrong add and remove nothing.
TEST_F(ItemEntityRows, HostileCountsAndNamesAddAndRemoveNothing)
{
    GetDravonGameDelegate().SetScavengeForTesting(true);
    DravonItemEntity& crate = MakeItem("crate");
    EXPECT_EQ(Case("HostileCountsAndNamesAddAndRemoveNothing"), "");
    EXPECT_EQ(Count(crate.GetEquipmentContainer(), "Wood"), 2);
    EXPECT_EQ(crate.GetEquipmentContainer().GetElements().Size(), 1);
}

// The static rows read the shelter's stock whatever their first argument.
// A stack of "Rope", whose definition is gone (as a save from before a mod
// was removed keeps it), is no item the shelter holds.
TEST_F(ItemEntityRows, TheGlobalRowsIgnoreTheirFirstArgument)
{
    MakeItem("crate");
    Global().AddItems(N("Wood"), 7);
    Define("Rope");
    const i32 rope = Global().AddItems(N("Rope"), 1);
    ASSERT_GE(rope, 0);
    DynarraySafe<DravonItemElementConfig>& entries = GetDravonItemConfig().GetEntries();
    entries.RemoveAt(entries.Size() - 1);
    Global().GetElements()[rope].LinkDefinition();
    ASSERT_EQ(Global().GetElements()[rope].GetDefinition(), nullptr);
    EXPECT_EQ(Case("TheGlobalRowsIgnoreTheirFirstArgument"), "");
}

TEST_F(ItemEntityRows, ASearchedContainerHandsAShareToAnItemReceiver)
{
    DravonItemEntity& crate = MakeItem("crate");
    DravonItemEntity& raider = MakeItem("raider");
    crate.GetEquipmentContainer().AddItems(N("Wood"), 2);
    crate.GetEquipmentContainer().AddItems(N("Coffee"), 1);
    ASSERT_TRUE(
        Run("crate:GiveAllEquipmentElementsTo(nil) crate:GiveAllEquipmentElementsTo(DravonSoundEntry())"
            " crate:GiveAllEquipmentElementsTo(crate)"));
    EXPECT_EQ(Number("crate:GetEquipmentCount()"), 2.0);
    // Half of the two stacks, from the last one back.
    ASSERT_TRUE(Run("crate:GiveAllEquipmentElementsTo(raider)"));
    EXPECT_EQ(Number("crate:GetEquipmentCount()"), 1.0);
    EXPECT_EQ(Number("raider:GetEquipmentCount()"), 1.0);
    EXPECT_EQ(Count(raider.GetEquipmentContainer(), "Coffee"), 1);
}

TEST_F(ItemEntityRows, ADwellerEquipsItemsAndToolsFromTheShelterStock)
{
    DravonItemEntity& wren = MakeItem("wren");
    MakeDweller(wren);
    Global().AddItems(N("Pistol"), 1);
    Global().AddItems(N("Hammer"), 1);
    Global().AddItems(N("Knife"), 1);
    EXPECT_EQ(Case("ADwellerEquipsItemsAndToolsFromTheShelterStock"), "");
    EXPECT_FALSE(wren.IsEquipped(N("Pistol")));
    EXPECT_FALSE(wren.IsToolEquipped(N("Hammer")));
    // The worn-out knife left its scrap behind.
    EXPECT_EQ(Count(Global(), "Knife"), 0);
    EXPECT_EQ(Count(Global(), "Scrap"), 1);
}

// CarryItem only takes in hand (value 0, whatever the script adds);
// ConsumeStimulant hands its two numbers on as integers.
TEST_F(ItemEntityRows, TheHandAndStimulantEventsCarryWhatTheScriptGave)
{
    DravonItemEntity& wren = MakeItem("wren");
    std::vector<std::string> carried;
    std::vector<std::pair<i32, i32>> stimulants;
    AddAnsweringComponent(wren, {{DRAVON_EVENT_CARRYITEM,
                                  [&](void* payload)
                                  {
                                      const auto* request = static_cast<DravonCarryItemRequest*>(payload);
                                      carried.push_back(std::string(request->itemName.c_str()) + ":" +
                                                        std::to_string(request->value));
                                  }},
                                 {DRAVON_EVENT_CONSUME_STIMULANT, [&](void* payload)
                                  {
                                      const auto* request =
                                          static_cast<DravonConsumeStimulantRequest*>(payload);
                                      stimulants.emplace_back(request->Kind, request->Count);
                                  }}});
    ASSERT_TRUE(
        Run("wren:CarryItem('Pistol') wren:CarryItem('Knife', 3) wren:CarryItem(nil)"
            " wren:ConsumeStimulant(2, 3.9) wren:ConsumeStimulant(-4, 0 / 0) wren:ConsumeStimulant(1e300)"));
    EXPECT_EQ(carried, (std::vector<std::string>{"Pistol:0", "Knife:0", ":0"}));
    EXPECT_EQ(stimulants, (std::vector<std::pair<i32, i32>>{{2, 3}, {-4, 0}, {0, 0}}));
}

// A consumed item of one use a day is refused for the rest of the day, the
// refusal spoken unless silent.
TEST_F(ItemEntityRows, ConsumingTakesFromTheShelterStockAndTheSilentCheckSaysNothing)
{
    DravonItemEntity& wren = MakeItem("wren");
    std::vector<std::string> said;
    AddAnsweringComponent(wren, {{DRAVON_EVENT_SPEAK, [&](void* payload)
                                  {
                                      for (const NameString& key :
                                           static_cast<DravonSpeechRequest*>(payload)->Texts)
                                          said.push_back(key.c_str());
                                  }}});
    Global().AddItems(N("Coffee"), 2);
    EXPECT_EQ(Case("ConsumingTakesFromTheShelterStock"), "");
    EXPECT_EQ(Count(Global(), "Coffee"), 1);
    EXPECT_EQ(said, std::vector<std::string>{"SpeechesItems/SecondUsageSameDay/Coffee"});
}

TEST_F(ItemEntityRows, TheUseAnimationsComeFromTheShelterItemDefinition)
{
    MakeItem<DravonItemEntity>("bed", &m_bedTemplate);
    MakeItem("plain");
    EXPECT_EQ(Text("bed:GetUseItemAnimationId()"), "LieDown");
    EXPECT_EQ(Text("bed:GetRandomUseItemSpecialAnimationId()"), "Stretch");
    EXPECT_EQ(Text("plain:GetUseItemAnimationId()"), "<nil>");
    EXPECT_EQ(Text("plain:GetRandomUseItemSpecialAnimationId()"), "<nil>");
}

// ---- Story items ----

TEST_F(ItemEntityRows, TheStoryRowsReadTheStoryFieldsAndNilWhereNoneIsSet)
{
    StoryItem& letter = MakeItem<StoryItem>("letter");
    letter.m_storyImage = N("Photo");
    letter.m_storyHeritageId = N("Locket");
    letter.m_storyHeritageTitle = N("Gran");
    letter.m_storyHeritageTakableEvent = N("Found");
    letter.m_alternateStoryItemIcon = true;
    letter.m_storyTreasureEntities.Add(N("Ring"));
    letter.m_storyTreasureEntities.Add(N("Watch"));
    letter.SetStoryTextVariants(3, 4);
    letter.GetStoryTextReplacements().Add("Name", "Ada");
    MakeItem<StoryItem>("blank");
    EXPECT_EQ(Case("TheStoryRowsReadTheStoryFields"), "");
    EXPECT_EQ(letter.GetStoryString(), N("Letters/Second"));
    EXPECT_EQ(letter.GetStoryTextVariantFirst(), 0);
    EXPECT_EQ(letter.GetStoryTextVariantSecond(), 0);
    EXPECT_EQ(letter.GetStoryTextReplacements().GetCount(), 0);
}

// The components' treasures: -1 and nil when none answers, else their
// answer for the component (and entry) asked.
TEST_F(ItemEntityRows, TheComponentTreasureRowsAnswerWhatTheComponentsSay)
{
    MakeItem("none");
    DravonItemEntity& speaker = MakeItem("speaker");
    AddAnsweringComponent(speaker, {{DRAVON_EVENT_GETCOMPONENT_TREASURE_COUNT,
                                     [](void* payload)
                                     {
                                         auto* data = static_cast<DravonActionEventData*>(payload);
                                         *static_cast<i32*>(data->Value) = data->ComponentId * 10;
                                     }},
                                    {DRAVON_EVENT_GETCOMPONENT_TREASURE_NAME, [](void* payload)
                                     {
                                         auto* data = static_cast<DravonActionEventData*>(payload);
                                         if (data->Index == 1)
                                             *static_cast<NameString*>(data->Value) =
                                                 N(("Treasure" + std::to_string(data->ComponentId)).c_str());
                                     }}});
    EXPECT_EQ(Case("TheComponentTreasureRows"), "");
}

// ---- Trading and speech ----

// The partner trades from its own inventory while scavenging and from the
// shelter's stock at home; nobody brings no inventory.
TEST_F(ItemEntityRows, TradingHandsTheComponentsThePartnerAndItsInventory)
{
    for (const bool scavenging : {false, true})
    {
        SCOPED_TRACE(scavenging ? "scavenging" : "at home");
        GetDravonGameDelegate().SetScavengeForTesting(scavenging);
        DravonItemEntity& trader = MakeItem("trader");
        DravonItemEntity& wren = MakeItem("wren");
        std::vector<std::pair<i32, DravonTradeRequest>> requests;
        const auto record = [&](i32 event)
        {
            return [&requests, event](void* payload)
            { requests.emplace_back(event, *static_cast<DravonTradeRequest*>(payload)); };
        };
        AddAnsweringComponent(trader, {{DRAVON_EVENT_TRADE, record(DRAVON_EVENT_TRADE)},
                                       {DRAVON_EVENT_NPCREQUEST, record(DRAVON_EVENT_NPCREQUEST)}});
        ASSERT_TRUE(Run("trader:StartTrading(wren) trader:StartNPCRequestTrading(wren)"
                        " trader:StartTrading(nil) trader:StartNPCRequestTrading(DravonSoundEntry())"));
        DravonInventoryContainer* expected = scavenging ? &wren.GetEquipmentContainer() : &Global();
        ASSERT_EQ(requests.size(), 4u);
        for (size_t i = 0; i < requests.size(); ++i)
        {
            SCOPED_TRACE(i);
            EXPECT_EQ(requests[i].first, i % 2 == 0 ? DRAVON_EVENT_TRADE : DRAVON_EVENT_NPCREQUEST);
            EXPECT_EQ(requests[i].second.Partner, i < 2 ? &wren : nullptr);
            EXPECT_EQ(requests[i].second.PartnerInventory, i < 2 ? expected : nullptr);
        }
    }
}

TEST_F(ItemEntityRows, SpeakAboutItemSaysWhatTheItemsComponentsAnswer)
{
    DravonItemEntity& wren = MakeItem("wren");
    DravonItemEntity& radio = MakeItem("radio");
    std::vector<std::string> said;
    AddAnsweringComponent(wren, {{DRAVON_EVENT_SPEAK, [&](void* payload)
                                  {
                                      for (const NameString& key :
                                           static_cast<DravonSpeechRequest*>(payload)->Texts)
                                          said.push_back(key.c_str());
                                  }}});
    AddAnsweringComponent(radio,
                          {{DRAVON_EVENT_GETITEMSPEECH, [](void* payload) {
                                static_cast<DynarraySafe<NameString>*>(payload)->Add(N("Items/Radio/Static"));
                            }}});
    ASSERT_TRUE(
        Run("wren:SpeakAboutItem(radio) wren:SpeakAboutItem(nil) wren:SpeakAboutItem(DravonSoundEntry())"
            " wren:SpeakComment(radio) wren:SpeakComment(nil)"));
    EXPECT_EQ(said, std::vector<std::string>{"Items/Radio/Static"});
}

// ---- Use counts and the requirement and event fields ----

TEST_F(ItemEntityRows, TheUseRowsReadTheUseFields)
{
    StoryItem& letter = MakeItem<StoryItem>("letter");
    letter.m_maxUseCount = 3;
    letter.m_useCount = 1;
    letter.m_reqTag = N("Brave");
    letter.m_reqEventName = N("Fire");
    letter.m_reqEventGroup = N("Town");
    letter.m_daysAfterReqEvent = 4;
    letter.m_disabledEventName = N("Flood");
    letter.m_disabledEventGroup = N("River");
    letter.m_eventOnUseName = N("Bell");
    letter.m_eventOnUseGroup = N("Church");
    letter.m_addTagAfterUse = N("Calm");
    MakeItem<StoryItem>("blank");
    EXPECT_EQ(Case("TheUseRowsReadTheUseFields"), "");
    EXPECT_EQ(letter.GetUseCount(), 2);
}

// Each story event is set only with both its name and its group.
TEST_F(ItemEntityRows, TheStoryEventTestsNeedBothNames)
{
    StoryItem& item = MakeItem<StoryItem>("item");
    const struct
    {
        const char* name;
        const char* group;
        const char* set;
    } cases[] = {{"Fire", "Town", "true"}, {"Fire", "", "false"}, {"", "Town", "false"}, {"", "", "false"}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(std::string(c.name) + "/" + c.group);
        item.m_reqEventName = item.m_disabledEventName = item.m_eventOnUseName = N(c.name);
        item.m_reqEventGroup = item.m_disabledEventGroup = item.m_eventOnUseGroup = N(c.group);
        EXPECT_EQ(Text("tostring(item:IsReqEvent())"), c.set);
        EXPECT_EQ(Text("tostring(item:HasDisabledEvent())"), c.set);
        EXPECT_EQ(Text("tostring(item:IsEventOnUse())"), c.set);
    }
}

// ---- Hostile calls ----

// Every row of these groups on nil, on an object of another class and on a
// released entity raises the script error naming the row; the static rows
// answer whatever their first argument is.
TEST_F(ItemEntityRows, ARowWithoutAnItemEntityIsAScriptErrorNamingIt)
{
    Global().AddItems(N("Wood"), 1);
    EXPECT_EQ(Case("ARowWithoutAnItemEntityIsAScriptErrorNamingIt"), "");
}
} // namespace itementityrowstest
