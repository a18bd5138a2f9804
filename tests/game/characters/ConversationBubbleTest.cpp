// The fixture uses the render-task stream without including it.
#include "rendercore/RenderTaskStream.h"

#include "SpeechFixture.h"
#include "game/bt/DravonConversationRequestVariable.h"
#include "game/characters/DravonConversationRequests.h"
#include "game/characters/DravonDialogueSystem.h"

#include <utility>

namespace conversationbubbletest
{
using speechtest::Speaker;

// A conversation over real bubbles: the sample's speech box on an in-game
// screen, texts of the test's own at 0.1 s per character, and a dialogue
// library of the test's own, the game's coming back afterwards.
class ConversationBubbles : public speechtest::SpeechTest
{
protected:
    void SetUp() override
    {
        speechtest::SpeechTest::SetUp();
        m_savedDialogues = std::move(GetDravonDialogueSystem().m_dialogues);
        GetDravonDialogueSystem().m_dialogues.Clear();
        DravonDialogue& dialogue =
            GetDravonDialogueSystem().m_dialogues[GetDravonDialogueSystem().m_dialogues.Grow(1, true)];
        dialogue.m_name = NameString("Meet");
        DravonDialogueVariant& variant = dialogue.m_variants[dialogue.m_variants.Grow(1, true)];
        for (const auto& [key, role] :
             {std::pair{"Dialogues/Meet/A_1", "A"}, std::pair{"Dialogues/Meet/B_1", "B"}})
        {
            DravonDialogueVariantLine& line = variant.m_lines[variant.m_lines.Grow(1, true)];
            line.m_line = NameString(key);
            line.m_role = NameString(role);
        }
        AddString("Dialogues/Meet/A_1", u"Good evening."); // 13 characters: 1.3 s
        AddString("Dialogues/Meet/B_1", u"Evening.");      // 8 characters: 0.8 s
    }
    void TearDown() override
    {
        GetDravonDialogueSystem().m_dialogues = std::move(m_savedDialogues);
        speechtest::SpeechTest::TearDown();
    }

    DynarraySafe<DravonDialogue> m_savedDialogues;
};

TEST_F(ConversationBubbles, EachLineShowsInItsSpeakersBubbleForItsTimeAndASecond)
{
    Speaker& anna = MakeSpeaker();
    Speaker& bert = MakeSpeaker();
    DravonBeginConversationRequest begin;
    begin.ownRole = NameString("A");
    DravonConversationInvitee invitee;
    invitee.role = NameString("B");
    invitee.entity = &bert.entity;
    begin.otherParticipants.Add(invitee);
    begin.dialogueName = NameString("Meet");
    anna.entity.SendGameEvent(DRAVON_EVENT_BEGINCONVERSATION, &begin, true);
    DravonConversationAcceptRequest* invitation = GetConversationRequest(bert.entity.GetAIBlackboard());
    ASSERT_NE(invitation, nullptr);
    bert.entity.SendGameEvent(DRAVON_EVENT_ACCEPTCONVERSATION, invitation, true);

    EXPECT_EQ(Shown(anna), "Dialogues/Meet/A_1");
    EXPECT_EQ(Shown(bert), "");
    EXPECT_NEAR(anna.speech->GetLineTimeLeft(), 2.3f, 1e-4f);

    for (int i = 0; i < 22; ++i)
    {
        Step(anna, 0.1f);
        Step(bert, 0.1f);
    }
    EXPECT_EQ(Shown(bert), "");
    Step(anna, 0.2f);
    EXPECT_EQ(Shown(bert), "Dialogues/Meet/B_1");
    EXPECT_NEAR(anna.speech->GetLineTimeLeft(), 1.8f, 1e-4f);
    EXPECT_EQ(bert.speech->GetConversationState(), DravonSpeechComponent::kConversationRunning);
}
} // namespace conversationbubbletest
