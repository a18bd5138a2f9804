// The game's sequence actions: every class as the factories know it (its
// record, properties, defaults and registration order), then what each
// Begin asks of the screens, the sound engine, the sound-group player and
// the campaign state, on the "Game" state's real screens over the sample
// data, and the skip paths through a real sequence system.
#include "game/story/sequences/GameSequenceActions.h"
#include "../../flow/DelegateTestSupport.h"
#include "app/game/Game.h"
#include "audio/SoundEngine.h"
#include "game/flow/GameSystemCallLog.h"
#include "game/story/sequences/SequenceActionCinematicTools.h"
#include "game/story/sequences/SequenceActionSounds.h"
#include "game/ui/DravonUIScreenCinematicsSequences.h"
#include "game/ui/DravonUIScreenInGame.h"
#include "reflection/ClassFactory.h"
#include "reflection/RTTIClass.h"
#include "reflection/RTTIProperty.h"
#include "rendercore/RenderTaskStream.h"
#include "sequences/Sequence.h"
#include "sequences/SequenceActionFactory.h"
#include "sequences/SequenceInputs.h"
#include "sequences/SequenceSystem.h"
#include "sequences/SequenceTrack.h"
#include "support/BuiltDataFixture.h"
#include "support/LogCapture.h"
#include "support/SoundCommandLog.h"
#include "support/SourcePaths.h"
#include "ui/UIProperties.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace gamesequenceactionstest
{
// Creates an action by its registered class name and hands ownership to the caller. The factory
// returns a general base pointer, so the cast decides whether the object is an action; a null
// object also ends as a null result, because dynamic_cast and delete both accept null. Callers
// check for null before use.
std::unique_ptr<SequenceAction> Make(const char* className)
{
    RTTIPolyBaseClass* object = ClassFactory::Create(className);
    auto* action = dynamic_cast<SequenceAction*>(object);
    // An object of some other class fails the cast and would leak here, since the returned pointer
    // would hold null instead of it.
    if (action == nullptr)
        delete object;
    return std::unique_ptr<SequenceAction>(action);
}

// Sets a property by its display name through the object's own class record, so the text takes the
// same route for strings, numbers and bools. The name must match exactly, spaces included:
// "Dweller name" on one class, "DwellerName" on another.
bool Set(SequenceAction& action, const char* property, const char* text)
{
    return action.GetRTTIClass()->SetPropertyFromString(RTTIObjectAddress(&action), property, text);
}

std::string Get(const SequenceAction& action, const char* property)
{
    const char* text = action.GetRTTIClass()->GetPropertyValueAsString(RTTIObjectAddress(&action), property);
    return text != nullptr ? text : "<none>";
}

// Compares the recorded names by content, not by pointer, and stops at the first match. It tells
// neither how often nor in what order a call came, so a test has to clear the record before the
// step it wants to judge.
bool CallRecorded(const char* call)
{
    for (const char* recorded : GetGameSystemCalls())
        if (std::strcmp(recorded, call) == 0)
            return true;
    return false;
}

// One class: its own properties in order ("name=default"), its default
// duration. The two camera moves list their properties with their own
// tests; here they show their place, name and duration.
struct ClassRow
{
    const char* name;
    // Compared as a whole with the record's list, so a changed order, a renamed property, a new
    // one or another default each fail the row.
    std::vector<std::string> properties;
    float time;
    // When false, the row skips both the property comparison and the check that class ids grow.
    bool propertiesHere = true;
};

// The rows are matched by index with GetGameSequenceActionClasses(), so a new action class needs
// its row at the same position as its record. The list is built on the first call and lives until
// the program ends, which keeps the returned reference valid.
const std::vector<ClassRow>& Table()
{
    static const std::vector<ClassRow> rows = {
        {"SequenceActionActivateFSE", {"FSETemplate=", "BlendTime=0"}, 0.0f},
        {"SequenceActionBlackoutGameScreen", {}, 0.0f},
        {"SequenceActionCinematicApplyPreset", {"Element Name=", "Preset Name="}, 1.0f},
        {"SequenceActionCinematicChangeText", {"Element Name=", "Text="}, 0.0f},
        {"SequenceActionCinematicHideTools", {"Postpone=0"}, 0.0f},
        {"SequenceActionCinematicMoveCamera", {}, 1.0f, false},
        {"SequenceActionCinematicSetTextBox", {"Element Name=", "Text="}, 0.0f},
        {"SequenceActionCinematicShowTools", {}, 0.0f},
        {"SequenceActionDwellerGoto", {"DwellerName=", "TargetEntityName=", "Move Mode=0"}, 0.0f},
        {"SequenceActionDwellerSpeak", {"Dweller name=", "Localized text=", "Min visible time=0"}, 0.0f},
        {"SequenceActionEntitySpeak",
         {"Entity name=", "Localized text=", "Min visible time=0", "Max visible time=0"},
         0.0f},
        {"SequenceActionFadeScreen", {"Fade in=0", "Fade time=1"}, 0.0f},
        {"SequenceActionInstantCinematicApplyPreset", {"Element Name=", "Preset Name="}, 0.0f},
        {"SequenceActionMoveCamera", {}, 1.0f, false},
        {"SequenceActionPauseOrResumeDwellersAI", {"Pause=1"}, 0.0f},
        {"SequenceActionPlayMusic", {"Music file path=", "Fade out time=1"}, 1.0f},
        {"SequenceActionPlaySingleSound", {"Sound Name in SoundTable="}, 0.0f},
        {"SequenceActionSfxStart", {"Target entity name="}, 0.0f},
        {"SequenceActionShowOrHideDwellers", {"Show=1"}, 0.0f},
        {"SequenceActionShowOrHideInGameUI", {"Show=1"}, 0.0f},
        {"SequenceActionShowOrHideLayer", {"Layer Name=", "Show=1"}, 0.0f},
        {"SequenceActionStartDwellerAnimation", {"Dweller name=", "Animation name="}, 0.0f},
        {"SequenceActionStartMeshAnimation", {"Mesh entity name=", "Animation name="}, 0.0f},
        {"SequenceActionStartMusic", {}, 0.0f},
        {"SequenceActionStopAllSequenceSounds", {"Sound fade out time=0"}, 0.0f},
        {"SequenceActionStopMusic", {}, 0.0f},
        {"SequenceActionTest", {}, 0.0f},
    };
    return rows;
}

// Float and bool texts as the reflection writes them, reduced to the
// table's spelling ("1.000000" -> "1").
std::string Plain(std::string text)
{
    // Zeros are cut only from texts with a decimal point, so a whole number such as "10" keeps its
    // zero.
    if (text.find('.') != std::string::npos)
    {
        // The loop ends at the point at the latest: "0.000000" shrinks to "0." and then to "0",
        // while "1.500000" stops at "1.5". "10.000000" becomes "10", because the point shields the
        // zero in front of it.
        while (!text.empty() && text.back() == '0')
            text.pop_back();
        if (!text.empty() && text.back() == '.')
            text.pop_back();
    }
    // Bools are spelled as in the table, so a default of true reads "Pause=1". Empty texts pass
    // through unchanged and give entries such as "Text=".
    if (text == "true")
        return "1";
    if (text == "false")
        return "0";
    return text;
}

// Walks the table and the class records side by side. The checks go from the record to its factory
// entry and then to a fresh object, whose values are the defaults.
TEST(GameSequenceActionClasses, EveryClassIsRegisteredInOrderWithItsPropertiesDefaultsAndTime)
{
    LinkGameSequenceActions();
    // Counted after the first link call, so the comparison below measures the second call alone.
    const i32 entries = GetSequenceActionFactory().GetEntryCount();
    LinkGameSequenceActions();
    EXPECT_EQ(GetSequenceActionFactory().GetEntryCount(), entries) << "a second call adds nothing";
    const Dynarray<const RTTIClass*>& records = GetGameSequenceActionClasses();
    // This must hold before the loop, which uses the table's index to read from the records.
    ASSERT_EQ(records.Size(), static_cast<i32>(Table().size()));
    SequenceActionFactory& factory = GetSequenceActionFactory();
    // Starts below zero so that a first class id of 0 would still count as growing.
    i32 lastClassId = -1;
    for (size_t i = 0; i < Table().size(); ++i)
    {
        const ClassRow& row = Table()[i];
        SCOPED_TRACE(row.name);
        const RTTIClass* record = records[static_cast<i32>(i)];
        ASSERT_NE(record, nullptr);
        EXPECT_STREQ(record->GetClassName(), row.name);
        EXPECT_STREQ(record->GetBaseClass()->GetClassName(), "SequenceAction");

        // In the sequence-action factory under the class factory's id; the
        // ids grow in the table's order, the order the records were made
        // (the camera moves' files may make theirs before start-up).
        const SequenceActionClassEntry* entry = factory.FindEntry(row.name);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->ClassId, ClassFactory::FindClassId(row.name));
        // A row that is skipped here leaves lastClassId alone, so its neighbours are compared with
        // each other: SequenceActionCinematicSetTextBox must have a higher id than
        // SequenceActionCinematicHideTools, whatever id the camera move between them got.
        if (row.propertiesHere)
        {
            EXPECT_GT(entry->ClassId, lastClassId);
            lastClassId = entry->ClassId;
        }

        // Nothing has been set on this object, so its duration and the property texts read below
        // are what construction left.
        std::unique_ptr<SequenceAction> action = Make(row.name);
        ASSERT_NE(action, nullptr);
        EXPECT_STREQ(action->GetClassName(), row.name);
        EXPECT_FLOAT_EQ(action->GetDuration(), row.time);
        EXPECT_FALSE(action->IsActive());
        // The camera moves leave the loop here, after their name, base class, factory entry and
        // duration have been checked.
        if (!row.propertiesHere)
            continue;
        // The record lists the class's own properties. "Time", which other tests here set on some
        // of these actions, belongs to none of the rows and would fail the comparison if it turned
        // up.
        std::vector<std::string> properties;
        for (const RTTIProperty* property : record->GetProperties())
            properties.push_back(std::string(property->GetName()) + "=" +
                                 Plain(Get(*action, property->GetName())));
        EXPECT_EQ(properties, row.properties);
    }
}

// A clock moved by hand, so the tests decide how much time each update sees. The time and the step
// are separate fields: whoever advances one has to set the other to match.
class SequenceClock : public SequenceInputs
{
public:
    // The flag is ignored; both kinds of clock time read the same value.
    Time GetClockTime(bool) const override { return now; }
    float GetGameClockStep() const override { return step; }
    // No key ever counts as pressed, so a skip in these tests can come only from RequestSkip.
    bool IsKeyPressedForTheFirstTime(u32) const override { return false; }
    Time now;
    float step = 0.0f;
};

// A sequence file naming every game action reads back with each class in
// its place, and plays, skips and stops outside any game state (no
// screens, no scene, no sound thread) without harm.
TEST(GameSequenceActionClasses, ASequenceOfEveryActionReadsBackAndPlaysOutsideTheGame)
{
    LinkGameSequenceActions();
    const Dynarray<const RTTIClass*>& classes = GetGameSequenceActionClasses();
    Dynarray<u8> image;
    {
        // The writing system lives in its own block and is gone before the reading starts, so what
        // is read back can come only from the bytes in the image.
        SequenceSystem written;
        auto* sequence = new Sequence("EveryAction");
        sequence->SetSkippable(true);
        for (i32 i = 0; i < classes.Size(); ++i)
        {
            // Released from the unique_ptr because the action is handed on to the track, which
            // goes into the sequence; keeping it owned here would delete it while the track still
            // refers to it.
            SequenceAction* action = Make(classes[i]->GetClassName()).release();
            ASSERT_NE(action, nullptr);
            // Start times are half a second apart, so the actions begin one after another: index 0
            // at 0 s, index 1 at 0.5 s and the last of the 27, index 26, at 13 s.
            action->SetStartTime(0.5f * static_cast<float>(i));
            auto* track = new SequenceTrack();
            track->AppendAction(action);
            // Each action gets its own track, numbered like its class record. The check after
            // reading relies on this when it asks for action 0 of track i.
            sequence->InsertTrack(track, i);
        }
        ASSERT_TRUE(written.AddSequence(sequence));
        ASSERT_TRUE(written.SolidSerializeToImage(image, 0));
    }
    SequenceSystem system;
    ASSERT_TRUE(system.SolidDeserializeFromImage(image.Data, static_cast<u32>(image.CurrentSize), 0));
    ASSERT_EQ(system.GetSequenceCount(), 1);
    ASSERT_EQ(system.GetTracksCount(0), classes.Size());
    for (i32 i = 0; i < classes.Size(); ++i)
        EXPECT_STREQ(system.GetActionName(0, i, 0), classes[i]->GetClassName());

    // With a null current state the actions find no screens to work on. The scope lasts for the
    // rest of the test, so each start, skip and stop below runs under it.
    delegatetest::ScopedCurrentState outside(nullptr);
    SequenceClock clock;
    system.SetInputs(&clock);
    system.Enable(true);
    LogCapture log;
    Sequence* running = system.StartSequence("EveryAction", false, true);
    ASSERT_NE(running, nullptr);
    // Past the last start time (13 s).
    for (int frame = 0; frame < 60; ++frame)
    {
        // Sixty frames of 0.25 s make 15 s, two more than the last start time, so the last action
        // is reached with time to spare.
        clock.step = 0.25f;
        clock.now = clock.now + Time::FromSeconds(clock.step);
        system.Update();
    }
    // SequenceActionTest is last in the table and starts at 13 s, so its line shows that playback
    // got to the end. A count of one also shows that later frames did not begin it again.
    EXPECT_EQ(log.Count("Hello, world!"), 1);
    EXPECT_EQ(log.Count("[SequenceActionPlaySingleSound] No sound name."), 1);
    // The request is followed by an update before the count is read, since the system acts on it
    // while updating.
    running->RequestSkip();
    system.Update();
    EXPECT_EQ(system.GetRunningCount(), 0);
    // The same sequence is started a second time, to be stopped from outside while it plays. After
    // 1 s only the start times 0, 0.5 and 1 s lie within reach, so most actions have not begun
    // when the stop comes.
    ASSERT_NE(system.StartSequence("EveryAction", false, true), nullptr);
    clock.now = clock.now + Time::FromSeconds(1.0f);
    system.Update();
    system.StopAllSequences(true, false, false);
    EXPECT_EQ(system.GetRunningCount(), 0);
    system.Clear();
}

// The "Game" state with the sample's in-game and cinematics screens.
class ActionsState : public DravonGameStateBase
{
public:
    ActionsState() : DravonGameStateBase("Game") {}
    bool IsGameState() const override { return true; }
    // Null until the fixture has created the screen, so the state can exist before its screens do.
    DravonUIScreenCinematicsSequences* GetCinematicsScreen() const override { return tools.Get(); }
    DravonUIScreenInGame* GetInGameScreen() const override { return hud.Get(); }
    SafePointer<DravonUIScreenCinematicsSequences> tools;
    SafePointer<DravonUIScreenInGame> hud;
};

class GameSequenceActionBegin : public BuiltDataFixture
{
protected:
    // The data is mounted and the state is made current before the screens are created. The call
    // record and the sound log are cleared last, so whatever the set-up put there does not count
    // in a test; m_log is not cleared and keeps the lines from building the screens.
    void SetUp() override
    {
        BuildAndMount(testsupport::DataSourceDir());
        LinkGameSequenceActions();
        m_ownedState = std::make_unique<ActionsState>();
        // The raw pointer gives the tests the state's own fields; m_ownedState keeps the
        // ownership.
        m_state = m_ownedState.get();
        m_scope = std::make_unique<delegatetest::ScopedCurrentState>(m_state);
        m_state->tools = new DravonUIScreenCinematicsSequences();
        m_state->hud = new DravonUIScreenInGame();
        m_system.SetInputs(&m_clock);
        m_system.Enable(true);
        ClearGameSystemCalls();
        m_sounds.Clear();
    }
    // Takes things down in dependency order: sequences first, then the current state, the screens,
    // the render tasks, the state object and, at the end, the base fixture with its mounted data.
    void TearDown() override
    {
        m_system.Clear();
        // The delegate is shared and outlives the fixture, so its cutscene flag and flow overrides
        // would otherwise leak into the next test.
        m_delegate.SetCutsceneModeFlag(false);
        m_delegate.ClearFlowOverridesForTesting();
        // The state stops being the current one before it is destroyed further down.
        m_scope.reset();
        if (DravonUIScreenCinematicsSequences* screen = m_state->tools.Get())
            screen->Release();
        if (DravonUIScreenInGame* screen = m_state->hud.Get())
            screen->Release();
        // Queued render tasks are flushed after the screens are released and before the state and
        // the UI properties go away.
        RenderTaskStream::FlushTasks(true);
        m_ownedState.reset();
        GetUIProperties().Clear();
        m_sounds.Clear();
        BuiltDataFixture::TearDown();
    }
    // Begins a fresh action of the class with the properties set.
    void Begin(const char* className, const std::vector<std::pair<const char*, const char*>>& properties,
               bool skipping = false)
    {
        // The action dies when this helper returns and OnFinish is not called, so the tests see
        // the effects of OnBegin alone.
        std::unique_ptr<SequenceAction> action = Make(className);
        // A failed ASSERT leaves this helper but not the calling test, which then goes on to its
        // own expectations.
        ASSERT_NE(action, nullptr);
        for (const auto& [name, value] : properties)
            ASSERT_TRUE(Set(*action, name, value)) << name;
        // No sequence is passed, so an action begun this way has to manage with a null one.
        action->OnBegin(nullptr, skipping);
    }
    // Moves the clock and its step by the same amount and runs one update, which keeps both
    // readings in agreement.
    void Step(float seconds)
    {
        m_clock.step = seconds;
        m_clock.now = m_clock.now + Time::FromSeconds(seconds);
        m_system.Update();
    }

    DravonGameDelegate& m_delegate = GetDravonGameDelegate();
    std::unique_ptr<ActionsState> m_ownedState;
    std::unique_ptr<delegatetest::ScopedCurrentState> m_scope;
    ActionsState* m_state = nullptr;
    SequenceClock m_clock;
    SequenceSystem m_system;
    SoundCommandLog m_sounds;
    LogCapture m_log;
};

// What Begin leaves in the log for each failure, and the lines the working
// paths log: one row per case.
TEST_F(GameSequenceActionBegin, MissingNamesEntitiesAndDwellersAreLoggedWithTheirTexts)
{
    struct Row
    {
        const char* className;
        std::vector<std::pair<const char*, const char*>> properties;
        const char* line;
        u8 severity;
    };
    // Properties left out of a row stay at their defaults, which is how the rows reach successive
    // checks. With DwellerName alone, SequenceActionDwellerGoto stops at its required names; with
    // TargetEntityName added it gets past that and fails at the entity lookup.
    const std::vector<Row> rows = {
        {"SequenceActionActivateFSE",
         {{"FSETemplate", "Looks/Nowhere"}},
         "BTTaskDravonActivateFSE: Coudn't find Looks/Nowhere template",
         4},
        {"SequenceActionDwellerGoto",
         {{"DwellerName", "Mirela"}},
         "[SequenceActionDwellerGoto] DwellerName and TargetEntityName are necessary",
         4},
        {"SequenceActionDwellerGoto",
         {{"DwellerName", "Mirela"}, {"TargetEntityName", "NoSuchDoor"}},
         "[SequenceActionDwellerGoto] Target entity NoSuchDoor not found",
         4},
        {"SequenceActionDwellerSpeak",
         {{"Dweller name", "Mirela"}},
         "[SequenceActionDwellerSpeak] DwellerName and LocalizedText are necessary",
         4},
        {"SequenceActionDwellerSpeak",
         {{"Dweller name", "Mirela"}, {"Localized text", "Talk/Hello"}},
         "[SequenceActionDwellerSpeak] Target dweller Mirela not found",
         4},
        {"SequenceActionEntitySpeak",
         {{"Localized text", "Talk/Hello"}},
         "[SequenceActionEntitySpeak] EntityName and LocalizedText are necessary",
         4},
        {"SequenceActionEntitySpeak",
         {{"Entity name", "NoSuchRadio"}, {"Localized text", "Talk/Hello"}},
         "[SequenceActionEntitySpeak] Target entity NoSuchRadio not found",
         4},
        {"SequenceActionPlayMusic",
         {},
         "[SequenceActionPlayMusic] Could not find sound file with path ''.",
         4},
        {"SequenceActionPlaySingleSound", {}, "[SequenceActionPlaySingleSound] No sound name.", 4},
        {"SequenceActionSfxStart",
         {{"Target entity name", "NoSuchSmoke"}},
         "[SequenceActionSfxStart] Could not find entity with name NoSuchSmoke.",
         4},
        {"SequenceActionStartDwellerAnimation",
         {{"Animation name", "Wave"}},
         "[SequenceActionStartDwellerAnimation] DwellerName and AnimationName are necessary",
         4},
        {"SequenceActionStartDwellerAnimation",
         {{"Dweller name", "Mirela"}, {"Animation name", "Wave"}},
         "[SequenceActionStartDwellerAnimation] Target dweller Mirela not found",
         4},
        {"SequenceActionStartMeshAnimation",
         {{"Mesh entity name", "NoSuchFan"}, {"Animation name", "Spin"}},
         "[SequenceActionStartMeshAnimation] Couldn't find mesh entity with name 'NoSuchFan'.",
         3},
        {"SequenceActionCinematicHideTools", {}, "[HideCinematicTools] HideCinematicTools", 0},
        {"SequenceActionTest", {}, "Hello, world!", 0},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(std::string(row.className) + ": " + row.line);
        // A fresh capture for each row, so the count of one is not disturbed by what earlier rows
        // logged.
        LogCapture log;
        Begin(row.className, row.properties);
        ASSERT_EQ(log.Count(row.line), 1) << log.All();
        // Finds the captured line again by its text, since the count says nothing about severity.
        for (const LogCapture::Line& line : log.Lines())
            if (line.text.find(row.line) != std::string::npos)
                EXPECT_EQ(line.severity, row.severity);
    }
    // A mesh action without both names does nothing at all.
    LogCapture quiet;
    Begin("SequenceActionStartMeshAnimation", {{"Mesh entity name", "NoSuchFan"}});
    // The error for an unknown mesh entity carries the class name as its tag, so a count of zero
    // rules that error out.
    EXPECT_EQ(quiet.Count("SequenceActionStartMeshAnimation"), 0);
}

TEST_F(GameSequenceActionBegin, CinematicToolsReachTheCinematicsScreen)
{
    Begin("SequenceActionCinematicApplyPreset",
          {{"Element Name", "SPEECHES_DOWN"}, {"Preset Name", "SHOW"}, {"Time", "2.5"}});
    EXPECT_EQ(m_log.Count("ApplyPresetToCinematicTool: SPEECHES_DOWN; SHOW"), 1) << m_log.All();
    // Begun as if skipping, and the "HIDE" preset still has to reach the screen.
    Begin("SequenceActionInstantCinematicApplyPreset",
          {{"Element Name", "SPEECHES_DOWN"}, {"Preset Name", "HIDE"}}, true);
    EXPECT_EQ(m_log.Count("ApplyPresetToCinematicTool: SPEECHES_DOWN; HIDE"), 1) << m_log.All();

    // A postponed hide sets the screen's flag and leaves the tools alone for now. The total of one
    // hide line holds because m_log has been listening since before the screens were built.
    Begin("SequenceActionCinematicHideTools", {{"Postpone", "1"}});
    EXPECT_TRUE(m_state->tools->IsHideCinematicToolsPostponed());
    EXPECT_EQ(m_log.Count("[HideCinematicTools]"), 1) << "only the screen's own hide when it was built";

    UIElement* tools = m_state->tools->GetSequenceTools();
    ASSERT_NE(tools, nullptr);
    // The same action runs twice, first skipping and then not. The second run makes the tools
    // visible, which proves that the first had an element to show and held back because of the
    // skip.
    Begin("SequenceActionCinematicShowTools", {}, true);
    EXPECT_FALSE(tools->IsVisibleFlag()) << "nothing shows while skipping";
    Begin("SequenceActionCinematicShowTools", {});
    EXPECT_TRUE(tools->IsVisibleFlag());
    // Postpone defaults to 0, so this hide takes effect at once.
    Begin("SequenceActionCinematicHideTools", {});
    EXPECT_FALSE(tools->IsVisibleFlag());

    // Text tools log the screen's own error for a tool it lacks, and say
    // nothing while skipping.
    Begin("SequenceActionCinematicChangeText", {{"Element Name", "NO_SUCH_TOOL"}, {"Text", "Talk/Hello"}},
          true);
    EXPECT_EQ(m_log.Count("NO_SUCH_TOOL"), 0);
    Begin("SequenceActionCinematicChangeText", {{"Element Name", "NO_SUCH_TOOL"}, {"Text", "Talk/Hello"}});
    EXPECT_EQ(m_log.Count("[UIScreenCinematicsSequences] Cant find text element: NO_SUCH_TOOL"), 1)
        << m_log.All();
}

TEST_F(GameSequenceActionBegin, TheHudActionSetsTheHiddenSwitchAndTheScreen)
{
    // Show defaults to 1, so hiding has to be asked for, while the later Begin without properties
    // shows the HUD again.
    Begin("SequenceActionShowOrHideInGameUI", {{"Show", "0"}});
    EXPECT_TRUE(CallRecorded("DravonUIScreenInGame::HideHud"));
    EXPECT_TRUE(m_delegate.IsInCutsceneMode());
    // Cleared so that the next check sees the calls of the second action alone.
    ClearGameSystemCalls();
    Begin("SequenceActionShowOrHideInGameUI", {});
    EXPECT_TRUE(CallRecorded("DravonUIScreenInGame::ShowHud"));
    EXPECT_FALSE(m_delegate.IsInCutsceneMode());

    // The fades and the blackout need the screen only; without the in-game
    // state they do nothing.
    Begin("SequenceActionFadeScreen", {{"Fade in", "1"}, {"Fade time", "0.5"}});
    // Runs with the defaults, a fade out over 1 s, where the line before fades in over 0.5 s.
    // Neither has an expectation of its own; they must simply run with the screen present.
    Begin("SequenceActionFadeScreen", {});
    Begin("SequenceActionBlackoutGameScreen", {});
    // From here no in-game state is current, although the fixture still owns the state and its
    // screens.
    m_scope.reset();
    ClearGameSystemCalls();
    Begin("SequenceActionShowOrHideInGameUI", {{"Show", "0"}});
    Begin("SequenceActionFadeScreen", {});
    Begin("SequenceActionBlackoutGameScreen", {});
    Begin("SequenceActionCinematicShowTools", {});
    EXPECT_FALSE(CallRecorded("DravonUIScreenInGame::HideHud"));
    EXPECT_TRUE(m_delegate.IsInCutsceneMode()) << "the switch is the program's, screen or not";
    // Makes the state current again, so that TearDown starts from the same situation as after the
    // other tests.
    m_scope = std::make_unique<delegatetest::ScopedCurrentState>(m_state);
}

TEST_F(GameSequenceActionBegin, SoundActionsQueueTheirCommandsAndCallThePlayer)
{
    Begin("SequenceActionPlaySingleSound", {{"Sound Name in SoundTable", "NoSuchEntry"}});
    EXPECT_TRUE(m_sounds.Of(kSoundCommandPlay).empty()) << "a missing entry plays nothing";

    Begin("SequenceActionStopAllSequenceSounds", {{"Sound fade out time", "-3"}});
    Begin("SequenceActionStopAllSequenceSounds", {{"Sound fade out time", "0.75"}});
    const std::vector<QueuedSoundCommand> stops = m_sounds.Of(kSoundCommandStopChannel);
    // Both entries are read by index below, so the test must end here if the count differs. The
    // first belongs to the fade of -3, the second to 0.75.
    ASSERT_EQ(stops.size(), 2u);
    EXPECT_EQ(stops[0].Channel, kSequenceSoundChannel);
    EXPECT_FLOAT_EQ(stops[0].FadeTime, 0.0f) << "a negative fade ends them at once";
    EXPECT_FLOAT_EQ(stops[1].FadeTime, 0.75f);

    const std::vector<std::pair<bool, std::vector<const char*>>> places = {
        {false, {"DravonSoundGroupPlayer::PlayShelterMusic", "DravonSoundGroupPlayer::PlayGroupSound"}},
        {true, {"DravonSoundGroupPlayer::PlayScavengeMusic", "DravonSoundGroupPlayer::PlayGroupSound"}},
    };
    for (const auto& [scavenge, calls] : places)
    {
        SCOPED_TRACE(scavenge ? "scavenging" : "shelter");
        m_delegate.SetScavengeForTesting(scavenge);
        // PlayGroupSound is expected in both rounds; without this clear, the call from the shelter
        // round would satisfy the scavenging one.
        ClearGameSystemCalls();
        Begin("SequenceActionStartMusic", {});
        for (const char* call : calls)
            EXPECT_TRUE(CallRecorded(call)) << call;
        // The music of the other place must stay silent, so choosing both would fail too.
        EXPECT_FALSE(CallRecorded(scavenge ? "DravonSoundGroupPlayer::PlayShelterMusic"
                                           : "DravonSoundGroupPlayer::PlayScavengeMusic"));
    }
    // Drops the forced place before the stop is tested.
    m_delegate.ClearFlowOverridesForTesting();
    ClearGameSystemCalls();
    Begin("SequenceActionStopMusic", {});
    EXPECT_TRUE(CallRecorded("DravonSoundGroupPlayer::StopMusic"));
    EXPECT_TRUE(CallRecorded("DravonSoundGroupPlayer::SwitchToRadio"));
}

TEST_F(GameSequenceActionBegin, MusicPlaysStreamedOnItsChannelAndReportsItsFile)
{
    // Kept as the concrete type because GetInstance is not reached through the base pointer; the
    // unique_ptr below takes over the ownership.
    auto* music = dynamic_cast<SequenceActionPlayMusic*>(Make("SequenceActionPlayMusic").release());
    ASSERT_NE(music, nullptr);
    std::unique_ptr<SequenceAction> owned(music);
    ASSERT_TRUE(Set(*music, "Music file path", "Music/Lantern.ogg"));
    ASSERT_TRUE(Set(*music, "Fade out time", "2"));
    DynarraySafe<NameString> resources;
    music->ReportResources(resources);
    ASSERT_EQ(resources.Size(), 1);
    EXPECT_STREQ(resources[0].c_str(), "Music/Lantern.ogg");
    EXPECT_EQ(m_log.Count("[SequenceActionPlayMusic::ReportResources] Music/Lantern.ogg"), 1);

    music->OnBegin(nullptr, false);
    const std::vector<QueuedSoundCommand> plays = m_sounds.Of(kSoundCommandPlay);
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0].Name, "Music/Lantern.ogg");
    EXPECT_EQ(plays[0].Params.Flags, 5u);
    EXPECT_EQ(plays[0].Params.Class, 1u);
    EXPECT_EQ(plays[0].Params.Channel, kSequenceMusicChannel);
    // The action remembers the id of the sound it queued, which is what lets OnFinish stop that
    // very sound.
    EXPECT_EQ(music->GetInstance(), plays[0].Id);
    // Finished without skipping, so the stop carries the "Fade out time" of 2 s set above.
    music->OnFinish(nullptr, false);
    const std::vector<QueuedSoundCommand> stops = m_sounds.Of(kSoundCommandStop);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].Id, plays[0].Id);
    EXPECT_FLOAT_EQ(stops[0].FadeTime, 2.0f);
    // A second finish adds no command: the list still holds the single stop from the first.
    music->OnFinish(nullptr, false);
    EXPECT_EQ(m_sounds.Of(kSoundCommandStop).size(), 1u) << "the instance is stopped once";
}

// A skipped cutscene: only a "HIDE" preset applies, and the music stops
// without its fade.
TEST_F(GameSequenceActionBegin, SkippingAppliesOnlyTheHidePresetAndCutsTheMusic)
{
    auto* sequence = new Sequence("SkippedScene");
    auto* track = new SequenceTrack();
    const char* presets[] = {"SHOW", "HIDE"};
    for (const char* preset : presets)
    {
        SequenceAction* action = Make("SequenceActionCinematicApplyPreset").release();
        Set(*action, "Element Name", "SPEECHES_DOWN");
        Set(*action, "Preset Name", preset);
        track->AppendAction(action);
    }
    SequenceAction* music = Make("SequenceActionPlayMusic").release();
    Set(*music, "Music file path", "Music/Lantern.ogg");
    // Thirty seconds is far beyond the 0.2 s stepped below, so the music cannot reach its own end
    // and its stop must come from the skip.
    Set(*music, "Time", "30");
    track->AppendAction(music);
    sequence->InsertTrack(track, 0);
    sequence->SetSkippable(true);
    m_system.AddSequence(sequence);
    Sequence* running = m_system.StartSequence("SkippedScene", false, true);
    ASSERT_NE(running, nullptr);
    // Requested before the first Step, so the fixture has not yet run an update when the skip is
    // already pending.
    running->RequestSkip();
    Step(0.1f);
    Step(0.1f);
    EXPECT_EQ(m_system.GetRunningCount(), 0);
    EXPECT_EQ(m_log.Count("ApplyPresetToCinematicTool: SPEECHES_DOWN; SHOW"), 0) << m_log.All();
    EXPECT_EQ(m_log.Count("ApplyPresetToCinematicTool: SPEECHES_DOWN; HIDE"), 1) << m_log.All();
    const std::vector<QueuedSoundCommand> plays = m_sounds.Of(kSoundCommandPlay);
    const std::vector<QueuedSoundCommand> stops = m_sounds.Of(kSoundCommandStop);
    // The music is still begun once during the skip and then stopped, which is why one play and
    // one stop with the same id are expected.
    ASSERT_EQ(plays.size(), 1u);
    ASSERT_EQ(stops.size(), 1u);
    EXPECT_EQ(stops[0].Id, plays[0].Id);
    // "Fade out time" was left at its default of 1, so a fade of 0 can only come from the skip and
    // not from the property.
    EXPECT_FLOAT_EQ(stops[0].FadeTime, 0.0f);
}

} // namespace gamesequenceactionstest
