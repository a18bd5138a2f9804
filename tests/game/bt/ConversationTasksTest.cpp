/*
 * Each test builds a small behaviour tree around one conversation task, gives it to an agent and
 * steps it by hand. The tasks reach speech through game events, so a component on the agent's
 * entity can record what was sent and answer whether a conversation is on. The test then changes
 * that answer, the blackboard or the entity's tags between steps and compares the next result.
 * Target and inviter sit on the blackboard and must be written before the step that reads them.
 * The random seed is global state, saved and restored around every test.
 */
#include "game/bt/tasks/ConversationTasks.h"
#include "GameTaskFixture.h"
#include "TaskParameterTable.h"
#include "ai/generic/BTTaskPrioritySelector.h"
#include "core/random/Rand.h"
#include "reflection/RTTIAddress.h"
#include "reflection/RTTIClass.h"
#include "reflection/RTTIProperty.h"
#include "game/bt/DravonConversationRequestVariable.h"
#include "game/bt/tasks/TagTasks.h"
#include "game/characters/DravonConversationRequests.h"
#include "game/characters/DravonDialogueSystem.h"
#include "game/characters/DravonSpeechComponent.h"
#include "game/characters/DravonSpeechComponentConfig.h"
#include "game/characters/DravonSpeechRequest.h"
#include "game/entities/DravonGameEntityBlackboard.h"
#include "game/entities/DravonGameEvents.h"

#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

// The conversation tasks against a stand-in for the agent's speech
// component (what it was sent, whether the agent is in a conversation),
// and once through two real speech components: the setup and the partner,
// accepting at once or after waiting, the timeout over summed update
// steps, the interruption that ends the conversation, and the gate.
namespace
{
// Keeps just enough state to act as a speech component: begin and accept switch `during` on, a
// forced finish switches it off, and the rest is a record of the last or of all requests. Nothing
// ends a conversation by time; a test does that by clearing `during` itself.
class ConversationStandIn : public DravonComponent
{
public:
    ConversationStandIn()
    {
        SubscribeTo(DRAVON_EVENT_BEGINCONVERSATION);
        SubscribeTo(DRAVON_EVENT_ACCEPTCONVERSATION);
        SubscribeTo(DRAVON_EVENT_ISDURINGCONVERSATION);
        SubscribeTo(DRAVON_EVENT_FORCEFINISHCONVERSATION);
    }
    // The payload's type depends on the event id, so each case casts it differently. For begin and
    // accept it is a request to read; for the query it is a bool to fill in.
    void HandleGameEvent(DravonComponentHost&, i32 eventId, void* payload, void*) override
    {
        switch (eventId)
        {
        case DRAVON_EVENT_BEGINCONVERSATION:
        {
            const auto& setup = *static_cast<const DravonBeginConversationRequest*>(payload);
            // Copied into a std::string, so the name can still be compared after the request is
            // gone. `begun` grows with each begin, while the fields below hold the last request.
            begun.push_back(setup.dialogueName.c_str());
            ownRole = setup.ownRole.c_str();
            partners.clear();
            for (const DravonConversationInvitee& invitee : setup.otherParticipants)
                partners.emplace_back(invitee.role.c_str(), invitee.entity);
            timeout = setup.answerTimeout;
            turnToPartner = setup.turnToPartner;
            animation = setup.conversationAnimation.c_str();
            looped = setup.looped;
            // Set within the event itself: a task that asks right after beginning already finds
            // the conversation on and keeps running.
            during = true;
            return;
        }
        case DRAVON_EVENT_ACCEPTCONVERSATION:
        {
            const auto& request = *static_cast<const DravonConversationAcceptRequest*>(payload);
            accepted.push_back(request.initiator.Get());
            turnToPartner = request.turnToPartner;
            animation = request.conversationAnimation.c_str();
            looped = request.looped;
            during = true;
            return;
        }
        // The answer goes back through the payload, which makes this the one case that writes to
        // it.
        case DRAVON_EVENT_ISDURINGCONVERSATION:
            *static_cast<bool*>(payload) = during;
            return;
        case DRAVON_EVENT_FORCEFINISHCONVERSATION:
            // Counted apart from `during`, because a test clearing `during` looks the same to the
            // task; the count tells an end forced by the task from one that came by itself.
            ++forceFinished;
            during = false;
            return;
        default:
            return;
        }
    }

    bool during = false;
    std::vector<std::string> begun;
    std::string ownRole;
    std::vector<std::pair<std::string, const DravonGameEntity*>> partners;
    float timeout = 0.0f;
    bool turnToPartner = false;
    std::string animation;
    bool looped = false;
    // Raw pointers kept for comparing identity; they are not dereferenced here and do not keep the
    // inviter alive.
    std::vector<const DravonGameEntity*> accepted;
    int forceFinished = 0;
};

// Answers every line with a bubble of two seconds.
class TwoSecondVoice : public DravonComponent
{
public:
    TwoSecondVoice() { SubscribeTo(DRAVON_EVENT_SPEAK); }
    // No event id is checked, since speaking is the one event subscribed to. The duration is
    // returned through the fourth argument, which is skipped when the sender passes none.
    void HandleGameEvent(DravonComponentHost&, i32, void*, void* result) override
    {
        if (result != nullptr)
            *static_cast<float*>(result) = 2.0f;
    }
};

// Helpers shared by the tests. Random draws are made repeatable by seeding in SetUp, which matters
// because the tasks draw their animation from the engine's generator.
class ConversationTasks : public GameTaskFixture
{
protected:
    void SetUp() override
    {
        GameTaskFixture::SetUp();
        // Read before seeding; the other way round, TearDown would restore the 1 set here and not
        // the seed that was in force earlier.
        m_savedRandSeed = ReadRandSeed();
        SeedRand(1);
    }
    void TearDown() override
    {
        GameTaskFixture::TearDown();
        // Comes after the base teardown, so that no draw made during it can disturb the restored
        // seed.
        SeedRand(m_savedRandSeed);
    }
    ConversationStandIn& StandIn(Agent& agent)
    {
        auto* standIn = new ConversationStandIn();
        agent.entity->AddComponent(standIn);
        return *standIn;
    }
    // Writes the blackboard entry the start task takes its partner from. The caller keeps the
    // target alive, as a SafePointer does not own it.
    static void SetTarget(Agent& agent, DravonGameEntity* target)
    {
        GetEntityVariable(agent.Blackboard(), kBlackboardAttackTarget)->entity = SafePointer<DravonGameEntity>(target);
    }
    // Puts an inviter straight into the agent's request record, so the accept task can be tested
    // without a second agent that begins a conversation.
    static void Invite(Agent& agent, DravonGameEntity* inviter)
    {
        GetConversationRequest(agent.Blackboard())->initiator = SafePointer<DravonGameEntity>(inviter);
    }
    // `task` under a gate that lets a higher branch in while the agent
    // carries "Alarm".
    BehaviourNode& UnderAlarm(BehaviourNode* task)
    {
        auto* alarm = new BTTaskDravonEntityCheckTagDecorator();
        alarm->AddChild(MakeScripted<ScriptedGameAction>("alarm", "2", "2"));
        Set(*alarm, "Tag", "Alarm");
        auto* root = new BTTaskPrioritySelector();
        // Order decides priority: the alarm branch goes in first and so outranks `task`. Without
        // the tag its gate fails and the selector falls through to `task`.
        root->AddChild(alarm);
        root->AddChild(task);
        return Own(root);
    }
    // Asks the tree's condition without stepping it, so a test can see whether a task would be
    // entered while nothing is begun or accepted.
    static i32 Evaluate(Agent& agent) { return agent.root->CheckCondition(*agent.instance, 0); }
    // A name-list parameter as tree data holds it (such lists have no text
    // form).
    static void SetNames(BehaviourNode& node, const char* parameter, std::initializer_list<const char*> names)
    {
        RTTIProperty* property = node.GetRTTIClass()->FindPropertyInHierarchy(parameter);
        // A fatal assertion leaves just this helper, not the calling test; it keeps the null
        // property from being used in the next line.
        ASSERT_NE(property, nullptr) << parameter;
        auto& list = *static_cast<DynarraySafe<NameString>*>(property->GetDataPointer(RTTIObjectAddress(&node)));
        // The list is replaced as a whole, so an empty `names` yields an empty list, as the "no
        // role" case needs.
        list.Clear();
        for (const char* name : names)
            list.Add(NameString(name));
    }

    u32 m_savedRandSeed = 1;
};
} // namespace

TEST_F(ConversationTasks, TheClassesRegisterTheirParametersInOrderWithTheirDefaults)
{
    // The expected order is part of the check. The two name lists have nullptr in place of a
    // default text, since they cannot be written as text.
    ExpectTaskParameters("BTTaskDravonEntityStartConversation",
                         {{"WaitForCompletion", 0, "1"},
                          {"MyRole", 0, ""},
                          {"TheirRoles", 0, nullptr},
                          {"ConversationId", 0, ""},
                          {"Timeout", 0, "-1.000000"},
                          {"InterruptConversationOnNodeInterruption", 0, "1"},
                          {"RotateToSpeaker", 0, "0"},
                          {"ConversationAnimations", 0, nullptr},
                          {"LoopedConversationAnimation", 0, "1"}});
    ExpectTaskParameters("BTTaskDravonEntityAcceptConversation",
                         {{"WaitForCompletion", 0, "1"},
                          {"InterruptConversationOnNodeInterruption", 0, "1"},
                          {"RotateToSpeaker", 0, "0"},
                          {"ConversationAnimations", 0, nullptr},
                          {"LoopedConversationAnimation", 0, "1"},
                          {"Timeout", 0, "-1.000000"}});
    ExpectTaskParameters("BTTaskDravonEntityWaitForConversationEnd", {});
    ExpectTaskParameters("BTTaskDravonIsDuringConversationDecorator",
                         {{"InvertCondition", 0, "0"}, {"BreakOnConditionChange", 0, "0"}});
    // The accept task's timeout came with its second version: older trees
    // load without it.
    const RTTIClass* accept = RTTIClassRegistry::GetInstance().FindClass("BTTaskDravonEntityAcceptConversation");
    EXPECT_EQ(accept->GetVersion(), 2u);
    // Index 5 is "Timeout", the last entry of the table above. The five before it must report 0,
    // which fails if a parameter is inserted ahead of it.
    for (i32 i = 0; i < accept->GetProperties().Size(); ++i)
        EXPECT_EQ(accept->GetProperties()[i]->GetSinceVersion(), i == 5 ? 2u : 0u) << i;
}

// One target can fill one role: with the roles {"B", "C"} the request holds a single partner, "B".
// When role or target is missing the conversation still begins, with no partners.
TEST_F(ConversationTasks, TheStartTaskNamesItsTargetAsPartnerOnlyWithARoleAndATarget)
{
    const struct
    {
        const char* name;
        std::initializer_list<const char*> theirRoles;
        bool withTarget;
        size_t partners;
    } cases[] = {
        {"role and target", {"B", "C"}, true, 1},
        {"no role", {}, true, 0},
        {"no target", {"B"}, false, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto* start = new BTTaskDravonEntityStartConversation();
        Set(*start, "MyRole", "A");
        SetNames(*start, "TheirRoles", c.theirRoles);
        Set(*start, "ConversationId", "Meet");
        Set(*start, "Timeout", "4");
        Set(*start, "RotateToSpeaker", "1");
        Set(*start, "LoopedConversationAnimation", "0");
        Agent& agent = MakeAgent(Own(start));
        ConversationStandIn& speech = StandIn(agent);
        auto partner = std::make_shared<DravonGameEntity>();
        if (c.withTarget)
            SetTarget(agent, partner.get());

        EXPECT_EQ(Step(agent), kBehaviourRunning);
        EXPECT_EQ(speech.begun, std::vector<std::string>{"Meet"});
        EXPECT_EQ(speech.ownRole, "A");
        // Fatal on purpose, because the block below indexes the first partner.
        ASSERT_EQ(speech.partners.size(), c.partners);
        if (c.partners == 1)
        {
            EXPECT_EQ(speech.partners[0].first, "B");
            EXPECT_EQ(speech.partners[0].second, partner.get());
        }
        EXPECT_FLOAT_EQ(speech.timeout, 4.0f);
        EXPECT_TRUE(speech.turnToPartner);
        EXPECT_EQ(speech.animation, "") << "no animation listed, none drawn";
        EXPECT_FALSE(speech.looped);

        // Runs while the conversation lasts; its own end leaves it alone.
        EXPECT_EQ(Step(agent), kBehaviourRunning);
        // Ends the conversation from outside the task. The next step must notice it through the
        // query and succeed, with the forced-finish count still 0.
        speech.during = false;
        EXPECT_EQ(Step(agent), kBehaviourSuccess);
        EXPECT_EQ(speech.forceFinished, 0);
        Release(agent);
    }
}

// The same agent serves all seeds: without waiting, the task succeeds in its first step, so every
// further step starts it afresh and draws again.
TEST_F(ConversationTasks, TheAnimationIsDrawnFromTheListByTheEnginesRand)
{
    auto* start = new BTTaskDravonEntityStartConversation();
    SetNames(*start, "ConversationAnimations", {"Wave", "Nod", "Shrug"});
    Set(*start, "WaitForCompletion", "0");
    Agent& agent = MakeAgent(Own(start));
    ConversationStandIn& speech = StandIn(agent);
    const char* const names[] = {"Wave", "Nod", "Shrug"};
    for (u32 seed : {1u, 2u, 99u})
    {
        SeedRand(seed);
        // Predicts the draw by making it first and then seeding again with the same value. This
        // holds only if the animation is the task's first draw after seeding and `names` has the
        // order of the list above.
        const std::string expected = names[Rand() % 3];
        SeedRand(seed);
        EXPECT_EQ(Step(agent), kBehaviourSuccess);
        EXPECT_EQ(speech.animation, expected) << seed;
    }
}

// The interruption option stays at its default, on. Finishing by success must not count as an
// interruption, or the conversation would end in the step that began it.
TEST_F(ConversationTasks, WithoutWaitingTheStartTaskSucceedsAndTheConversationGoesOn)
{
    auto* start = new BTTaskDravonEntityStartConversation();
    Set(*start, "WaitForCompletion", "0");
    Agent& agent = MakeAgent(Own(start));
    ConversationStandIn& speech = StandIn(agent);
    EXPECT_EQ(Step(agent), kBehaviourSuccess);
    EXPECT_TRUE(speech.during);
    EXPECT_EQ(speech.forceFinished, 0);
}

TEST_F(ConversationTasks, AnInterruptedTaskEndsTheConversationOnlyWhenSoConfigured)
{
    const struct
    {
        const char* name;
        bool accept;
        const char* interruptOption;
        int forceFinished;
    } cases[] = {
        {"start, default", false, nullptr, 1},
        {"start, option off", false, "0", 0},
        {"accept, default", true, nullptr, 1},
        {"accept, option off", true, "0", 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        BehaviourNode* task = c.accept ? static_cast<BehaviourNode*>(new BTTaskDravonEntityAcceptConversation())
                                       : new BTTaskDravonEntityStartConversation();
        if (c.interruptOption != nullptr)
            Set(*task, "InterruptConversationOnNodeInterruption", c.interruptOption);
        // Both kinds of task sit under the same gate, so the tag added later interrupts either in
        // the same way. The invitation below matters to the accept cases, which have no timeout
        // and would otherwise fail at once.
        Agent& agent = MakeAgent(UnderAlarm(task));
        ConversationStandIn& speech = StandIn(agent);
        auto inviter = std::make_shared<DravonGameEntity>();
        Invite(agent, inviter.get());

        EXPECT_EQ(Step(agent), kBehaviourRunning) << ScriptedTaskLog::Calls();
        EXPECT_TRUE(speech.during);
        agent.entity->AddTag(NameString("Alarm"));
        // Empties the log, so that the "alarm:Start" looked for below can come only from the next
        // step.
        ScriptedTaskLog::Take();
        // Still running, but now from the alarm branch; the log proves the switch, as the result
        // alone could not.
        EXPECT_EQ(Step(agent), kBehaviourRunning);
        EXPECT_NE(ScriptedTaskLog::Take().find("alarm:Start"), std::string::npos);
        EXPECT_EQ(speech.forceFinished, c.forceFinished);
        // With the option off the count is 0 and the agent stays in the conversation although its
        // task is gone.
        EXPECT_EQ(speech.during, c.forceFinished == 0);
        Release(agent);
    }
}

TEST_F(ConversationTasks, ARequestPresentIsAcceptedAtOnceWithTheTasksOptions)
{
    auto* accept = new BTTaskDravonEntityAcceptConversation();
    Set(*accept, "RotateToSpeaker", "1");
    SetNames(*accept, "ConversationAnimations", {"Listen"});
    Set(*accept, "LoopedConversationAnimation", "0");
    Agent& agent = MakeAgent(Own(accept));
    ConversationStandIn& speech = StandIn(agent);

    EXPECT_EQ(Evaluate(agent), kBehaviourFailure) << "no request and no timeout";
    auto inviter = std::make_shared<DravonGameEntity>();
    Invite(agent, inviter.get());
    // The request alone changes the outcome: the same condition failed three lines earlier with an
    // empty record.
    ASSERT_EQ(Evaluate(agent), kBehaviourSuccess);
    EXPECT_EQ(Step(agent), kBehaviourRunning);
    EXPECT_EQ(speech.accepted, std::vector<const DravonGameEntity*>{inviter.get()});
    EXPECT_TRUE(speech.turnToPartner);
    EXPECT_EQ(speech.animation, "Listen");
    EXPECT_FALSE(speech.looped);
    const DravonConversationAcceptRequest* request = GetConversationRequest(agent.Blackboard());
    EXPECT_TRUE(request->turnToPartner) << "the blackboard record is the one handed on";

    speech.during = false;
    EXPECT_EQ(Step(agent), kBehaviourSuccess);
    EXPECT_EQ(speech.forceFinished, 0);

    // An inviter that has gone is no request.
    inviter.reset();
    EXPECT_EQ(Evaluate(agent), kBehaviourFailure);
}

TEST_F(ConversationTasks, TheAcceptTaskWaitsForARequestUpToItsTimeoutInSummedSteps)
{
    // Timeout 3 s, updates of 0.5 s: the summed steps reach 3 s in the
    // sixth update (update 5, counting the start's as 0).
    const struct
    {
        const char* name;
        // Index into `results`, where 0 is the starting step; 0 can therefore double as "none",
        // because no case invites before the start.
        int requestInUpdate; // 0: none comes
        bool waitForCompletion;
        // One entry per step: 2 is running, 1 failure, 0 success. In the third case the request
        // arrives in update 5, the very step that would time out, and wins; the conversation ends
        // two updates later, in update 7.
        std::vector<i32> results;
    } cases[] = {
        {"no request", 0, true, {2, 2, 2, 2, 2, 1}},
        {"request after 1 s", 2, true, {2, 2, 2, 2, 0}},
        {"request in the last update", 5, true, {2, 2, 2, 2, 2, 2, 2, 0}},
        {"request after 1 s, not waiting", 2, false, {2, 2, 0}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto* accept = new BTTaskDravonEntityAcceptConversation();
        Set(*accept, "Timeout", "3");
        if (!c.waitForCompletion)
            Set(*accept, "WaitForCompletion", "0");
        Agent& agent = MakeAgent(Own(accept));
        ConversationStandIn& speech = StandIn(agent);
        auto inviter = std::make_shared<DravonGameEntity>();

        // With a timeout the task may be entered without a request, unlike in the test before,
        // where the default of -1 made the condition fail.
        ASSERT_EQ(Evaluate(agent), kBehaviourSuccess);
        // The starting step already counts its 0.5 s: after update 4 the sum is 2.5 s, after
        // update 5 it is 3 s and the wait fails.
        std::vector<i32> results = {Step(agent, 0.5f)};
        for (int update = 1; update < static_cast<int>(c.results.size()); ++update)
        {
            // Invited before the step, so the request is seen in the same update and not one
            // later.
            if (update == c.requestInUpdate)
                Invite(agent, inviter.get());
            // Once accepted, the conversation lasts two more updates.
            if (!speech.accepted.empty() && update == c.requestInUpdate + 2)
                speech.during = false;
            results.push_back(Step(agent, 0.5f));
        }
        EXPECT_EQ(results, c.results);
        EXPECT_EQ(speech.accepted.size(), c.requestInUpdate > 0 ? 1u : 0u);
        // Accepted from the waiting update without waiting for the end, the
        // conversation just joined goes on.
        EXPECT_EQ(speech.forceFinished, 0);
        Release(agent);
    }
}

// The sum must start from zero on each entry. Were the first attempt's 1 s kept, the second would
// fail in its first step instead of its second.
TEST_F(ConversationTasks, EveryNewAttemptWaitsTheFullTimeout)
{
    auto* accept = new BTTaskDravonEntityAcceptConversation();
    Set(*accept, "Timeout", "1");
    Agent& agent = MakeAgent(Own(accept));
    StandIn(agent);
    for (int attempt = 0; attempt < 2; ++attempt)
    {
        ASSERT_EQ(Evaluate(agent), kBehaviourSuccess);
        EXPECT_EQ(Step(agent, 0.5f), kBehaviourRunning) << attempt;
        EXPECT_EQ(Step(agent, 0.5f), kBehaviourFailure) << attempt;
    }
}

// A single waiter goes through three states: not in a conversation it succeeds at once, in one it
// runs, and it succeeds when that one is over.
TEST_F(ConversationTasks, TheWaitAndTheGateFollowWhetherTheAgentIsInAConversation)
{
    auto* wait = new BTTaskDravonEntityWaitForConversationEnd();
    Agent& waiter = MakeAgent(Own(wait));
    ConversationStandIn& waiterSpeech = StandIn(waiter);
    EXPECT_EQ(Step(waiter), kBehaviourSuccess) << "not in one";
    waiterSpeech.during = true;
    EXPECT_EQ(Step(waiter), kBehaviourRunning);
    waiterSpeech.during = false;
    EXPECT_EQ(Step(waiter), kBehaviourSuccess);

    // The gate's evaluation: passes when "during" differs from the inversion.
    for (const bool invert : {false, true})
    {
        for (const bool during : {false, true})
        {
            auto* gate = new BTTaskDravonIsDuringConversationDecorator();
            gate->AddChild(MakeScripted<ScriptedGameAction>("child", "2", "2"));
            Set(*gate, "InvertCondition", invert ? "1" : "0");
            Agent& agent = MakeAgent(Own(gate));
            StandIn(agent).during = during;
            // Of the four combinations two pass: in a conversation without inversion, and out of
            // one with inversion.
            EXPECT_EQ(Evaluate(agent), during != invert ? kBehaviourSuccess : kBehaviourFailure)
                << invert << during;
            Release(agent);
        }
    }
}

// Inverted, the gate lets its child in while no conversation is on. When one begins, the condition
// no longer holds, and the option decides whether a child already running is ended or left to go
// on.
TEST_F(ConversationTasks, TheInvertedBreakingGateEndsItsChildInTheUpdateAConversationBegins)
{
    for (const bool breaks : {true, false})
    {
        SCOPED_TRACE(breaks ? "breaks" : "does not break");
        auto* gate = new BTTaskDravonIsDuringConversationDecorator();
        gate->AddChild(MakeScripted<ScriptedGameAction>("child", "2", "2"));
        Set(*gate, "InvertCondition", "1");
        Set(*gate, "BreakOnConditionChange", breaks ? "1" : "0");
        Agent& agent = MakeAgent(Own(gate));
        ConversationStandIn& speech = StandIn(agent);
        ASSERT_EQ(Evaluate(agent), kBehaviourSuccess);
        // Drops entries from building and evaluating, so `calls` covers the three steps below.
        ScriptedTaskLog::Take();
        EXPECT_EQ(Step(agent), kBehaviourRunning);
        EXPECT_EQ(Step(agent), kBehaviourRunning);
        speech.during = true;
        EXPECT_EQ(Step(agent), breaks ? kBehaviourFailure : kBehaviourRunning);
        const std::string calls = ScriptedTaskLog::Take();
        // The log must agree with the result: the child's finish entry appears exactly when the
        // gate breaks, so a failure returned without ending the child would be caught.
        EXPECT_EQ(calls.find("child:Finish(i)") != std::string::npos, breaks) << calls;
        Release(agent);
        ScriptedTaskLog::Take();
    }
}

// Two characters with real speech components: Anna's tree begins the
// dialogue with Bert, Bert's tree waits for her invitation and accepts it;
// a higher branch of Anna's tree then ends it for both.
TEST_F(ConversationTasks, TwoTreesHoldAConversationThroughTheRealSpeechComponents)
{
    DravonDialogueSystem& dialogues = GetDravonDialogueSystem();
    // The dialogue list is shared with the rest of the program, so it is moved aside here and
    // moved back in the last line of the test.
    DynarraySafe<DravonDialogue> saved = std::move(dialogues.m_dialogues);
    // What a moved-from array holds is not relied on; clearing it makes "Meet" the sole dialogue.
    dialogues.m_dialogues.Clear();
    // Grow gives the index of the new element. The reference stays usable because no further
    // dialogue is added; the same goes for the single variant below.
    DravonDialogue& dialogue = dialogues.m_dialogues[dialogues.m_dialogues.Grow(1, true)];
    dialogue.m_name = NameString("Meet");
    DravonDialogueVariant& variant = dialogue.m_variants[dialogue.m_variants.Grow(1, true)];
    for (const char* key : {"Dialogues/Meet/A_1", "Dialogues/Meet/B_1", "Dialogues/Meet/A_2"})
    {
        DravonDialogueVariantLine& line = variant.m_lines[variant.m_lines.Grow(1, true)];
        line.m_line = NameString(key);
        // "Dialogues/Meet/" is 15 characters long, so index 15 is the role letter:
        // "Dialogues/Meet/B_1" gives 'B'. The lines thus go A, B, A.
        line.m_role = NameString(key[15] == 'A' ? "A" : "B");
    }

    DravonSpeechComponentConfig config;
    auto* start = new BTTaskDravonEntityStartConversation();
    Set(*start, "MyRole", "A");
    SetNames(*start, "TheirRoles", {"B"});
    Set(*start, "ConversationId", "Meet");
    Agent& anna = MakeAgent(UnderAlarm(start));
    auto* accept = new BTTaskDravonEntityAcceptConversation();
    Set(*accept, "Timeout", "2");
    Agent& bert = MakeAgent(Own(accept));
    std::vector<DravonSpeechComponent*> speech;
    // The order fixes the indices used below: speech[0] is Anna's component, speech[1] Bert's.
    // Each entity also gets a voice, so that a spoken line has a length.
    for (Agent* agent : {&anna, &bert})
    {
        agent->entity->AddComponent(new TwoSecondVoice());
        speech.push_back(static_cast<DravonSpeechComponent*>(config.CreateComponent(0)));
        agent->entity->AddComponent(speech.back());
    }
    SetTarget(anna, bert.entity.get());

    ASSERT_EQ(Evaluate(bert), kBehaviourSuccess) << "waits with a timeout";
    // Bert steps first and finds no invitation, so his timeout keeps him waiting. Anna's step then
    // begins the dialogue and invites him, and his second step accepts; swapping the steps would
    // skip the waiting state checked in between.
    EXPECT_EQ(Step(bert), kBehaviourRunning);
    EXPECT_EQ(Step(anna), kBehaviourRunning);
    EXPECT_EQ(speech[0]->GetConversationState(), DravonSpeechComponent::kConversationWaitingForAnswers);
    EXPECT_EQ(Step(bert), kBehaviourRunning) << "accepted, now in the conversation";
    EXPECT_EQ(speech[1]->GetConversationState(), DravonSpeechComponent::kConversationRunning);
    // Bert's acceptance moves Anna's side on as well, without a step of her tree: his was the one
    // answer she waited for.
    EXPECT_EQ(speech[0]->GetConversationState(), DravonSpeechComponent::kConversationRunning);
    for (int update = 0; update < 3; ++update)
    {
        // Both components advance before either tree steps, so the two tasks ask about the same
        // moment of the conversation.
        for (DravonSpeechComponent* component : speech)
            component->Update(kStep);
        EXPECT_EQ(Step(anna), kBehaviourRunning);
        EXPECT_EQ(Step(bert), kBehaviourRunning);
    }

    // The tag opens the higher branch, which interrupts Anna's start task. Its interruption option
    // is on by default, so the conversation is ended for both components within her one step.
    anna.entity->AddTag(NameString("Alarm"));
    EXPECT_EQ(Step(anna), kBehaviourRunning);
    EXPECT_EQ(speech[0]->GetConversationState(), DravonSpeechComponent::kConversationNone);
    EXPECT_EQ(speech[1]->GetConversationState(), DravonSpeechComponent::kConversationNone);
    // Bert's tree was not interrupted: his accept task was waiting for the end, finds the agent no
    // longer in a conversation and succeeds in the normal way.
    EXPECT_EQ(Step(bert), kBehaviourSuccess) << "the conversation is over for Bert too";

    Release(anna);
    Release(bert);
    dialogues.m_dialogues = std::move(saved);
}
