/*
 * Passes a filled custom content record through the solid image, the XML text, a copy or a Reset
 * and checks what comes out. ExpectShapes holds one set of expected lists for both forms and for a
 * read over old contents, so it has to change together with what FillCustomRadio puts in. Shape
 * turns a list into text, which lets a failure show where an empty entry moved and not merely that
 * the count differs.
 */
#include "CustomContentRecordFills.h"

#include "game/config/DravonCustomNewsRadioSettings.h"
#include "reflection/RTTIPolyBaseClass.h"
#include "reflection/RTTIRegistration.h"
#include "reflection/xml/XMLObjectText.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>

// The owned news lists of the custom radio: empty elements keep their
// places through both forms and through copies, copies are deep and keep
// each entry's class, and reading a list replaces what it held.
namespace
{
using namespace customcontenttest;

// Which elements of a list are empty, as text ("x.x" for present, empty,
// present).
template <class List> std::string Shape(const List& list)
{
    std::string shape;
    // An empty element is a null pointer in the list, so it still takes up a place: a list of one
    // empty element gives "." and a list without elements gives "".
    for (const auto* entry : list)
    {
        shape += entry != nullptr ? 'x' : '.';
    }
    return shape;
}

// The expected shapes restate what FillCustomRadio builds, and `form` names the failing path in
// the messages. The ASSERT lines end this helper only; the calling test goes on after it.
void ExpectShapes(const DravonCustomContentConfig& config, const char* form)
{
    const DravonCustomImportantNewsRadioSettings& news = config.m_customRadioImportantNewsChannel;
    const DravonCustomTriviaNewsRadioSettings& trivia = config.m_customRadioTriviaNewsChannel;
    EXPECT_EQ(Shape(news.m_introEvents), ".x") << form;
    EXPECT_EQ(Shape(news.m_crimeSeasonEvents), "x.x") << form;
    EXPECT_EQ(Shape(news.m_locationsBlockedEvents), ".") << form;
    EXPECT_EQ(Shape(news.m_randomWarEvents), "x.") << form;
    EXPECT_EQ(Shape(trivia.m_itemPriceChangesGlobalEvents), ".x") << form;
    // Fatal, because the next check indexes the first set.
    ASSERT_EQ(trivia.m_itemPriceChangesEventSets.Size(), 1) << form;
    EXPECT_EQ(Shape(trivia.m_itemPriceChangesEventSets[0].m_events), "x.") << form;
    EXPECT_EQ(Shape(trivia.m_warEndEvents), ".") << form;
    ASSERT_NE(news.m_randomWarEvents[0], nullptr);
    // The duration is a value of the random entry, so finding 25 here shows that the entry was
    // rebuilt with its own data and not just as a non-null pointer.
    EXPECT_EQ(news.m_randomWarEvents[0]->m_minWarDurationInDays, 25u) << form;
    EXPECT_EQ(news.m_crimeSeasonEvents[2]->m_occuranceMode,
              static_cast<u32>(DravonCustomNewsRadioEntry::kOnEventEnd))
        << form;
}

TEST(CustomRadioNewsLists, EmptyElementsKeepTheirPlacesInBothForms)
{
    DravonCustomContentConfig written;
    FillCustomRadio(written);

    Dynarray<u8> image;
    ASSERT_TRUE(written.SolidSerializeToImage(image, 0));
    DravonCustomContentConfig fromSolid;
    ASSERT_TRUE(fromSolid.SolidDeserializeFromImage(image.Data, static_cast<u32>(image.Size()), 0));
    ExpectShapes(fromSolid, "solid");

    Dynarray<char> text;
    ASSERT_TRUE(XMLSerializeToText(written, text));
    // The text itself has to mark an empty element, or a reader could not tell where in the list
    // it stood.
    EXPECT_NE(std::string(text.Data).find("Empty=\"1\""), std::string::npos);
    DravonCustomContentConfig fromXML;
    ASSERT_TRUE(XMLDeserializeFromText(fromXML, text.Data, "custom.xml"));
    ExpectShapes(fromXML, "XML");
}

// A stored list replaces the one in memory: its old entries are freed (the
// sanitised builds check), not kept before the read ones.
TEST(CustomRadioNewsLists, ReadingAListReplacesItsEntries)
{
    DravonCustomContentConfig written;
    FillCustomRadio(written);
    Dynarray<u8> image;
    ASSERT_TRUE(written.SolidSerializeToImage(image, 0));

    DravonCustomContentConfig read;
    FillCustomRadio(read);
    // The filled list has the shape ".x", and this makes it ".xx". Reading must bring back ".x";
    // appending to the old entries would give ".xx.x".
    read.m_customRadioImportantNewsChannel.m_introEvents.Add(
        NewsEntry("Old", DravonCustomNewsRadioEntry::kOnEventEnd, 0.0f, 0.0f, true));
    ASSERT_TRUE(read.SolidDeserializeFromImage(image.Data, static_cast<u32>(image.Size()), 0));
    ExpectShapes(read, "over old contents");
}

TEST(CustomRadioNewsLists, CopiesAreDeepAndKeepEachEntrysClass)
{
    DravonCustomContentConfig source;
    FillCustomRadio(source);
    // A reference, so the entry added below through `source` is also seen through `news`.
    const DravonCustomImportantNewsRadioSettings& news = source.m_customRadioImportantNewsChannel;
    // A random entry in a list of plain entries stays random when copied.
    source.m_customRadioImportantNewsChannel.m_warEndEvents.Add(
        RandomEntry("Radio/News/RandomEnd", 0.25f, 3));

    // The news settings go through the copy constructor and the trivia settings further down
    // through assignment, so both ways of copying are covered.
    DravonCustomImportantNewsRadioSettings copy = news;
    EXPECT_TRUE(copy == news);
    ASSERT_EQ(copy.m_warEndEvents.Size(), 2);
    // Equal settings with different pointers: the comparison looks at what the entries hold, not
    // at their addresses.
    EXPECT_NE(copy.m_warEndEvents[1], news.m_warEndEvents[1]) << "each copy owns its entries";
    EXPECT_STREQ(copy.m_warEndEvents[1]->GetRTTIClass()->GetClassName(), "DravonCustomRandomNewsRadioEntry");
    EXPECT_EQ(Shape(copy.m_introEvents), ".x");

    DravonCustomTriviaNewsRadioSettings triviaCopy;
    triviaCopy = source.m_customRadioTriviaNewsChannel;
    EXPECT_TRUE(triviaCopy == source.m_customRadioTriviaNewsChannel);
    // The entries here sit one level deeper, in a list inside a set, and must be duplicated there
    // too.
    EXPECT_NE(triviaCopy.m_itemPriceChangesEventSets[0].m_events[0],
              source.m_customRadioTriviaNewsChannel.m_itemPriceChangesEventSets[0].m_events[0]);

    // Changing the copy leaves the source alone.
    copy.m_introEvents[1]->m_localizedEntry.Set("Changed");
    EXPECT_STREQ(news.m_introEvents[1]->m_localizedEntry.c_str(), "Radio/News/Intro");
    EXPECT_FALSE(copy == news);
}

TEST(CustomRadioNewsLists, ResetEmptiesTheRadioAndKeepsTheWarDuration)
{
    DravonCustomContentConfig config;
    FillCustomRadio(config);
    config.Reset();
    // Comparing with newly built settings covers every value that their equality looks at, without
    // naming each one.
    EXPECT_TRUE(config.m_customRadioWeatherChannel == DravonCustomWeatherRadioSettings());
    EXPECT_TRUE(config.m_customRadioImportantNewsChannel == DravonCustomImportantNewsRadioSettings());
    EXPECT_TRUE(config.m_customRadioTriviaNewsChannel == DravonCustomTriviaNewsRadioSettings());
    EXPECT_EQ(config.m_customRadioMusicChannels.Size(), 0);
    EXPECT_TRUE(config.m_warDuration == DravonFloatRangeDef(20.0f, 45.5f));
}
} // namespace
