/*
 * Writes filled records to the solid and XML forms, reads them back into new objects and compares
 * the two. RecordCases pairs a way to make each holder object with a fill, and both round-trip
 * tests run through that list. Further tests pin down what a round trip cannot show: the spelling
 * in the XML, the values of new records, creation by class name and the printed form of a range.
 * The fills shared with other tests come from the included header, while those for locations and
 * rooms are here.
 */
#include "CustomContentRecordFills.h"

#include "game/config/DravonLocationDescriptionConfig.h"
#include "game/config/DravonRoomDisablePoint.h"
#include "game/config/DravonRoomWalkLink.h"
#include "game/shelter/DravonScavengeLocationsConfig.h"
#include "reflection/ClassFactory.h"
#include "reflection/RTTIClass.h"
#include "reflection/RTTIPolyBaseClass.h"
#include "reflection/RTTIRegistration.h"
#include "reflection/xml/XMLObjectText.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

// The records of custom radio content, workshop packages, location
// descriptions and room templates, each filled away from its defaults,
// through the solid and the XML forms, in the objects that hold them.
namespace
{
using namespace customcontenttest;

// The room template's two lists of records.
class RoomRecordsHolder : public RTTIReflected<RoomRecordsHolder, RTTIPolyBaseClass>
{
public:
    // Must differ from the names of the game's classes, since the class record carries it.
    static constexpr const char* kRTTIClassName = "TestRoomRecordsHolder";
    static constexpr bool kRTTIInClassFactory = false;
    static void RegisterRTTI(RTTIClassBuilder<RoomRecordsHolder>& builder)
    {
        // The strings are the keys under which the lists are written and read. A member without a
        // line here would take no part in either form.
        builder.Add("RoomWalkLinks", &RoomRecordsHolder::m_walkLinks);
        builder.Add("RoomDisablePoints", &RoomRecordsHolder::m_disablePoints);
    }

    // Both lists hold their records by value, unlike the news lists, which hold pointers.
    DynarraySafe<DravonRoomWalkLink> m_walkLinks;
    DynarraySafe<DravonRoomDisablePoint> m_disablePoints;
};

// Fills one list of names, one of key and value pairs, and one of categories that each hold a
// further list of thresholds.
void FillDescription(DravonLocationDescriptionConfig& description)
{
    description.m_traderPresentLocalizedText.Set("Locations/TraderPresent");
    description.m_characterThreatLocalizedNames.Add(NameString("Locations/Threat/Low"));
    description.m_characterThreatLocalizedNames.Add(NameString("Locations/Threat/High"));
    DravonKeyValueNameString tag;
    tag.m_key.Set("Few");
    tag.m_value.Set("Locations/Quantity/Few");
    description.m_quantityTags.Add(tag);
    DravonLocationDescriptionItemCategoryDef food;
    food.m_categoryTag.Set("Food");
    food.m_categoryLocalizedName.Set("Items/Categories/Food");
    DravonLocationDescriptionQuantityConfig threshold;
    // A negative limit and then a positive one. The same local is refilled for the second, so both
    // of its fields are set again.
    threshold.m_quantity = -3;
    threshold.m_quantityTag.Set("Few");
    food.m_quantityTresholds.Add(threshold);
    threshold.m_quantity = 12;
    threshold.m_quantityTag.Set("Many");
    food.m_quantityTresholds.Add(threshold);
    description.m_categories.Add(food);
}

// Adds three links, for kinds 1, 9 and 0, and one disable point. Kind 0 is what a new link has, so
// that link differs from a default one by its other fields.
void FillRoomRecords(RoomRecordsHolder& holder)
{
    for (u32 kind : {1u, 9u, 0u})
    {
        DravonRoomWalkLink link;
        link.m_linkFrom = Vector(0.0f, 0.25f, 0.5f, 1.0f);
        link.m_linkTo = Vector(1.0f, 0.75f, 0.5f, 0.0f);
        // The top bit is set, so the mask is too large for a signed 32-bit number and must be
        // handled as unsigned. Adding the kind makes the masks differ: 0x80000006, 0x8000000E and
        // 0x80000005.
        link.m_mask = 0x80000005u + kind;
        link.m_forwardEvaluationScript.Set("DoorForward");
        // Kind 9 alone gets a backward script, so the list mixes links with and without one.
        link.m_backwardEvaluationScript.Set(kind == 9 ? "DoorBackward" : nullptr);
        // True for kinds 1 and 9 and false for 0, so both values of the flag are written.
        link.m_mandatory = kind != 0;
        link.SetKind(kind);
        holder.m_walkLinks.Add(link);
    }
    DravonRoomDisablePoint point;
    point.m_disablePoint = Vector(0.5f, -0.125f, 2.0f, 0.0f);
    holder.m_disablePoints.Add(point);
}

// Make must return a new object on each call, because a test calls it once for the object to write
// and again for the one to read into.
struct RecordCase
{
    const char* name;
    std::function<std::unique_ptr<RTTIPolyBaseClass>()> make;
    std::function<void(RTTIPolyBaseClass&)> fill;
};

// The custom content configuration appears twice, once per fill, so a failure tells whether the
// radio or the tables are at fault. Each fill casts to the class that make in the same row
// creates, and the two must be changed together.
std::vector<RecordCase> RecordCases()
{
    return {
        {"custom radio content", [] { return std::make_unique<DravonCustomContentConfig>(); },
         [](RTTIPolyBaseClass& object) { FillCustomRadio(static_cast<DravonCustomContentConfig&>(object)); }},
        {"custom scenario tables and characters",
         [] { return std::make_unique<DravonCustomContentConfig>(); },
         [](RTTIPolyBaseClass& object)
         { FillCustomScenarioTables(static_cast<DravonCustomContentConfig&>(object)); }},
        {"location descriptions", [] { return std::make_unique<DravonScavengeLocationsConfig>(); },
         [](RTTIPolyBaseClass& object)
         { FillDescription(static_cast<DravonScavengeLocationsConfig&>(object).m_descriptionConfig); }},
        {"workshop character", [] { return std::make_unique<DravonCustomContentWorkshopDweller>(); },
         [](RTTIPolyBaseClass& object) {
             // 3000 bytes starting at 9 go through all byte values more than eleven times. The
             // name has a letter outside ASCII.
             FillWorkshopDweller(static_cast<DravonCustomContentWorkshopDweller&>(object), u"Zo\u00eb", 3000,
                                 9);
         }},
        {"workshop scenario", [] { return std::make_unique<DravonCustomContentWorkshopScenario>(); },
         [](RTTIPolyBaseClass& object)
         { FillWorkshopScenario(static_cast<DravonCustomContentWorkshopScenario&>(object)); }},
        {"room template records", [] { return std::make_unique<RoomRecordsHolder>(); },
         [](RTTIPolyBaseClass& object) { FillRoomRecords(static_cast<RoomRecordsHolder&>(object)); }},
    };
}

// Both round trips rest on this comparison, so a difference that ObjectsEqual does not report goes
// unnoticed in them.
bool SameKeys(const RTTIPolyBaseClass& a, const RTTIPolyBaseClass& b)
{
    return ObjectsEqual(&a, &b);
}

TEST(CustomContentRecordForms, EveryRecordComesBackFromTheSolidForm)
{
    for (const RecordCase& testCase : RecordCases())
    {
        std::unique_ptr<RTTIPolyBaseClass> written = testCase.make();
        testCase.fill(*written);
        // Without this check, a fill that changed nothing would let the round trip pass even if no
        // key were written, since the object read into starts with the defaults too.
        ASSERT_FALSE(SameKeys(*written, *testCase.make())) << testCase.name << ": the fill changes nothing";

        Dynarray<u8> image;
        ASSERT_TRUE(written->SolidSerializeToImage(image, 0)) << testCase.name;
        std::unique_ptr<RTTIPolyBaseClass> read = testCase.make();
        // Set up before the read, so that the messages logged while reading can be added to the
        // failure text.
        LogCapture log;
        ASSERT_TRUE(read->SolidDeserializeFromImage(image.Data, static_cast<u32>(image.Size()), 0))
            << testCase.name << "\n"
            << log.All();
        EXPECT_TRUE(SameKeys(*read, *written)) << testCase.name;
    }
}

// Same steps as for the solid form. Here the numbers, names and portrait bytes have to survive as
// text.
TEST(CustomContentRecordForms, EveryRecordComesBackFromTheXMLForm)
{
    for (const RecordCase& testCase : RecordCases())
    {
        std::unique_ptr<RTTIPolyBaseClass> written = testCase.make();
        testCase.fill(*written);
        Dynarray<char> text;
        ASSERT_TRUE(XMLSerializeToText(*written, text)) << testCase.name;

        std::unique_ptr<RTTIPolyBaseClass> read = testCase.make();
        LogCapture log;
        ASSERT_TRUE(XMLDeserializeFromText(*read, text.Data, "records.xml")) << testCase.name << "\n"
                                                                             << log.All();
        // Prints the whole XML on a mismatch, which shows whether the value was lost in writing or
        // in reading.
        EXPECT_TRUE(SameKeys(*read, *written)) << testCase.name << "\n" << text.Data;
    }
}

// The XML form carries the keys as spelled and enumerations by name.
TEST(CustomContentRecordForms, TheXMLFormNamesKeysAndEnumerationsAsStored)
{
    // A round trip would still pass if a key were renamed on both sides, so the spelling is
    // checked on the text itself.
    DravonCustomContentConfig config;
    FillCustomRadio(config);
    Dynarray<char> text;
    ASSERT_TRUE(XMLSerializeToText(config, text));
    // Copied into a string, because the same buffer is written again for the tables and the room.
    const std::string xml = text.Data;
    // Unusual spellings here are the stored keys, and correcting one would break the match with
    // existing data. Before Start comes from the first crime season entry, Not Related from the
    // war end entry and the random ones.
    for (const char* fragment :
         {"\"CustomRadioIportantNewsChannel\"", "\"OccuranceMode\" Value=\"Before Start\"",
          "\"OccuranceMode\" Value=\"Not Related\"", "\"OccuranceProbability\"",
          "\"MinWarDurationInDays\" Value=\"25\"", "ClassName=\"DravonCustomRandomNewsRadioEntry\"",
          "\"LastingWinterEvent\"", "\"ItemPriceChangesEventSets\""})
    {
        EXPECT_NE(xml.find(fragment), std::string::npos) << fragment;
    }

    DravonCustomContentConfig tables;
    FillCustomScenarioTables(tables);
    ASSERT_TRUE(XMLSerializeToText(tables, text));
    const std::string tablesXml = text.Data;
    // D and Z stand for the groups 3 and 25 set by the fill. The quote before Male keeps it from
    // matching inside Female. The stimulant component shows that the pattern's remaining
    // components are written with their class.
    for (const char* fragment :
         {"\"ModstExtraPath\"", "\"TeperatureSettings\"", "\"MinTeperatureRange\"",
          "\"CrimeOutbreakDayLimists\"", "\"TwoLocationsBlockedTreshold\"",
          "\"BlockStartingFromGroup\" Value=\"D\"", "\"WinterBlockStartingFromGroup\" Value=\"Z\"",
          "\"OccuranceProbability\"", "Class=\"DravonVisitTypeDwellerJoinInfo\"",
          "\"Gender\" Value=\"Female\"", "\"Gender\" Value=\"Male\"",
          "Class=\"DravonCustomDwellerPatternDef\"", "Class=\"DravonStimulantComponentConfig\""})
    {
        EXPECT_NE(tablesXml.find(fragment), std::string::npos) << fragment;
    }

    RoomRecordsHolder room;
    FillRoomRecords(room);
    ASSERT_TRUE(XMLSerializeToText(room, text));
    // At least one of the three links has the kind that is written as Stairs, so kinds appear by
    // name and not as numbers.
    EXPECT_NE(std::string(text.Data).find("\"Type\" Value=\"Stairs\""), std::string::npos) << text.Data;
}

// The fills count on these values to be different from their own, so a changed default can turn a
// filled key into one that proves nothing.
TEST(CustomContentRecordDefaults, NewRecordsHoldTheirDefaults)
{
    const DravonCustomNewsRadioEntry entry;
    EXPECT_TRUE(entry.m_timeInDays);
    EXPECT_EQ(entry.m_occuranceMode, 0u);
    EXPECT_TRUE(entry.m_timeRange == DravonFloatRangeDef(0.0f, 0.0f));
    EXPECT_TRUE(entry.m_localizedEntry.IsEmpty());
    const DravonCustomRandomNewsRadioEntry random;
    // The derived entry keeps the default of its base and adds zeros for its own two fields.
    EXPECT_TRUE(random.m_timeInDays);
    EXPECT_EQ(random.m_occuranceProbability, 0.0f);
    EXPECT_EQ(random.m_minWarDurationInDays, 0u);
    EXPECT_STREQ(random.GetRTTIClass()->GetClassName(), "DravonCustomRandomNewsRadioEntry");
    // The derived record must be known as a kind of the base entry, since the news lists hold
    // both.
    EXPECT_TRUE(random.GetRTTIClass()->IsKindOf(DravonCustomNewsRadioEntry::GetStaticRTTIClass()));

    const DravonCustomContentWorkshopDweller dweller;
    EXPECT_EQ(dweller.m_workshopItemIndex, -1);
    EXPECT_EQ(dweller.m_portraitTextureBuf.Size(), 0);
    // The two packages share the extension dat, so the tag is what tells them apart: 0xdfedfe00
    // for a character and 0xffeffe00 for a scenario.
    EXPECT_EQ(dweller.GetFileTag(), 0xdfedfe00u);
    EXPECT_STREQ(dweller.GetFileExtension(), "dat");
    EXPECT_FALSE(dweller.m_dweller.m_contentGUID == kNullGUID) << "a new character has its own identity";
    const DravonCustomContentWorkshopScenario scenario;
    EXPECT_EQ(scenario.GetFileTag(), 0xffeffe00u);
    EXPECT_STREQ(scenario.GetFileExtension(), "dat");
    EXPECT_EQ(scenario.m_customDwellers.Size(), 0);

    const DravonRoomWalkLink link;
    EXPECT_TRUE(link.m_linkFrom == Vector());
    EXPECT_TRUE(link.m_linkTo == Vector());
    EXPECT_EQ(link.m_mask, 0u);
    EXPECT_EQ(link.GetKind(), 0u);
    EXPECT_FALSE(link.m_mandatory);
    EXPECT_TRUE(link.m_forwardEvaluationScript.IsEmpty() && link.m_backwardEvaluationScript.IsEmpty());
}

// Owned-pointer lists and the content manager create these by class name.
TEST(CustomContentRecordDefaults, ThePolymorphicRecordsAreMadeByName)
{
    for (const char* name : {"DravonCustomNewsRadioEntry", "DravonCustomRandomNewsRadioEntry",
                             "DravonCustomContentWorkshopDweller", "DravonCustomContentWorkshopScenario",
                             "DravonCustomContentDweller", "DravonCustomContentScenario"})
    {
        // The created object belongs to the caller, and the unique_ptr deletes it through the base
        // class.
        std::unique_ptr<RTTIPolyBaseClass> made(ClassFactory::Create(name));
        ASSERT_NE(made, nullptr) << name;
        // Compares the class name of the object itself, so a factory entry that makes some other
        // class under this name fails.
        EXPECT_STREQ(made->GetRTTIClass()->GetClassName(), name);
    }
    // An abstract class cannot be instantiated, so the factory has to answer with null.
    EXPECT_EQ(ClassFactory::Create("DravonCustomContentBase"), nullptr) << "the base is abstract";
}

TEST(CustomContentRecordDefaults, AFloatRangePrintsItsEnds)
{
    const DravonFloatRangeDef range(-1.5f, 8.0f);
    char buffer[64] = {};
    // The display function is taken from the class record and gets an untyped address, the buffer
    // and its size. The expected text has 22 characters, so with its closing zero it fits well
    // within the 64. Each end is printed with six decimals.
    GetRTTIClassOf<DravonFloatRangeDef>()->GetDisplayTextFunction()(RTTIObjectAddress(&range), buffer,
                                                                    sizeof(buffer));
    EXPECT_STREQ(buffer, "[-1.500000 : 8.000000]");
}
} // namespace
