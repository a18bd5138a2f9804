// The major events of a report on the sample's "UI/LogUI": the events log
// darkens and opens "MajorEvent", which shows the events from the last of
// the list to the first (a click anywhere or the pad's A for the next),
// closes after the last, and the log loses "DARKEN".
#include "EventsLogFixture.h"
#include "game/story/entries/DravonDiaryPlainTextEntries.h"
#include "resources/Resource.h"
#include "ui/UIEvent.h"
#include "ui/elements/UIPicture.h"

#include <gtest/gtest.h>

namespace eventslogtest
{
class MajorEvents : public EventsLogTest
{
protected:
    void SetUp() override
    {
        EventsLogTest::SetUp();
        AddDweller("Ada");
    }
    // A shelter entry at `hour` with a big picture (none for null).
    void RecordAt(u32 hour, const char* title, const char* picture)
    {
        SetMoment(3, hour, 0);
        auto* entry = new DravonDiaryEntryPlainText(nullptr, DRAVON_DIARYFLAG_TYPE_SHELTER);
        entry->m_title = N(title);
        entry->m_description = N("T/Text");
        entry->m_showInDayLog = true;
        Record(entry, title, "T/Text", picture);
    }
    std::string Picture()
    {
        UIElement* picture = Element("MajorEvent", "PICTURE");
        const Resource* texture = picture != nullptr && picture->IsUIPicture()
                                      ? static_cast<UIPicture*>(picture)->GetTexture(0)
                                      : nullptr;
        return texture != nullptr ? texture->GetName() : "";
    }
    Vector LogColour()
    {
        RenderTaskStream::FlushTasks(true);
        return Panel<DravonUIPanelEventsLog>("EventsLog")->GetRootElement()->RenderState().color;
    }
    void ReleasePointer()
    {
        UIEventInfo info;
        Panel<DravonUIPanelMajorEvent>("MajorEvent")
            ->GetRootElement()
            ->RunEventCallbacks(UIEVENT_MOUSEUP, info);
        Frame();
    }
};

TEST_F(MajorEvents, ShownFromTheLastToTheFirstThenTheLogLosesDarken)
{
    for (const char* key : {"Event/Fire", "Event/Flood", "Event/Raid"})
        SetText(key, std::u16string(key, key + std::char_traits<char>::length(key)).c_str());
    RecordAt(10, "Event/Fire", "Pictures/Fire");
    RecordAt(11, "Event/Quiet", nullptr);
    RecordAt(12, "Event/Flood", "Pictures/Flood");
    RecordAt(13, "Event/Raid", "Pictures/Raid");
    SetMoment(3, 14, 0);
    const Vector plain = LogColour();
    OpenLog(2, 7, 0);
    ASSERT_EQ(Screen().GetActivePanelName(), N("MajorEvent"));
    EXPECT_NE(LogColour(), plain) << "the log darkened";
    // The report lists the latest first; the pictures come the other way.
    EXPECT_EQ(Picture(), "Pictures/Fire");
    EXPECT_EQ(Shown(Element("MajorEvent", "TITLE")), u"Event/Fire");
    EXPECT_EQ(Panel<DravonUIPanelMajorEvent>("MajorEvent")->GetRemaining(), 2);

    ReleasePointer();
    EXPECT_EQ(Picture(), "Pictures/Flood");
    input.padDown.insert(boxpanels::kPadA);
    Frame();
    EXPECT_EQ(Picture(), "Pictures/Raid");
    EXPECT_EQ(Shown(Element("MajorEvent", "TITLE")), u"Event/Raid");
    EXPECT_EQ(Screen().GetActivePanelName(), N("MajorEvent"));

    // After the last: back to the log, in its own colours.
    ReleasePointer();
    EXPECT_EQ(Screen().GetActivePanelName(), N("EventsLog"));
    EXPECT_EQ(LogColour(), plain);
    EXPECT_EQ(EventTitles(Panel<DravonUIPanelEventsLog>("EventsLog")).size(), 4u);
}

TEST_F(MajorEvents, APageOpenedOverTheMajorEventLeavesTheLogDarkened)
{
    RecordAt(10, "Event/Fire", "Pictures/Fire");
    SetMoment(3, 14, 0);
    const Vector plain = LogColour();
    OpenLog(2, 7, 0);
    ASSERT_EQ(Screen().GetActivePanelName(), N("MajorEvent"));
    const Vector darkened = LogColour();
    ASSERT_NE(darkened, plain);
    // Any page over it, as the in-game menu would be.
    Screen().OpenPanel("Intro", nullptr);
    EXPECT_EQ(LogColour(), darkened) << "the major event is still to be seen";
    Screen().ClosePanel(true);
    ASSERT_EQ(Screen().GetActivePanelName(), N("MajorEvent"));
    ReleasePointer();
    EXPECT_EQ(Screen().GetActivePanelName(), N("EventsLog"));
    EXPECT_EQ(LogColour(), plain);
}

TEST_F(MajorEvents, AReportWithoutPicturesOpensNoMajorEvent)
{
    RecordAt(10, "Event/Quiet", nullptr);
    SetMoment(3, 14, 0);
    OpenLog(2, 7, 0);
    EXPECT_EQ(Screen().GetActivePanelName(), N("EventsLog"));
}

TEST_F(MajorEvents, AnEventTheDiaryNoLongerHoldsIsPassedOver)
{
    RecordAt(10, "Event/Fire", "Pictures/Fire");
    RecordAt(12, "Event/Flood", "Pictures/Flood");
    DynarraySafe<const DravonDiaryEntry*> entries;
    for (const DravonDiaryEntry* entry : GetDravonDiary().GetEntries())
        entries.Add(entry);
    DravonUIPanelMajorEventInfoParams params;
    params.m_entries = &entries;
    Screen().OpenPanel("MajorEvent", &params);
    EXPECT_EQ(Picture(), "Pictures/Flood");
    GetDravonDiary().Clear();
    ReleasePointer();
    EXPECT_TRUE(Screen().GetActivePanelName().IsEmpty()) << "nothing left to show";
}
} // namespace eventslogtest
