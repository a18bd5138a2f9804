// The visit entry as a reflected record: its keys in order with their
// flags, since-versions and editor groups, its enumerations written by
// name in the XML form, and what it asks of the resources: its visitor
// templates requested through the real template manager, its portrait
// named for packing.
#include "game/story/visits/DravonVisitEntry.h"
#include "resources/templates/EntityTemplateStub.h"
#include "resources/templates/TemplateManager.h"
#include "support/BuiltDataFixture.h"
#include "support/SourcePaths.h"

#include "reflection/RTTIClass.h"
#include "reflection/RTTIProperty.h"
#include "reflection/xml/XMLObjectText.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

namespace
{
using VisitEntryResources = BuiltDataFixture;
// This must name a template in the source data folder, since the resource test looks up its stub
// after building that data.
constexpr const char* kSampleDweller = "Characters/DwellerEntity";
} // namespace

// Each property is compared with the table at its own index, so a key that is added, moved or
// renamed fails here until the table follows.
TEST(VisitEntryRecord, TheKeysComeInOrderWithTheirFlagsVersionsAndGroups)
{
    const struct
    {
        const char* name;
        u32 flags;
        u32 since;
    } keys[] = {
        {"Name", 0, 0},
        {"Type", 0x80, 0},
        {"VisitTitle", 0, 0},
        {"VisitDescription", 0, 0},
        {"TemplatesToSpawn", 0, 0},
        {"TagsForSawnedEntities", 0, 0},
        {"SpeechTagsForSawnedEntities", 0, 0},
        {"SpeechVariantForSawnedEntities", 0, 0},
        {"PortraitTextureName", 0x800, 0},
        {"PortraitTextureTileData", 0, 0},
        {"State", 0x2, 0},
        {"ChildDependency", 0x80, 2},
        {"isImportant", 0, 4},
        {"isRepetable", 0, 4},
        {"FixedSpawnHour", 0, 4},
        {"FixedExitHour", 0, 5},
        {"Postpone", 0, 0},
        {"CanBePostponed", 0, 0},
        {"NeverendingPostpone", 0, 3},
        {"FixedDaysPostpone", 0, 3},
        {"Postponed", 0x2, 0},
        {"PostponedVisitDescription", 0, 0},
        {"PostponedVisitTitle", 0, 0},
        {"Story", 0, 0},
        {"StoryEnabled", 0, 0},
        {"InitialVisit", 0, 0},
        {"PositiveNextVisitName", 0, 0},
        {"NegativeNextVisitName", 0, 0},
    };
    const RTTIClass* record = RTTIClassRegistry::GetInstance().FindClass("DravonVisitEntry");
    ASSERT_NE(record, nullptr);
    // The class version goes with the highest since-version in the table, the 5 of FixedExitHour.
    EXPECT_EQ(record->GetVersion(), 5u);
    const Dynarray<RTTIProperty*>& properties = record->GetProperties();
    // This has to stop the test on a mismatch: the loop below runs to the record's size and would
    // read past the end of the table if the record had more keys.
    ASSERT_EQ(properties.Size(), static_cast<i32>(std::size(keys)));
    for (i32 i = 0; i < properties.Size(); ++i)
    {
        // The loop checks the same three things for 28 keys, so the trace names the one that
        // failed.
        SCOPED_TRACE(keys[i].name);
        EXPECT_STREQ(properties[i]->GetName(), keys[i].name);
        EXPECT_EQ(properties[i]->GetFlags(), keys[i].flags);
        EXPECT_EQ(properties[i]->GetSinceVersion(), keys[i].since);
    }
    // Index 8 is PortraitTextureName, the one key in the table with flag 0x800.
    EXPECT_STREQ(static_cast<const char*>(properties[8]->GetExtraData()), "Textures");
    // The groups head the postpone keys and the story keys.
    EXPECT_EQ(static_cast<const RTTIPropertyGroup*>(properties[16])->GetCount(), 6);
    // Index 16 is Postpone, whose 6 members are indices 17 to 22. Index 23 is Story, whose 4
    // members are 24 to 27, the end of the table. The casts hold only for group entries, so a key
    // inserted earlier means changing these indices too.
    EXPECT_EQ(static_cast<const RTTIPropertyGroup*>(properties[23])->GetCount(), 4);
}

TEST(VisitEntryRecord, TheXMLFormNamesTheTypeAndTheChildDependency)
{
    DravonVisitEntry visit;
    // The default is a quest, so the trader set below can only come back from the text and not
    // from a fresh object.
    EXPECT_EQ(visit.m_type, kVisitTypeQuest);
    visit.m_name = NameString("Pedlar");
    visit.m_type = kVisitTypeTrader;
    visit.m_childDependency = DravonVisitEntry::kOnlyWhenChildNeverPresent;
    visit.m_fixedExitHour = 17;
    visit.m_postponed = true;
    Dynarray<char> text;
    ASSERT_TRUE(XMLSerializeToText(visit, text));
    // The terminator is added so that the buffer can be read as a C string on the next line.
    text.Add('\0');
    const std::string xml(text.begin());
    EXPECT_NE(xml.find("\"Trader\""), std::string::npos) << xml;
    // The text written for this value is a label of its own, not the C++ name of the enumerator,
    // so changing the label would change the stored form.
    EXPECT_NE(xml.find("\"Only when child WAS NEVER present\""), std::string::npos) << xml;

    DravonVisitEntry read;
    ASSERT_TRUE(XMLDeserializeFromText(read, xml.c_str(), "test"));
    EXPECT_EQ(read.m_name, NameString("Pedlar"));
    EXPECT_EQ(read.m_type, kVisitTypeTrader);
    EXPECT_EQ(read.m_childDependency, DravonVisitEntry::kOnlyWhenChildNeverPresent);
    EXPECT_EQ(read.m_fixedExitHour, 17);
    // Postponed carries flag 0x2 in the table above and must still survive the XML form.
    EXPECT_TRUE(read.m_postponed);
    // The panel's texts follow the postponement.
    read.m_visitTitle = NameString("VISIT_PEDLAR");
    // Both titles are filled in, so the two checks below differ in m_postponed alone.
    read.m_postponedVisitTitle = NameString("VISIT_PEDLAR_AGAIN");
    EXPECT_EQ(read.GetTitle(), NameString("VISIT_PEDLAR_AGAIN"));
    read.m_postponed = false;
    EXPECT_EQ(read.GetTitle(), NameString("VISIT_PEDLAR"));
}

TEST_F(VisitEntryResources, TheVisitorTemplatesAreRequestedAndThePortraitNamed)
{
    BuildAndMount(testsupport::DataSourceDir());
    EntityTemplateStub* stub = TemplateManager::Get().FindStub(kSampleDweller);
    ASSERT_NE(stub, nullptr);
    // The template must not be held yet, or the later check would pass without the request having
    // done anything.
    ASSERT_EQ(stub->GetHeldTemplate(), nullptr);
    DravonVisitEntry visit;
    // The unknown name stands first on purpose: the request has to get past it to reach the real
    // template behind it.
    visit.m_templatesToSpawn.Add(NameString("NoSuchVisitorTemplate"));
    visit.m_templatesToSpawn.Add(NameString(kSampleDweller));

    visit.RequestTemplates();
    EXPECT_NE(stub->GetHeldTemplate(), nullptr);

    DynarraySafe<NameString> names;
    visit.CollectResourceNames(0, names);
    // The visit lists two templates by now and still reports no name, so visitor templates are not
    // among the names collected here.
    EXPECT_EQ(names.Size(), 0);
    visit.m_portraitTextureName = NameString("Portraits/Pedlar");
    visit.CollectResourceNames(0, names);
    // The same array is used again. It was empty before, so the one name in it comes from the
    // portrait.
    ASSERT_EQ(names.Size(), 1);
    EXPECT_EQ(names[0], NameString("Portraits/Pedlar"));
}
