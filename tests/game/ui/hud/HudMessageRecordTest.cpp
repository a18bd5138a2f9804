// The story-event configuration's list of HUD messages in its XML form: keys
// as spelled, the message type by its display name, and the lookup by event.
#include "game/story/DravonStoryEventConfig.h"
#include "reflection/xml/XMLObjectText.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

namespace hudtest
{
TEST(HudMessageRecord, TheListComesBackFromItsXMLFormAndIsFoundByEvent)
{
    const DravonHUDMessage fresh;
    EXPECT_TRUE(fresh.m_eventGroupId.IsEmpty());
    EXPECT_TRUE(fresh.m_eventId.IsEmpty());
    EXPECT_EQ(fresh.m_disappearAfter, 0.0f);
    EXPECT_EQ(fresh.m_messageType, 0u);
    EXPECT_FALSE(fresh.m_visibleNextMorning);

    DravonStoryEventConfig written;
    DravonHUDMessage flood;
    flood.m_eventGroupId = NameString("Weather");
    flood.m_eventId = NameString("Rain");
    flood.m_disappearAfter = 8.0f;
    flood.m_messageType = DravonHUDMessage::kFloodingStarted;
    written.m_displayHUDMessagesOnEvents.Add(flood);
    DravonHUDMessage request;
    request.m_eventGroupId = NameString("Neighbours");
    request.m_messageType = DravonHUDMessage::kNewRequest;
    request.m_visibleNextMorning = true;
    written.m_displayHUDMessagesOnEvents.Add(request);

    Dynarray<char> text;
    ASSERT_TRUE(XMLSerializeToText(written, text));
    const std::string xml = text.Data;
    for (const char* fragment :
         {"\"Display HUD messages on events\"", "\"MessageType\" Value=\"Flooding started\"",
          "\"MessageType\" Value=\"New request\"", "\"EventGroupId\" Value=\"Weather\"",
          "\"EventId\" Value=\"Rain\"", "\"DisappearAfter\"", "\"Visible next morning\" Value=\"1\""})
    {
        EXPECT_NE(xml.find(fragment), std::string::npos) << fragment << "\n" << xml;
    }

    DravonStoryEventConfig read;
    LogCapture log;
    ASSERT_TRUE(XMLDeserializeFromText(read, text.Data, "StoryEventConfig.xml")) << log.All();
    ASSERT_EQ(read.m_displayHUDMessagesOnEvents.Size(), 2);
    const DravonHUDMessage* found = read.FindHUDMessage(NameString("Weather"), NameString("Rain"));
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->m_disappearAfter, 8.0f);
    EXPECT_EQ(read.FindHUDMessage(NameString("Weather"), NameString()), nullptr);
    const DravonHUDMessage* neighbours = read.FindHUDMessage(NameString("Neighbours"), NameString());
    ASSERT_NE(neighbours, nullptr);
    EXPECT_EQ(neighbours->m_messageType, static_cast<u32>(DravonHUDMessage::kNewRequest));
    EXPECT_TRUE(neighbours->m_visibleNextMorning);

    // A reset drops the event groups only; the next load replaces the list.
    read.Reset();
    EXPECT_EQ(read.m_displayHUDMessagesOnEvents.Size(), 2);
}
} // namespace hudtest
