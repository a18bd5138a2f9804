// The HUD's notices and event messages on the sample's "UI/HudUI": hidden at
// start, the one shared message timer on the game clock, the day and night
// looks; and the diary raising a message from the story-event configuration.
#include "HudFixture.h"
#include "game/config/DravonMainParams.h"
#include "game/flow/DravonCurrentDateTime.h"
#include "game/story/DravonDiary.h"
#include "game/story/DiaryTestEntries.h"
#include "game/story/DravonDiaryHUDMessages.h"
#include "game/story/DravonStoryEventConfig.h"

#include "ui/actions/UIAction.h"
#include "ui/actions/UIActionClocks.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

namespace hudtest
{
class HudMessages : public HudFixture
{
protected:
    bool MessageShown(u32 type) const
    {
        UIElement* text = Find(DravonUIHud::kMessageNames[type]);
        return text != nullptr && text->IsVisibleFlag();
    }
    i32 MessagesShown() const
    {
        i32 shown = 0;
        for (u32 type = 0; type < DravonHUDMessage::kTypeCount; ++type)
            shown += MessageShown(type) ? 1 : 0;
        return shown;
    }
    void Frame(float seconds)
    {
        GetGame().GetGameTimer().Tick(seconds);
        m_hud->Update();
    }
};

TEST_F(HudMessages, EveryNoticeAndMessageStartsHidden)
{
    for (const char* name : DravonUIHud::kNoticeNames)
    {
        UIElement* notice = Find(name);
        ASSERT_NE(notice, nullptr) << name << m_log.All();
        EXPECT_FALSE(notice->IsVisibleFlag()) << name;
    }
    for (const char* name : DravonUIHud::kMessageNames)
        ASSERT_NE(Find(name), nullptr) << name;
    EXPECT_EQ(MessagesShown(), 0);
    EXPECT_EQ(m_hud->GetMessageTimer(), 0.0f);
    EXPECT_TRUE(m_hud->IsVisible());
    EXPECT_TRUE(Find("Weapon_Menu")->IsVisibleFlag());
    ASSERT_NE(m_hud->GetCloseWeaponMenuButton(), nullptr);
    EXPECT_FALSE(m_hud->GetCloseWeaponMenuButton()->IsVisibleFlag());
}

TEST_F(HudMessages, ASecondMessageRestartsTheSharedTimerAndAllGoWhenItEnds)
{
    m_hud->ShowHUDMessage(true, DravonHUDMessage::kNewObjective, 5.0f, 1.0f);
    EXPECT_TRUE(MessageShown(DravonHUDMessage::kNewObjective));
    EXPECT_FLOAT_EQ(m_hud->GetMessageTimer(), 5.0f);

    Frame(3.0f);
    EXPECT_FLOAT_EQ(m_hud->GetMessageTimer(), 2.0f);
    m_hud->ShowHUDMessage(true, DravonHUDMessage::kNewRequest, 4.0f, 1.0f);
    EXPECT_FLOAT_EQ(m_hud->GetMessageTimer(), 4.0f) << "the second message's own time";

    Frame(3.0f);
    EXPECT_EQ(MessagesShown(), 2) << "the first outlives its own five seconds";

    // Hidden, the HUD keeps its messages and its timer.
    m_hud->Hide(0.0f);
    Frame(5.0f);
    EXPECT_FLOAT_EQ(m_hud->GetMessageTimer(), 1.0f);
    m_hud->Show(0.0f);

    Frame(1.0f);
    EXPECT_EQ(MessagesShown(), 0);
    EXPECT_EQ(m_hud->GetMessageTimer(), 0.0f);
}

TEST_F(HudMessages, AFlashShowsItsNoticeWithItsFadeHoldAndFadeQueued)
{
    using Flash = void (DravonUIHud::*)();
    const std::pair<DravonUIHud::Notice, Flash> flashes[] = {
        {DravonUIHud::kItemBrokenText, &DravonUIHud::FlashItemBrokenText},
        {DravonUIHud::kNewBroadcastText, &DravonUIHud::FlashNewBroadcastText},
        {DravonUIHud::kNewTransmissionText, &DravonUIHud::FlashNewTransmissionText},
        {DravonUIHud::kNoBroadcastText, &DravonUIHud::FlashNoBroadcastText},
        {DravonUIHud::kNewIntelText, &DravonUIHud::FlashNewIntelText},
    };
    for (const auto& [notice, flash] : flashes)
    {
        SCOPED_TRACE(DravonUIHud::kNoticeNames[notice]);
        UIElement* text = Find(DravonUIHud::kNoticeNames[notice]);
        ASSERT_NE(text, nullptr);
        (m_hud.get()->*flash)();
        EXPECT_TRUE(m_hud->IsNoticeVisible(notice));
        RenderTaskStream::FlushTasks(true);
        i32 queued = 0;
        for (UIAction* action = text->RenderState().actionHeads[0]; action != nullptr;
             action = action->GetNext())
            ++queued;
        EXPECT_EQ(queued, 3) << "in, hold, out";
    }
}

TEST_F(HudMessages, HidingOneMessageLeavesTheTimerAndAnUnknownTypeDoesNothing)
{
    m_hud->ShowHUDMessage(true, DravonHUDMessage::kFirstBombing, 3.0f, 0.0f);
    m_hud->ShowHUDMessage(false, DravonHUDMessage::kFirstBombing, 0.0f, 0.5f);
    EXPECT_FALSE(MessageShown(DravonHUDMessage::kFirstBombing));
    EXPECT_FLOAT_EQ(m_hud->GetMessageTimer(), 3.0f);

    m_hud->ShowHUDMessage(true, DravonHUDMessage::kTypeCount, 9.0f, 0.0f);
    m_hud->ShowHUDMessage(true, 0xFFFFFFFFu, 9.0f, 0.0f);
    EXPECT_EQ(MessagesShown(), 0);
    EXPECT_FLOAT_EQ(m_hud->GetMessageTimer(), 3.0f);
}

TEST_F(HudMessages, DayAndNightPutAwayWhatBelongsToTheOtherHalf)
{
    struct Case
    {
        const char* name;
        void (DravonUIHud::*enter)();
        bool visitorShown, bioShown, radioShown, messagesShown;
    };
    const Case cases[] = {
        {"day", &DravonUIHud::SetDayMode, false, false, true, true},
        {"night", &DravonUIHud::SetNightMode, false, false, false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        m_hud->ShowVisitorText(true, 0.0f);
        m_hud->ShowNewBioText(true, 0.0f);
        m_hud->ShowNewRadioMessageText(true, 0.0f);
        m_hud->FlashNewIntelText();
        m_hud->FlashNoBroadcastText();
        m_hud->ShowHUDMessage(true, DravonHUDMessage::kFailedQuest, 5.0f, 0.0f);
        (m_hud.get()->*c.enter)();
        EXPECT_EQ(m_hud->IsNoticeVisible(DravonUIHud::kVisitorText), c.visitorShown);
        EXPECT_EQ(m_hud->IsNoticeVisible(DravonUIHud::kNewBioText), c.bioShown);
        EXPECT_EQ(m_hud->IsNoticeVisible(DravonUIHud::kNewRadioMessageText), c.radioShown);
        EXPECT_EQ(MessageShown(DravonHUDMessage::kFailedQuest), c.messagesShown);
        EXPECT_FALSE(m_hud->IsNoticeVisible(DravonUIHud::kNewIntelText));
        EXPECT_FALSE(m_hud->IsNoticeVisible(DravonUIHud::kNoBroadcastText));
    }
}

// The modes' looks are applied with no time: they leave the HUD's own fades
// running. The morning shows the HUD over a second and the day, half-way
// through that, shows it at once and enters its mode: the HUD ends whole, not
// stuck at the half-way alpha for the rest of the day.
TEST_F(HudMessages, AModeChangeLeavesTheHudsFadeInRunning)
{
    UIElement* root = m_hud->GetRoot();
    ASSERT_NE(root, nullptr);
    const auto stepAt = [&](double seconds)
    {
        RenderTaskStream::FlushTasks(true);
        const Time now = Time::FromSeconds(seconds);
        UIActionClocks::_SetFrameClocks(now, now, now);
        root->_UpdateActions();
    };
    for (void (DravonUIHud::*enter)() : {&DravonUIHud::SetDayMode, &DravonUIHud::SetNightMode})
    {
        m_hud->Hide(0.0f);
        stepAt(0.0);
        m_hud->Show(1.0f);
        stepAt(0.0);
        stepAt(0.5);
        ASSERT_GT(root->RenderState().color.w, 0.0f);
        ASSERT_LT(root->RenderState().color.w, 1.0f);
        m_hud->Show(0.0f);
        (m_hud.get()->*enter)();
        stepAt(0.5);
        stepAt(2.0);
        EXPECT_FLOAT_EQ(root->RenderState().color.w, 1.0f);
    }
}

// The diary raises the message of a configured event at once, and keeps a
// "next morning" one for the start of the next day.
class HudDiaryMessages : public HudMessages
{
protected:
    void SetUp() override
    {
        HudMessages::SetUp();
        GetDravonDiary().Clear();
        GetDravonStoryEventConfig().m_displayHUDMessagesOnEvents.Free();
    }
    void TearDown() override
    {
        GetDravonStoryEventConfig().m_displayHUDMessagesOnEvents.Free();
        GetDravonDiary().Clear();
        HudMessages::TearDown();
    }
    static void Configure(const char* group, u32 type, float seconds, bool nextMorning)
    {
        DravonHUDMessage message;
        message.m_eventGroupId = NameString(group);
        message.m_messageType = type;
        message.m_disappearAfter = seconds;
        message.m_visibleNextMorning = nextMorning;
        GetDravonStoryEventConfig().m_displayHUDMessagesOnEvents.Add(message);
    }
};

TEST_F(HudDiaryMessages, AConfiguredEntryShowsItsMessageAtOnceOrTheNextMorning)
{
    // Stamp entries name their event group by their type.
    auto owned = diarytest::StampEntry(3);
    DravonDiaryEntry& stamp = *owned;
    stamp.m_day = 4;
    const NameString group(stamp.GetEventGroup());
    ASSERT_FALSE(group.IsEmpty());

    // Not configured: nothing.
    ShowConfiguredHUDMessages(stamp, *m_hud);
    EXPECT_EQ(MessagesShown(), 0);

    Configure(group.c_str(), DravonHUDMessage::kCollapsingStarted, 6.0f, false);
    ShowConfiguredHUDMessages(stamp, *m_hud);
    EXPECT_TRUE(MessageShown(DravonHUDMessage::kCollapsingStarted));
    EXPECT_FLOAT_EQ(m_hud->GetMessageTimer(), 6.0f);

    // Kept for the next morning: not now; the morning after its day, yes.
    GetDravonStoryEventConfig().m_displayHUDMessagesOnEvents.Free();
    m_hud->SetNightMode();
    Configure(group.c_str(), DravonHUDMessage::kFloodingStarted, 2.0f, true);
    ShowConfiguredHUDMessages(stamp, *m_hud);
    EXPECT_EQ(MessagesShown(), 0);
    ShowNextMorningHUDMessage(stamp, *m_hud);
    EXPECT_TRUE(MessageShown(DravonHUDMessage::kFloodingStarted));
    EXPECT_FLOAT_EQ(m_hud->GetMessageTimer(), 2.0f);

    // A message shown at once never waits for the morning.
    m_hud->SetNightMode();
    GetDravonStoryEventConfig().m_displayHUDMessagesOnEvents.Free();
    Configure(group.c_str(), DravonHUDMessage::kCollapsingStarted, 6.0f, false);
    ShowNextMorningHUDMessage(stamp, *m_hud);
    EXPECT_EQ(MessagesShown(), 0);
}
} // namespace hudtest

namespace hudtest
{
// The morning of day 5 shows the messages kept for it: entries of day 4
// after the day-begin hour plus one, and of day 5 on; newest first, enabled
// ones only.
TEST_F(HudDiaryMessages, TheNextMorningShowsTheEntriesOfItsWindowOnly)
{
    const u32 after = std::min(GetDravonMainParams().m_dayBeginHour + 1, 24u);
    ASSERT_LT(after, 23u);
    Configure("Quest", DravonHUDMessage::kFloodingStarted, 2.0f, true);
    struct Case
    {
        const char* label;
        u32 day;
        DravonTime time;
        u32 flags;
        bool shown;
    };
    const Case cases[] = {
        {"the day before, at the window's start", 4, DravonTime(after, 0), 0, false},
        {"the day before, a minute later", 4, DravonTime(after, 1), 0, true},
        {"two days before", 3, DravonTime(23, 0), 0, false},
        {"the morning itself", 5, DravonTime(after, 0), 0, true},
        {"disabled", 5, DravonTime(after, 30), DRAVON_DIARYFLAG_DISABLED, false},
    };
    GetDravonCurrentDateTime().m_dayOfWar = 5;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.label);
        GetDravonDiary().Clear();
        m_hud->SetNightMode();
        ASSERT_EQ(MessagesShown(), 0);
        auto entry = diarytest::EventEntry("Quest", "", "", c.flags);
        entry->m_day = c.day;
        entry->m_time = c.time;
        GetDravonDiary().AddEntry(entry.release(), true);
        GetDravonDiary().ShowNextMorningHUDMessages(*m_hud);
        EXPECT_EQ(MessageShown(DravonHUDMessage::kFloodingStarted), c.shown);
    }
    GetDravonCurrentDateTime().m_dayOfWar = 0;
    GetDravonDiary().Clear();
}
} // namespace hudtest
