// The HUD's clock and temperature on the sample's "UI/HudUI": the texts as
// tables over the hour and heat boundaries, the unit button saved through the
// settings facade, the warning pulse per shown minute and the single alert.
#include "HudFixture.h"
#include "audio/SoundEntriesContainer.h"
#include "audio/SoundEntry.h"
#include "game/config/DravonMainParams.h"
#include "reflection/config/EngineConfig.h"
#include "ui/UIEvent.h"

#include <gtest/gtest.h>

namespace hudtest
{
class HudClock : public HudFixture
{
};

TEST_F(HudClock, TheTimeShowsInTwelveHoursWithItsHalfOfTheDay)
{
    struct Case
    {
        u32 hours;
        u32 minutes;
        const char* value;
        const char* half;
    };
    const Case cases[] = {
        {0, 15, "00:15", "am"},
        {11, 59, "11:59", "am"},
        {12, 0, "12:00", "pm"},
        {12, 30, "12:30", "pm"},
        {13, 5, "01:05", "pm"},
        {23, 59, "11:59", "pm"},
        // A clock gone wrong shows its first five characters and no more.
        {112, 7, "100:0", "pm"},
        {12, 123456, "12:12", "pm"},
    };
    UIElement* value = Find("VALUE");
    UIElement* half = Find("AM_PM");
    ASSERT_NE(value, nullptr) << m_log.All();
    ASSERT_NE(half, nullptr);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.hours << ":" << c.minutes);
        m_hud->UpdateClockWith(c.hours, c.minutes, 0.5f);
        EXPECT_EQ(Shown(value), U(c.value));
        EXPECT_EQ(Shown(half), U(c.half));
    }

    // The calendar drives the same clock.
    GetDravonCurrentDateTime().m_time = DravonTime(17, 40);
    GetDravonCurrentDateTime().m_progress = 0.25f;
    m_hud->UpdateClock();
    EXPECT_EQ(Shown(value), u"05:40");
    EXPECT_EQ(Shown(half), u"pm");
}

TEST_F(HudClock, TheDialAndHandFollowTheDayUnlessFrozen)
{
    UIElement* dial = Find("PROGRESS");
    UIElement* hand = Find("HAND");
    ASSERT_NE(dial, nullptr);
    ASSERT_NE(hand, nullptr);
    m_hud->UpdateClockWith(10, 0, 0.25f);
    RenderTaskStream::FlushTasks(true);
    EXPECT_FLOAT_EQ(dial->RenderState().color.w, 0.25f);
    EXPECT_FLOAT_EQ(hand->RenderState().rotation.z, 90.0f);

    m_hud->SetClockFrozen(true);
    m_hud->UpdateClockWith(11, 0, 0.75f);
    RenderTaskStream::FlushTasks(true);
    EXPECT_FLOAT_EQ(dial->RenderState().color.w, 0.25f) << "a frozen clock stands still";
    EXPECT_FLOAT_EQ(hand->RenderState().rotation.z, 90.0f);
    EXPECT_EQ(Shown(Find("VALUE")), u"11:00") << "its time still shows";

    m_hud->SetClockFrozen(false);
    m_hud->UpdateClockWith(11, 1, 0.75f);
    RenderTaskStream::FlushTasks(true);
    EXPECT_FLOAT_EQ(hand->RenderState().rotation.z, 270.0f);
}

// The alert through the real sound-entry container: its entry is added here,
// and each play hands out a new id.
class HudWarning : public HudFixture
{
protected:
    void SetUp() override
    {
        HudFixture::SetUp();
        SoundEntriesContainer::RemoveAllSoundEntries();
        SoundEntryParams params;
        params.Attenuate = true; // a 2D entry, as the table has it
        SoundEntrySoundList list;
        list.Sounds.Add(NameString("UI_TimeWarningAlert.ogg"));
        params.Lists.push_back(list);
        ASSERT_TRUE(SoundEntriesContainer::AddSoundEntry(DravonUIHud::kTimeWarningSound, params));
    }
    void TearDown() override
    {
        SoundEntriesContainer::RemoveAllSoundEntries();
        HudFixture::TearDown();
    }
};

TEST_F(HudWarning, ThePulseComesOncePerShownMinuteAndTheAlertOncePerCrossing)
{
    m_hud->SetTimeWarning(0.2f);
    RenderTaskStream::FlushTasks(true);
    EXPECT_FLOAT_EQ(Find("WARNING_AREA")->RenderState().color.w, 0.2f);

    // A day begins before the warning: no pulse, no alert.
    m_hud->UpdateClockWith(8, 0, 0.0f);
    m_hud->UpdateClockWith(15, 0, 0.5f);
    EXPECT_EQ(m_hud->GetWarningPulseCount(), 0u);
    EXPECT_EQ(m_hud->GetTimeWarningSoundHandle(), 0u);

    // Crossing 0.8: the pulse and the alert.
    m_hud->UpdateClockWith(19, 10, 0.81f);
    EXPECT_EQ(m_hud->GetWarningPulseCount(), 1u);
    const u32 alert = m_hud->GetTimeWarningSoundHandle();
    EXPECT_NE(alert, 0u) << m_log.All();

    // The same minute again: nothing; each new minute: one pulse, no alert.
    m_hud->UpdateClockWith(19, 10, 0.82f);
    EXPECT_EQ(m_hud->GetWarningPulseCount(), 1u);
    m_hud->UpdateClockWith(19, 11, 0.83f);
    m_hud->UpdateClockWith(19, 11, 0.84f);
    m_hud->UpdateClockWith(19, 12, 0.85f);
    EXPECT_EQ(m_hud->GetWarningPulseCount(), 3u);
    EXPECT_EQ(m_hud->GetTimeWarningSoundHandle(), alert);

    // A wider warning mid-day does not replay the alert...
    m_hud->SetTimeWarning(0.4f);
    m_hud->UpdateClockWith(19, 12, 0.86f);
    EXPECT_EQ(m_hud->GetTimeWarningSoundHandle(), alert);
    // ...but the next day's crossing does.
    m_hud->UpdateClockWith(8, 0, 0.0f);
    m_hud->UpdateClockWith(16, 0, 0.61f);
    EXPECT_NE(m_hud->GetTimeWarningSoundHandle(), alert);
    EXPECT_NE(m_hud->GetTimeWarningSoundHandle(), 0u);
}

TEST_F(HudWarning, AFrozenClockNeitherPulsesNorAlerts)
{
    m_hud->SetTimeWarning(0.2f);
    m_hud->UpdateClockWith(8, 0, 0.0f);
    m_hud->SetClockFrozen(true);
    m_hud->UpdateClockWith(19, 30, 0.9f);
    EXPECT_EQ(m_hud->GetWarningPulseCount(), 0u);
    EXPECT_EQ(m_hud->GetTimeWarningSoundHandle(), 0u);
    // Unfrozen, the clock goes on from where it stood.
    m_hud->SetClockFrozen(false);
    m_hud->UpdateClockWith(19, 31, 0.91f);
    EXPECT_EQ(m_hud->GetWarningPulseCount(), 1u);
    EXPECT_NE(m_hud->GetTimeWarningSoundHandle(), 0u);
}

class HudTemperature : public HudFixture
{
protected:
    void SetUp() override
    {
        HudFixture::SetUp();
        m_savedCap = GetDravonMainParams().m_shelterHeatUICap;
        GetDravonMainParams().m_shelterHeatUICap = 35;
    }
    void TearDown() override
    {
        GetDravonMainParams().m_shelterHeatUICap = m_savedCap;
        HudFixture::TearDown();
    }
    i32 m_savedCap = 0;
};

TEST_F(HudTemperature, TheTextIsCappedConvertedAndSignedOnlyAboveZero)
{
    struct Case
    {
        float heat;
        u32 unit;
        const char* shown;
    };
    const Case cases[] = {
        {0.0f, 0, "0"},    {5.0f, 0, "+5"},     {-3.0f, 0, "-3"},          {0.9f, 0, "0"},
        {-0.9f, 0, "0"},   {35.0f, 0, "+35"},   {40.0f, 0, "+35"},         {40.0f, 1, "+95"},
        {-3.0f, 1, "+26"}, {-17.0f, 1, "+1"},   {-18.0f, 1, "0"},          {-40.0f, 1, "-40"},
        {0.0f, 1, "+32"},  {1.0e30f, 0, "+35"}, {-1.0e30f, 0, "-1000000"},
    };
    DravonItemEntity* home = AddHome(0.0f);
    UIElement* temperature = Find("TEMP");
    ASSERT_NE(temperature, nullptr) << m_log.All();
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.heat << (c.unit != 0 ? " F" : " C"));
        home->WriteParameterValue(NameString("Heat"), c.heat);
        m_config.m_customParam1 = c.unit;
        m_hud->UpdateTemperature();
        EXPECT_EQ(Shown(temperature), U(c.shown));
    }
}

TEST_F(HudTemperature, ANarrowBufferIsCutNeverOverrun)
{
    char buffer[5] = {'x', 'x', 'x', 'x', 'x'};
    DravonUIHud::FormatTemperature(-1000000, buffer, 4);
    EXPECT_STREQ(buffer, "-10");
    EXPECT_EQ(buffer[4], 'x');
    DravonUIHud::FormatTemperature(7, buffer, 1);
    EXPECT_STREQ(buffer, "");
    DravonUIHud::FormatTemperature(7, nullptr, 4);
}

TEST_F(HudTemperature, WithoutAHomeTheTextStaysAsItWas)
{
    UIElement* temperature = Find("TEMP");
    ASSERT_NE(temperature, nullptr);
    const std::u16string before = Shown(temperature);
    m_hud->UpdateTemperature();
    m_hud->UpdateTemperatureIcon();
    EXPECT_EQ(Shown(temperature), before);
}

TEST_F(HudTemperature, TheUnitButtonTogglesTheSettingAndSavesIt)
{
    AddHome(-3.0f);
    UIElement* button = Find("TEMP_BUTTON");
    ASSERT_NE(button, nullptr);
    UIElement* celsius = button->FindElementByName("UNIT_C");
    UIElement* fahrenheit = button->FindElementByName("UNIT_F");
    ASSERT_NE(celsius, nullptr);
    ASSERT_NE(fahrenheit, nullptr);
    m_hud->UpdateTemperature();
    EXPECT_TRUE(celsius->IsVisibleFlag());
    EXPECT_FALSE(fahrenheit->IsVisibleFlag());

    auto click = [&]
    {
        UIEventInfo info;
        info.element = button;
        button->RunEventCallbacks(UIEVENT_CLICK, info);
    };
    click();
    EXPECT_EQ(m_config.m_customParam1, 1u);
    EXPECT_EQ(m_services.calls, (std::vector<std::string>{"before save", "save"}));
    EXPECT_EQ(Shown(Find("TEMP")), u"+26");
    EXPECT_FALSE(celsius->IsVisibleFlag());
    EXPECT_TRUE(fahrenheit->IsVisibleFlag());

    click();
    EXPECT_EQ(m_config.m_customParam1, 0u);
    EXPECT_EQ(m_services.calls.size(), 4u);
    EXPECT_EQ(Shown(Find("TEMP")), u"-3");
    EXPECT_TRUE(celsius->IsVisibleFlag());
}

TEST_F(HudTemperature, TheIconFollowsTheUncappedHeat)
{
    DravonItemEntity* home = AddHome(0.0f);
    UIElement* icon = Find("TEMP_ICON");
    ASSERT_NE(icon, nullptr);
    // The three looks of the sample, read once from their presets.
    auto look = [&](float heat)
    {
        home->WriteParameterValue(NameString("Heat"), heat);
        m_hud->UpdateTemperatureIcon();
        RenderTaskStream::FlushTasks(true);
        return icon->RenderState().color;
    };
    const Vector hot = look(40.0f);
    const Vector cold = look(15.0f);
    const Vector veryCold = look(0.0f);
    EXPECT_NE(hot, cold);
    EXPECT_NE(cold, veryCold);
    EXPECT_EQ(look(15.5f), hot) << "above 15 is Heat";
    EXPECT_EQ(look(0.5f), cold) << "above 0 is Cold";
    EXPECT_EQ(look(-20.0f), veryCold);
}
} // namespace hudtest
