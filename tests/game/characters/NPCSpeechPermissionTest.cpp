// Whether a conversation's action may run: the owner's and the user's tags,
// the required and the disabling story events (the game's diary), the day
// window; in that order, a failed test ending the questions.
#include "NPCSpeechPresentationFixture.h"
#include "game/characters/DravonNPCSpeechRequirements.h"

#include <gtest/gtest.h>

#include <string>

namespace npcspeechpermissiontest
{
using npcspeechtest::NPCSpeechPresentationFixture;

// The spy, counting the questions for the day.
class DayCountingSpy : public NPCDialogueServicesSpy
{
public:
    i32 GetCurrentDay() override
    {
        ++dayQuestions;
        return NPCDialogueServicesSpy::GetCurrentDay();
    }
    int dayQuestions = 0;
};

class NPCSpeechPermission : public NPCSpeechPresentationFixture
{
protected:
    void SetUp() override
    {
        NPCSpeechPresentationFixture::SetUp();
        SetDravonNPCDialogueServices(&m_days);
        // "Arrived" happened on day 2; today is day 6.
        GetDravonGlobalState().SetCurrentDay(2);
        GetDravonDiary().LogQuestEvent(NameString("Visitor_Story"), NameString("Arrived"), false, 0);
        GetDravonGlobalState().SetCurrentDay(6);
        m_days.m_currentDay = 6;
    }

    DayCountingSpy m_days;
};

TEST_F(NPCSpeechPermission, TheTestsRunInOrderAndTheFirstFailureEndsThem)
{
    struct Case
    {
        const char* label;
        const char* ownerTag;   // required of the owner
        const char* userTag;    // required of the user
        bool ownerCarries;      // the required tag
        bool userCarries;
        bool withUser;
        const char* requiredGroup;
        const char* requiredEvent;
        i32 requiredDays;
        const char* disablingEvent; // of the group "Visitor_Story"
        i32 validFrom;
        i32 validTo;
        bool answer;
        bool dayAsked;
    };
    const Case cases[] = {
        {"nothing asked", "", "", false, false, true, "", "", 0, "", -1, -1, true, true},
        {"the owner's tag", "Trader", "", true, false, true, "", "", 0, "", -1, -1, true, true},
        {"the owner's tag missing", "Trader", "", false, true, true, "", "", 0, "", -1, -1, false, false},
        {"the user's tag missing", "", "Curious", true, false, true, "", "", 0, "", -1, -1, false, false},
        {"the user's tag, no user to ask", "", "Curious", true, false, false, "", "", 0, "", -1, -1, true, true},
        {"both tags", "Trader", "Curious", true, true, true, "", "", 0, "", -1, -1, true, true},
        {"required event 4 days ago", "", "", false, false, true, "Visitor_Story", "Arrived", 4, "", -1, -1, true,
         true},
        {"required 5 days, 4 passed", "", "", false, false, true, "Visitor_Story", "Arrived", 5, "", -1, -1, false,
         false},
        {"required event never logged", "", "", false, false, true, "Visitor_Story", "Left", 0, "", -1, -1, false,
         false},
        {"required event without its group", "", "", false, false, true, "", "Left", 0, "", -1, -1, true, true},
        {"disabled by a logged event", "", "", false, false, true, "", "", 0, "Arrived", -1, -1, false, false},
        {"disabled by an event not logged", "", "", false, false, true, "", "", 0, "Left", -1, -1, true, true},
        {"required passes, disabled fails", "", "", false, false, true, "Visitor_Story", "Arrived", 0, "Arrived",
         -1, -1, false, false},
        {"from today", "", "", false, false, true, "", "", 0, "", 6, -1, true, true},
        {"from tomorrow", "", "", false, false, true, "", "", 0, "", 7, -1, false, true},
        {"to today", "", "", false, false, true, "", "", 0, "", -1, 6, true, true},
        {"to yesterday", "", "", false, false, true, "", "", 0, "", 3, 5, false, true},
        {"today inside the window", "", "", false, false, true, "", "", 0, "", 6, 6, true, true},
    };
    i32 componentId = kComponentId;
    for (const Case& testCase : cases)
    {
        SCOPED_TRACE(testCase.label);
        ++componentId;
        DravonNPCSpeechComponentConfig& config = NewConfig(componentId);
        config.m_reqTagOwner = NameString(testCase.ownerTag);
        config.m_reqTagUser = NameString(testCase.userTag);
        config.m_requiredEventGroupName = NameString(testCase.requiredGroup);
        config.m_requiredEventName = NameString(testCase.requiredEvent);
        config.m_requiredEventDaysFromReqEvent = testCase.requiredDays;
        config.m_disabledByEventGroupName = NameString(testCase.disablingEvent[0] != 0 ? "Visitor_Story" : "");
        config.m_disabledByEventName = NameString(testCase.disablingEvent);
        config.m_validFromDay = testCase.validFrom;
        config.m_validToDay = testCase.validTo;
        Attach(config);
        m_owner->RemoveTag(NameString("Trader"));
        m_user->RemoveTag(NameString("Curious"));
        if (testCase.ownerCarries && testCase.ownerTag[0] != 0)
            m_owner->AddTag(NameString(testCase.ownerTag));
        if (testCase.userCarries && testCase.userTag[0] != 0)
            m_user->AddTag(NameString(testCase.userTag));
        m_days.dayQuestions = 0;

        EXPECT_EQ(CanRun(testCase.withUser ? m_user.get() : nullptr, componentId, !testCase.answer),
                  testCase.answer);
        EXPECT_EQ(m_days.dayQuestions > 0, testCase.dayAsked);
    }
}

TEST_F(NPCSpeechPermission, TheSharedRequirementsAreTheFourTestsWithoutTheDayWindow)
{
    const NameString tag("Trader");
    const NameString group("Visitor_Story");
    const NameString arrived("Arrived");
    const NameString left("Left");
    DravonNPCSpeechRequirements requirements;
    EXPECT_TRUE(AreNPCSpeechRequirementsMet(requirements, nullptr, nullptr)) << "nothing set";
    requirements.reqTagOwner = &tag;
    requirements.reqTagUser = &tag;
    EXPECT_TRUE(AreNPCSpeechRequirementsMet(requirements, nullptr, nullptr)) << "nobody to ask";
    EXPECT_FALSE(AreNPCSpeechRequirementsMet(requirements, m_owner.get(), nullptr));
    EXPECT_FALSE(AreNPCSpeechRequirementsMet(requirements, nullptr, m_user.get()));
    m_owner->AddTag(tag);
    m_user->AddTag(tag);
    EXPECT_TRUE(AreNPCSpeechRequirementsMet(requirements, m_owner.get(), m_user.get()));
    requirements.requiredEventGroup = &group;
    requirements.requiredEventName = &arrived;
    requirements.requiredEventDays = 4;
    EXPECT_TRUE(AreNPCSpeechRequirementsMet(requirements, m_owner.get(), m_user.get()));
    requirements.disabledByEventGroup = &group;
    requirements.disabledByEventName = &left;
    EXPECT_TRUE(AreNPCSpeechRequirementsMet(requirements, m_owner.get(), m_user.get()));
    GetDravonDiary().LogQuestEvent(group, left, false, 0);
    EXPECT_FALSE(AreNPCSpeechRequirementsMet(requirements, m_owner.get(), m_user.get()));
    // No day window here: a quest has none.
    m_days.m_currentDay = 1000;
    requirements.disabledByEventName = nullptr;
    EXPECT_TRUE(AreNPCSpeechRequirementsMet(requirements, m_owner.get(), m_user.get()));
    EXPECT_EQ(m_days.dayQuestions, 0);
}
} // namespace npcspeechpermissiontest
