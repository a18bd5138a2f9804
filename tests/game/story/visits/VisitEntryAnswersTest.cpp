// The answers a visit gets through its panel, each written on the asking
// visitor's real blackboard, with the diary, the state, the heritage
// containers and the story follow-up the answer brings; the visitor's
// request itself (the panel opens only for this visit's own visitors), the
// begin of the visit and a forced join accepted when its dialogue ends.
#include "VisitEntryFixture.h"

#include "support/LogCapture.h"

namespace
{
using namespace visitentrytest;

// Spawns a visitor, has it ask, gives the visit one of its answers and reads back what changed.
// The usual path is SpawnVisitors, then m_state set to kBegun, then OnVisitAction, which makes the
// visitor the requesting one, and only then the answer, which writes to that visitor's blackboard.
// The diary and the record of game system calls are shared between cases, so they are cleared
// before the step under test. Other tests break this path on purpose: a stranger asks, nobody
// asks, or the blackboard variables have the wrong type.
class VisitEntryAnswers : public VisitEntryTest
{
protected:
    void SetUp() override
    {
        VisitEntryTest::SetUp();
        // Follow-ups are linked by name only, while GetStoryFollowUp returns a visit, so the
        // addresses are kept to compare with what it finds.
        m_positive = &AddPoolVisit<TestVisit>("FriendReturns");
        m_negative = &AddPoolVisit<TestVisit>("FriendAngry");
        m_visit.m_positiveNextVisitName = m_positive->m_name;
        m_visit.m_negativeNextVisitName = m_negative->m_name;
    }
    // Needs a blackboard whose result variable exists with its proper type. The test that mistypes
    // it reads the blackboard directly instead.
    static i32 Result(DravonGameEntity& visitor)
    {
        return *GetNPCRequestResultVariable(visitor.GetAIBlackboard());
    }
    // Returns a copy, so call it again after each step rather than holding on to an earlier value.
    static DravonNPCRequestState State(DravonGameEntity& visitor)
    {
        return *GetNPCRequestStateVariable(visitor.GetAIBlackboard());
    }

    TestVisit* m_positive = nullptr;
    TestVisit* m_negative = nullptr;
};

// These values are not the codes written to the blackboard: Refuse is 2 here but writes 0, and
// Postpone is 4 but writes 5. They serve only the table and the trace number.
enum class Answer
{
    Accept,
    Wait,
    Refuse,
    CannotHelp,
    Postpone,
};

// Turns a table value into the matching call. There is no default case, so a new enumerator needs
// its own case here or nothing is called.
void Give(DravonVisitEntry& visit, Answer answer)
{
    switch (answer)
    {
    case Answer::Accept:
        visit.OnAccept();
        break;
    case Answer::Wait:
        visit.OnWait();
        break;
    case Answer::Refuse:
        visit.OnRefuse();
        break;
    case Answer::CannotHelp:
        visit.OnCannotHelp();
        break;
    case Answer::Postpone:
        visit.OnPostpone();
        break;
    }
}
} // namespace

TEST_F(VisitEntryAnswers, EachAnswerWritesItsCodeAndBringsItsDiaryStateAndFollowUp)
{
    const struct
    {
        Answer answer;
        i32 code;
        // Pairs of entry code and visit name. An empty list means the answer must leave the diary
        // untouched, as Wait, Refuse and Postpone do.
        std::vector<VisitorEntry> diary;
        u32 state;
        bool heritage;
        // 1 positive, -1 negative, 0 none.
        int followUp;
    } cases[] = {
        {Answer::Accept, 1, {{0, "OldFriend"}}, DravonVisitEntry::kFinished, true, 1},
        {Answer::Wait, 2, {}, DravonVisitEntry::kBegun, false, 0},
        {Answer::Refuse, 0, {}, DravonVisitEntry::kBegun, false, -1},
        {Answer::CannotHelp, 3, {{2, "OldFriend"}}, DravonVisitEntry::kFinished, true, -1},
        {Answer::Postpone, 5, {}, DravonVisitEntry::kPostponed, false, 0},
    };
    // With story off the two follow-up names are still set, which shows that the flag alone keeps
    // GetStoryFollowUp at null.
    for (const bool story : {true, false})
    {
        for (const auto& c : cases)
        {
            // The last digit is the story flag and the rest is the answer: Refuse with story on
            // gives 2 * 10 + 1 = 21.
            SCOPED_TRACE(static_cast<int>(c.answer) * 10 + (story ? 1 : 0));
            GetDravonDiary().Clear();
            TestVisit visit;
            visit.m_name = m_visit.m_name;
            visit.m_storyEnabled = story;
            visit.m_positiveNextVisitName = m_positive->m_name;
            visit.m_negativeNextVisitName = m_negative->m_name;
            visit.m_templatesToSpawn.Add(NameString("VisitTestGuest"));
            visit.SpawnVisitors();
            DravonGameEntity* visitor = visit.GetSpawnedVisitors()[0].Get();
            ASSERT_NE(visitor, nullptr);
            // Set by hand to skip BeginVisit, which has its own test below.
            visit.m_state = DravonVisitEntry::kBegun;
            visit.OnVisitAction(visitor, nullptr);
            // Spawning and asking may record calls of their own. Dropping them leaves the heritage
            // check with only what the answer caused.
            ClearGameSystemCalls();

            Give(visit, c.answer);

            EXPECT_EQ(Result(*visitor), c.code);
            // Answering adds finished to the request and does not take inProgress back, so both
            // are 1 afterwards.
            EXPECT_EQ(State(*visitor).inProgress, 1);
            EXPECT_EQ(State(*visitor).finished, 1);
            EXPECT_EQ(VisitorEntries(), c.diary);
            EXPECT_EQ(visit.m_state, c.state);
            EXPECT_EQ(visit.m_postponed, c.answer == Answer::Postpone);
            EXPECT_EQ(Called("DravonHeritageManager::UpdateAllContainers"), c.heritage);
            // Story off or followUp 0 gives null. With story on, Accept (1) expects m_positive and
            // Refuse (-1) expects m_negative.
            const DravonVisitEntry* expected =
                !story || c.followUp == 0 ? nullptr : (c.followUp > 0 ? m_positive : m_negative);
            EXPECT_EQ(visit.GetStoryFollowUp(), expected);
        }
    }
}

TEST_F(VisitEntryAnswers, AFollowUpNoUnusedVisitHasIsNone)
{
    m_visit.m_storyEnabled = true;
    // No pool visit has this name. The negative name from SetUp is still valid, so a null result
    // also shows that accepting does not fall back to it.
    m_visit.m_positiveNextVisitName = NameString("NobodyComes");
    Answered();
    m_visit.OnAccept();
    EXPECT_EQ(m_visit.GetStoryFollowUp(), nullptr);
}

TEST_F(VisitEntryAnswers, ARequestVariableOfAnotherTypeIsReportedAndLeftAlone)
{
    Spawn({"VisitTestGuest"});
    DravonGameEntity* visitor = Visitor(0);
    AIBlackboard& blackboard = visitor->GetAIBlackboard();
    // Both variables are given the wrong type before the request, so the visit finds them already
    // there when it wants to write.
    blackboard.SetInt(kBlackboardLastNPCRequestState, 7);
    blackboard.SetBool(kBlackboardLastNPCRequestResult, true);
    m_visit.m_state = DravonVisitEntry::kBegun;
    Log.Clear();

    m_visit.OnVisitAction(visitor, nullptr);
    EXPECT_EQ(Log.Count("AI blackboard type inconsistency for variable LastNPCRequestState"), 1) << Log.All();
    Log.Clear();
    m_visit.OnCannotHelp();

    // The answer writes both variables, so each is reported once. The log was cleared after the
    // request, which had already reported the state variable.
    EXPECT_EQ(Log.Count("AI blackboard type inconsistency for variable LastNPCRequestState"), 1) << Log.All();
    EXPECT_EQ(Log.Count("AI blackboard type inconsistency for variable LastNPCRequestResult"), 1)
        << Log.All();
    EXPECT_EQ(blackboard.GetInt(kBlackboardLastNPCRequestState), 7);
    EXPECT_TRUE(blackboard.GetBool(kBlackboardLastNPCRequestResult));
    // The visit is answered all the same.
    EXPECT_EQ(m_visit.m_state, DravonVisitEntry::kFinished);
    EXPECT_EQ(VisitorEntries(), (std::vector<VisitorEntry>{{2, "OldFriend"}}));
}

TEST_F(VisitEntryAnswers, OnlyThisVisitsOwnVisitorOpensThePanelAndIsRemembered)
{
    Spawn({"VisitTestGuest"});
    DravonGameEntity* visitor = Visitor(0);
    // Placed straight into the scene and not through SpawnVisitors, so the visit does not list it.
    // The cast is unchecked: Templates[0] must really be a DravonGameEntityTemplate.
    DravonGameEntity* stranger = Place(static_cast<DravonGameEntityTemplate*>(Templates[0].get()), "Stranger",
                                       spawntest::At(1.0f, 0.0f, 1.0f));
    DravonGameEntity* dweller = Place(static_cast<DravonGameEntityTemplate*>(Templates[0].get()), "Mira",
                                      spawntest::At(2.0f, 0.0f, 1.0f));
    ClearGameSystemCalls();

    // The two refused requests come first, while no visitor is remembered. After the accepted one
    // the panel call would be on record and the null check would mean nothing.
    m_visit.OnVisitAction(stranger, dweller);
    m_visit.OnVisitAction(nullptr, dweller);
    EXPECT_FALSE(Called("DravonGameDelegate::OpenUIPanel"));
    EXPECT_EQ(m_visit.GetRequestingVisitor(), nullptr);
    EXPECT_FALSE(stranger->GetAIBlackboard().GetBool(kBlackboardWasNPCRequest));

    m_visit.OnVisitAction(visitor, dweller);
    EXPECT_TRUE(Called("DravonGameDelegate::OpenUIPanel"));
    EXPECT_EQ(m_visit.GetRequestingVisitor(), visitor);
    EXPECT_EQ(m_visit.GetAnsweringDweller(), dweller);
    EXPECT_TRUE(visitor->GetAIBlackboard().GetBool(kBlackboardWasNPCRequest));
    EXPECT_EQ(State(*visitor).inProgress, 1);
    // The request is open but unanswered; the answer is what sets finished.
    EXPECT_EQ(State(*visitor).finished, 0);
}

TEST_F(VisitEntryAnswers, AnAnswerWithoutAVisitorWritesNothingButStillCounts)
{
    // No one is spawned and OnVisitAction is not called, so there is no requesting visitor whose
    // blackboard could be written.
    m_visit.m_state = DravonVisitEntry::kBegun;
    m_visit.OnAccept();
    EXPECT_EQ(m_visit.m_state, DravonVisitEntry::kFinished);
    EXPECT_EQ(VisitorEntries(), (std::vector<VisitorEntry>{{0, "OldFriend"}}));
}

TEST_F(VisitEntryAnswers, AVisitBeginsOnlyForItsOwnSpawnedVisitor)
{
    Spawn({"VisitTestGuest"});
    DravonGameEntity* stranger = Place(static_cast<DravonGameEntityTemplate*>(Templates[0].get()), "Stranger",
                                       spawntest::At(1.0f, 0.0f, 1.0f));
    // Only kSpawned together with the visit's own visitor moves on to kBegun. One visit serves all
    // rows because its state is overwritten before each.
    const struct
    {
        u32 state;
        bool own;
        u32 after;
    } cases[] = {
        {DravonVisitEntry::kSpawned, true, DravonVisitEntry::kBegun},
        {DravonVisitEntry::kSpawned, false, DravonVisitEntry::kSpawned},
        {DravonVisitEntry::kScheduled, true, DravonVisitEntry::kScheduled},
        {DravonVisitEntry::kFinished, true, DravonVisitEntry::kFinished},
    };
    for (const auto& c : cases)
    {
        m_visit.m_state = c.state;
        m_visit.BeginVisit(c.own ? Visitor(0) : stranger);
        EXPECT_EQ(m_visit.m_state, c.after) << c.state << " " << c.own;
    }
}

TEST_F(VisitEntryAnswers, AForcedJoinIsAcceptedWhenItsVisitorsDialogueEnds)
{
    for (const u32 type : {kVisitTypeForceDwellerJoin, kVisitTypeDweller})
    {
        SCOPED_TRACE(type);
        GetDravonDiary().Clear();
        TestVisit visit;
        visit.m_name = NameString("Conscript");
        visit.m_type = type;
        visit.m_templatesToSpawn.Add(NameString("VisitTestGuest"));
        visit.m_speechVariantForSawnedEntities = NameString("Stern");
        visit.SpawnVisitors();
        visit.m_state = DravonVisitEntry::kBegun;
        DravonGameEntity* visitor = visit.GetSpawnedVisitors()[0].Get();
        // Discards what spawning sent to the probe, so the later list holds only what the end of
        // the dialogue sends.
        TakeProbeCalls();

        visit.OnDialogueFinish(visitor, nullptr);

        const bool forced = type == kVisitTypeForceDwellerJoin;
        EXPECT_EQ(visit.m_state, forced ? DravonVisitEntry::kFinished : DravonVisitEntry::kBegun);
        // OnVisitAction was not called here: the forced join itself makes the speaking visitor the
        // requesting one before accepting.
        EXPECT_EQ(visit.GetRequestingVisitor(), forced ? visitor : nullptr);
        const std::vector<VisitorEntry> accepted{{0, "Conscript"}};
        EXPECT_EQ(VisitorEntries(), forced ? accepted : std::vector<VisitorEntry>());
        const spawntest::Calls variantCleared{
            "VisitTestGuest:" + std::to_string(DRAVON_EVENT_SETSPEECHVARIANT) + "="};
        EXPECT_EQ(TakeProbeCalls(), forced ? variantCleared : spawntest::Calls{});
        if (forced)
            EXPECT_EQ(Result(*visitor), 1);
    }
}
