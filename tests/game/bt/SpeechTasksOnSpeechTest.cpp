/*
 * Steps speech tasks on a speaking character with time moved by hand, and checks the task's status
 * against the bubble on show. A test makes a node, often with Speak, gives it to Run, which builds
 * a tree under the speaker, and then calls Frame or RunTime. Within a frame the clocks move first,
 * then the speaker and last the tree, so a task sees speech that is up to date for that frame. The
 * gameplay clock belongs to the game, so it is saved and put back around each test.
 */
#include "../characters/SpeechFixture.h"

#include "ai/nodes/BehaviourTreeInstance.h"
#include "ai/trees/BehaviourTreeEntity.h"
#include "core/clock/GameTimer.h"
#include "game/bt/tasks/SpeechTasks.h"

#include <deque>
#include <memory>
#include <string>
#include <vector>

// The speech tasks on a character's real speech component: bubbles shown,
// timed and queued by it, over the sample's bubble recipe.
namespace speechtest
{
namespace
{
class SpeechTasksOnSpeech : public SpeechTest
{
protected:
    // The order of the members matters: they are destroyed in reverse, so the instance goes before
    // the entity and the root it was built from.
    struct Tree
    {
        std::unique_ptr<BehaviourNode> root;
        std::unique_ptr<BehaviourTreeEntity> treeEntity;
        std::unique_ptr<BehaviourTreeInstance> instance;
    };

    void SetUp() override
    {
        SpeechTest::SetUp();
        // Copied before the reset below, so TearDown can restore the time the game had.
        m_savedGameplayClock = GetGame().GetGameplayTimer();
        GetGame().GetGameplayTimer().Reset();
        // Five and four characters: 0.5 s and 0.4 s of bubble.
        AddString("Pedlar/Hello", u"Hello");
        AddString("First/Line", u"One.");
        AddString("Second/Line", u"Two.");
    }
    void TearDown() override
    {
        for (Tree& tree : m_trees)
        {
            // The root releases its data while the instance is still alive, and the entity leaves
            // the speaker before it is deleted. The base tear-down comes last, after no tree hangs
            // on a speaker any more.
            tree.root->ReleaseInstanceData(*tree.instance, 0);
            tree.instance.reset();
            tree.treeEntity->SetParent(nullptr);
        }
        m_trees.clear();
        GetGame().GetGameplayTimer() = m_savedGameplayClock;
        SpeechTest::TearDown();
    }

    // `root` run by the speaker.
    Tree& Run(Speaker& speaker, BehaviourNode* root)
    {
        m_trees.emplace_back();
        Tree& tree = m_trees.back();
        // The tree takes ownership of the node here; callers may go on using their pointer but
        // must not delete it.
        tree.root.reset(root);
        tree.treeEntity = std::make_unique<BehaviourTreeEntity>();
        tree.treeEntity->SetParent(&speaker.entity);
        tree.instance = std::make_unique<BehaviourTreeInstance>(tree.treeEntity.get());
        EXPECT_TRUE(tree.instance->Build(root));
        return tree;
    }
    static BTTaskDravonEntitySpeak* Speak(std::vector<const char*> texts)
    {
        // A text is given by the part of the key before the slash: Pedlar leads to Pedlar/Hello,
        // the string SetUp added under it.
        auto* speak = new BTTaskDravonEntitySpeak();
        // The list is reached by property name and address and then cast without a type check, so
        // Texts must remain a list of this exact type.
        auto* property = speak->GetRTTIClass()->FindPropertyInHierarchy("Texts");
        auto& list =
            *static_cast<DynarraySafe<NameString>*>(property->GetDataPointer(RTTIObjectAddress(speak)));
        for (const char* text : texts)
            list.Add(NameString(text));
        return speak;
    }
    // One frame of `seconds`: both clocks, the speaker's update, then the
    // tree.
    static i32 Frame(Speaker& speaker, Tree& tree, float seconds)
    {
        GetGame().GetGameTimer().Tick(seconds);
        GetGame().GetGameplayTimer().Tick(seconds);
        speaker.entity.SendGameEvent(DRAVON_EVENT_UPDATE, nullptr, false);
        return tree.instance->TickTree(tree.root.get());
    }
    // Frames of 0.1 s until the tree stops running: their time in seconds.
    static float RunTime(Speaker& speaker, Tree& tree, i32& status)
    {
        // The first frame takes no time, so starting the task does not count. The limit of 30 s
        // ends the loop for a task that never finishes, and the status then still says running.
        float elapsed = 0.0f;
        status = Frame(speaker, tree, 0.0f);
        while (status == kBehaviourRunning && elapsed < 30.0f)
        {
            status = Frame(speaker, tree, 0.1f);
            elapsed += 0.1f;
        }
        return elapsed;
    }

    // A deque: trees stay in place while more are made.
    std::deque<Tree> m_trees;
    GameTimer m_savedGameplayClock;
};

TEST_F(SpeechTasksOnSpeech, TheTaskRunsWhileTheBubbleShowsAndTheWaitUntilItHasGone)
{
    Speaker& speaker = MakeSpeaker();
    Tree& speak = Run(speaker, Speak({"Pedlar"}));
    i32 status = kBehaviourRunning;
    // Hello has five characters and stays for 0.5 s, which is five frames of 0.1 s. The tolerance
    // absorbs the rounding of the sum.
    EXPECT_NEAR(RunTime(speaker, speak, status), 0.5f, 0.01f);
    EXPECT_EQ(status, kBehaviourSuccess);

    // The bubble's own fade and removal are the screen's; the wait reads
    // the speech state until the bubble has gone.
    ASSERT_NE(speaker.speech->GetBubble(), nullptr);
    Tree& wait = Run(speaker, new BTTaskDravonEntityWaitForSpeak());
    EXPECT_EQ(Frame(speaker, wait, 0.1f), kBehaviourRunning);
    EXPECT_EQ(Frame(speaker, wait, 0.1f), kBehaviourRunning);
    // Takes the place of the screen's removal, which does not happen in this test; until then the
    // wait keeps running although the speak task is done.
    speaker.speech->GetBubble()->Release();
    EXPECT_EQ(Frame(speaker, wait, 0.1f), kBehaviourSuccess);
}

TEST_F(SpeechTasksOnSpeech, ADelayedLineEndsTheTaskAtOnceAndShowsTwoSecondsLater)
{
    Speaker& speaker = MakeSpeaker();
    auto* speak = Speak({"Pedlar"});
    speak->SetPropertyFromString("Delay", "2.0");
    Tree& tree = Run(speaker, speak);
    EXPECT_EQ(Frame(speaker, tree, 0.0f), kBehaviourSuccess);
    EXPECT_EQ(speaker.speech->GetDelayedRequestCount(), 1);
    // This tree only gives Frame something to tick while time passes; its status is ignored.
    Tree& idle = Run(speaker, new BTTaskDravonEntityWaitForSpeak());
    // Nineteen frames of 0.1 s stop one frame short of the delay of 2 s, and the single frame
    // after the check completes it.
    for (int i = 0; i < 19; ++i)
        Frame(speaker, idle, 0.1f);
    EXPECT_EQ(speaker.speech->GetBubble(), nullptr) << "1.9 s";
    Frame(speaker, idle, 0.1f);
    EXPECT_EQ(Shown(speaker), "Pedlar/Hello");
}

TEST_F(SpeechTasksOnSpeech, ASequenceSaysItsTextsInOrderThenFailsOrStartsAgain)
{
    for (const bool loop : {false, true})
    {
        SCOPED_TRACE(loop ? "with loop" : "without loop");
        Speaker& speaker = MakeSpeaker();
        auto* speak = Speak({"First", "Second"});
        // Without waiting, the task ends in the frame it starts, so each call of Frame below is
        // one complete run and moves the sequence on by one text.
        speak->SetPropertyFromString("WaitForCompletion", "0");
        speak->SetPropertyFromString("EnableSequencedSpeak", "1");
        speak->SetPropertyFromString("SequencedSpeakWithLoop", loop ? "1" : "0");
        Tree& tree = Run(speaker, speak);
        std::vector<std::string> shown;
        std::vector<i32> results;
        for (int run = 0; run < 3; ++run)
        {
            // The previous bubble is removed before each run, so what is shown afterwards comes
            // from that run alone. In the third run without loop this leaves the empty string.
            if (UIElement* bubble = speaker.speech->GetBubble())
                bubble->Release();
            results.push_back(Frame(speaker, tree, 1.0f));
            shown.push_back(Shown(speaker));
        }
        EXPECT_EQ(results, (std::vector<i32>{kBehaviourSuccess, kBehaviourSuccess,
                                             loop ? kBehaviourSuccess : kBehaviourFailure}));
        EXPECT_EQ(shown, (std::vector<std::string>{"First/Line", "Second/Line", loop ? "First/Line" : ""}));
    }
}

TEST_F(SpeechTasksOnSpeech, AClickAfterTheSkipWindowTakesTheStoryDwellersBubbleAway)
{
    delegatetest::ScriptedInput input;
    GetDravonGameDelegate().SetInput(&input);
    Speaker& speaker = MakeSpeaker();
    speaker.entity.AddTag(NameString(BTTaskDravonEntitySpeak::kSkippableDwellerTag));
    GetDravonGameDelegate().GetFocusData().SetFocusedDweller(&speaker.entity);
    auto* speak = Speak({"Pedlar"});
    speak->SetPropertyFromString("CanSkip", "1");
    // By its length the text would be gone after 0.5 s. With 5 s the bubble would still stand at
    // 0.8 s, so its end there can only come from the click.
    speak->SetPropertyFromString("Min Visible Time", "5");
    Tree& tree = Run(speaker, speak);
    EXPECT_EQ(Frame(speaker, tree, 0.0f), kBehaviourRunning);
    // The test sets the button once and does not reset it. The frame at 0.5 s ignores it and the
    // one at 0.8 s accepts it, so the skip window closes between the two.
    input.mouseButtonDown = 0x10000;
    EXPECT_EQ(Frame(speaker, tree, 0.5f), kBehaviourRunning);
    EXPECT_NE(speaker.speech->GetBubble(), nullptr) << "too early: the click is lost";
    EXPECT_EQ(Frame(speaker, tree, 0.3f), kBehaviourSuccess);
    EXPECT_EQ(speaker.speech->GetBubble(), nullptr);
    // The delegate outlives this test while the input is a local variable, so both pointers are
    // withdrawn here. The checks above are all EXPECTs, so a failed one still gets this far.
    GetDravonGameDelegate().GetFocusData().SetFocusedDweller(nullptr);
    GetDravonGameDelegate().SetInput(nullptr);
}

TEST_F(SpeechTasksOnSpeech, TheEditorPreviewJoinsTheListedTextsWithBlankLines)
{
    DynarraySafe<NameString> keys;
    for (const char* key : {"First/Line", "No/Such/Key", "Second/Line"})
        keys.Add(NameString(key));
    char buffer[64];
    // The unknown key in the middle adds neither text nor a gap: four characters, two line breaks
    // and four characters make 10, without the terminating zero.
    EXPECT_EQ(PreviewTextKeyList(keys, buffer, sizeof(buffer)), 10u);
    EXPECT_STREQ(buffer, "One.\n\nTwo.");
}
} // namespace
} // namespace speechtest
