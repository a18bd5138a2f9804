// Scripts on components and heritage collection containers: the host a
// component answers, the container's list, packing and burning rows on the
// real heritage manager, its confirmation on the real message box, and rows
// called with a self of the wrong kind.
#include "../../story/heritage/CollectionContainerFixture.h"
#include "../../ui/BoxPanelsFixture.h"
#include "../ScriptCases.h"

#include "bindings/EngineScriptBindings.h"
#include "game/story/DravonDiary.h"
#include "script/LuaScriptCalls.h"
#include "script/ScriptCallInterface.h"
#include "support/LogCapture.h"

#include <memory>

namespace ComponentRowsTest
{
using containertest::N;

// The script cases of CollectionContainer.lua in the open state; false when
// they do not load.
bool LoadContainerCases()
{
    // The prelude runs first, and && stops there when it fails, so the case file is not loaded
    // without it. LoadFile answers with a text, and an empty one means that the file loaded.
    return g_luaWrapper.ExecuteString(ScriptCases::kPrelude) &&
           ScriptCases::LoadFile("components/CollectionContainer").empty();
}

// The container fixture with the script calls the program installs (so a
// deleted component's script object reads as released) and the script
// cases of CollectionContainer.lua. Its item entities have the script class
// "TestCrate".
class ComponentRows : public containertest::CollectionContainerTest
{
protected:
    void SetUp() override
    {
        // The interface found here is kept so that TearDown can put it back; the installation is
        // global and would otherwise outlast the fixture.
        m_previousCalls = ScriptCallInterface::GetInstalled();
        ScriptCallInterface::Install(&GetLuaScriptCalls());
        // The base opens the host, then the game's package, over these.
        g_luaWrapper.SetEngineBindings(&m_bindings);
        CollectionContainerTest::SetUp();
        // The chunk below indexes the global TestCrate, so the class has to be registered before
        // it runs. The item template gets the class name after that, once the script class is
        // complete.
        g_luaWrapper.RegisterClass("TestCrate", DravonItemEntity::kRTTIClassName);
        ASSERT_TRUE(g_luaWrapper.ExecuteString(
            "function TestCrate:Describe() return 'a crate named ' .. self:GetName() end"));
        ASSERT_TRUE(m_itemTemplate->SetPropertyFromString("Lua class", "TestCrate"));
        ASSERT_TRUE(LoadContainerCases());
    }
    void TearDown() override
    {
        // The base tears down while the bindings and the script calls are still in place. Only
        // then is the wrapper's pointer to m_bindings cleared, since the wrapper is global and
        // m_bindings ends with the fixture.
        CollectionContainerTest::TearDown();
        g_luaWrapper.SetEngineBindings(nullptr);
        ScriptCallInterface::Install(m_previousCalls);
    }

    // A container of `config` on a new item entity.
    DravonCollectionContainerComponent* ContainerOf(DravonCollectionContainerComponentConfig& config,
                                                    const char* hostName)
    {
        // The class name is written into the caller's configuration before the component is
        // created from it, and it stays there after the call. Pass a configuration that lives as
        // long as the container, such as a member of the fixture.
        config.SetLuaClassName("TestContainer");
        DravonItemEntity* host = Item(hostName);
        auto* container = static_cast<DravonCollectionContainerComponent*>(config.CreateComponent(0));
        host->AddComponent(container);
        return container;
    }

    // The dropped boxes: the entities of the item template not named here.
    std::vector<DravonItemEntity*> Boxes(std::initializer_list<const char*> others) const
    {
        // A box is recognised by elimination: with the entities "Crate", "Stove" and one dropped
        // box, Boxes({"Crate", "Stove"}) gives that one box. An item missing from `others` would
        // be counted as a box, so a test has to name the items it placed itself.
        std::vector<DravonItemEntity*> boxes;
        for (DravonGameEntity* made : EntitiesOf(m_itemTemplate))
        {
            bool named = false;
            for (const char* other : others)
                named = named || made->GetName() == N(other);
            if (!named)
                boxes.push_back(DravonItemEntity::From(made));
        }
        return boxes;
    }

    // A second configuration lets a test hold two containers with different modes or starting
    // lists; two made from m_config would be set up alike.
    DravonCollectionContainerComponentConfig m_otherConfig;

private:
    EngineScriptBindings m_bindings{GetGame()};
    ScriptCallInterface* m_previousCalls = nullptr;
};

using ScriptCases::SetGlobal;

std::string RunCase(const char* name)
{
    return ScriptCases::RunLoadedCase(name);
}

TEST_F(ComponentRows, TheHostIsTheHoldingEntityUnderItsOwnClassAndNoneWhenDetached)
{
    DravonCollectionContainerComponent* container = Container("Crate");
    SetGlobal(container, "container");
    SetGlobal(container->GetHostEntity(), "crate");
    // No entity holds this component, so the test releases it itself, and only after the case has
    // read it through its global.
    auto* loose = static_cast<DravonCollectionContainerComponent*>(m_config.CreateComponent(0));
    SetGlobal(loose, "loose");
    EXPECT_EQ(RunCase("host_is_the_holding_entity_under_its_own_class"), "");
    loose->Release();
}

TEST_F(ComponentRows, HeritagesOutsideTheListAnswerNilAndLogTheIndexAndTheCount)
{
    // Two items make 0 and 1 the valid indices, so 2 is the first index past the end and -1 the
    // first before the start. The shelf's configuration lists no items, which puts even index 0
    // outside.
    m_config.m_initialHeritages.Add(N("Violin"));
    m_config.m_initialHeritages.Add(N("Atlas"));
    DravonCollectionContainerComponent* container = Container();
    SetGlobal(ContainerOf(m_otherConfig, "Shelf"), "empty");
    SetGlobal(container, "container");
    Log.Clear();
    EXPECT_EQ(RunCase("heritage_by_index"), "");
    EXPECT_EQ(Log.Count("[DravonCollectionContainerComponent] Attempting to retrieve heritage 2 out of 2"),
              1);
    EXPECT_EQ(Log.Count("Attempting to retrieve heritage -1 out of 2"), 1);
    EXPECT_EQ(Log.Count("Attempting to retrieve heritage 0 out of 0"), 1);
    // This shorter text also matches the three messages above, so a total of 3 shows that no other
    // lookup, such as one with a valid index, logged anything.
    EXPECT_EQ(Log.Count("Attempting to retrieve heritage"), 3) << Log.All();
}

TEST_F(ComponentRows, ThePackingCountTakesOnlyTheTwoPreparationStatesAndTheQueriesReadTheContainer)
{
    // There is one item in each state, named after the state's number, so a packing count that
    // took in a further state would come out too high.
    for (u32 state = 0; state < kHeritageStateCount; ++state)
    {
        const std::string id = "Item" + std::to_string(state);
        m_config.m_initialHeritages.Add(N(id.c_str()));
        Put(id.c_str(), state);
    }
    m_config.m_containerMode = kContainerModeTruck;
    DravonCollectionContainerComponent* container = Container();
    container->SetEndangered();
    SetGlobal(container, "container");
    EXPECT_EQ(RunCase("packing_state_counts_the_two_preparations"), "");
    EXPECT_EQ(RunCase("mode_and_state"), "");
}

TEST_F(ComponentRows, BurningOrCancellingWithoutAPreparedItemLogsWithTheHostsNameAndChangesNothing)
{
    // Both items are secure, so neither can be found in the burning preparation. Violin has an
    // entry and Firewood is defined, as in the test of the two burns, so an absent box cannot be
    // put down to missing data.
    m_config.m_initialHeritages.Add(N("Globe"));
    m_config.m_initialHeritages.Add(N("Violin"));
    Put("Globe", kHeritageStateSecure);
    Put("Violin", kHeritageStateSecure);
    Entry("Violin", 3);
    DefineItem("Firewood");
    DravonCollectionContainerComponent* container = Container("Crate");
    SetGlobal(container, "container");
    SetGlobal(Item("Stove", 10.0f), "stove");
    Log.Clear();
    EXPECT_EQ(RunCase("burning_without_a_prepared_item"), "");
    EXPECT_EQ(
        Log.Count("[Heritage] DravonCollectionContainerComponent Crate could not cancel burning - no item "
                  "in state HERITAGE_STATE_BURNING_PREP"),
        1);
    EXPECT_EQ(
        Log.Count("[Heritage] DravonCollectionContainerComponent Crate could not finish burning - no item "
                  "in state HERITAGE_STATE_BURNING_PREP"),
        1);
    EXPECT_EQ(Heritages(*container), "Globe,Violin");
    EXPECT_EQ(StateOf("Globe"), kHeritageStateSecure);
    EXPECT_EQ(StateOf("Violin"), kHeritageStateSecure);
    EXPECT_TRUE(Boxes({"Crate", "Stove"}).empty()) << "no box for nothing burnt";
}

TEST_F(ComponentRows, TwoBurnsFillOneBoxPlacedAtTheHostWhenThePlaceIsNoEntity)
{
    // The entries are worth 3 and 2 Firewood, so the shared box has to hold 5. The first burn
    // still leaves an item in the container and the second empties it, which is why the event is
    // expected once.
    Entry("Violin", 3);
    Entry("Atlas", 2);
    DefineItem("Firewood");
    m_config.m_initialHeritages.Add(N("Violin"));
    m_config.m_initialHeritages.Add(N("Atlas"));
    m_config.m_onEmptyEventGroupId = N("Flat");
    m_config.m_onEmptyEvent = N("AllBurnt");
    Put("Violin", kHeritageStateBurningPrep);
    Put("Atlas", kHeritageStateBurningPrep);
    SetGlobal(Container("Crate"), "container");
    // The stove stands at x 10 and the host at x 0, so a box at x 2 can be told apart from one
    // dropped beside the stove.
    SetGlobal(Item("Stove", 10.0f), "stove");
    EXPECT_EQ(RunCase("two_burns_fill_one_box"), "");
    EXPECT_EQ(StateOf("Violin"), kHeritageStateBurnt);
    EXPECT_EQ(StateOf("Atlas"), kHeritageStateBurnt);
    const std::vector<DravonItemEntity*> boxes = Boxes({"Crate", "Stove"});
    ASSERT_EQ(boxes.size(), 1u) << Log.All();
    EXPECT_EQ(boxes[0]->GetInventoryContainer().GetItemCount(N("Firewood")), 5);
    EXPECT_EQ(boxes[0]->GetGlobalPosition().x, 2.0f) << "the host at x 0 is the place";
    EXPECT_EQ(boxes[0]->GetGlobalPosition().y, 1.0f);
    EXPECT_EQ(Raised("Flat", "AllBurnt"), 1) << "the container ran empty once";
}

TEST_F(ComponentRows, PackingWithoutACarrierKeepsTheItemsInTheContainer)
{
    m_config.m_initialHeritages.Add(N("Violin"));
    m_config.m_onEmptyEventGroupId = N("Flat");
    m_config.m_onEmptyEvent = N("Packed");
    Put("Violin", kHeritageStateSecuringPrep);
    SetGlobal(Container(), "container");
    DravonItemEntity* dweller = Item("Dweller");
    SetGlobal(dweller, "dweller");
    ClearCalls();
    // The case tries three times without a carrier and then packs with one. That gives the three
    // log lines, and the "Update" calls checked at the end add up as 3 + 1, plus 1 for the story
    // event.
    EXPECT_EQ(RunCase("packing_needs_a_carrier"), "");
    EXPECT_EQ(Log.Count("without carrier on item \"Violin\""), 3) << Log.All();
    EXPECT_EQ(Raised("Flat", "Packed"), 1) << "emptied by the carrier alone";
    EXPECT_EQ(StateOf("Violin"), kHeritageStateSecuring);
    DynarraySafe<NameString> carried;
    // The state alone does not say who has the item, so the manager is also asked for what the
    // dweller carries.
    GetDravonHeritageManager().GetHeritagesCarriedBy(dweller, carried);
    ASSERT_EQ(carried.Size(), 1);
    EXPECT_EQ(carried[0], N("Violin"));
    // Each packing runs "Update"; so does the story event the emptied
    // container raised.
    EXPECT_EQ(Calls(), "Update,Update,Update,Update,Update");
}

TEST_F(ComponentRows, UnpackingLeavesAnItemBoundForAnotherKindOfContainerWithItsCarrier)
{
    m_otherConfig.m_containerMode = kContainerModeTruck;
    SetGlobal(Container("Hiding"), "hiding");
    SetGlobal(ContainerOf(m_otherConfig, "Truck"), "truck");
    DravonItemEntity* dweller = Item("Dweller");
    SetGlobal(dweller, "dweller");
    // The item passes through the preparation first and is then handed to the dweller as
    // evacuating, which binds it for the truck. The case needs it already carried, hence the
    // ASSERT.
    Put("Violin", kHeritageStateEvacuatingPrep);
    ASSERT_TRUE(GetDravonHeritageManager().SetHeritageState(N("Violin"), kHeritageStateEvacuating, dweller));
    EXPECT_EQ(RunCase("unpacking_takes_only_what_the_container_may_receive"), "");
    EXPECT_EQ(StateOf("Violin"), kHeritageStateEvacuated);
}

TEST_F(ComponentRows, RowsRaiseTheirErrorForASelfOfAnotherKindOrAReleasedOne)
{
    DravonCollectionContainerComponent* container = Container("Crate");
    SetGlobal(container, "container");
    SetGlobal(container->GetHostEntity(), "crate");
    // This component is of the base class and has no host, so it stands for a self of the wrong
    // kind and the test releases it.
    auto* plain = new DravonComponent();
    SetGlobal(plain, "plain");
    EXPECT_EQ(RunCase("rows_refuse_a_self_of_another_kind"), "");
    plain->Release();

    // The global "container" still refers to the component after its host lets it go. This step
    // has to follow the case above, which needs the container alive.
    container->GetHostEntity()->RemoveAllComponents();
    EXPECT_EQ(RunCase("a_released_container_raises"), "");
}

// The confirmation row on the real "MessageBox" panel over the sample's
// recipe.
class ContainerConfirmationRows : public boxpanels::BoxPanelsTest
{
protected:
    void SetUp() override
    {
        BoxPanelsTest::SetUp();
        m_previousCalls = ScriptCallInterface::GetInstalled();
        ScriptCallInterface::Install(&GetLuaScriptCalls());
        // The diary is global. It is emptied here and again in TearDown, so Happened sees the
        // entries of one test only.
        GetDravonDiary().Clear();
        ASSERT_TRUE(g_luaWrapper.Init());
        OpenGameScriptPackage(g_luaWrapper.GetState());
        ASSERT_TRUE(LoadContainerCases());
        m_host = std::make_unique<DravonItemEntity>();
        m_host->SetName("ConfirmCrate");
        auto* container = static_cast<DravonCollectionContainerComponent*>(m_config.CreateComponent(0));
        m_host->AddComponent(container);
        SetGlobal(container, "container");
    }
    void TearDown() override
    {
        // The entity and its container go while the Lua state is open and the script calls are
        // installed. In the opposite order they would be destroyed after the state whose global
        // refers to the container had closed.
        m_host.reset();
        g_luaWrapper.Close();
        ScriptCallInterface::Install(m_previousCalls);
        GetDravonHeritageManager().Clear();
        GetDravonDiary().Clear();
        BoxPanelsTest::TearDown();
    }
    // Zero days counts as happened; a negative answer stands for an event the diary does not hold.
    static bool Happened(const char* id) { return GetDravonDiary().GetDaysFromEvent(N("Flat"), N(id)) >= 0; }
    void AskAndAnswer(const char* askCase, const char* button)
    {
        // The case only opens the dialog. The answer comes from the click, and a frame runs after
        // it before the caller checks the diary.
        EXPECT_EQ(RunCase(askCase), "");
        Click(Element("MessageBox", button));
        Frame();
    }

    // Declared before m_host, so it is destroyed after the entity whose container was created from
    // it.
    DravonCollectionContainerComponentConfig m_config;
    std::unique_ptr<DravonItemEntity> m_host;
    LogCapture m_log;

private:
    ScriptCallInterface* m_previousCalls = nullptr;
};

TEST_F(ContainerConfirmationRows, ADialogAnsweredNoLogsNothingAndAnotherAnsweredYesLogsOnlyItsOwnEvent)
{
    // The refused dialog comes first, and its event is looked up again after the agreed one. An
    // event left over from the first dialog would be logged by the second "yes" and show up there.
    AskAndAnswer("ask_refused", "BUTTON_NO");
    EXPECT_FALSE(Happened("BurnRefused"));
    AskAndAnswer("ask_agreed", "BUTTON_YES");
    EXPECT_TRUE(Happened("BurnAgreed"));
    EXPECT_FALSE(Happened("BurnRefused"));

    EXPECT_EQ(m_log.Count("NEW DIARY ENTRY: [Flat] [BurnAgreed]"), 1);

    // Nil texts ask with an empty message and have no event to log on yes.
    AskAndAnswer("ask_with_nothing", "BUTTON_YES");
    // The log is not cleared between the dialogs, so the count covers all three: the 1 is still
    // the entry for BurnAgreed.
    EXPECT_EQ(m_log.Count("NEW DIARY ENTRY"), 1) << m_log.All();
}
} // namespace ComponentRowsTest
