// The property tables the editors rely on: the custom content base, the
// texture datum and the workshop scenario, as registered (names, kinds,
// order, factories), and a workshop scenario the way the editor publishes
// one, through the solid and the XML forms.
#include "game/config/CustomContentRecordFills.h"
#include "game/config/DravonTextureData.h"
#include "game/content/DravonCustomContentBase.h"
#include "game/content/DravonCustomContentWorkshopScenario.h"
#include "reflection/ClassFactory.h"
#include "reflection/RTTIClass.h"
#include "reflection/RTTIProperty.h"
#include "reflection/RTTIRegistration.h"
#include "reflection/SerializationMode.h"
#include "reflection/properties/DynarrayProperty.h"
#include "reflection/properties/ObjectProperties.h"
#include "reflection/xml/XMLObjectText.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace editorsupportregistrationstest
{
using namespace customcontenttest;

// One expected property. A zero elementTypeCode or a null recordClass means the row makes no claim
// there, and the test skips that check.
struct PropertyRow
{
    const char* name;
    u32 typeCode;
    // Arrays of values: the element's kind; embedded records and arrays of
    // them: the record's class.
    u32 elementTypeCode;
    const RTTIClass* recordClass;
};

// One class and what its registration must show. The order of the rows matters: row i is compared
// with the record's property i, so a property added, dropped or moved in a table needs the same
// change here.
struct RegistrationCase
{
    const RTTIClass* record;
    const char* className;
    // Whether the class carries a create function of its own. This is separate from the next flag:
    // DravonTextureData has such a function, yet ClassFactory::Create by its name gives null.
    bool creatable;
    bool inClassFactory;
    std::vector<PropertyRow> properties;
};

std::vector<RegistrationCase> Registrations()
{
    return {
        {DravonCustomContentBase::GetStaticRTTIClass(),
         "DravonCustomContentBase",
         false,
         false,
         {{"Name", kTypeArray, kTypeUnsignedShort, nullptr}, {"ContentGUID", kTypeGUID, 0, nullptr}}},
        {DravonTextureData::GetStaticRTTIClass(),
         "DravonTextureData",
         true,
         false,
         {{"TextureName", kTypeNameString, 0, nullptr}, {"TextureTileData", kTypeVector, 0, nullptr}}},
        {DravonCustomContentWorkshopScenario::GetStaticRTTIClass(),
         "DravonCustomContentWorkshopScenario",
         true,
         true,
         {{"Scenario", kTypeEmbeddedObject, 0, DravonCustomContentScenario::GetStaticRTTIClass()},
          {"CustomDwellers", kTypeArrayOfEmbeddedObjects, 0,
           DravonCustomContentWorkshopDweller::GetStaticRTTIClass()}}},
    };
}

// The record class an embedded property holds, or null.
const RTTIClass* RecordClassOf(const RTTIProperty& property)
{
    // An embedded property names its class itself. Any other kind is asked which class it would
    // make for an XML entry, which is how the "CustomDwellers" array gets its answer.
    if (const auto* embedded = dynamic_cast<const RTTIEmbeddedObjectPropertyBase*>(&property))
        return embedded->GetEmbeddedClass();
    const TiXmlElement entry("Entry");
    return property.GetXMLEntryClass(entry);
}

// Goes through each case in three stages: the class, its properties, then creation by name. The
// ASSERT lines guard the dereferences and indexing after them, and a failing one ends the whole
// test, so later cases are not reached.
TEST(EditorSupportRegistrations, EachTableHasItsPropertiesInOrderWithTheirKindsAndFactory)
{
    for (const RegistrationCase& registration : Registrations())
    {
        SCOPED_TRACE(registration.className);
        const RTTIClass* record = registration.record;
        ASSERT_NE(record, nullptr);
        EXPECT_STREQ(record->GetClassName(), registration.className);
        // Every one sits directly on the root of the reflected records.
        EXPECT_EQ(record->GetBaseClass(), nullptr);
        EXPECT_EQ(record->GetCreateFunction() != nullptr, registration.creatable);

        const Dynarray<RTTIProperty*>& properties = record->GetProperties();
        // The sizes must agree before the loop, since the loop runs to the record's own count and
        // indexes the expected rows with it.
        ASSERT_EQ(properties.Size(), static_cast<i32>(registration.properties.size()));
        for (i32 i = 0; i < properties.Size(); ++i)
        {
            const PropertyRow& row = registration.properties[static_cast<size_t>(i)];
            const RTTIProperty& property = *properties[i];
            SCOPED_TRACE(row.name);
            EXPECT_STREQ(property.GetName(), row.name);
            EXPECT_EQ(property.GetTypeCode(), row.typeCode);
            if (row.elementTypeCode != 0)
            {
                // The cast fits only arrays of u16, which suits the single row with an element
                // kind, the "Name" text. A row for an array of another element type would fail at
                // the null check below and needs its own cast.
                const auto* array = dynamic_cast<const RTTIDynarrayProperty<u16, Dynarray<u16>>*>(&property);
                ASSERT_NE(array, nullptr);
                EXPECT_EQ(array->GetElementTypeCode(), row.elementTypeCode);
            }
            if (row.recordClass != nullptr)
                EXPECT_EQ(RecordClassOf(property), row.recordClass);
        }

        LogCapture log;
        std::unique_ptr<RTTIPolyBaseClass> made(ClassFactory::Create(registration.className));
        // Null is the expected result for two of the three classes, so the checks on the made
        // object run only for the workshop scenario.
        EXPECT_EQ(made != nullptr, registration.inClassFactory);
        if (made != nullptr)
        {
            // The factory knows the base by name even though GetBaseClass above is null for the
            // same record.
            EXPECT_STREQ(ClassFactory::GetBaseClassName(record->GetClassId()), "RTTIPropertiesBase");
            // Empty: no name, no characters (the identity is a fresh one).
            const auto* package = dynamic_cast<const DravonCustomContentWorkshopScenario*>(made.get());
            // The cast is fixed to one class. Marking a second class as inClassFactory would stop
            // the test here until this block tells them apart.
            ASSERT_NE(package, nullptr);
            EXPECT_TRUE(package->m_scenario.m_name.IsEmpty());
            EXPECT_TRUE(package->m_customDwellers.IsEmpty());
        }
    }

    // The texture datum's factory makes one that shows the whole texture.
    alignas(DravonTextureData) unsigned char storage[sizeof(DravonTextureData)];
    // The create function builds the object inside the local buffer, which is why the buffer takes
    // the type's size and alignment.
    auto* made = static_cast<DravonTextureData*>(
        DravonTextureData::GetStaticRTTIClass()->GetCreateFunction()(storage));
    ASSERT_NE(made, nullptr);
    EXPECT_TRUE(made->m_textureName.IsEmpty());
    EXPECT_EQ(made->m_textureTileData.z, 1.0f);
    EXPECT_EQ(made->m_textureTileData.w, 1.0f);
    // The memory is on the stack, so the object is ended by calling its destructor directly;
    // delete would be wrong here.
    made->~DravonTextureData();
}

// A scenario as the editor publishes it: three characters in the player's
// order, each with both portraits on tiles of their own.
void FillPublishedScenario(DravonCustomContentWorkshopScenario& package)
{
    SetName(package.m_scenario, u"The square at dusk");
    package.m_scenario.m_warDurationInDays = 35;
    package.m_scenario.m_winterStartEnum = 2;
    package.m_scenario.m_dwellerIndexes.Add(1);
    // The second name has a letter outside Latin-1, so a form that narrowed names to one byte per
    // character would lose it.
    const char16_t* names[] = {u"Wren", u"Odile \u0141", u"Pim"};
    for (int i = 0; i < 3; ++i)
    {
        DravonCustomContentWorkshopDweller dweller;
        // The numbers differ for each character: 40 and 0 for the first, 41 and 7 for the second,
        // 42 and 14 for the third.
        FillWorkshopDweller(dweller, names[i], static_cast<u32>(40 + i), static_cast<u8>(i * 7));
        const std::string portrait = "Custom/Portraits/" + std::to_string(i);
        dweller.m_dweller.m_portraitTextureData.m_textureName.Set(portrait.c_str());
        // The second component carries the character's index, so the third portrait has 2.0 there,
        // and the test reads that value back to tell the tiles apart.
        dweller.m_dweller.m_portraitTextureData.m_textureTileData =
            Vector(1.0f, static_cast<float>(i), 2.0f, 4.0f);
        dweller.m_dweller.m_portraitEyesClosedTextureData.m_textureName.Set((portrait + "_Closed").c_str());
        dweller.m_dweller.m_portraitEyesClosedTextureData.m_textureTileData = Vector(0.5f, 0.0f, 2.0f, 4.0f);
        package.m_scenario.m_customDwellerGuids.Add(dweller.m_dweller.m_contentGUID);
        package.m_customDwellers.Add(dweller);
    }
}

// Copies the names out in list order, so one comparison covers both the count and the sequence.
std::vector<std::string> PortraitsInOrder(const DravonCustomContentWorkshopScenario& package)
{
    std::vector<std::string> portraits;
    for (const DravonCustomContentWorkshopDweller& dweller : package.m_customDwellers)
        portraits.push_back(dweller.m_dweller.m_portraitTextureData.m_textureName.c_str());
    return portraits;
}

struct Form
{
    const char* name;
    // Writes the first record and reads it into the second; false when either half fails, and a
    // failed write means the read is not tried.
    std::function<bool(const DravonCustomContentWorkshopScenario&, DravonCustomContentWorkshopScenario&)>
        roundTrip;
};

TEST(EditorSupportRegistrations, AWorkshopScenarioComesBackWithItsCharactersInOrderFromBothForms)
{
    const Form forms[] = {
        {"solid",
         [](const DravonCustomContentWorkshopScenario& written, DravonCustomContentWorkshopScenario& read)
         {
             Dynarray<u8> image;
             // The solid writer is called on a non-const object, hence the cast. The same written
             // record serves the XML form next and the final comparison, so the writer must leave
             // it unchanged.
             auto& source = const_cast<DravonCustomContentWorkshopScenario&>(written);
             return source.SolidSerializeToImage(image, 0) &&
                    read.SolidDeserializeFromImage(image.Data, static_cast<u32>(image.Size()), 0);
         }},
        {"XML",
         [](const DravonCustomContentWorkshopScenario& written, DravonCustomContentWorkshopScenario& read)
         {
             Dynarray<char> text;
             return XMLSerializeToText(written, text) &&
                    XMLDeserializeFromText(read, text.Data, "workshop scenario.xml");
         }},
    };
    // Filled once and shared by both forms, while the record read into is new for each.
    DravonCustomContentWorkshopScenario written;
    FillPublishedScenario(written);
    for (const Form& form : forms)
    {
        SCOPED_TRACE(form.name);
        // Read over a record that already holds a character: reading
        // replaces the list, it does not add to it.
        DravonCustomContentWorkshopScenario read;
        DravonCustomContentWorkshopDweller stale;
        FillWorkshopDweller(stale, u"Stale", 3, 1);
        read.m_customDwellers.Add(stale);

        LogCapture log;
        ASSERT_TRUE(form.roundTrip(written, read)) << log.All();
        // Had reading added to the list, the stale character would make four entries and this
        // would fail.
        EXPECT_EQ(
            PortraitsInOrder(read),
            (std::vector<std::string>{"Custom/Portraits/0", "Custom/Portraits/1", "Custom/Portraits/2"}));
        ASSERT_EQ(read.m_scenario.m_customDwellerGuids.Size(), 3);
        // The scenario refers to its characters by GUID, so entry i of that list must still match
        // character i after the trip.
        for (i32 i = 0; i < 3; ++i)
            EXPECT_TRUE(read.m_scenario.m_customDwellerGuids[i] ==
                        read.m_customDwellers[i].m_dweller.m_contentGUID)
                << i;
        EXPECT_EQ(read.m_customDwellers[2].m_dweller.m_portraitTextureData.m_textureTileData.y, 2.0f);
        // Compares the two as whole records, where the checks above look at single fields.
        EXPECT_TRUE(ObjectsEqual(static_cast<const RTTIPolyBaseClass*>(&read),
                                 static_cast<const RTTIPolyBaseClass*>(&written)));
    }
}
} // namespace editorsupportregistrationstest
