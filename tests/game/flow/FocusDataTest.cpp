// The selected dweller's focus data on a delegate of the test's own, over a
// running scene of dwellers that record what they are told: focusing over
// living, dead and forced dwellers; trying to focus with and without sound;
// the next and previous dweller, the care item when nobody else lives;
// the tick after a forced dweller's death; the release the delegate's
// hooks run; and the script rows, through the real script host.
#include "DelegateTestSupport.h"
#include "audio/SoundEntriesContainer.h"
#include "audio/SoundEntry.h"
#include "audio/engine/SoundCommandIds.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonGameEntity.h"
#include "game/entities/DravonGameEvents.h"
#include "game/entities/DravonTemplateTypes.h"
#include "game/flow/DravonFocusData.h"
#include "game/flow/ScriptGlobal.h"
#include "game/items/DravonItemEntity.h"
#include "game/items/DravonItemEntityTemplate.h"
#include "game/shelter/DravonScene.h"
#include "game/story/DravonDiary.h"
#include "game/ui/DravonUIScreenInGame.h"
#include "rendercore/RenderTaskStream.h"
#include "scene/CompoundEntity.h"
#include "scene/EntityManager.h"
#include "script/LuaWrapper.h"
#include "support/SoundCommandLog.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace focusdatatest
{
using delegatetest::TestDelegate;
using Calls = std::vector<std::string>;

// The file behind the selection sound. SelectSoundsPlayed recognises a play command by this name.
constexpr const char* kSelectSoundFile = "select_dweller.ogg";

// Writes down what the focus data tells a dweller: item tracking and focus.
class FocusListener : public DravonComponent
{
public:
    // The record belongs to the caller and is kept by reference, so it has to outlive the dweller
    // carrying this component.
    explicit FocusListener(Calls& calls) : m_calls(calls)
    {
        SubscribeTo(DRAVON_EVENT_ENABLEITEMTRACKING);
        SubscribeTo(DRAVON_EVENT_FOCUS);
    }
    void HandleGameEvent(DravonComponentHost&, i32 eventId, void* payload, void*) override
    {
        // Both subscribed events carry a bool as payload. Subscribing to an event with another
        // payload would make this cast wrong.
        const bool on = *static_cast<const bool*>(payload);
        // With two subscriptions, whatever is not the focus event is item tracking.
        m_calls.push_back(std::string(eventId == DRAVON_EVENT_FOCUS ? "focus " : "track ") +
                          (on ? "on" : "off"));
    }

private:
    Calls& m_calls;
};

// A state whose in-game screen is one without a tree: its character
// selector's refresh is still recorded.
class ScreenState : public DravonGameStateBase
{
public:
    ScreenState() : DravonGameStateBase("FocusScreen"), m_screen(new DravonUIScreenInGame("UI/NoSuchHUD")) {}
    ~ScreenState() override
    {
        m_screen->Release();
        // Runs the queued render tasks here rather than leaving them to a later test.
        RenderTaskStream::FlushTasks(true);
    }
    DravonUIScreenInGame* GetInGameScreen() const override { return m_screen; }

private:
    DravonUIScreenInGame* m_screen;
};

// Runs a delegate's focus data against one running scene. Dwellers are known by index: as
// AddDweller fills them, m_dwellers[i] reports to m_calls[i] and stands at place i of the scene's
// list, so GetFocusIndex can be compared with the same number.
class FocusData : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(
            Manager.Init(Vector(-100.0f, -10.0f, -100.0f, 1.0f), Vector(100.0f, 10.0f, 100.0f, 1.0f), 10.0f));
        // A scene left running by another test goes first. Constructing the new one is enough to
        // make it the running scene, as nothing here hands it to the focus data.
        DravonScene::DestroyRunning();
        m_scene = std::make_unique<DravonScene>();
        m_itemTemplate.SetTypeId(DRAVON_TEMPLATE_ITEMENTITY);
        // The diary is global, and its quest events decide whether a care item may take the focus.
        GetDravonDiary().Clear();
        SoundEntriesContainer::RemoveAllSoundEntries();
        SoundEntriesContainer::EnableSoundsPlay(true);
        SoundEntryParams select;
        select.Attenuate = true;
        select.AddSound(kSelectSoundFile);
        // Registers the sound under the name the focus data plays, with a single file, so every
        // play can be recognised by that file name.
        ASSERT_TRUE(SoundEntriesContainer::AddSoundEntry(DravonFocusData::kSelectSoundName, select));
        // Cleared last, so nothing logged while setting up is counted.
        m_sounds.Clear();
        ClearGameSystemCalls();
    }
    void TearDown() override
    {
        // The focus lets go of the dwellers before they go.
        Focus().SetFocusedDweller(nullptr);
        // The scene goes before the dwellers it lists, and the dwellers before the manager closes.
        m_scene.reset();
        m_dwellers.clear();
        Manager.Close();
        GetDravonDiary().Clear();
        SoundEntriesContainer::RemoveAllSoundEntries();
        ClearGameSystemCalls();
    }

    DravonFocusData& Focus() { return m_delegate.GetFocusData(); }
    // A new running scene without dwellers; the old one's dwellers go.
    void FreshScene()
    {
        Focus().SetFocusedDweller(nullptr);
        // The old scene is destroyed before the new one is built; assigning directly would
        // construct the second while the first still runs.
        m_scene.reset();
        // Dwellers go before the records their listeners refer to.
        m_dwellers.clear();
        m_calls.clear();
        m_scene = std::make_unique<DravonScene>();
    }

    // A dweller of the scene's list, with its own record of what it is told.
    DravonGameEntity* AddDweller(const char* tag = nullptr)
    {
        auto dweller = std::make_unique<DravonGameEntity>();
        // Each record has its own allocation, so its address holds when the vector grows and the
        // listeners' references stay valid.
        m_calls.emplace_back(std::make_unique<Calls>());
        dweller->AddComponent(new FocusListener(*m_calls.back()));
        if (tag != nullptr)
            dweller->AddTag(NameString(tag));
        // The scene gets a plain pointer; the dweller itself is owned by m_dwellers.
        m_scene->AddDweller(dweller.get());
        m_dwellers.push_back(std::move(dweller));
        return m_dwellers.back().get();
    }
    // What dweller `index` has been told since the last call, emptied.
    Calls Told(size_t index)
    {
        Calls told = *m_calls[index];
        m_calls[index]->clear();
        return told;
    }
    void ForgetTold()
    {
        for (auto& calls : m_calls)
            calls->clear();
    }
    // The index of the focused dweller among the test's dwellers; -1 for
    // none, -2 for somebody else.
    int FocusedIndex()
    {
        const DravonGameEntity* focused = Focus().GetFocusedDweller();
        if (focused == nullptr)
            return -1;
        for (size_t i = 0; i < m_dwellers.size(); ++i)
        {
            if (m_dwellers[i].get() == focused)
                return static_cast<int>(i);
        }
        return -2;
    }
    u32 SelectSoundsPlayed()
    {
        u32 played = 0;
        for (const QueuedSoundCommand& play : m_sounds.Of(kSoundCommandPlay))
            played += play.Name == kSelectSoundFile ? 1u : 0u;
        // Empties the whole log, so each call counts the plays since the one before.
        m_sounds.Clear();
        return played;
    }
    // An item of the scene's entity tree carrying `tag`.
    DravonItemEntity* AddItem(const char* tag)
    {
        auto* item = new DravonItemEntity();
        item->InitFromTemplate(&m_itemTemplate, CompoundEntity::kCreationFlagNoParts);
        item->SetParent(Manager.GetRootEntity());
        item->AddTag(NameString(tag));
        return item;
    }

    // Declared first: the dwellers go before the scene's manager closes.
    EntityManager& Manager = GetEntityManager();
    DravonItemEntityTemplate m_itemTemplate;
    TestDelegate m_delegate;
    std::unique_ptr<DravonScene> m_scene;
    // Declared before the dwellers and so destroyed after them, which keeps the listeners'
    // references valid to the end.
    std::vector<std::unique_ptr<Calls>> m_calls;
    std::vector<std::unique_ptr<DravonGameEntity>> m_dwellers;
    SoundCommandLog m_sounds;
};

TEST_F(FocusData, FocusingFollowsTheForcedAndTheDeadRules)
{
    struct Case
    {
        const char* label;
        // Tags of the three dwellers (null: none); which of them is dead
        // (-1: nobody); who is focused first (-1: nobody) and who is asked
        // for (-1: nobody).
        const char* tags[3];
        int dead;
        int first;
        int asked;
        // Who holds the focus afterwards, and whether the request answered
        // the focused dweller (nothing changed) rather than null.
        int focused;
        bool unchanged;
    };
    // For example, in "a forced dweller takes the place of the one asked for" dweller 0 has the
    // focus, dweller 1 is then tagged and dweller 2 is asked for. Dweller 1 ends up focused, and
    // the answer is null because the focus did change.
    const Case cases[] = {
        {"a living dweller takes the focus", {}, -1, 0, 1, 1, false},
        {"nobody leaves nobody focused", {}, -1, 0, -1, -1, false},
        {"the focused dweller asked for again", {}, -1, 1, 1, 1, true},
        {"a forced focus stays", {"ForceSelection"}, -1, 0, 2, 0, true},
        {"a forced focus refuses nobody too", {"ForceSelection"}, -1, 0, -1, 0, true},
        {"a forced dweller takes the place of the one asked for",
         {nullptr, "ForceSelection"},
         -1,
         0,
         2,
         1,
         false},
        {"a dead forced dweller forces nothing", {"ForceSelection"}, 0, 0, 2, 2, false},
        {"nor does one that died elsewhere in the list", {nullptr, "ForceSelection"}, 1, 0, 2, 2, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        FreshScene();
        for (int i = 0; i < 3; ++i)
            AddDweller();
        // Maps an index of the table to a dweller, with -1 standing for nobody.
        auto dweller = [&](int i) { return i < 0 ? nullptr : m_dwellers[i].get(); };
        // The first focus is taken before the tags and deaths apply.
        Focus().SetFocusedDweller(dweller(c.first));
        // Tagged any earlier, dweller 1 would take the first focus itself, and the request under
        // test would then change nothing.
        for (int i = 0; i < 3; ++i)
        {
            if (c.tags[i] != nullptr)
                dweller(i)->AddTag(NameString(c.tags[i]));
        }
        if (c.dead >= 0)
            dweller(c.dead)->SilentDie();
        DravonGameEntity* before = Focus().GetFocusedDweller();
        // Drops what the first focus caused, so the records hold the effects of the request under
        // test alone.
        ForgetTold();

        DravonGameEntity* answer = Focus().SetFocusedDweller(dweller(c.asked));

        EXPECT_EQ(Focus().GetFocusedDweller(), dweller(c.focused));
        // The answer tells the two outcomes apart: the dweller who kept the focus when nothing
        // changed, null when it moved, even if it moved to nobody.
        EXPECT_EQ(answer, c.unchanged ? Focus().GetFocusedDweller() : nullptr);
        if (c.unchanged)
        {
            // A request that changes nothing sends no event to anyone, not even a repeated "focus
            // on" to the focused dweller.
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(Told(i), Calls{}) << "dweller " << i;
            continue;
        }
        // The old dweller lets go, the new one takes over and is marked.
        EXPECT_EQ(Told(c.first), (Calls{"track off", "focus off"}));
        EXPECT_EQ(Focus().GetPreviousFocusedDweller(), before);
        if (c.focused >= 0)
        {
            EXPECT_EQ(Told(c.focused), (Calls{"track on", "focus on"}));
            EXPECT_TRUE(dweller(c.focused)->IsFocused());
            EXPECT_TRUE(dweller(c.focused)->HasTag("JustFocusedWithGamepad"));
            // The index is the place in the scene's list, which here equals the dweller's index in
            // the test.
            EXPECT_EQ(Focus().GetFocusIndex(), c.focused);
        }
        else
        {
            EXPECT_EQ(Focus().GetFocusIndex(), -1);
        }
        EXPECT_FALSE(dweller(c.first)->IsFocused());
    }
}

TEST_F(FocusData, AnEntityThatIsNoGameEntityAndADestroyedDwellerAreNobody)
{
    DravonGameEntity* ada = AddDweller();
    Entity plain;
    Focus().SetFocusedDweller(ada);
    // An entity of another type counts as nobody, so this request clears ada's focus instead of
    // being ignored.
    Focus().SetFocusedDweller(&plain);
    EXPECT_EQ(Focus().GetFocusedDweller(), nullptr);

    DravonGameEntity* bram = AddDweller();
    Focus().SetFocusedDweller(bram);
    m_scene->RemoveDweller(bram);
    // Destroys bram while he is focused. The focus data must then answer null rather than hand out
    // a pointer to him.
    m_dwellers.pop_back();
    EXPECT_EQ(Focus().GetFocusedDweller(), nullptr);
    // The focus went from ada to nobody to bram, so the one before bram is nobody and ada does not
    // reappear.
    EXPECT_EQ(Focus().GetPreviousFocusedDweller(), nullptr) << "ada was focused before the plain entity";
    Focus().SetFocusedDweller(ada);
    EXPECT_EQ(Focus().GetFocusedDweller(), ada);
}

TEST_F(FocusData, TryingToFocusRefusesTheDeadAndAForcedFocusAndPlaysTheSoundOnlyOnAChange)
{
    DravonGameEntity* ada = AddDweller();
    DravonGameEntity* bram = AddDweller();
    // The tag alone makes a dweller refused here; she has not been killed.
    DravonGameEntity* tagged = AddDweller("Dead");
    struct Step
    {
        const char* label;
        DravonGameEntity* dweller;
        bool playSound;
        bool accepted;
        int focused;
        u32 sounds;
    };
    // The steps build on each other, each starting from the focus the last one left. Asking again
    // for ada in the fourth step is accepted but silent, because nothing changes.
    const Step steps[] = {
        {"nobody", nullptr, true, false, -1, 0},
        {"a dweller tagged dead", tagged, true, false, -1, 0},
        {"a change with sound", ada, true, true, 0, 1},
        {"the focused dweller again", ada, true, true, 0, 0},
        {"a change without sound", bram, false, true, 1, 0},
        {"back with sound", ada, true, true, 0, 1},
    };
    for (const Step& step : steps)
    {
        SCOPED_TRACE(step.label);
        EXPECT_EQ(Focus().TryFocusDweller(step.dweller, step.playSound), step.accepted);
        EXPECT_EQ(FocusedIndex(), step.focused);
        EXPECT_EQ(SelectSoundsPlayed(), step.sounds);
    }

    ada->AddTag(NameString("ForceSelection"));
    // A refusal answers false, keeps the focus and plays nothing, although sound was asked for.
    EXPECT_FALSE(Focus().TryFocusDweller(bram, true)) << "the focus is forced";
    EXPECT_EQ(FocusedIndex(), 0);
    EXPECT_EQ(SelectSoundsPlayed(), 0u);
}

TEST_F(FocusData, TheNextAndPreviousDwellerWrapRoundAndSkipTheDead)
{
    struct Case
    {
        const char* label;
        std::vector<bool> alive;
        int first; // -1: nobody focused
        i32 step;
        int focused;
        u32 sounds;
    };
    // The target is the index plus the step, wrapped into the list, with nobody counting as -1.
    // Among three dwellers, backward from nobody gives -2, which wraps to 1; 2 + 2 = 4 wraps to 1;
    // 0 - 5 = -5 wraps to 1; and 1 + 7 = 8 wraps to 2. When the target is dead the search goes on,
    // so from 0 past a dead 1 it reaches 2.
    const Case cases[] = {
        {"forward from the last", {true, true, true}, 2, 1, 0, 1},
        {"backward from the first", {true, true, true}, 0, -1, 2, 1},
        {"forward from nobody", {true, true, true}, -1, 1, 0, 1},
        {"backward from nobody", {true, true, true}, -1, -1, 1, 1},
        {"forward past the dead", {true, false, true}, 0, 1, 2, 1},
        {"the only other one is dead", {true, false}, 0, 1, 0, 0},
        {"from nobody past the dead", {false, false, true}, -1, 1, 2, 1},
        {"nobody lives", {false, false}, -1, 1, -1, 0},
        {"a step of nothing", {true, true, true}, 1, 0, 1, 0},
        {"two places on", {true, true, true}, 2, 2, 1, 1},
        {"a step longer than the list, backward", {true, true, true}, 0, -5, 1, 1},
        {"a step longer than the list, forward", {true, true, true}, 1, 7, 2, 1},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        FreshScene();
        for (size_t i = 0; i < c.alive.size(); ++i)
            AddDweller();
        Focus().SetFocusedDweller(c.first < 0 ? nullptr : m_dwellers[c.first].get());
        // The deaths come after the first focus, so the starting position is set while everyone
        // still lives.
        for (size_t i = 0; i < c.alive.size(); ++i)
        {
            if (!c.alive[i])
                m_dwellers[i]->SilentDie();
        }
        m_sounds.Clear();

        Focus().SelectNextDweller(c.step);

        // With the only other dweller dead, the focus stays at 0 and no sound is played.
        EXPECT_EQ(FocusedIndex(), c.focused);
        // The stored index has to agree with the place of the dweller actually focused, including
        // -1 for nobody.
        EXPECT_EQ(Focus().GetFocusIndex(), c.focused);
        EXPECT_EQ(SelectSoundsPlayed(), c.sounds);
    }
}

TEST_F(FocusData, AForcedFocusOrASceneWithoutDwellersKeepsTheFocus)
{
    DravonGameEntity* ada = AddDweller("ForceSelection");
    AddDweller();
    Focus().SetFocusedDweller(ada);
    // The focus would pass to the second dweller, who is alive, if ada were not forced.
    Focus().SelectNextDweller(1);
    EXPECT_EQ(Focus().GetFocusedDweller(), ada);

    // Without the tag, what keeps the focus in the second half can only be the empty list.
    ada->RemoveTag(NameString("ForceSelection"));
    // Ada outlives the scene because the fixture owns her, so she can stay focused without being
    // in the new scene's list.
    m_scene.reset();
    m_scene = std::make_unique<DravonScene>();
    Focus().SelectNextDweller(1);
    EXPECT_EQ(Focus().GetFocusedDweller(), ada) << "a scene without dwellers has no next one";
}

TEST_F(FocusData, WithNobodyElseAliveTheCareItemTakesTheFocusUntilTheMemoryHoleEvent)
{
    ScreenState* state = new ScreenState();
    m_delegate.AppendGameState(state);
    // The refresh counted below goes to an in-game screen, which the delegate reaches through its
    // current state.
    m_delegate.SetCurrentState(state);
    for (const bool happened : {false, true})
    {
        SCOPED_TRACE(happened ? "after the event" : "before the event");
        FreshScene();
        DravonGameEntity* ada = AddDweller();
        // The second dweller dies at once, which leaves ada as the only one alive.
        AddDweller()->SilentDie();
        DravonItemEntity* care = AddItem("DeadChildCare");
        // A second item with the same tag, so the test can tell that the first one is chosen.
        AddItem("DeadChildCare");
        GetDravonDiary().Clear();
        // This quest event is the sole difference between the two rounds.
        if (happened)
            GetDravonDiary().LogQuestEvent(NameString("ZK_Story1_Shelter_events"),
                                           NameString("ZK_Story1_Memory_hole"), 1, 0);
        Focus().SetFocusedDweller(ada);
        m_sounds.Clear();
        // Cleared after ada takes the focus, so a refresh caused by that is not counted.
        ClearGameSystemCalls();

        Focus().SelectNextDweller(1);

        const Calls refreshes = []
        {
            Calls found;
            for (const std::string& call : delegatetest::CallsSince())
                if (call == "DravonUIScreenInGame::RefreshCharacterSelect")
                    found.push_back(call);
            return found;
        }();
        if (happened)
        {
            // After the event the items no longer stand in: ada keeps the focus, with neither
            // sound nor refresh.
            EXPECT_EQ(Focus().GetFocusedDweller(), ada);
            EXPECT_EQ(SelectSoundsPlayed(), 0u);
            EXPECT_TRUE(refreshes.empty());
        }
        else
        {
            EXPECT_EQ(Focus().GetFocusedDweller(), care) << "the first care item";
            // The item is not in the scene's list of dwellers, yet the index is 1 and not the -1
            // of an empty focus.
            EXPECT_EQ(Focus().GetFocusIndex(), 1);
            EXPECT_EQ(SelectSoundsPlayed(), 1u);
            EXPECT_EQ(refreshes.size(), 1u);
        }
    }
}

TEST_F(FocusData, TheTickAfterAForcedDwellerDiesClearsTheFocus)
{
    DravonGameEntity* ada = AddDweller("ForceSelection");
    DravonGameEntity* bram = AddDweller();
    Focus().SetFocusedDweller(ada);
    m_delegate.OnTick();
    EXPECT_EQ(Focus().GetFocusedDweller(), ada) << "a living forced dweller keeps it";

    // Dying does not move the focus by itself; the delegate's tick notices it.
    ada->SilentDie();
    EXPECT_EQ(Focus().GetFocusedDweller(), ada) << "until the next tick";
    // Null means the focus moved. Ada still carries the tag, but being dead she no longer holds on
    // to the focus.
    EXPECT_TRUE(Focus().SetFocusedDweller(bram) == nullptr) << "the dead no longer force";
    // SetFocusedDweller accepts a dead dweller, which puts the focus back on ada for the tick to
    // find.
    Focus().SetFocusedDweller(ada);
    ForgetTold();

    m_delegate.OnTick();
    EXPECT_EQ(Focus().GetFocusedDweller(), nullptr);
    EXPECT_EQ(Focus().GetFocusIndex(), -1);
    // Losing the focus on a tick sends the same two events, in the same order, as losing it to a
    // request.
    EXPECT_EQ(Told(0), (Calls{"track off", "focus off"}));

    // Another forced dweller alive takes the focus the dead one left.
    Focus().SetFocusedDweller(bram);
    bram->SilentDie();
    // Cleo joins after bram has the focus; added earlier, she would have taken it from him at that
    // request.
    DravonGameEntity* cleo = AddDweller("ForceSelection");
    m_delegate.OnTick();
    // The tick looks for a living forced dweller before it leaves the focus empty.
    EXPECT_EQ(Focus().GetFocusedDweller(), cleo);
}

TEST_F(FocusData, ReleasingKeepsOnlyAForcedFocus)
{
    DravonGameEntity* ada = AddDweller();
    DravonGameEntity* bram = AddDweller();
    Focus().SetFocusedDweller(ada);
    // The answer is whoever keeps the focus, so null means it was really released.
    EXPECT_EQ(Focus().ReleaseFocus(), nullptr);
    EXPECT_EQ(Focus().GetFocusIndex(), -1);
    EXPECT_FALSE(ada->IsFocused());

    bram->AddTag(NameString("ForceSelection"));
    Focus().SetFocusedDweller(ada);
    EXPECT_EQ(Focus().GetFocusedDweller(), bram) << "the forced dweller took it";
    // Bram is forced, so the release leaves him focused and says so by returning him.
    EXPECT_EQ(Focus().ReleaseFocus(), bram);
    EXPECT_EQ(Focus().GetValidFocusedDweller(), bram);
    EXPECT_EQ(Focus().GetFocusIndex(), 1);

    bram->RemoveTag(NameString("ForceSelection"));
    // Bram is alive and still in the scene, but once the tag is gone he is not returned any more,
    // and his focused flag is down afterwards.
    EXPECT_EQ(Focus().GetValidFocusedDweller(), nullptr);
    EXPECT_FALSE(bram->IsFocused());
}

TEST_F(FocusData, TheDelegatesSceneSwitchReleasesAFocusThatIsNotForced)
{
    for (const bool forced : {false, true})
    {
        SCOPED_TRACE(forced ? "forced" : "not forced");
        DravonGameEntity* ada = AddDweller(forced ? "ForceSelection" : nullptr);
        Focus().SetFocusedDweller(ada);
        // The release is reached here through the delegate's own hook, not by calling
        // ReleaseFocus.
        m_delegate.OnSwitchScene("Elsewhere");
        EXPECT_EQ(Focus().GetFocusedDweller(), forced ? ada : nullptr);
        // The tag has to go before FreshScene: a living forced dweller refuses a request for
        // nobody, so the focus would not let go of ada before she is destroyed.
        ada->RemoveTag(NameString("ForceSelection"));
        FreshScene();
    }
}

// Scripts reach the focus data through the delegate's row.
class FocusDataScriptRows : public FocusData
{
protected:
    void SetUp() override
    {
        FocusData::SetUp();
        ASSERT_TRUE(g_luaWrapper.Init());
        // The rows are registered once the script host is up. They give the scripts gGameDelegate,
        // through which they reach the focus data.
        m_delegate.RegisterScriptAPI();
    }
    void TearDown() override
    {
        // The script host closes first, so scripts are gone before the base destroys the scene and
        // its dwellers.
        g_luaWrapper.Close();
        FocusData::TearDown();
    }
    // Evaluates one expression and returns its value as text. The tostring around it makes nil and
    // booleans readable, so a null dweller arrives as "nil".
    std::string Run(const std::string& chunk)
    {
        if (!g_luaWrapper.ExecuteString(("return tostring(" + chunk + ")").c_str(), 1))
            return "<error>";
        const char* text = g_luaWrapper.ToString(-1);
        // Copied before the pop, since the text belongs to the script value and may go with it.
        std::string value = text != nullptr ? text : "<nil>";
        g_luaWrapper.Pop(1);
        return value;
    }
};

TEST_F(FocusDataScriptRows, ScriptsReadAndSetTheFocusedDweller)
{
    DravonGameEntity* ada = AddDweller();
    // Publishes ada as a script global, so the chunks below can pass her and compare against her.
    ASSERT_TRUE(SetScriptGlobal(ada, ada->GetLuaClassName(), "ada"));
    EXPECT_EQ(Run("gGameDelegate:GetFocusData():GetFocusedDweller()"), "nil");

    ASSERT_TRUE(g_luaWrapper.ExecuteString("gGameDelegate:GetFocusData():SetFocusedDweller(ada, false)"));
    EXPECT_EQ(Focus().GetFocusedDweller(), ada);
    // The comparison runs inside the script: the focused dweller handed back has to equal the
    // global made from the same entity.
    EXPECT_EQ(Run("gGameDelegate:GetFocusData():GetFocusedDweller() == ada"), "true");

    ASSERT_TRUE(g_luaWrapper.ExecuteString("gGameDelegate:GetFocusData():SetFocusedDweller(nil)"));
    EXPECT_EQ(Focus().GetFocusedDweller(), nullptr) << "the flag may be left out";

    Focus().SetFocusedDweller(ada);
    m_scene->RemoveDweller(ada);
    // Destroys ada while she is focused. The script has to receive nil, just as native callers get
    // null.
    m_dwellers.clear();
    EXPECT_EQ(Run("gGameDelegate:GetFocusData():GetFocusedDweller()"), "nil") << "a destroyed dweller";
}
} // namespace focusdatatest
