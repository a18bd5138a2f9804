// The crafting state machine shared by workbenches and construction sites:
// its phases and timing, the night skip, cancels, clean-up, teaching, the
// can-questions, a crafted index that names no definition, and its script
// calls and saved state through the real script host.
#include "../TestDayLength.h"
#include "app/game/Game.h"
#include "filesystem/stream/FileReader.h"
#include "filesystem/stream/FileWriter.h"
#include "game/config/DravonItemElementCraftingRecipe.h"
#include "game/config/DravonMainParams.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/items/DravonItemConfig.h"
#include "game/items/DravonItemElementConfig.h"
#include "game/items/DravonItemEventPayloads.h"
#include "game/items/crafting/DravonCraftingBaseComponent.h"
#include "game/items/crafting/DravonCraftingRecords.h"
#include "game/script/GameScriptPackage.h"
#include "game/shelter/DravonGlobalState.h"
#include "game/shelter/DravonScene.h"
#include "game/shelter/SkipTimeInfo.h"
#include "reflection/SerializationMode.h"
#include "scene/EntityManager.h"
#include "script/LuaWrapper.h"
#include "support/LogCapture.h"
#include "support/ScratchFile.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace
{
using Base = DravonCraftingBaseComponent;

// A static inside the function is built at the first call, not during program start, and is shared
// from then on.
const NameString& Wood()
{
    static const NameString s_wood("Wood");
    return s_wood;
}

// Hears what the crafting equipment tells a character, answers the teach
// question for the items in `taught` and the cost question with `cost`.
class CraftingTestListener : public DravonComponent
{
public:
    // Subscribes to the same seven events that HandleGameEvent has cases for; an event added there
    // has to be added here as well.
    CraftingTestListener() : DravonComponent("CraftingTestListener")
    {
        for (i32 id : {DRAVON_EVENT_ADDDIALOGUETAG, DRAVON_EVENT_REMOVEDIALOGUETAG, DRAVON_EVENT_STOPCURRENTACTION,
                       DRAVON_EVENT_CRAFTINGCOMPLETE, DRAVON_EVENT_TEACHCRAFTING,
                       DRAVON_EVENT_ISTAUGHTTOCRAFTCRAFTING, DRAVON_EVENT_GETCOSTMULTFORCRAFTINGITEM})
            SubscribeTo(id);
    }
    // The payload has no type of its own: the event id decides what it is cast to, so sender and
    // case must agree. Notices are written down as text, while the two questions are answered by
    // writing into the payload.
    void HandleGameEvent(DravonComponentHost&, i32 eventId, void* payload, void*) override
    {
        switch (eventId)
        {
        case DRAVON_EVENT_ADDDIALOGUETAG:
            m_heard.push_back(std::string("+tag ") + static_cast<const char*>(payload));
            break;
        case DRAVON_EVENT_REMOVEDIALOGUETAG:
            m_heard.push_back(std::string("-tag ") + static_cast<const char*>(payload));
            break;
        case DRAVON_EVENT_STOPCURRENTACTION:
            // A stop is meant to carry no payload. One that does gets a different text, so it is
            // missing from the count of plain stops and can be counted separately.
            m_heard.push_back(payload == nullptr ? "stop" : "stop with a payload");
            break;
        case DRAVON_EVENT_CRAFTINGCOMPLETE:
            m_heard.push_back("complete " + std::string(static_cast<DravonItemElementConfig*>(payload)->m_name.c_str()));
            break;
        case DRAVON_EVENT_TEACHCRAFTING:
            m_heard.push_back("taught " + std::string(static_cast<NameString*>(payload)->c_str()));
            break;
        case DRAVON_EVENT_ISTAUGHTTOCRAFTCRAFTING:
        {
            auto* query = static_cast<DravonTaughtToCraftQuery*>(payload);
            EXPECT_FALSE(query->Taught) << "sent with taught false";
            // The answer depends only on the names a test has put into the set; an empty set means
            // nothing was taught.
            query->Taught = m_taught.count(query->ItemName.c_str()) > 0;
            break;
        }
        case DRAVON_EVENT_GETCOSTMULTFORCRAFTINGITEM:
            static_cast<DravonCraftingCostQuery*>(payload)->CostMultiplier = m_cost;
            break;
        default:
            break;
        }
    }

    // Counts lines equal to the given one as a whole, so "stop" does not include "stop with a
    // payload".
    int Count(const std::string& line) const
    {
        int n = 0;
        for (const std::string& heard : m_heard)
            n += heard == line ? 1 : 0;
        return n;
    }
    // Keeps the order in which the lines arrived. Tests compare this text directly to check the
    // sequence, for example that the teaching tag goes before the completion comes.
    std::string All() const
    {
        std::string text;
        for (const std::string& heard : m_heard)
            text += (text.empty() ? "" : ", ") + heard;
        return text;
    }

    std::vector<std::string> m_heard;
    std::set<std::string> m_taught;
    // One leaves the amounts of a recipe as they are.
    float m_cost = 1.0f;
};

// A workbench on the base alone, given its run directly (as an order
// hand-over does) and making `items` items one after another: after each
// finish it goes back to the user phase until the order is done.
class TestBench : public DravonCraftingBaseComponent
{
public:
    using DravonCraftingBaseComponent::DravonCraftingBaseComponent;

    // Sets the run's data but neither its state nor its progress, so the bench stays idle until a
    // begin event. The three pieces are added to whatever is still blocked. By default the run
    // makes one item at index 0, "Plank".
    void Prepare(float userTotal, float deviceTotal, u32 items = 1, u32 index = 0)
    {
        m_userCraftTotalTime = userTotal;
        m_deviceCraftTotalTime = deviceTotal;
        m_userCraftElapsedTime = 0.0f;
        m_deviceCraftElapsedTime = 0.0f;
        m_craftedItemIndex = index;
        m_itemsLeft = items;
        m_blockedItems.AddItems(Wood(), 3);
    }
    // Calls the base first, since it completes the item and may also cancel the run. Only a run
    // that is still finished goes on, so a cancelled one is not brought back to life.
    void FinishCrafting() override
    {
        DravonCraftingBaseComponent::FinishCrafting();
        // The count includes the item just completed, so a run of 3 restarts at 3 and at 2 and
        // stays finished at 1.
        if (m_state == kStateFinished && m_itemsLeft > 1)
        {
            --m_itemsLeft;
            m_state = kStateUserCrafting;
            // The next item starts from nothing. What is left of the step is spent by the caller:
            // a step of 25 seconds on 10 second items uses 10 and 10 and leaves 5, a progress of
            // 0.5.
            m_userCraftElapsedTime = 0.0f;
            m_progress = 0.0f;
        }
    }

    // Flag and tag are set together: the lesson needs the one, and the tag events carry the other.
    void Teach(const char* dialogueTag)
    {
        m_teaching = true;
        m_teachingDialogueTag = NameString(dialogueTag);
    }
    bool IsTeaching() const { return m_teaching; }
    void SetContinueOperatorClass(const char* tag) { m_continueOperatorClass = NameString(tag); }
    // Changes the index in the middle of a run without touching its state, which lets a test swap
    // the item a question is about.
    void SetCraftedItemIndex(u32 index) { m_craftedItemIndex = index; }
    void SetProgressUndetermined(bool undetermined) { m_progressUndetermined = undetermined; }
    // Takes a pointer, so the recipe must stay alive and in place for as long as the bench is
    // asked about it.
    void OfferRecipe(const DravonItemElementCraftingRecipe* recipe) { m_availableRecipes.Add(recipe); }

    u32 m_itemsLeft = 0;
};

// A recipe's name is that of the item it makes, so it has to match a name in the item
// configuration for the item to be found.
DravonItemElementCraftingRecipe Recipe(const char* result, bool onlyForChildren)
{
    DravonItemElementCraftingRecipe recipe;
    recipe.m_name = NameString(result);
    recipe.m_onlyForChildren = onlyForChildren;
    return recipe;
}

// The bench (a real game entity hosting the component), its operator and
// a child dweller of the running scene, both with a listener; the item
// configuration "Plank" (0, with a waiting speech and an adults' recipe),
// "Toy" (1, a child may be taught it), "Wood" (2), "Doll" (3, a children's
// recipe) and "Stool" (4, no recipe); the shelter's stock empty; a day of
// 14 hours in 700 seconds.
class CraftingBase : public ::testing::Test
{
protected:
    // Builds the world from the outside in: entity manager, day length, item configuration and
    // stock, then the scene and the entities' components. Tests also call it themselves after
    // TearDown to start afresh, so it must not rely on anything left from before.
    void SetUp() override
    {
        ASSERT_TRUE(GetEntityManager().Init(Vector(-100.0f, -10.0f, -100.0f, 1.0f),
                                            Vector(100.0f, 10.0f, 100.0f, 1.0f), 10.0f));
        m_day.Set();
        GetGame().GetGameplayTimer().Reset();

        DynarraySafe<DravonItemElementConfig>& entries = GetDravonItemConfig().GetEntries();
        // The list is emptied first because tests address the items by position: the first
        // definition must get index 0.
        entries.Free();
        Define("Plank", {Recipe("Plank", false)}).m_craftingWaitSpeech = NameString("PlankWaitSpeech");
        Define("Toy", {Recipe("Toy", false)}).m_childCanBeTaught = true;
        Define("Wood", {});
        Define("Doll", {Recipe("Doll", true)});
        Define("Stool", {});
        Stock().GetElements().Free();

        DravonScene& scene = DravonScene::StartNew();
        m_child.AddTag(NameString("Kid"));
        m_child.AddComponent(m_childHears = new CraftingTestListener);
        // The child has to be in the scene's list of dwellers, as that is where the bench can find
        // someone to teach. The operator is not added to it.
        scene.AddDweller(&m_child);
        m_operator.AddComponent(m_operatorHears = new CraftingTestListener);
        m_bench.AddComponent(m_crafting = new TestBench);
    }
    // Undoes SetUp so that either the test can end or SetUp can run again. The three entities are
    // members of the fixture and live on through this. Their components are taken off, but no call
    // here removes a tag they were given.
    void TearDown() override
    {
        // Components go first, while the scene, the stock and the configuration they may use still
        // exist.
        m_bench.RemoveAllComponents();
        m_operator.RemoveAllComponents();
        m_child.RemoveAllComponents();
        // The child belongs to the fixture, not to the scene, so it is taken off the list before
        // the scene is destroyed. With no running scene this step is skipped.
        if (DravonScene* scene = GetRunningDravonScene())
            scene->RemoveDweller(&m_child);
        DravonScene::DestroyRunning();
        Stock().GetElements().Free();
        GetDravonItemConfig().GetEntries().Free();
        GetEntityManager().Close();
        m_day.Restore();
        GetGame().GetGameplayTimer().Reset();
    }

    // Adds a copy of the definition and returns a reference to the stored entry, so that callers
    // can set one more field in the same statement. The reference should not be kept: adding the
    // next definition may move the entries.
    static DravonItemElementConfig& Define(const char* name, std::vector<DravonItemElementCraftingRecipe> recipes)
    {
        DravonItemElementConfig definition;
        definition.m_name = NameString(name);
        for (const DravonItemElementCraftingRecipe& recipe : recipes)
            definition.m_craftingRecipes.Add(recipe);
        DynarraySafe<DravonItemElementConfig>& entries = GetDravonItemConfig().GetEntries();
        entries.Add(definition);
        return entries[entries.Size() - 1];
    }
    static DravonInventoryContainer& Stock() { return GetDravonGlobalState().GetGlobalInventory(); }

    // The events as the item entity's script functions send them.
    bool Begin(DravonGameEntity* worker)
    {
        DravonContinueCraftingRequest request;
        request.Inventory = &Stock();
        request.Operator = worker;
        m_bench.SendGameEvent(DRAVON_EVENT_BEGINORCONTINUECRAFTING, &request, true);
        return request.Answer;
    }
    // The event carries no payload, so the step has to reach the bench through the gameplay timer.
    // The timer must therefore advance before the event is sent.
    void Tick(float seconds)
    {
        GetGame().GetGameplayTimer().Tick(seconds);
        m_bench.SendGameEvent(DRAVON_EVENT_TICKCRAFTING, nullptr, true);
    }
    // Works like Tick with the other event. Ticks stand for the worker's time and drive the user
    // phase, updates drive the device phase and the clean-up.
    void Update(float seconds)
    {
        GetGame().GetGameplayTimer().Tick(seconds);
        m_bench.SendGameEvent(DRAVON_EVENT_UPDATE, nullptr, true);
    }
    // A skip brings its length in the record and leaves the timer alone. The flag separates the
    // day skip (true), which also advances user work, from the night skip (false), which does not.
    void Skip(bool working, float seconds)
    {
        SkipTimeInfo record;
        record.flag = working;
        record.hours = 1;
        record.seconds = seconds;
        m_bench.SendGameEvent(DRAVON_EVENT_SKIPTIME, &record, true);
    }
    // The container is itself the payload. Null means there is nowhere to return the ingredients,
    // and they stay blocked in the bench.
    void Cancel(DravonInventoryContainer* returnTo)
    {
        m_bench.SendGameEvent(DRAVON_EVENT_CANCELCRAFTING, returnTo, true);
    }
    // Returns the whole query with its presets, so a test can tell a value the bench wrote from
    // one it left untouched.
    DravonCraftingProgressQuery AskProgress()
    {
        DravonCraftingProgressQuery query;
        m_bench.SendGameEvent(DRAVON_EVENT_GETCRAFTINGPROGRESS, &query, true);
        return query;
    }
    // Both questions, crafting and cancelling, use the same kind of payload and differ only in the
    // event id.
    bool Ask(i32 eventId, DravonGameEntity* asker)
    {
        DravonCraftingAskQuery query;
        query.Asker = asker;
        m_bench.SendGameEvent(eventId, &query, true);
        return query.Answer;
    }

    DravonGameEntity m_bench;
    DravonGameEntity m_operator;
    DravonGameEntity m_child;
    TestBench* m_crafting = nullptr;
    CraftingTestListener* m_operatorHears = nullptr;
    CraftingTestListener* m_childHears = nullptr;
    TestDayLength m_day;
};

enum class Op
{
    Begin,
    Tick,
    Update,
    SkipDay,
    SkipNight,
    Interrupt,
    CancelToStock,
    CancelKeepingItems,
};

// One event and the state it leaves: the state, both progress figures, the
// pieces still blocked and those back in the shelter's stock, the items
// completed so far (complete events the
// operator heard) and how often the operator was stopped.
struct Step
{
    // The fields from the state onward are expectations checked after the operation, not input. A
    // progress of -1 means that the phase has none to show.
    Op op;
    float seconds;
    u32 state;
    float progress;
    float deviceProgress;
    i32 blocked;
    i32 inStock;
    // Both counts add up from the start of the row; they are not per step.
    int completed;
    int stops;
};

struct RunCase
{
    const char* name;
    float userTime;
    float deviceTime;
    // How many items the run makes one after another, handed to the bench's own restart in
    // FinishCrafting.
    u32 items;
    std::vector<Step> steps;
};

// Has no default case, so a compiler that checks enum switches can point out a missing operation.
// The last line covers values outside the enumeration.
const char* OpName(Op op)
{
    switch (op)
    {
    case Op::Begin: return "begin";
    case Op::Tick: return "tick";
    case Op::Update: return "update";
    case Op::SkipDay: return "day skip";
    case Op::SkipNight: return "night skip";
    case Op::Interrupt: return "interrupt";
    case Op::CancelToStock: return "cancel to the stock";
    case Op::CancelKeepingItems: return "cancel without a container";
    }
    return "?";
}
} // namespace

// Each row is a full run written as steps, with the bench's state checked after every one of them,
// so a wrong turn shows at the step where it happens.
TEST_F(CraftingBase, RunsGoThroughTheirPhasesAsTheEventsSay)
{
    constexpr u32 kIdle = Base::kStateIdle;
    constexpr u32 kUser = Base::kStateUserCrafting;
    constexpr u32 kDevice = Base::kStateDeviceCrafting;
    constexpr u32 kParked = Base::kStateInterrupted;
    constexpr u32 kDone = Base::kStateFinished;
    // In the first row 4 of 10 seconds give 0.4 and 6 more finish the item, but the blocked wood
    // goes only with the next update. With a device phase, a tick of 15 fills the 10 seconds of
    // work and drops its other 5, so device progress stays at -1. A day skip of 8 with 3 seconds
    // of work left does pass its rest on: 5 of 20 gives 0.25.
    const RunCase cases[] = {
        {"a user phase, then clean-up one update later", 10.0f, 0.0f, 1,
         {{Op::Begin, 0, kUser, 0.0f, -1.0f, 3, 0, 0, 0},
          {Op::Tick, 4, kUser, 0.4f, -1.0f, 3, 0, 0, 0},
          {Op::Update, 1, kUser, 0.4f, -1.0f, 3, 0, 0, 0},
          {Op::Tick, 6, kDone, 1.0f, -1.0f, 3, 0, 1, 0},
          {Op::Tick, 6, kDone, 1.0f, -1.0f, 3, 0, 1, 0},
          {Op::Update, 1, kIdle, -1.0f, -1.0f, 0, 0, 1, 0},
          {Op::Update, 1, kIdle, -1.0f, -1.0f, 0, 0, 1, 0}}},
        {"a long step finishes items and carries the rest into the next", 10.0f, 0.0f, 3,
         {{Op::Begin, 0, kUser, 0.0f, -1.0f, 3, 0, 0, 0},
          {Op::Tick, 25, kUser, 0.5f, -1.0f, 3, 0, 2, 0},
          {Op::Tick, 5, kDone, 1.0f, -1.0f, 3, 0, 3, 0}}},
        {"no user time: done at the first tick, one item per empty step", 0.0f, 0.0f, 2,
         {{Op::Begin, 0, kUser, 0.0f, -1.0f, 3, 0, 0, 0},
          {Op::Tick, 0, kUser, 0.0f, -1.0f, 3, 0, 1, 0},
          {Op::Tick, 0, kDone, 1.0f, -1.0f, 3, 0, 2, 0}}},
        {"a device phase runs on updates and ignores ticks", 10.0f, 20.0f, 1,
         {{Op::Begin, 0, kUser, 0.0f, -1.0f, 3, 0, 0, 0},
          {Op::Tick, 15, kDevice, 1.0f, -1.0f, 3, 0, 0, 0},
          {Op::Update, 5, kDevice, 1.0f, 0.25f, 3, 0, 0, 0},
          {Op::Tick, 100, kDevice, 1.0f, 0.25f, 3, 0, 0, 0},
          {Op::Update, 30, kDone, 1.0f, 1.0f, 3, 0, 1, 0},
          {Op::Update, 1, kIdle, -1.0f, 1.0f, 0, 0, 1, 0}}},
        {"the night skip leaves the user phase alone, the day skip does not", 10.0f, 20.0f, 1,
         {{Op::Begin, 0, kUser, 0.0f, -1.0f, 3, 0, 0, 0},
          {Op::Tick, 4, kUser, 0.4f, -1.0f, 3, 0, 0, 0},
          {Op::SkipNight, 100, kUser, 0.4f, -1.0f, 3, 0, 0, 0},
          {Op::SkipDay, 3, kUser, 0.7f, -1.0f, 3, 0, 0, 0},
          // 3 s finish the user phase, 5 of the remaining 7 go to the device.
          {Op::SkipDay, 8, kDevice, 1.0f, 0.25f, 3, 0, 0, 0},
          {Op::SkipNight, 10, kDevice, 1.0f, 0.75f, 3, 0, 0, 0},
          {Op::SkipNight, 1000, kDone, 1.0f, 1.0f, 3, 0, 1, 0}}},
        {"an interrupted run waits and continues", 10.0f, 0.0f, 1,
         {{Op::Begin, 0, kUser, 0.0f, -1.0f, 3, 0, 0, 0},
          {Op::Tick, 4, kUser, 0.4f, -1.0f, 3, 0, 0, 0},
          {Op::Interrupt, 0, kParked, 0.4f, -1.0f, 3, 0, 0, 0},
          {Op::Tick, 4, kParked, 0.4f, -1.0f, 3, 0, 0, 0},
          {Op::SkipDay, 4, kParked, 0.4f, -1.0f, 3, 0, 0, 0},
          {Op::Begin, 0, kUser, 0.4f, -1.0f, 3, 0, 0, 0},
          {Op::Tick, 6, kDone, 1.0f, -1.0f, 3, 0, 1, 0},
          // Finished is finished: an interruption now cannot bring it back.
          {Op::Interrupt, 0, kDone, 1.0f, -1.0f, 3, 0, 1, 0},
          {Op::Update, 0, kIdle, -1.0f, -1.0f, 0, 0, 1, 0}}},
        {"an idle bench is not interrupted", 10.0f, 0.0f, 1,
         {{Op::Interrupt, 0, kIdle, -1.0f, -1.0f, 3, 0, 0, 0}}},
        {"cancel in the user phase stops the operator and returns the items", 10.0f, 20.0f, 1,
         {{Op::Begin, 0, kUser, 0.0f, -1.0f, 3, 0, 0, 0},
          {Op::Tick, 4, kUser, 0.4f, -1.0f, 3, 0, 0, 0},
          {Op::CancelToStock, 0, kIdle, -1.0f, -1.0f, 0, 3, 0, 1},
          {Op::Tick, 100, kIdle, -1.0f, -1.0f, 0, 3, 0, 1}}},
        {"cancel in the device phase does not stop the operator", 10.0f, 20.0f, 1,
         {{Op::Begin, 0, kUser, 0.0f, -1.0f, 3, 0, 0, 0},
          {Op::Tick, 10, kDevice, 1.0f, -1.0f, 3, 0, 0, 0},
          {Op::Update, 5, kDevice, 1.0f, 0.25f, 3, 0, 0, 0},
          {Op::CancelToStock, 0, kIdle, -1.0f, -1.0f, 0, 3, 0, 0},
          {Op::Update, 100, kIdle, -1.0f, -1.0f, 0, 3, 0, 0}}},
        {"cancel of a parked run, without a container: the items stay blocked", 10.0f, 0.0f, 1,
         {{Op::Begin, 0, kUser, 0.0f, -1.0f, 3, 0, 0, 0},
          {Op::Interrupt, 0, kParked, 0.0f, -1.0f, 3, 0, 0, 0},
          {Op::CancelKeepingItems, 0, kIdle, -1.0f, -1.0f, 3, 0, 0, 0}}},
    };
    for (const RunCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        // Starts every row with a new bench, listeners and stock, since the counts of completions
        // and stops must begin at zero.
        TearDown();
        SetUp();
        m_crafting->Prepare(c.userTime, c.deviceTime, c.items);
        for (size_t i = 0; i < c.steps.size(); ++i)
        {
            const Step& step = c.steps[i];
            SCOPED_TRACE(testing::Message() << "step " << i << ": " << OpName(step.op) << " " << step.seconds);
            switch (step.op)
            {
            // Every begin in the table comes from a fresh or parked run without a continue class,
            // so none may be refused.
            case Op::Begin: EXPECT_TRUE(Begin(&m_operator)); break;
            case Op::Tick: Tick(step.seconds); break;
            case Op::Update: Update(step.seconds); break;
            case Op::SkipDay: Skip(true, step.seconds); break;
            case Op::SkipNight: Skip(false, step.seconds); break;
            case Op::Interrupt: m_bench.SendGameEvent(DRAVON_EVENT_CRAFTINGINTERRUPTED, nullptr, true); break;
            case Op::CancelToStock: Cancel(&Stock()); break;
            case Op::CancelKeepingItems: Cancel(nullptr); break;
            }
            EXPECT_EQ(m_crafting->GetState(), step.state);
            // Progress is a quotient such as 4 / 10 that has no exact float value, hence the
            // tolerant comparison.
            EXPECT_FLOAT_EQ(m_crafting->GetProgress(), step.progress);
            EXPECT_FLOAT_EQ(m_crafting->GetDeviceProgress(), step.deviceProgress);
            EXPECT_EQ(m_crafting->GetBlockedItems().GetItemCount(Wood()), step.blocked);
            EXPECT_EQ(m_operatorHears->Count("complete Plank"), step.completed) << m_operatorHears->All();
            EXPECT_EQ(m_operatorHears->Count("stop"), step.stops) << m_operatorHears->All();
            // Read together with the blocked count: a cancel moves the three pieces from the bench
            // to the stock, while a completion empties the bench and leaves the stock at zero.
            EXPECT_EQ(Stock().GetItemCount(Wood()), step.inStock);
        }
        // A stop in the wrong form would be missing from the count above; this line makes the
        // reason visible.
        EXPECT_EQ(m_operatorHears->Count("stop with a payload"), 0);
    }
}

// Looks at the elapsed time itself, because a progress of 1 would not show an overrun. With 5 of
// 20 seconds done, a skip of 1000 must add 15 and stop at 20.
TEST_F(CraftingBase, TheNightSkipAdvancesADevicePhaseByAtMostWhatItHasLeft)
{
    m_crafting->Prepare(10.0f, 20.0f);
    Begin(&m_operator);
    Tick(10.0f);
    Update(5.0f);
    Skip(false, 1000.0f);
    EXPECT_FLOAT_EQ(m_crafting->GetDeviceCraftElapsedTime(), 20.0f);
    EXPECT_EQ(m_crafting->GetState(), Base::kStateFinished);

    // A skip of a negative length moves nothing (it never reads the live
    // clock's step).
    TearDown();
    SetUp();
    m_crafting->Prepare(10.0f, 20.0f);
    Begin(&m_operator);
    Tick(4.0f);
    // Puts a step of 7 seconds on the live clock without sending an event. If the negative skip
    // fell back to that step, the elapsed time would become 11 instead of staying at 4.
    GetGame().GetGameplayTimer().Tick(7.0f);
    Skip(true, -5.0f);
    EXPECT_FLOAT_EQ(m_crafting->GetUserCraftElapsedTime(), 4.0f);
}

// Splits the end of a run in two: the finishing tick tells the operator and removes the tag from
// the bench, while the continue class stays until the next update cleans up.
TEST_F(CraftingBase, FinishingTellsTheOperatorAndTakesTheAdultTagOffTheBench)
{
    m_bench.AddTag(NameString("AdultCrafting"));
    m_crafting->SetContinueOperatorClass("Carpenter");
    m_operator.AddTag(NameString("Carpenter"));
    m_crafting->Prepare(5.0f, 0.0f);
    Begin(&m_operator);
    Tick(5.0f);
    EXPECT_FALSE(m_bench.HasTag("AdultCrafting"));
    EXPECT_EQ(m_operatorHears->All(), "complete Plank");
    EXPECT_EQ(m_crafting->GetContinueOperatorClass(), NameString("Carpenter")) << "kept until the clean-up";
    // The clean-up needs the update event, not time: a step of zero is enough.
    Update(0.0f);
    EXPECT_TRUE(m_crafting->GetContinueOperatorClass().IsEmpty());

    // An operator that is gone hears nothing; the run still completes.
    TearDown();
    SetUp();
    // The operator lives only inside this block and is destroyed before the work is done. The
    // bench must then see no operator, rather than keep a pointer to an entity that is gone.
    m_crafting->Prepare(5.0f, 0.0f);
    {
        DravonGameEntity passerby;
        Begin(&passerby);
    }
    Tick(5.0f);
    EXPECT_EQ(m_crafting->GetState(), Base::kStateFinished);
    EXPECT_EQ(m_crafting->GetOperator(), nullptr);
}

// The class restricts resuming, not starting. The first begin succeeds although the operator does
// not carry the tag yet.
TEST_F(CraftingBase, OnlyAnOperatorOfTheContinueClassResumesARun)
{
    m_crafting->Prepare(10.0f, 0.0f);
    m_crafting->SetContinueOperatorClass("Carpenter");
    EXPECT_TRUE(Begin(&m_operator)) << "a fresh run starts for anyone";
    Tick(4.0f);
    m_bench.SendGameEvent(DRAVON_EVENT_CRAFTINGINTERRUPTED, nullptr, true);

    DravonGameEntity stranger;
    // A refusal still has effects: it takes the run out of its parked state and puts the stranger
    // in as operator. The answer alone does not tell what happened to the bench.
    EXPECT_FALSE(Begin(&stranger));
    EXPECT_EQ(m_crafting->GetState(), Base::kStateUserCrafting) << "refused, but out of the parked state";
    EXPECT_EQ(m_crafting->GetOperator(), &stranger) << "the operator is taken in every state";
    EXPECT_FALSE(Begin(nullptr)) << "nobody carries no tag";
    EXPECT_EQ(m_crafting->GetOperator(), nullptr);

    // With the tag the same operator is accepted. Six more seconds complete the item, 4 + 6 = 10,
    // so the refused attempts in between lost none of the earlier work.
    m_operator.AddTag(NameString("Carpenter"));
    EXPECT_TRUE(Begin(&m_operator));
    Tick(6.0f);
    EXPECT_EQ(m_operatorHears->All(), "complete Plank");

    // Outside the user phase, a begin only hands the run to its operator.
    TearDown();
    SetUp();
    m_crafting->Prepare(10.0f, 20.0f);
    Begin(&m_operator);
    Tick(10.0f);
    DravonGameEntity second;
    second.AddComponent(new CraftingTestListener);
    // The device phase needs no worker, so this begin changes neither state nor progress. It
    // decides who is told at the end: the second entity hears the completion and the first hears
    // nothing.
    EXPECT_TRUE(Begin(&second));
    EXPECT_EQ(m_crafting->GetState(), Base::kStateDeviceCrafting);
    Update(20.0f);
    EXPECT_EQ(static_cast<CraftingTestListener*>(second.GetComponents()[0])->All(), "complete Plank");
    EXPECT_EQ(m_operatorHears->All(), "");
    // The entity is local to the test, so its listener is taken off by hand; TearDown only looks
    // after the fixture's three.
    second.RemoveAllComponents();
}

// Asks the same bench while idle and during the device phase. The presets in the queries matter,
// because a bench with nothing to say leaves them as they are.
TEST_F(CraftingBase, TheQueriesAnswerByState)
{
    m_crafting->Prepare(10.0f, 20.0f);
    m_crafting->SetProgressUndetermined(true);
    DravonCraftingProgressQuery idle = AskProgress();
    EXPECT_FLOAT_EQ(idle.Progress, -1.0f) << "the sender's preset stands while idle";
    EXPECT_TRUE(idle.Undetermined) << "told in every state";

    Begin(&m_operator);
    Tick(10.0f);
    Update(5.0f);
    // At this point user progress is 1.0 and device progress 5 / 20 = 0.25, so the two cannot be
    // confused.
    EXPECT_FLOAT_EQ(AskProgress().Progress, 1.0f) << "the user progress, not the device's";

    for (i32 id : {DRAVON_EVENT_ISUSINGCRAFTERENABLED, DRAVON_EVENT_ISTAKINGCRAFTEDITEMSENABLED,
                   DRAVON_EVENT_ISUPGRADEENABLED})
    {
        DravonCrafterEnabledQuery query;
        m_bench.SendGameEvent(id, &query, true);
        // In the device phase only the upgrade question is answered with yes; using the bench and
        // taking items out are both refused.
        EXPECT_EQ(query.Answer, id == DRAVON_EVENT_ISUPGRADEENABLED) << "event " << id;
    }

    DynarraySafe<NameString> speech;
    // The handler adds to the list it is given and does not clear it. The second question below
    // reuses the list for that reason: a size still at 1 means nothing was added.
    m_bench.SendGameEvent(DRAVON_EVENT_GETITEMSPEECH, &speech, true);
    ASSERT_EQ(speech.Size(), 1);
    EXPECT_EQ(speech[0], NameString("PlankWaitSpeech"));
    // Index 2 is "Wood", which was defined without a waiting speech.
    m_crafting->SetCraftedItemIndex(2);
    m_bench.SendGameEvent(DRAVON_EVENT_GETITEMSPEECH, &speech, true);
    EXPECT_EQ(speech.Size(), 1) << "an item without a waiting speech adds none";

    // Null payloads are no questions.
    for (i32 id : {DRAVON_EVENT_BEGINORCONTINUECRAFTING, DRAVON_EVENT_GETCRAFTINGPROGRESS, DRAVON_EVENT_SKIPTIME,
                   DRAVON_EVENT_GETITEMSPEECH, DRAVON_EVENT_ISUSINGCRAFTERENABLED, DRAVON_EVENT_CANCRAFTANYTHING,
                   DRAVON_EVENT_CANCANCELCRAFTING})
        m_bench.SendGameEvent(id, nullptr, true);
    EXPECT_EQ(m_crafting->GetState(), Base::kStateDeviceCrafting);
}

// Follows the teaching tag on the operator and the lesson of the child through three endings: the
// device phase starting, the item finishing without one, and a cancel.
TEST_F(CraftingBase, ALessonTagsTheTeacherAndTeachesTheChildWhenTheWorkIsDone)
{
    // With a device phase: the lesson ends when the device takes over.
    m_crafting->Prepare(10.0f, 20.0f);
    m_crafting->Teach("TeachPlanks");
    Begin(&m_operator);
    EXPECT_EQ(m_operatorHears->All(), "") << "a fresh start is no resume";
    Tick(4.0f);
    m_bench.SendGameEvent(DRAVON_EVENT_CRAFTINGINTERRUPTED, nullptr, true);
    // The tag is added when the run is resumed, not when it is started, so it appears only after
    // the interruption.
    Begin(&m_operator);
    EXPECT_EQ(m_operatorHears->All(), "+tag TeachPlanks");
    // Completes the ten seconds of work and moves to the device phase. That single step takes the
    // tag off and teaches the child, although the item itself is not done yet.
    Tick(6.0f);
    EXPECT_EQ(m_operatorHears->All(), "+tag TeachPlanks, -tag TeachPlanks");
    EXPECT_EQ(m_childHears->All(), "taught Plank");
    EXPECT_FALSE(m_crafting->IsTeaching());
    Update(20.0f);
    EXPECT_EQ(m_operatorHears->All(), "+tag TeachPlanks, -tag TeachPlanks, complete Plank");
    EXPECT_EQ(m_childHears->All(), "taught Plank") << "taught once";

    // Without one: at the finish, before the completion.
    TearDown();
    SetUp();
    m_crafting->Prepare(10.0f, 0.0f);
    m_crafting->Teach("TeachPlanks");
    Begin(&m_operator);
    Tick(10.0f);
    // The run was never resumed, so no tag was added, yet the removal is sent all the same. A
    // listener must accept a removal for a tag it does not have.
    EXPECT_EQ(m_operatorHears->All(), "-tag TeachPlanks, complete Plank");
    EXPECT_EQ(m_childHears->All(), "taught Plank");

    // Cancelled: the teacher loses the tag, nobody is taught.
    TearDown();
    SetUp();
    m_crafting->Prepare(10.0f, 0.0f);
    m_crafting->Teach("TeachPlanks");
    Begin(&m_operator);
    Cancel(&Stock());
    // The operator is stopped first and loses the tag after that. The text compares the order too.
    EXPECT_EQ(m_operatorHears->All(), "stop, -tag TeachPlanks");
    EXPECT_EQ(m_childHears->All(), "");
}

namespace
{
// Stands in for an entity, since the table is built without pointers to the fixture's members; the
// test turns it into one, and Nobody into null.
enum class Asker
{
    Nobody,
    Adult,
    Child,
};

struct QuestionCase
{
    const char* name;
    // Recipes the bench itself has on offer. They are separate from the recipes of the item being
    // crafted, which the index below selects from the configuration.
    std::vector<DravonItemElementCraftingRecipe> offered;
    u32 craftedIndex;
    Asker asker;
    // Names the child's listener answers with yes when asked whether the child was taught that
    // item.
    std::vector<std::string> childTaught;
    bool canCraft;
    bool canCancel;
};
} // namespace

// In the adult rows crafting depends on something being offered, and cancelling is allowed
// whatever the index names. For a child, cancelling needs a recipe of the crafted item that it may
// use: a children's recipe ("Doll") or one it was taught ("Toy"). Adults' recipes, no recipes and
// an unknown index give no.
TEST_F(CraftingBase, WhoMayCraftAndWhoMayCancel)
{
    const QuestionCase cases[] = {
        {"nobody asks", {Recipe("Plank", false)}, 0, Asker::Nobody, {}, false, false},
        {"an adult, an adults' recipe offered", {Recipe("Plank", false)}, 4, Asker::Adult, {}, true, true},
        {"an adult, only children's recipes offered, crafting an item without recipes",
         {Recipe("Doll", true)}, 4, Asker::Adult, {}, true, true},
        {"an adult, nothing offered, crafting a children's item", {}, 3, Asker::Adult, {}, false, true},
        {"an adult, nothing offered, the index names nothing", {}, 99, Asker::Adult, {}, false, true},
        {"a child, a children's recipe offered", {Recipe("Doll", true)}, 99, Asker::Child, {}, true, false},
        {"a child, an adults' recipe of an item it may not learn", {Recipe("Plank", false)}, 0, Asker::Child, {},
         false, false},
        {"a child that was taught the item", {Recipe("Toy", false)}, 1, Asker::Child, {"Toy"}, true, true},
        {"a child that was not taught it yet", {Recipe("Toy", false)}, 1, Asker::Child, {"Plank"}, false, false},
        {"a child, nothing offered, crafting a children's item", {}, 3, Asker::Child, {}, true, true},
        {"a child, crafting an item without recipes", {}, 4, Asker::Child, {}, true, false},
    };
    for (const QuestionCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        TearDown();
        SetUp();
        // The reference reaches into the table, which outlives the questions, so the pointer
        // handed to the bench stays valid.
        for (const DravonItemElementCraftingRecipe& recipe : c.offered)
            m_crafting->OfferRecipe(&recipe);
        m_crafting->SetCraftedItemIndex(c.craftedIndex);
        for (const std::string& item : c.childTaught)
            m_childHears->m_taught.insert(item);
        DravonGameEntity* asker = c.asker == Asker::Nobody ? nullptr
                                  : c.asker == Asker::Adult ? &m_operator
                                                            : &m_child;
        EXPECT_EQ(Ask(DRAVON_EVENT_CANCRAFTANYTHING, asker), c.canCraft);
        EXPECT_EQ(Ask(DRAVON_EVENT_CANCANCELCRAFTING, asker), c.canCancel);
        // Asking must not start, stop or cancel a run, not even for the index that names no item.
        EXPECT_EQ(m_crafting->GetState(), Base::kStateIdle) << "questions change nothing";
    }

    // The recipes of the crafted item are tried in order: a later usable
    // one answers yes.
    TearDown();
    SetUp();
    // Index 4 is "Stool", freshly defined without recipes. The first recipe added is one the child
    // may not use and the second is a children's recipe, so a search that stopped at the first
    // would answer no.
    GetDravonItemConfig().GetEntries()[4].m_craftingRecipes.Add(Recipe("Plank", false));
    GetDravonItemConfig().GetEntries()[4].m_craftingRecipes.Add(Recipe("Doll", true));
    m_crafting->SetCraftedItemIndex(4);
    EXPECT_TRUE(Ask(DRAVON_EVENT_CANCRAFTANYTHING, &m_child));
    EXPECT_TRUE(Ask(DRAVON_EVENT_CANCANCELCRAFTING, &m_child));
}

// The operator's cost multiplier scales the amounts: 3 x 1.5 = 4.5 needs 5 pieces, so 4 are too
// few, and 3 x 0.5 = 1.5 needs 2. Fractions are not cut off in the buyer's favour.
TEST_F(CraftingBase, ARecipeIsAffordableWhenTheSourceHoldsOneScaledSet)
{
    DravonItemElementCraftingRecipe recipe = Recipe("Plank", false);
    DravonEquipmentItemEntryCraftingIngredient wood;
    wood.m_item = Wood();
    wood.m_count = 3.0f;
    recipe.m_ingredients.Add(wood);
    // This ingredient is in no definition and never in the source, yet some rows are affordable.
    // An unknown ingredient must therefore not block the recipe.
    DravonEquipmentItemEntryCraftingIngredient unknown;
    unknown.m_item = NameString("Unobtainium");
    unknown.m_count = 1.0f;
    recipe.m_ingredients.Add(unknown);

    const struct
    {
        float cost;
        i32 held;
        bool affordable;
    } cases[] = {
        {1.0f, 3, true}, {1.0f, 2, false}, {1.5f, 4, false}, {1.5f, 5, true}, {0.5f, 2, true}, {0.5f, 1, false},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "cost " << c.cost << ", held " << c.held);
        // The multiplier reaches the bench through the operator's listener, which is why the
        // request below has to name the operator.
        m_operatorHears->m_cost = c.cost;
        DravonInventoryContainer source;
        source.AddItems(Wood(), c.held);
        DravonCraftRequest request;
        request.Recipe = &recipe;
        request.Source = &source;
        request.Operator = &m_operator;
        // Ten items would take 30 pieces at a cost of 1, but the row with 3 pieces is still
        // affordable.
        request.Count = 10;
        EXPECT_EQ(m_crafting->CanAffordRecipe(request), c.affordable) << "one set, whatever the order's count";
    }

    // A request with nothing filled in must be refused without its empty recipe or source being
    // read.
    DravonCraftRequest empty;
    EXPECT_FALSE(m_crafting->CanAffordRecipe(empty)) << "no recipe, no source: no order";
}

// Two hours give 2 x 50 = 100 seconds and half an hour gives 25.
TEST_F(CraftingBase, RecipeHoursBecomeGameplaySeconds)
{
    // 14 hours in 700 seconds: 50 seconds an hour.
    EXPECT_FLOAT_EQ(Base::HoursToSeconds(2.0f), 100.0f);
    EXPECT_FLOAT_EQ(Base::HoursToSeconds(0.5f), 25.0f);
    GetDravonMainParams().m_dayEndHour = 7;
    // With no hours in the day the conversion would divide by zero; the result is 0 rather than an
    // infinite time that no run could ever complete.
    EXPECT_FLOAT_EQ(Base::HoursToSeconds(2.0f), 0.0f) << "a day without hours gives no finite time";
}

// Uses index 99 with five definitions in place. The index is looked at in three situations, a
// question, the finish and the start of a lesson's device phase, and each one must cancel the run
// and return its three pieces.
TEST_F(CraftingBase, ARunWhoseItemNoLongerExistsIsCancelledAndItsIngredientsReturned)
{
    LogCapture log;
    m_crafting->Prepare(10.0f, 0.0f, 1, 99);
    Begin(&m_operator);
    // Four seconds pass normally, because timing alone does not need the definition.
    Tick(4.0f);
    DynarraySafe<NameString> speech;
    // The question is what makes the bench look up the item. It ends the run as a side effect and
    // adds no speech.
    m_bench.SendGameEvent(DRAVON_EVENT_GETITEMSPEECH, &speech, true);
    EXPECT_EQ(m_crafting->GetState(), Base::kStateIdle) << "the run is gone at its first use of the index";
    EXPECT_TRUE(speech.IsEmpty());
    EXPECT_EQ(Stock().GetItemCount(Wood()), 3);
    EXPECT_EQ(m_crafting->GetBlockedItems().GetTotalItemCount(), 0);
    EXPECT_EQ(m_crafting->GetCraftedItemIndex(), 99u) << "the saved field is left as it is";
    EXPECT_EQ(m_operatorHears->All(), "stop");

    // At the finish: no completion, and one error per bench.
    m_crafting->Prepare(10.0f, 0.0f, 1, 99);
    Begin(&m_operator);
    Tick(10.0f);
    EXPECT_EQ(m_crafting->GetState(), Base::kStateIdle);
    EXPECT_EQ(Stock().GetItemCount(Wood()), 6);
    EXPECT_EQ(m_operatorHears->Count("complete Plank"), 0);
    EXPECT_EQ(log.Count("crafted item index 99 names no item definition"), 1) << log.All();

    // At the start of a lesson's device phase.
    m_crafting->Prepare(10.0f, 20.0f, 1, 99);
    // A lesson needs the item's name as soon as the work is over. The run is cancelled at that
    // moment, so the child is taught nothing and the stock rises from 6 to 9.
    m_crafting->Teach("TeachPlanks");
    Begin(&m_operator);
    Tick(10.0f);
    EXPECT_EQ(m_crafting->GetState(), Base::kStateIdle);
    EXPECT_EQ(m_childHears->All(), "");
    EXPECT_EQ(Stock().GetItemCount(Wood()), 9);
}

namespace
{
// The real script host with a bench script class "TestBench" whose methods
// append their calls to the global list "calls".
class CraftingBaseScript : public CraftingBase
{
protected:
    // The script host and its class must be ready before a component is created that uses them, so
    // the base fixture is set up last.
    void SetUp() override
    {
        ASSERT_TRUE(g_luaWrapper.Init());
        OpenGameScriptPackage(g_luaWrapper.GetState());
        g_luaWrapper.RegisterClass("TestBench", "DravonComponent");
        // The methods write progress with two decimals, which lets a test compare a whole run as
        // one text. The list is global so that Calls can read it from a separate chunk.
        ASSERT_TRUE(g_luaWrapper.ExecuteString(
            "calls = {}\n"
            "local function note(text) calls[#calls + 1] = text end\n"
            "function TestBench:OnBeginCrafting() note('begin') end\n"
            "function TestBench:OnResumeCrafting() note('resume') end\n"
            "function TestBench:OnDeviceCraftingBegin() note('device') end\n"
            "function TestBench:OnDeviceCraftingProgressUpdate(p) note(string.format('device %.2f', p)) end\n"
            "function TestBench:OnCraftingComplete() note('complete') end\n"
            "function TestBench:UpdateCrafterProgressAfterLoad(p, d)\n"
            "  note(string.format('loaded %.2f %.2f', p, d))\n"
            "end\n"));
        CraftingBase::SetUp();
        // Only components created with this configuration call the script class; the fixture's own
        // bench is made without it.
        m_config.SetLuaClassName("TestBench");
    }
    // The reverse order of SetUp: components are removed while the script host is still open.
    void TearDown() override
    {
        CraftingBase::TearDown();
        g_luaWrapper.Close();
    }

    // Joins the recorded calls inside the script and takes the result from the stack. It does not
    // clear the list, so expected texts grow over a test.
    static std::string Calls()
    {
        if (!g_luaWrapper.ExecuteString("return table.concat(calls, ', ')", 1))
            return "(no calls)";
        std::string text = g_luaWrapper.ToString(-1);
        // Takes the one result off again, so repeated calls do not pile values up on the script
        // stack.
        g_luaWrapper.Pop(1);
        return text;
    }

    // Components get a pointer to this configuration. As a member of the fixture it outlives the
    // entities that a test creates locally.
    DravonCraftingBaseComponentConfig m_config;
};
} // namespace

// Saves a run with 5 of 20 device seconds done, loads it into a second bench and finishes it
// there, then uses the first bench again for a resume. Both benches write to the same list, so the
// expected text covers the two of them in the order of the calls.
TEST_F(CraftingBaseScript, TheScriptFollowsTheRunAndItsStateComesBackFromASavedGame)
{
    EXPECT_EQ(m_config.CreateComponent(0), nullptr) << "the base is no component of its own";
    DravonGameEntity bench;
    auto* crafting = new TestBench(nullptr, &m_config);
    bench.AddComponent(crafting);
    crafting->Prepare(10.0f, 20.0f);
    crafting->SetContinueOperatorClass("Carpenter");

    DravonContinueCraftingRequest request;
    request.Operator = &m_operator;
    bench.SendGameEvent(DRAVON_EVENT_BEGINORCONTINUECRAFTING, &request, true);
    // Called directly with the step as an argument, so these lines do not depend on the gameplay
    // timer.
    crafting->TickCrafting(10.0f);
    crafting->UpdateDevice(5.0f);
    EXPECT_EQ(Calls(), "begin, device, device 0.25");

    const testsupport::ScratchFile scratch("CraftingBaseState");
    const std::string& path = scratch.Path();
    {
        FileWriter writer(("/" + path).c_str(), nullptr, nullptr, kFileFlagNone);
        ASSERT_TRUE(crafting->SolidSerializeToWriter(writer, kModeChecked));
        ASSERT_TRUE(writer.Commit());
    }
    DravonGameEntity loadedBench;
    auto* loaded = new TestBench(nullptr, &m_config);
    loadedBench.AddComponent(loaded);
    {
        FileReader reader(("/" + path).c_str(), nullptr, nullptr, 0);
        // Loading tells the script the saved progress in a single call, 1.00 for the user phase
        // and 5 / 20 = 0.25 for the device. The begin and device calls are not repeated.
        ASSERT_TRUE(loaded->SolidDeserializeFromReader(reader, kModeChecked));
    }
    EXPECT_EQ(loaded->GetState(), Base::kStateDeviceCrafting);
    EXPECT_FLOAT_EQ(loaded->GetDeviceCraftElapsedTime(), 5.0f);
    EXPECT_EQ(loaded->GetContinueOperatorClass(), NameString("Carpenter"));
    EXPECT_EQ(loaded->GetBlockedItems().GetItemCount(Wood()), 3);
    EXPECT_EQ(Calls(), "begin, device, device 0.25, loaded 1.00 0.25");

    // The loaded run goes on where it stopped.
    loaded->UpdateDevice(15.0f);
    loaded->UpdateDevice(0.0f);
    EXPECT_EQ(loaded->GetState(), Base::kStateIdle);
    EXPECT_EQ(Calls(), "begin, device, device 0.25, loaded 1.00 0.25, device 1.00, complete");

    // A resume is told to the script; a run without a device phase never
    // begins one.
    crafting->CancelCrafting(nullptr);
    crafting->Prepare(10.0f, 0.0f);
    bench.SendGameEvent(DRAVON_EVENT_BEGINORCONTINUECRAFTING, &request, true);
    // The interruption itself is not told to the script; it shows only in the next begin arriving
    // as a resume.
    bench.SendGameEvent(DRAVON_EVENT_CRAFTINGINTERRUPTED, nullptr, true);
    bench.SendGameEvent(DRAVON_EVENT_BEGINORCONTINUECRAFTING, &request, true);
    crafting->TickCrafting(10.0f);
    crafting->UpdateDevice(0.0f);
    EXPECT_EQ(Calls(), "begin, device, device 0.25, loaded 1.00 0.25, device 1.00, complete, begin, resume, "
                       "complete");
    // The benches are local to the test, so their components are removed here, while the
    // configuration and the script host are still there.
    bench.RemoveAllComponents();
    loadedBench.RemoveAllComponents();
}
