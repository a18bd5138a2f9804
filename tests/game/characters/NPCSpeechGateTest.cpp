// Which events a conversation answers (the gate tag, the component id, the
// quest's dialogues without a host), its plain answers, the talk action it
// puts on its owner, and its ids: the class counters through loading, the
// refresh and EnsureComponentId; two conversations on one entity.
#include "NPCSpeechPresentationFixture.h"
#include "game/characters/DravonNPCSpeechQuestConfig.h"
#include "game/entities/DravonComponentIdQuery.h"
#include "game/items/VCDravonItemAction.h"
#include "reflection/xml/XMLObjectText.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace npcspeechgatetest
{
using npcspeechtest::NPCSpeechPresentationFixture;

// Asks the owner's conversations through game events. The answer is written into the variable
// passed with the event, so a question nobody answers leaves the start value; start values are
// therefore chosen to differ from the answer a conversation would give.
class NPCSpeechGate : public NPCSpeechPresentationFixture
{
protected:
    // The id the owner's conversations answer for the action `action`; -1
    // when none does.
    i32 AskComponentId(const char* action)
    {
        DravonComponentIdQuery query;
        query.ClassName = NameString(action);
        // No component id goes with this question, so it is not aimed at one conversation.
        m_owner->SendGameEvent(DRAVON_EVENT_GETCOMPONENTID, &query, true);
        return query.ComponentId;
    }
    i32 AskIconIndex(i32 componentId)
    {
        i32 index = -100;
        Send(DRAVON_EVENT_GETCOMPONENT_ICONINDEX, &index, nullptr, componentId);
        return index;
    }
};

TEST_F(NPCSpeechGate, WithoutTheGateTagOnlyTheIdRunIconAndIconTextureQuestionsAreAnswered)
{
    m_config->m_iconIndex = 3;
    m_config->m_iconTextureName = NameString("Icons/Visitor");
    m_config->m_storyTreasureEntities.Add(NameString("Chest"));
    m_config->m_ownerDoNotOverrideAnims = true;
    DravonNPCSpeechComponent& speech = Attach();
    // The component stays attached while the tag is taken away for the second pass, so the gate is
    // tested on the events themselves, not only on the attach.
    for (const bool tagged : {true, false})
    {
        SCOPED_TRACE(tagged ? "tagged" : "without the tag");
        if (!tagged)
            m_owner->RemoveTag(NameString(DravonNPCSpeechComponent::kSpeechActionTag));
        // Empties the record so that the calls looked at after Start belong to this pass.
        TakeCalls();

        EXPECT_EQ(AskComponentId("NPCSpeechAction"), kComponentId);
        EXPECT_TRUE(CanRun(m_user.get()));
        EXPECT_EQ(AskIconIndex(kComponentId), 3);
        NameString texture;
        Send(DRAVON_EVENT_GETCOMPONENT_ICONTEXTURENAME, &texture);
        EXPECT_EQ(texture, NameString("Icons/Visitor"));

        i32 treasures = -100;
        Send(DRAVON_EVENT_GETCOMPONENT_TREASURE_COUNT, &treasures);
        EXPECT_EQ(treasures, tagged ? 1 : -100);
        NameString treasure;
        Send(DRAVON_EVENT_GETCOMPONENT_TREASURE_NAME, &treasure, nullptr, kComponentId, 0);
        EXPECT_EQ(treasure, NameString(tagged ? "Chest" : ""));
        bool blocked = false;
        Send(DRAVON_EVENT_IS_ANIMATION_BLOCKED, &blocked);
        EXPECT_EQ(blocked, tagged);
        float duration = -100.0f;
        Send(DRAVON_EVENT_UPDATEACTIONDURATION, &duration);
        EXPECT_EQ(duration, tagged ? 0.0f : -100.0f) << "no lines: no length";
        // Starts true because the conversation's answer is false: without the tag nobody writes it
        // and it stays true.
        bool finished = true;
        Send(DRAVON_EVENT_ISDIALOGUE_FINISHED, &finished);
        EXPECT_EQ(finished, !tagged) << "not finished before it was played";
        Start();
        EXPECT_EQ(speech.IsPresentationActive(), tagged);
        EXPECT_EQ(TakeCalls().empty(), !tagged);
        // Ends the first pass's presentation, so that the pass without the tag starts from an
        // inactive conversation.
        Interrupt();
        EXPECT_FALSE(speech.IsPresentationActive());
    }
}

TEST_F(NPCSpeechGate, AnotherIdIsIgnoredExceptForTheIdQuestionUnlessAnyIdIsAccepted)
{
    m_config->m_iconIndex = 3;
    m_config->m_validToDay = 0; // refused: the day is 1
    DravonNPCSpeechComponent& speech = Attach();
    EXPECT_EQ(AskIconIndex(kComponentId + 1), -100);
    // The third argument is the start value. The conversation would refuse because of the day, so
    // a value still true shows that it kept silent.
    EXPECT_TRUE(CanRun(m_user.get(), kComponentId + 1, true)) << "unanswered";
    Start(kComponentId + 1);
    EXPECT_FALSE(speech.IsPresentationActive());
    EXPECT_EQ(AskComponentId("NPCSpeechAction"), kComponentId);

    speech.SetAcceptAnyComponentId(true);
    EXPECT_EQ(AskIconIndex(kComponentId + 1), 3);
    EXPECT_FALSE(CanRun(m_user.get(), -1, true));
    // The day still refuses the action, yet Start presents the conversation: the day matters to
    // the question whether it can run, not to the start.
    Start(12345);
    EXPECT_TRUE(speech.IsPresentationActive());
}

TEST_F(NPCSpeechGate, TwoConversationsOnOneEntityAnswerTheirOwnActionAndTheLastAnswersTheIdQuestion)
{
    DravonNPCSpeechComponentConfig& second = NewConfig(kComponentId + 10);
    m_config->m_iconIndex = 1;
    second.m_iconIndex = 2;
    DravonNPCSpeechComponent& first = Attach();
    // Attached last and therefore subscribed last, which decides the shared answer below.
    DravonNPCSpeechComponent& later = Attach(second);
    EXPECT_EQ(AskIconIndex(kComponentId), 1);
    EXPECT_EQ(AskIconIndex(kComponentId + 10), 2);
    Start(kComponentId + 10);
    EXPECT_FALSE(first.IsPresentationActive());
    EXPECT_TRUE(later.IsPresentationActive());
    Complete(kComponentId + 10);

    // Both answer; the one that subscribed last writes last.
    EXPECT_EQ(AskComponentId("NPCSpeechAction"), kComponentId + 10);
    // The other name the talk action can carry, the one for a trader's host, gets the same answer.
    EXPECT_EQ(AskComponentId("VisitActionVirelleDrugs"), kComponentId + 10);
    EXPECT_EQ(AskComponentId("NPCSpeechWindowAction"), -1) << "the quest's action is not theirs";
    EXPECT_EQ(AskComponentId(""), -1);
}

TEST_F(NPCSpeechGate, ATreasureOutsideTheListLeavesTheQuestionAsAsked)
{
    m_config->m_storyTreasureEntities.Add(NameString("Chest"));
    m_config->m_storyTreasureEntities.Add(NameString("Crate"));
    Attach();
    // Two entries make 0 and 1 the valid indexes. The last index, 2 to the power 40, has only
    // zeros in its low 32 bits: cut to an i32 before the range check it would become 0 and answer
    // "Chest".
    const struct
    {
        i64 index;
        const char* answer;
    } cases[] = {{0, "Chest"}, {1, "Crate"}, {2, "preset"}, {-1, "preset"}, {i64(1) << 40, "preset"}};
    for (const auto& testCase : cases)
    {
        SCOPED_TRACE(testCase.index);
        NameString treasure("preset");
        Send(DRAVON_EVENT_GETCOMPONENT_TREASURE_NAME, &treasure, nullptr, kComponentId, testCase.index);
        EXPECT_EQ(treasure, NameString(testCase.answer));
    }
}

TEST_F(NPCSpeechGate, AQuestsDialogueWithoutAHostTakesTheForwardingEntityAsItsOwnerAndNeedsNoTag)
{
    m_owner->RemoveTag(NameString(DravonNPCSpeechComponent::kSpeechActionTag));
    m_config->m_reqTagOwner = NameString("Trader");
    m_config->m_storyTreasureEntities.Add(NameString("Chest"));
    // Made directly from the configuration and not added to an entity, so the forwarded event is
    // what gives it an owner. The test owns it and destroys it before the fixture's entities go.
    std::unique_ptr<DravonComponent> made(m_config->CreateComponent(0));
    auto& dialogue = static_cast<DravonNPCSpeechComponent&>(*made);
    // Lets `forward` use the id 99 without matching the configuration's id.
    dialogue.SetAcceptAnyComponentId(true);
    auto forward = [&](i32 eventId, void* value, DravonGameEntity* user)
    {
        DravonActionEventData data;
        data.Value = value;
        data.User = user;
        data.ComponentId = 99;
        dialogue.HandleGameEvent(*m_owner, eventId, &data, nullptr);
    };
    i32 treasures = -100;
    forward(DRAVON_EVENT_GETCOMPONENT_TREASURE_COUNT, &treasures, nullptr);
    EXPECT_EQ(treasures, 1);
    EXPECT_EQ(dialogue.GetOwner(), m_owner.get());
    bool canRun = true;
    forward(DRAVON_EVENT_CAN_RUN_ACTION, &canRun, m_user.get());
    EXPECT_FALSE(canRun) << "the forwarding entity's tags are asked";
    m_owner->AddTag(NameString("Trader"));
    // `canRun` is still false from the refusal, so true can only come from a new answer.
    forward(DRAVON_EVENT_CAN_RUN_ACTION, &canRun, m_user.get());
    EXPECT_TRUE(canRun);
}

TEST_F(NPCSpeechGate, TheHostGetsTheTalkActionWithItsTagsAndTheAnimatedFlags)
{
    DravonSpeechDataEntry line;
    // The user speaks this line, so the listener's nod belongs to the owner, and nothing is named
    // for the speaker. That is why m_ownerAnimated must come out true and m_userAnimated false.
    line.m_isOwner = false;
    line.m_listenerAnimName = NameString("Nod");
    m_config->m_dialogue.Add(line);
    m_config->m_actionTags.Add(NameString("Talk"));
    m_config->m_actionTags.Add(NameString("Visitor"));
    m_config->m_userAnimated = true; // stale: recomputed on the attach
    for (const bool trader : {false, true})
    {
        SCOPED_TRACE(trader ? "a trader" : "a visitor");
        npcspeechtest::TalkingCharacter owner(m_spy.m_calls, "other");
        if (trader)
            owner.AddTag(NameString(DravonNPCSpeechComponent::kTraderTag));
        // The trader tag has to be on the character by now, since the talk action and its class
        // name are read right after the attach.
        owner.AddComponent(m_config->CreateComponent(0));
        ASSERT_EQ(owner.GetActions().Size(), 1);
        const VCDravonItemAction& action = *owner.GetActions()[0];
        EXPECT_STREQ(action.GetLuaClass().c_str(), trader ? "VisitActionVirelleDrugs" : "NPCSpeechAction");
        EXPECT_TRUE(action.HasTag(NameString("Talk")));
        EXPECT_TRUE(action.HasTag(NameString("Visitor")));
        EXPECT_TRUE(m_config->m_ownerAnimated) << "the owner listens with a nod";
        EXPECT_FALSE(m_config->m_userAnimated);
        owner.RemoveAllComponents();
    }
}

// ---- Ids ----

std::string ConfigXML(const char* className, i32 componentId)
{
    // Only the id is given as a property; the class name serves both as the element and as
    // ClassName.
    return std::string("<") + className + "><Properties ClassName=\"" + className +
           "\"><Prop Name=\"ComponentId\" Value=\"" + std::to_string(componentId) + "\"/></Properties></" +
           className + ">";
}

TEST(NPCSpeechIds, LoadingRaisesTheCounterANegativeIdAndEveryRefreshTakeAFreshOne)
{
    LogCapture log;
    // The counter belongs to the class and keeps what earlier tests took, so the ids are expected
    // relative to it. With a highest id of 10, `high` is 50; the negative id then becomes 51, the
    // refresh gives 52 and the replaced -7 becomes 53.
    DravonNPCComponentIdCounter& counter = DravonNPCSpeechComponentConfig::GetIdCounter();
    // Read before anything is loaded, to show at the end that the ids taken here did not move the
    // quests' counter.
    const i32 quests = DravonNPCSpeechQuestConfig::GetIdCounter().GetHighest();
    // The gap of 40 tells raising the counter to the loaded id from merely counting one up.
    const i32 high = counter.GetHighest() + 40;

    DravonNPCSpeechComponentConfig loaded;
    ASSERT_TRUE(XMLDeserializeFromText(loaded, ConfigXML(loaded.kRTTIClassName, high).c_str(), "fixture"))
        << log.All();
    EXPECT_EQ(loaded.m_componentId, high);
    EXPECT_EQ(counter.GetHighest(), high) << "raised to the loaded id";

    DravonNPCSpeechComponentConfig lower;
    ASSERT_TRUE(XMLDeserializeFromText(lower, ConfigXML(lower.kRTTIClassName, 2).c_str(), "fixture"));
    EXPECT_EQ(lower.m_componentId, 2) << "a lower id is kept";
    EXPECT_EQ(counter.GetHighest(), high);

    DravonNPCSpeechComponentConfig negative;
    ASSERT_TRUE(XMLDeserializeFromText(negative, ConfigXML(negative.kRTTIClassName, -1).c_str(), "fixture"));
    EXPECT_EQ(negative.m_componentId, high + 1);

    EXPECT_EQ(loaded.Hook18(), 0u);
    EXPECT_EQ(loaded.m_componentId, high + 2) << "a refresh always takes a fresh id";
    // An id that is not negative is left alone; the -7 below is replaced by the next one from the
    // counter.
    lower.EnsureComponentId();
    EXPECT_EQ(lower.m_componentId, 2);
    lower.m_componentId = -7;
    lower.EnsureComponentId();
    EXPECT_EQ(lower.m_componentId, high + 3);
    EXPECT_EQ(DravonNPCSpeechQuestConfig::GetIdCounter().GetHighest(), quests) << "the quests count apart";

    // A conversation takes its configuration's id when it is made.
    std::unique_ptr<DravonComponent> speech(lower.CreateComponent(0));
    EXPECT_EQ(static_cast<DravonNPCSpeechComponent&>(*speech).GetComponentId(), high + 3);
    // The brackets hold the configuration's current name and stay empty while none is set.
    EXPECT_EQ(lower.GetToolLabel(), "DravonNPCSpeechComponentConfig []");
    lower.m_name = NameString("Trader at the gate");
    EXPECT_EQ(lower.GetToolLabel(), "DravonNPCSpeechComponentConfig [Trader at the gate]");
}
} // namespace npcspeechgatetest
