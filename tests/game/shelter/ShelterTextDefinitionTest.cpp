/*
 * Checks the records that describe a shelter in text, all from one filled sample definition. The
 * fill puts one element into each list; the form cases copy single elements out of it and feed
 * them, with the whole definition and the stimulants, to one parameterised test. The other tests
 * look at the key lists, at how numbers and names turn into count classes, at reading an older
 * class version and at Reset. A key added to a record needs its value in the fill and its name in
 * the key table.
 */
#include "game/content/CatalogueRecordForms.h"
#include "game/shelter/DravonShelterTextDefinition.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <tinyxml.h>

#include <string>
#include <vector>

// The shelter description records: both stored forms of each, their keys,
// count classes stored by name, descriptions of class version 1 without
// child texts, and the description's Reset.
namespace sheltertextdefinitiontest
{
using recordforms::FormCase;
using recordforms::KeyCase;
using recordforms::MakeFormCase;

NameString N(const char* text)
{
    return NameString(text);
}

// Each list gets exactly one element, which ElementCase relies on when it takes index 0. The fill
// appends, so it has to be given a fresh definition: a second call would leave two elements per
// list.
void FillDefinition(DravonShelterTextDefinition& d)
{
    DravonShelterOpeningTextDefinition& opening = d.m_openingTexts[d.m_openingTexts.Grow(1, true)];
    opening.m_text = N("Open");
    opening.m_depressionModifierFrom = -2;
    opening.m_depressionModifierTo = 3;
    DravonShelterChairsAndArmChairsTextDefinition& chairs = d.m_chairsTexts[d.m_chairsTexts.Grow(1, true)];
    chairs.m_text = N("Chairs");
    chairs.m_chairsCount = kShelterCountOne;
    chairs.m_armchairsCount = kShelterCountMany;
    DravonShelterBedsTextDefinition& beds = d.m_bedsTexts[d.m_bedsTexts.Grow(1, true)];
    beds.m_text = N("Beds");
    beds.m_bedsCount = kShelterCountZero;
    DravonShelterRadioTextDefinition& radio = d.m_radioTexts[d.m_radioTexts.Grow(1, true)];
    radio.m_text = N("Radio");
    radio.m_radioCount = kShelterCountMany;
    DravonShelterGuitarAndIvraTextDefinition& guitar = d.m_guitarTexts[d.m_guitarTexts.Grow(1, true)];
    guitar.m_text = N("Guitar");
    guitar.m_ivrasCount = kShelterCountOne;
    guitar.m_guitarsCount = kShelterCountZero;
    DravonShelterBooksTextDefinition& books = d.m_bookTexts[d.m_bookTexts.Grow(1, true)];
    books.m_text = N("Books");
    books.m_booksCountFrom = 1;
    books.m_booksCountTo = 4;
    DravonShelterClosingTextDefinition& closing = d.m_closingTexts[d.m_closingTexts.Grow(1, true)];
    closing.m_text = N("Close");
    closing.m_depressionModifierTo = 7;
    DravonShelterDefenceTextDefinition& defence = d.m_defenceTexts[d.m_defenceTexts.Grow(1, true)];
    defence.m_text = N("Defence");
    defence.m_defenceValueFrom = -100;
    defence.m_defenceValueTo = 9;
    DravonShelterChildTextDefinition& child = d.m_childTexts[d.m_childTexts.Grow(1, true)];
    child.m_text = N("Child");
    child.m_parameterName = N("Hungry");
    child.m_parameterLevel = 2;
    // The stimulants are a single record inside the definition and not a list, so nothing has to
    // grow here.
    DravonShelterStimulantsTextDefinition& s = d.m_stimulantsTexts;
    s.m_consumeCoffee = N("Coffee");
    s.m_consumeCigarettes = N("Cigarettes");
    s.m_lackOfCoffee = N("NoCoffee");
    s.m_lackOfCigarettes = N("NoCigarettes");
    s.m_lackOfCoffeeAndCigarettes = N("NoBoth");
}

// Each element record filled through the definition's fill.
template <class T> FormCase ElementCase(const char* name, DynarraySafe<T> DravonShelterTextDefinition::*list)
{
    // The member pointer is captured by value because the stored function runs long after this
    // call has returned. It fills a whole definition and copies one element out, so the sample
    // values stay in one place.
    return MakeFormCase<T>(name,
                           [list](T& element)
                           {
                               DravonShelterTextDefinition filled;
                               FillDefinition(filled);
                               element = (filled.*list)[0];
                           });
}

std::vector<FormCase> FormCases()
{
    return {
        MakeFormCase<DravonShelterTextDefinition>("Definition", &FillDefinition),
        ElementCase("Opening", &DravonShelterTextDefinition::m_openingTexts),
        ElementCase("Chairs", &DravonShelterTextDefinition::m_chairsTexts),
        ElementCase("Beds", &DravonShelterTextDefinition::m_bedsTexts),
        ElementCase("Radio", &DravonShelterTextDefinition::m_radioTexts),
        ElementCase("Guitar", &DravonShelterTextDefinition::m_guitarTexts),
        ElementCase("Books", &DravonShelterTextDefinition::m_bookTexts),
        ElementCase("Closing", &DravonShelterTextDefinition::m_closingTexts),
        ElementCase("Defence", &DravonShelterTextDefinition::m_defenceTexts),
        ElementCase("Child", &DravonShelterTextDefinition::m_childTexts),
        MakeFormCase<DravonShelterStimulantsTextDefinition>(
            "Stimulants", [](DravonShelterStimulantsTextDefinition& s)
            {
                // ElementCase takes a pointer to a list member, which the stimulants are not, so
                // their case does the same copy by hand.
                DravonShelterTextDefinition filled;
                FillDefinition(filled);
                s = filled.m_stimulantsTexts;
            }),
    };
}

class ShelterTextRecordForms : public ::testing::TestWithParam<FormCase>
{
};

TEST_P(ShelterTextRecordForms, AFilledRecordReadsBackEqualFromBothForms)
{
    GetParam().check();
}

// The case names become parts of the test names, so they have to be unique and made of letters,
// digits and underscores only.
INSTANTIATE_TEST_SUITE_P(ShelterTexts, ShelterTextRecordForms, ::testing::ValuesIn(FormCases()),
                         [](const ::testing::TestParamInfo<FormCase>& info) { return info.param.name; });

TEST(ShelterTextRecordKeys, EachRecordHoldsItsKeysInFileOrder)
{
    // The keys are compared as literal text and in order, so each has to be spelled exactly as the
    // record registers it. Only "Child texts" carries an @2 mark, and the version test below shows
    // the same key absent at version 1.
    const std::vector<KeyCase> cases = {
        {"Definition",
         DravonShelterTextDefinition::GetStaticRTTIClass(),
         2,
         {"Opening texts#500000", "Chairs texts#500000", "Beds texts#500000", "Radio texts#500000",
          "Guitar texts#500000", "Book texts#500000", "Closeing texts#500000", "Defence texts#500000",
          "Stimulants texts#500000", "Child texts@2#500000"}},
        {"Opening", DravonShelterOpeningTextDefinition::GetStaticRTTIClass(), 0,
         {"Text", "Depression modifier from", "Depression modifier to"}},
        {"Closing", DravonShelterClosingTextDefinition::GetStaticRTTIClass(), 0,
         {"Text", "Depression modifier from", "Depression modifier to"}},
        {"Chairs", DravonShelterChairsAndArmChairsTextDefinition::GetStaticRTTIClass(), 0,
         {"Text", "Chairs count#80", "Armchairs count#80"}},
        {"Beds", DravonShelterBedsTextDefinition::GetStaticRTTIClass(), 0, {"Text", "Beds count#80"}},
        {"Radio", DravonShelterRadioTextDefinition::GetStaticRTTIClass(), 0, {"Text", "Radio count#80"}},
        {"Guitar", DravonShelterGuitarAndIvraTextDefinition::GetStaticRTTIClass(), 0,
         {"Text", "Ivras count#80", "Guitars count#80"}},
        {"Books", DravonShelterBooksTextDefinition::GetStaticRTTIClass(), 0,
         {"Text", "Books count from", "Books count to"}},
        {"Defence", DravonShelterDefenceTextDefinition::GetStaticRTTIClass(), 0,
         {"Text", "Defence value from", "Defence value to"}},
        {"Child", DravonShelterChildTextDefinition::GetStaticRTTIClass(), 0,
         {"Text", "Parameter Name", "Parameter Level"}},
        {"Stimulants", DravonShelterStimulantsTextDefinition::GetStaticRTTIClass(), 0,
         {"ConsumeCoffee", "ConsumeCigarettes", "LackOfCoffee", "LackOfCigarettes", "LackOfCoffeAndCigarettes"}},
    };
    for (const KeyCase& testCase : cases)
        recordforms::ExpectKeys(testCase);
}

TEST(ShelterTextCountClasses, FreshEntriesAreInvalidWhichNoCountEverIs)
{
    // Invalid as the starting value keeps an entry whose count was never set from matching a real
    // number of items, since the rows below never give Invalid.
    EXPECT_EQ(DravonShelterBedsTextDefinition().m_bedsCount, kShelterCountInvalid);
    EXPECT_EQ(DravonShelterRadioTextDefinition().m_radioCount, kShelterCountInvalid);
    const DravonShelterChairsAndArmChairsTextDefinition chairs;
    EXPECT_EQ(chairs.m_chairsCount, kShelterCountInvalid);
    EXPECT_EQ(chairs.m_armchairsCount, kShelterCountInvalid);
    const DravonShelterGuitarAndIvraTextDefinition guitar;
    EXPECT_EQ(guitar.m_ivrasCount, kShelterCountInvalid);
    EXPECT_EQ(guitar.m_guitarsCount, kShelterCountInvalid);
    EXPECT_EQ(DravonShelterChildTextDefinition().m_parameterLevel, 0);

    struct Row
    {
        i32 count;
        DravonShelterCountClass countClass;
    };
    // The rows sit on the borders of the classes: 0 and anything negative is Zero, 1 alone is One,
    // and Many starts at 2.
    for (const Row row : {Row{-3, kShelterCountZero}, Row{0, kShelterCountZero}, Row{1, kShelterCountOne},
                          Row{2, kShelterCountMany}, Row{40, kShelterCountMany}})
    {
        SCOPED_TRACE(row.count);
        EXPECT_EQ(ShelterCountClassOf(row.count), row.countClass);
        EXPECT_NE(ShelterCountClassOf(row.count), kShelterCountInvalid);
    }
}

TEST(ShelterTextCountClasses, AreStoredByTheNamesOfTheirValues)
{
    const RTTIClass& record = *DravonShelterGuitarAndIvraTextDefinition::GetStaticRTTIClass();
    // The position of a name is the value of its count class, so this list has to keep the order
    // of the enumeration. Each name is checked both ways: "One" is read as 1, and 1 is written
    // back as "One".
    const char* const names[] = {"Invalid", "Zero", "One", "Many"};
    for (u32 value = 0; value < 4; ++value)
    {
        SCOPED_TRACE(names[value]);
        DravonShelterGuitarAndIvraTextDefinition entry;
        ASSERT_TRUE(record.SetPropertyFromString(RTTIObjectAddress(&entry), "Guitars count", names[value]));
        EXPECT_EQ(entry.m_guitarsCount, value);
        EXPECT_STREQ(record.GetPropertyValueAsString(RTTIObjectAddress(&entry), "Guitars count"), names[value]);
    }

    // A name that is no count class is refused and leaves the value.
    LogCapture log;
    DravonShelterGuitarAndIvraTextDefinition entry;
    // Set to something other than the Invalid of a fresh entry, so that a kept value can be told
    // from one that was reset.
    entry.m_ivrasCount = kShelterCountOne;
    TiXmlElement element("Object");
    TiXmlElement properties("Properties");
    properties.SetAttribute("ClassName", DravonShelterGuitarAndIvraTextDefinition::kRTTIClassName);
    TiXmlElement prop("Prop");
    prop.SetAttribute("Name", "Ivras count");
    prop.SetAttribute("Value", "Several");
    // TinyXML inserts a copy of the element, so the attributes have to be set before this call,
    // and the properties are put into the object only once both keys are inside.
    properties.InsertEndChild(prop);
    TiXmlElement guitars("Prop");
    guitars.SetAttribute("Name", "Guitars count");
    guitars.SetAttribute("Value", "Many");
    properties.InsertEndChild(guitars);
    element.InsertEndChild(properties);
    record.XMLDeserializeProperties(RTTIObjectAddress(&entry), element, 0);
    EXPECT_EQ(entry.m_ivrasCount, kShelterCountOne);
    EXPECT_EQ(entry.m_guitarsCount, kShelterCountMany) << "the next key is still read";
    EXPECT_GE(log.Count("Several"), 1) << log.All();
}

TEST(ShelterTextDefinitionVersions, ADescriptionOfVersionOneHasNoChildTexts)
{
    DravonShelterTextDefinition written;
    FillDefinition(written);
    DravonShelterTextDefinition read;
    // The target starts empty, so an empty child list means that nothing was read into it. The
    // defence and stimulant values show that the other keys still arrive in their places.
    recordforms::ReadAsWrittenAtVersion(written, 1, read);
    EXPECT_TRUE(read.m_childTexts.IsEmpty());
    ASSERT_EQ(read.m_defenceTexts.Size(), 1);
    EXPECT_EQ(read.m_defenceTexts[0].m_defenceValueFrom, -100);
    EXPECT_EQ(read.m_stimulantsTexts.m_lackOfCoffeeAndCigarettes, N("NoBoth"));
}

TEST(ShelterTextDefinitionReset, EmptiesEveryListAndStimulantKeyButKeepsTheMark)
{
    DravonShelterTextDefinition definition;
    FillDefinition(definition);
    // The mark is not among the keys listed in the key test, so the comparison of properties below
    // says nothing about it and it needs its own check at the end.
    definition.m_singleDwellerMark = 1;

    definition.Reset();

    const DravonShelterTextDefinition fresh;
    EXPECT_TRUE(DravonShelterTextDefinition::GetStaticRTTIClass()->PropertiesEqual(
        RTTIObjectAddress(&definition), RTTIObjectAddress(&fresh)));
    EXPECT_TRUE(definition.m_openingTexts.IsEmpty());
    // Stricter than an empty list, which could still hold on to its memory.
    EXPECT_EQ(definition.m_childTexts.Data, nullptr) << "the lists' storage is freed";
    EXPECT_TRUE(definition.m_stimulantsTexts.m_consumeCoffee.IsEmpty());
    EXPECT_EQ(definition.m_singleDwellerMark, 1);
}
} // namespace sheltertextdefinitiontest
