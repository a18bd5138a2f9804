#include "../flow/DelegateTestSupport.h"
#include "SceneTaskFixture.h"
#include "TaskParameterTable.h"
#include "ai/speakers/SpeakerTable.h"

#include "game/bt/DravonTaskContext.h"
#include "game/bt/tasks/SpeechTasks.h"
#include "game/characters/DravonSpeechRequest.h"
#include "game/entities/DravonComponent.h"
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/entities/DravonGameEntityGroups.h"
#include "game/entities/DravonGameEvents.h"
#include "game/flow/DravonFocusData.h"
#include "game/flow/DravonGameDelegate.h"
#include "game/script/GameScriptPackage.h"
#include "reflection/RTTIProperty.h"
#include "script/LuaWrapper.h"

#include <functional>
#include <string>
#include <vector>

namespace
{
// The agent's speech as the tasks see it: every request is kept, the speak
// answer and the three states are the test's, and the shut-ups counted.
class SpeechTaskListener : public DravonComponent
{
public:
    // Subscribes to the same five events that HandleGameEvent switches on, so a new case there
    // needs its own subscription here.
    SpeechTaskListener()
    {
        SubscribeTo(DRAVON_EVENT_SPEAK);
        SubscribeTo(DRAVON_EVENT_ISDURINGSPEECH);
        SubscribeTo(DRAVON_EVENT_SHUTUP);
        SubscribeTo(DRAVON_EVENT_ISDURINGBLOCKINGSPEECH);
        SubscribeTo(DRAVON_EVENT_GETTIMESINCELASTSPEECHORDIALOGUE);
    }
    // The direction of `payload` depends on the event. For a speak it is the incoming request and
    // the answer leaves through `result`; for the three queries `payload` itself is the variable
    // to fill, a bool or a float. Both are void pointers, so the compiler does not notice a cast
    // that doesn't match the event.
    void HandleGameEvent(DravonComponentHost&, i32 eventId, void* payload, void* result) override
    {
        switch (eventId)
        {
        case DRAVON_EVENT_SPEAK:
            // Stored as a copy, because the tests read the request long after the step that sent
            // it has returned.
            requests.push_back(*static_cast<const DravonSpeechRequest*>(payload));
            // A sender that wants no answer may pass null; its request is recorded all the same.
            if (result != nullptr)
                *static_cast<float*>(result) = answer;
            break;
        case DRAVON_EVENT_ISDURINGSPEECH:
            *static_cast<bool*>(payload) = duringSpeech;
            break;
        case DRAVON_EVENT_SHUTUP:
            ++shutUps;
            break;
        case DRAVON_EVENT_ISDURINGBLOCKINGSPEECH:
            *static_cast<bool*>(payload) = blocked;
            break;
        case DRAVON_EVENT_GETTIMESINCELASTSPEECHORDIALOGUE:
            *static_cast<float*>(payload) = sinceLastSpeech();
            break;
        default:
            break;
        }
    }

    // Given to every speak until the test changes it. The task takes 0 as nothing said and a
    // positive number as the seconds to stay running, so 2.5 keeps a waiting Speak running for 2.5
    // s.
    float answer = 0.0f;
    bool duringSpeech = false;
    bool blocked = false;
    // A function and not a plain value, so that the time can grow with the clock while a task is
    // waiting on it.
    std::function<float()> sinceLastSpeech = [] { return 0.0f; };
    std::vector<DravonSpeechRequest> requests;
    int shutUps = 0;
};

// Turns the keys into standard strings so that one comparison covers their number, order and text.
// An empty key stays in the list as an empty string, which the script tests depend on.
std::vector<std::string> SpeechRequestKeys(const DravonSpeechRequest& request)
{
    std::vector<std::string> keys;
    for (const NameString& text : request.Texts)
        keys.emplace_back(text.c_str());
    return keys;
}

class SpeechTasks : public SceneTaskFixture
{
protected:
    void SetUp() override
    {
        SceneTaskFixture::SetUp();
        // The delegate receives the address of a member of this fixture, so TearDown has to take
        // it back before the fixture is destroyed.
        GetDravonGameDelegate().SetInput(&m_input);
    }
    void TearDown() override
    {
        // Focus and input are taken out of the delegate before the base fixture goes down, so that
        // the delegate does not carry an agent or the input of this test into the next one.
        GetDravonGameDelegate().GetFocusData().SetFocusedDweller(nullptr);
        GetDravonGameDelegate().SetInput(nullptr);
        SceneTaskFixture::TearDown();
    }

    template <class Task> Task& MakeTask()
    {
        auto* task = new Task();
        // Own leaves the node with the fixture; a test gets a reference for setting properties and
        // does not delete the task.
        Own(task);
        return *task;
    }
    // An agent running `task` with a listening speech.
    Agent& Speaker(BehaviourNode& task, SpeechTaskListener*& speech)
    {
        Agent& agent = MakeAgent(task);
        // Comes after MakeAgent because the component is added to the agent's entity. The caller's
        // pointer is overwritten and serves for steering and reading the listener, not for
        // deleting it.
        speech = new SpeechTaskListener();
        agent.entity->AddComponent(speech);
        return agent;
    }
    // Seconds of updates of `step` until the agent's tree stops running
    // (the first update included), at most `limit`; the end status in
    // `status`.
    static float RunTime(Agent& agent, i32& status, float step = 0.25f, float limit = 30.0f)
    {
        // Only the updates after the first one count, so a task that ends at once gives 0. A line
        // of 2.5 s at the default step takes ten further updates, 10 * 0.25 = 2.5. If the limit is
        // reached, `status` still says running, and the caller has to compare it to notice.
        float elapsed = 0.0f;
        status = Step(agent, 0.0f);
        while (status == kBehaviourRunning && elapsed < limit)
        {
            status = Step(agent, step);
            elapsed += step;
        }
        return elapsed;
    }

    delegatetest::ScriptedInput m_input;
};

TEST_F(SpeechTasks, ClassesRegisterTheirParametersVersionsAndPreview)
{
    constexpr u32 kInput = kBehaviourPropertyListenable;
    // A row holds a property's name, its flags and its default as text; the two lists have nullptr
    // in place of a default. The three rows with kInput are among those that the test of the tree
    // variables binds.
    ExpectTaskParameters("BTTaskDravonEntitySpeak", {{"Texts", 0x4080000, nullptr},
                                                     {"Animations", 0, nullptr},
                                                     {"WaitForCompletion", 0, "1"},
                                                     {"CanSkip", 0, "0"},
                                                     {"LuaTextFunctionName", 0, ""},
                                                     {"Priority", 0, "0"},
                                                     {"Localized", 0, "1"},
                                                     {"SpeechClass", 0, ""},
                                                     {"Event text", 0, "0"},
                                                     {"Event texts to fetch", 0, "1"},
                                                     {"RememberedTargetName", 0, ""},
                                                     {"TakeTargetAsSpeechTarget", 0, "0"},
                                                     {"EnableSequencedSpeak", kInput, "0"},
                                                     {"SequencedSpeakWithLoop", kInput, "0"},
                                                     {"Delay", kInput, "0.000000"},
                                                     {"TargetBlockingSpeak", 0, "0"},
                                                     {"Min Visible Time", 0, "0.000000"}});
    // The empty tables state that these two waits take no parameters: they go by the speech state
    // alone.
    ExpectTaskParameters("BTTaskDravonEntityWaitForSpeak", {});
    ExpectTaskParameters("BTTaskDravonEntityWaitWhileBlockingSpeech", {});
    ExpectTaskParameters("BTTaskDravonEntityWaitAfterSpeech", {{"TimeToWait", 0, "0.000000"}});

    const RTTIClass* record = BTTaskDravonEntitySpeak::GetStaticRTTIClass();
    EXPECT_EQ(record->GetVersion(), 3u);
    // Lists five of the properties with the class version each belongs to, none above the record's
    // own version of 3. The properties left out are not checked here.
    const std::vector<std::pair<const char*, u32>> since = {{"Texts", 0u},
                                                            {"CanSkip", 2u},
                                                            {"LuaTextFunctionName", 3u},
                                                            {"TargetBlockingSpeak", 2u},
                                                            {"Min Visible Time", 2u}};
    for (const auto& [name, version] : since)
        EXPECT_EQ(record->FindPropertyInHierarchy(name)->GetSinceVersion(), version) << name;

    // Without any text the editor previews the fixed notice.
    const auto* preview = static_cast<const DravonTextKeyListPreview*>(
        record->FindPropertyInHierarchy("Texts")->GetExtraData());
    // Stops the test on null, since the lines below call through this pointer.
    ASSERT_NE(preview, nullptr);
    char buffer[64];
    DynarraySafe<NameString> keys;
    // The list is not empty, but its key has no text behind it, and that already counts as having
    // no texts.
    keys.Add(NameString("No/Such/Key"));
    // The return value counts characters without the terminator: "NO TEXTS FOUND" has 14. A buffer
    // of 4 has room for three characters and the terminator, so the second call returns 3 and
    // leaves "NO ".
    EXPECT_EQ(preview->preview(keys, buffer, sizeof(buffer)), 14u);
    EXPECT_STREQ(buffer, "NO TEXTS FOUND");
    EXPECT_EQ(preview->preview(keys, buffer, 4), 3u) << "cut to the buffer";
    EXPECT_STREQ(buffer, "NO ");
}

// ---- Speak ----

TEST_F(SpeechTasks, TheRequestCarriesTheParametersAndTheSequenceCountsEveryRun)
{
    auto& speak = MakeTask<BTTaskDravonEntitySpeak>();
    SetNames(speak, "Texts", {"Line/A", "Line/B"});
    SetNames(speak, "Animations", {"Wave"});
    // Without the wait a run ends in the update that started it, so the three steps below are
    // three complete runs. With it, the answer of 1.0 would keep the first run going for a second.
    Set(speak, "WaitForCompletion", "0");
    Set(speak, "Priority", "7");
    Set(speak, "Localized", "0");
    Set(speak, "SpeechClass", "Chatter");
    Set(speak, "Event text", "1");
    Set(speak, "Event texts to fetch", "3");
    Set(speak, "EnableSequencedSpeak", "1");
    Set(speak, "SequencedSpeakWithLoop", "1");
    Set(speak, "TargetBlockingSpeak", "1");
    Set(speak, "Min Visible Time", "1.5");
    SpeechTaskListener* speech = nullptr;
    Agent& agent = Speaker(speak, speech);
    speech->answer = 1.0f; // refused: the sequence still advances

    for (int run = 0; run < 3; ++run)
        EXPECT_EQ(Step(agent), kBehaviourSuccess);
    // Must hold before the requests are indexed below; a shorter vector would be read past its
    // end.
    ASSERT_EQ(speech->requests.size(), 3u);
    const DravonSpeechRequest& request = speech->requests[0];
    EXPECT_EQ(SpeechRequestKeys(request), (std::vector<std::string>{"Line/A", "Line/B"}));
    ASSERT_EQ(request.Animations.Size(), 1);
    EXPECT_STREQ(request.Animations[0].c_str(), "Wave");
    // No parameter of the task stands behind this value, nor behind ExactKeys and MarkDuringSpeech
    // further down: they are what the task itself puts into a request.
    EXPECT_TRUE(request.ShowBubble);
    EXPECT_EQ(request.Priority, 7);
    EXPECT_FALSE(request.Localized);
    EXPECT_FLOAT_EQ(request.Delay, 0.0f);
    EXPECT_STREQ(request.SpeechClass.c_str(), "Chatter");
    EXPECT_TRUE(request.EventText);
    EXPECT_EQ(request.EventTextsToFetch, 3);
    // No addressee, because the task neither takes the attack target nor names a memory, and this
    // agent is not in the enemy group.
    EXPECT_EQ(request.Target.Get(), nullptr);
    EXPECT_TRUE(request.Sequenced);
    EXPECT_TRUE(request.SequenceLoop);
    EXPECT_TRUE(request.TargetBlockingSpeech);
    EXPECT_FLOAT_EQ(request.MinVisibleTime, 1.5f);
    EXPECT_FALSE(request.ExactKeys);
    EXPECT_FALSE(request.MarkDuringSpeech);
    // The index is the number of earlier runs: 0, 1, 2. It reaches 2 although there are only two
    // texts and looping is on, so the task does not wrap it; that is left to the receiver of the
    // request.
    for (int run = 0; run < 3; ++run)
        EXPECT_EQ(speech->requests[static_cast<size_t>(run)].SequenceIndex, run);

    // A new instance starts the sequence again.
    Agent& again = MakeTreeOf(agent, speak);
    EXPECT_EQ(Step(again), kBehaviourSuccess);
    // The node is the same object as before, so a count kept in the node would give 3 here. The 0
    // shows that it belongs to the tree instance.
    EXPECT_EQ(speech->requests.back().SequenceIndex, 0);
}

TEST_F(SpeechTasks, TheBoundParametersReadTheirTreeVariables)
{
    auto& speak = MakeTask<BTTaskDravonEntitySpeak>();
    // Set as well as bound, to show that the variable replaces the stored list: "Stored" must not
    // turn up in the request.
    SetNames(speak, "Texts", {"Stored"});
    Bind(speak, "Texts", "Lines");
    Bind(speak, "Delay", "Wait");
    Bind(speak, "EnableSequencedSpeak", "InOrder");
    Bind(speak, "SequencedSpeakWithLoop", "Again");
    SpeechTaskListener* speech = nullptr;
    Agent& agent = Speaker(speak, speech);
    SpeakerTable table;
    // A list is written as one text with commas, so this becomes two keys. The two flags below are
    // spelled "1" and "true" on purpose, as both have to read as true.
    table.Set("Lines", "Bound/A,Bound/B");
    table.Set("Wait", "2.5");
    table.Set("InOrder", "1");
    table.Set("Again", "true");
    agent.instance->SetSpeakerTable(&table);
    Step(agent);
    // The table is a local variable while the agent lives until TearDown, so the instance must let
    // go of it before the test returns.
    agent.instance->SetSpeakerTable(nullptr);
    ASSERT_EQ(speech->requests.size(), 1u);
    EXPECT_EQ(SpeechRequestKeys(speech->requests[0]), (std::vector<std::string>{"Bound/A", "Bound/B"}));
    EXPECT_FLOAT_EQ(speech->requests[0].Delay, 2.5f);
    EXPECT_TRUE(speech->requests[0].Sequenced);
    EXPECT_TRUE(speech->requests[0].SequenceLoop);
}

TEST_F(SpeechTasks, TheResultFollowsTheAnswerTheDelayAndTheSequenceMode)
{
    struct Case
    {
        const char* label;
        bool listener;  // a speech component answers
        float answer;   // its answer
        float delay;    // "Delay"
        bool wait;      // "WaitForCompletion"
        bool sequenced; // "EnableSequencedSpeak"
        bool loop;      // "SequencedSpeakWithLoop"
        i32 status;     // at the end
        float seconds;  // run for, after the first update
    };
    // An answer of 0 without a delay means that nothing was said, just as when nobody answers. The
    // task then succeeds, except in a sequence that does not loop, which fails. With a delay the 0
    // means something else: the line is still to come, so even such a sequence succeeds, and the
    // task ends without waiting for it.
    const std::vector<Case> cases = {
        {"nobody answers", false, 0.0f, 0.0f, true, false, false, kBehaviourSuccess, 0.0f},
        {"nobody answers, sequence", false, 0.0f, 0.0f, true, true, false, kBehaviourFailure, 0.0f},
        {"nobody answers, looped sequence", false, 0.0f, 0.0f, true, true, true, kBehaviourSuccess, 0.0f},
        {"nothing said", true, 0.0f, 0.0f, true, false, false, kBehaviourSuccess, 0.0f},
        {"nothing said, sequence exhausted", true, 0.0f, 0.0f, true, true, false, kBehaviourFailure, 0.0f},
        {"nothing said, looped sequence", true, 0.0f, 0.0f, true, true, true, kBehaviourSuccess, 0.0f},
        {"a line of 2.5 s waited for", true, 2.5f, 0.0f, true, false, false, kBehaviourSuccess, 2.5f},
        {"a line of 2.5 s, no wait", true, 2.5f, 0.0f, false, false, false, kBehaviourSuccess, 0.0f},
        {"a refused line runs one second", true, 1.0f, 0.0f, true, false, false, kBehaviourSuccess, 1.0f},
        {"a delayed line ends in the first update", true, 0.0f, 2.0f, true, false, false, kBehaviourSuccess,
         0.0f},
        {"a delayed line in a sequence succeeds", true, 0.0f, 2.0f, true, true, false, kBehaviourSuccess,
         0.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        auto& speak = MakeTask<BTTaskDravonEntitySpeak>();
        SetNames(speak, "Texts", {"Line"});
        Set(speak, "Delay", std::to_string(c.delay).c_str());
        Set(speak, "WaitForCompletion", c.wait ? "1" : "0");
        Set(speak, "EnableSequencedSpeak", c.sequenced ? "1" : "0");
        Set(speak, "SequencedSpeakWithLoop", c.loop ? "1" : "0");
        // Built without Speaker, because the first three rows need an agent that has no speech
        // component at all.
        Agent& agent = MakeAgent(speak);
        if (c.listener)
        {
            auto* speech = new SpeechTaskListener();
            speech->answer = c.answer;
            agent.entity->AddComponent(speech);
        }
        i32 status = kBehaviourRunning;
        EXPECT_FLOAT_EQ(RunTime(agent, status), c.seconds);
        EXPECT_EQ(status, c.status);
    }
}

TEST_F(SpeechTasks, TheAddresseeIsTheTargetANamedMemoryOrForAnEnemyTheFirstDweller)
{
    DravonGameEntity* dweller =
        PlaceCharacter("Dweller", Vector(0.0f, 0.0f, 0.0f, 1.0f), DRAVON_GROUP_DWELLER);
    // The enemy rule looks for a dweller of the scene, so the character is entered there besides
    // having the dweller group. The target and the remembered character are not entered.
    m_scene->AddDweller(dweller);
    DravonGameEntity* target = PlaceCharacter("Target", Vector(1.0f, 0.0f, 0.0f, 1.0f));
    DravonGameEntity* remembered = PlaceCharacter("Remembered", Vector(2.0f, 0.0f, 0.0f, 1.0f));

    struct Case
    {
        const char* label;
        bool enemy;
        bool takeTarget;
        bool hasTarget;
        const char* rememberedName; // "" for none
        DravonGameEntity* expected;
    };
    // The rows show the precedence. Taking the attack target beats a name, as the first row sets
    // both, and a name beats the enemy rule. A choice that finds nobody ends the search: an enemy
    // without an attack target, or with an unknown name, speaks to nobody and does not fall back
    // to the dweller.
    const std::vector<Case> cases = {
        {"the attack target", false, true, true, "pedlar", target},
        {"no attack target: nobody, even for an enemy", true, true, false, "", nullptr},
        {"a memory of another letter case", false, false, true, "PEDLAR", remembered},
        {"a name no memory has: nobody", true, false, true, "Stranger", nullptr},
        {"an enemy: the first dweller", true, false, true, "", dweller},
        {"anyone else: nobody", false, false, true, "", nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        auto& speak = MakeTask<BTTaskDravonEntitySpeak>();
        Set(speak, "TakeTargetAsSpeechTarget", c.takeTarget ? "1" : "0");
        Set(speak, "RememberedTargetName", c.rememberedName);
        SpeechTaskListener* speech = nullptr;
        Agent& agent = Speaker(speak, speech);
        // Adds the enemy bit to the groups the entity already has instead of replacing them.
        if (c.enemy)
            agent.entity->SetGroup(agent.entity->GetGroup() | DRAVON_GROUP_ENEMY);
        SetTarget(*agent.entity, kBlackboardAttackTarget, c.hasTarget ? target : nullptr);
        DravonRememberedEntities& memory = *GetRememberedEnemiesVariable(agent.Blackboard());
        // This memory comes first and points to another character under another name, so a lookup
        // that took the first entry without comparing names would return the target and be
        // noticed.
        DravonRememberedEntity other;
        other.entity = SafePointer<DravonGameEntity>(target);
        other.rememberedAs = NameString("Someone");
        memory.entries.Add(other);
        DravonRememberedEntity entry;
        entry.entity = SafePointer<DravonGameEntity>(remembered);
        entry.rememberedAs = NameString("Pedlar");
        memory.entries.Add(entry);

        Step(agent);
        // Guards the index below and also shows that a line without texts is still sent.
        ASSERT_EQ(speech->requests.size(), 1u);
        EXPECT_EQ(speech->requests[0].Target.Get(), c.expected);
    }
}

// The line of the focused story dweller may be cut by a click or the
// gamepad's accept button once 0.75 s have passed since it began.
TEST_F(SpeechTasks, TheSkipCutsTheLineOnlyAfterItsWindowAndOnlyForTheStoryDweller)
{
    constexpr u32 kMouseLeft = 0x10000;
    constexpr u32 kMouseRight = 0x10001;
    constexpr u32 kPadA = 0x1000;
    // One press and what the update that sees it must do. `consumed` is the flag of the scripted
    // input after that update.
    struct Press
    {
        float at;  // seconds after the start
        u32 mouse; // the button down, or 0
        u32 pad;   // the pad button down, or 0
        bool cut;  // the line ends with a shut-up
        bool consumed;
    };
    struct Case
    {
        const char* label;
        bool canSkip, tagged, focused;
        std::vector<Press> presses;
    };
    // After the first four rows each row takes away one condition. A mouse press never sets the
    // consumed flag, while the accept button is consumed as soon as it is seen, even at 0.5 s when
    // it is too early to cut. In the last row both are down and the pad press stays unconsumed,
    // since an agent out of focus leaves it alone. A press that cuts has to be the last of its row
    // because it ends the task.
    const std::vector<Case> cases = {
        {"a click at 0.5 s is lost, one at 0.8 s cuts",
         true,
         true,
         true,
         {{0.5f, kMouseLeft, 0, false, false}, {0.8f, kMouseLeft, 0, true, false}}},
        {"the right button cuts too", true, true, true, {{1.0f, kMouseRight, 0, true, false}}},
        {"a pad press at 0.5 s is consumed and lost, one at 0.8 s cuts",
         true,
         true,
         true,
         {{0.5f, 0, kPadA, false, true}, {0.8f, 0, kPadA, true, true}}},
        {"another pad button does nothing", true, true, true, {{1.0f, 0, 0x2000, false, false}}},
        {"without CanSkip", false, true, true, {{1.0f, kMouseLeft, 0, false, false}}},
        {"without the story tag", true, false, true, {{1.0f, kMouseLeft, 0, false, false}}},
        {"not the focused dweller", true, true, false, {{1.0f, kMouseLeft, kPadA, false, false}}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        auto& speak = MakeTask<BTTaskDravonEntitySpeak>();
        SetNames(speak, "Texts", {"Line"});
        Set(speak, "CanSkip", c.canSkip ? "1" : "0");
        SpeechTaskListener* speech = nullptr;
        Agent& agent = Speaker(speak, speech);
        // Long enough that the line cannot end by itself before the last press at 1 s, so a
        // success can only come from a skip.
        speech->answer = 5.0f;
        if (c.tagged)
            agent.entity->AddTag(NameString(BTTaskDravonEntitySpeak::kSkippableDwellerTag));
        GetDravonGameDelegate().GetFocusData().SetFocusedDweller(c.focused ? agent.entity.get() : nullptr);

        // Read before the first update, which advances the time by 0, so the presses are measured
        // from the moment the line begins.
        const float start = Now();
        ASSERT_EQ(Step(agent, 0.0f), kBehaviourRunning);
        // The start stores the window as a point in time on the node, not as a duration for each
        // agent; a later test shows what follows from that.
        EXPECT_EQ(speak.GetSkipAllowedAt(), GetTaskClockNow() + Time::FromSeconds(0.75));
        for (const Press& press : c.presses)
        {
            SCOPED_TRACE(press.at);
            // `at` counts from the start and not from the press before it: going from 0.5 s to 0.8
            // s advances the clock by 0.3 s.
            Advance(start + press.at - Now());
            m_input.mouseButtonDown = press.mouse;
            m_input.padButtonDown = press.pad;
            // The flag stays set once a press has been consumed. Left over from 0.5 s, it would
            // make the press at 0.8 s look used up, and that one would not cut.
            m_input.padButtonConsumed = false;
            EXPECT_EQ(Step(agent, 0.0f), press.cut ? kBehaviourSuccess : kBehaviourRunning);
            EXPECT_EQ(speech->shutUps, press.cut ? 1 : 0);
            EXPECT_EQ(m_input.padButtonConsumed, press.consumed);
        }
        // Input and focus outlast the row, and a button left down would be seen by the agent of
        // the next one.
        m_input.mouseButtonDown = 0;
        m_input.padButtonDown = 0;
        GetDravonGameDelegate().GetFocusData().SetFocusedDweller(nullptr);
    }
}

TEST_F(SpeechTasks, APadPressAnotherSystemConsumedDoesNotSkip)
{
    auto& speak = MakeTask<BTTaskDravonEntitySpeak>();
    Set(speak, "CanSkip", "1");
    SpeechTaskListener* speech = nullptr;
    Agent& agent = Speaker(speak, speech);
    speech->answer = 5.0f;
    agent.entity->AddTag(NameString(BTTaskDravonEntitySpeak::kSkippableDwellerTag));
    GetDravonGameDelegate().GetFocusData().SetFocusedDweller(agent.entity.get());
    ASSERT_EQ(Step(agent, 0.0f), kBehaviourRunning);
    m_input.padButtonDown = 0x1000;
    m_input.padButtonConsumed = true;
    // This update comes 1 s after the start, beyond the window of 0.75 s, with the right tag,
    // focus and button. Only the consumed flag keeps the line from being cut.
    EXPECT_EQ(Step(agent, 1.0f), kBehaviourRunning);
    EXPECT_EQ(speech->shutUps, 0);
}

// The skip window belongs to the node: another agent's later start moves it
// for everyone running the tree.
TEST_F(SpeechTasks, AnyAgentsStartMovesTheSharedSkipWindow)
{
    auto& speak = MakeTask<BTTaskDravonEntitySpeak>();
    Set(speak, "CanSkip", "1");
    SpeechTaskListener* first = nullptr;
    SpeechTaskListener* second = nullptr;
    // Both agents are given the same node object, so whatever the node stores is shared between
    // their trees.
    Agent& story = Speaker(speak, first);
    Agent& other = Speaker(speak, second);
    first->answer = second->answer = 5.0f;
    story.entity->AddTag(NameString(BTTaskDravonEntitySpeak::kSkippableDwellerTag));
    GetDravonGameDelegate().GetFocusData().SetFocusedDweller(story.entity.get());
    ASSERT_EQ(Step(story, 0.0f), kBehaviourRunning);
    // The other agent starts at 0.5 s and moves the end of the window from 0.75 s to 1.25 s. The
    // story dweller's update at 1.0 s is therefore too early, although its own 0.75 s are over,
    // and the one at 1.3 s cuts.
    ASSERT_EQ(Step(other, 0.5f), kBehaviourRunning);
    m_input.mouseButtonDown = 0x10000;
    EXPECT_EQ(Step(story, 0.5f), kBehaviourRunning) << "1 s after its own start, 0.5 s after the other's";
    EXPECT_EQ(Step(story, 0.3f), kBehaviourSuccess);
    EXPECT_EQ(first->shutUps, 1);
}

// ---- The script's text key ----

class SpeechScriptKey : public SpeechTasks
{
protected:
    // The order matters: first the Lua state, then the game's classes, then the test's functions.
    // The log is cleared last so that the tests see only messages of their own.
    void SetUp() override
    {
        SpeechTasks::SetUp();
        ASSERT_TRUE(g_luaWrapper.Init());
        // The game's classes, so that the agent reaches the script as itself.
        OpenGameScriptPackage(g_luaWrapper.GetState());
        // Four functions give a text, a number, a table and an error. The last two lines are names
        // that must be refused: a global holding a string, and an alias of dofile, which a check
        // by the name alone would let through.
        ASSERT_TRUE(g_luaWrapper.ExecuteString("function KeyFor(agent) return 'Key/' .. type(agent) end\n"
                                               "function NumberKey() return 42 end\n"
                                               "function TableKey() return {} end\n"
                                               "function Boom() error('no key today') end\n"
                                               "NotAFunction = 'Key/Text'\n"
                                               "Run = dofile\n"));
        m_log.Clear();
    }
    void TearDown() override
    {
        // Also reached after the test that has closed the state itself, where this is a second
        // Close.
        g_luaWrapper.Close();
        SpeechTasks::TearDown();
    }
};

TEST_F(SpeechScriptKey, TheFunctionsKeyLeadsTheTextsAndAnythingElseAddsAnEmptyKeyLeavingTheStack)
{
    struct Case
    {
        const char* function;
        const char* key; // first key of the request
        const char* warning;
    };
    // A text is used as it is and a number is written out, 42 as "42". "Key/userdata" proves that
    // the agent arrives as the argument. Everything else gives an empty key. Library functions
    // such as print are refused even though they can be called. A nullptr in the last column means
    // that the log is not looked at, not that it must be empty.
    const std::vector<Case> cases = {
        {"KeyFor", "Key/userdata", nullptr},
        {"NumberKey", "42", nullptr},
        {"TableKey", "", nullptr},
        {"Boom", "", nullptr},
        {"NotAFunction", "", "Script function \"NotAFunction\" may not be called from game data"},
        {"Run", "", "Script function \"Run\" may not be called from game data"},
        {"print", "", "Script function \"print\" may not be called from game data"},
        {"os.remove", "", "Script function \"os.remove\" may not be called from game data"},
        {"Missing", "", "Script function \"Missing\" may not be called from game data"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.function);
        auto& speak = MakeTask<BTTaskDravonEntitySpeak>();
        SetNames(speak, "Texts", {"Line/A"});
        Set(speak, "LuaTextFunctionName", c.function);
        SpeechTaskListener* speech = nullptr;
        Agent& agent = Speaker(speak, speech);
        // A value of the caller's own stays where it was.
        g_luaWrapper.PushString("mine");
        // Depth and top value are both compared: the depth shows a result left behind or one
        // popped too many, and the value shows whether the caller's entry was exchanged.
        const i32 top = g_luaWrapper.GetTop();
        m_log.Clear();
        Step(agent);
        EXPECT_EQ(g_luaWrapper.GetTop(), top);
        EXPECT_STREQ(g_luaWrapper.ToString(-1), "mine");
        g_luaWrapper.Pop(1);
        ASSERT_EQ(speech->requests.size(), 1u);
        // The script's key stands in front of the stored one and keeps its place even when empty,
        // so the request has two keys in each row.
        EXPECT_EQ(SpeechRequestKeys(speech->requests[0]), (std::vector<std::string>{c.key, "Line/A"}));
        if (c.warning != nullptr)
            EXPECT_TRUE(m_log.Contains(c.warning)) << m_log.All();
    }
}

TEST_F(SpeechScriptKey, WithoutAScriptHostTheKeyIsEmptyAndWithoutANameThereIsNone)
{
    auto& named = MakeTask<BTTaskDravonEntitySpeak>();
    Set(named, "LuaTextFunctionName", "KeyFor");
    auto& unnamed = MakeTask<BTTaskDravonEntitySpeak>();
    SetNames(unnamed, "Texts", {"Line/A"});
    SpeechTaskListener* first = nullptr;
    SpeechTaskListener* second = nullptr;
    Agent& withName = Speaker(named, first);
    Agent& withoutName = Speaker(unnamed, second);
    // Stepped while the script is still open, so the key is absent because of the missing name and
    // not because of a missing state.
    Step(withoutName);
    // Closed only after the agents exist, so the next step finds a task with a function name but
    // no state to call it in.
    g_luaWrapper.Close();
    Step(withName);
    ASSERT_EQ(first->requests.size(), 1u);
    // This task has no texts of its own; the one empty key is the entry added for the function
    // name.
    EXPECT_EQ(SpeechRequestKeys(first->requests[0]), (std::vector<std::string>{""}));
    ASSERT_EQ(second->requests.size(), 1u);
    EXPECT_EQ(SpeechRequestKeys(second->requests[0]), (std::vector<std::string>{"Line/A"}));
}

// ---- Waits ----

TEST_F(SpeechTasks, TheWaitsFollowTheSpeechStateAndTheirGatesFailWithNothingToWaitFor)
{
    auto& forSpeak = MakeTask<BTTaskDravonEntityWaitForSpeak>();
    auto& whileBlocked = MakeTask<BTTaskDravonEntityWaitWhileBlockingSpeech>();
    SpeechTaskListener* speech = nullptr;
    Agent& speaking = Speaker(forSpeak, speech);
    // A second tree for the same agent, so that both waits ask the same listener.
    Agent& blocked = MakeTreeOf(speaking, whileBlocked);

    // The condition is asked before a task starts. It fails while nothing blocks, so a tree would
    // not enter the wait at all.
    EXPECT_EQ(blocked.root->CheckCondition(*blocked.instance, 0), kBehaviourFailure);
    speech->duringSpeech = true;
    speech->blocked = true;
    EXPECT_EQ(blocked.root->CheckCondition(*blocked.instance, 0), kBehaviourSuccess);
    EXPECT_EQ(Step(speaking), kBehaviourRunning);
    EXPECT_EQ(Step(blocked), kBehaviourRunning);
    // The two states are independent: the end of the speech ends the first wait only, and the
    // other one goes on until its own flag drops.
    speech->duringSpeech = false;
    EXPECT_EQ(Step(speaking), kBehaviourSuccess);
    EXPECT_EQ(Step(blocked), kBehaviourRunning);
    speech->blocked = false;
    EXPECT_EQ(Step(blocked), kBehaviourSuccess);

    // An agent without speech has nothing to wait for.
    auto& lone = MakeTask<BTTaskDravonEntityWaitForSpeak>();
    EXPECT_EQ(Step(MakeAgent(lone)), kBehaviourSuccess);
}

TEST_F(SpeechTasks, WaitAfterSpeechFailsPastItsTimeAndOtherwiseWaitsTheRest)
{
    struct Case
    {
        float spokeAgo;
        float timeToWait;
        i32 gate;
        float runs;
    };
    // The rest to wait is the parameter minus the time since the last speech: 5 - 2 = 3 s. At
    // exactly 5 of 5 nothing is left and the condition fails already.
    const std::vector<Case> cases = {
        {7.0f, 5.0f, kBehaviourFailure, 0.0f},
        {5.0f, 5.0f, kBehaviourFailure, 0.0f},
        {2.0f, 5.0f, kBehaviourSuccess, 3.0f},
        {0.0f, 0.0f, kBehaviourFailure, 0.0f}, // the default: nothing to wait for
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.spokeAgo);
        auto& wait = MakeTask<BTTaskDravonEntityWaitAfterSpeech>();
        // The last row leaves the property alone so that it runs with the registered default.
        if (c.timeToWait != 0.0f)
            Set(wait, "TimeToWait", std::to_string(c.timeToWait).c_str());
        SpeechTaskListener* speech = nullptr;
        Agent& agent = Speaker(wait, speech);
        // Kept as a point in time so that the answer grows during the wait, from 2 s at the
        // condition to 5 s after three seconds of updates. The function captures it by value
        // because the listener outlives this row.
        const float spokeAt = Now() - c.spokeAgo;
        speech->sinceLastSpeech = [spokeAt] { return Now() - spokeAt; };
        EXPECT_EQ(agent.root->CheckCondition(*agent.instance, 0), c.gate);
        // After a failed condition a tree would not start the task, so there is no run to measure.
        if (c.gate != kBehaviourSuccess)
            continue;
        i32 status = kBehaviourRunning;
        EXPECT_FLOAT_EQ(RunTime(agent, status), c.runs);
        EXPECT_EQ(status, kBehaviourSuccess);
    }
}
} // namespace
