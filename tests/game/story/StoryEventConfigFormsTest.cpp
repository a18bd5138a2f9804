// The story-event configuration through its two forms: the solid form the
// game reads (without the editor's bar colours) and the XML form of the
// sources; files of the first entry version; the event classes the lists
// create by name.
#include "StoryEventConfigFills.h"
#include "reflection/ClassFactory.h"
#include "reflection/RTTIClass.h"
#include "reflection/SolidStream.h"
#include "reflection/xml/XMLObjectText.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace
{
using namespace storyeventtest;

// The record is passed apart from the object so that a test can write an object with a record
// other than its class's own, as the version test does. EXPECT is used because gtest's ASSERT
// macros need a function that returns void.
std::vector<u8> StoryEventSolidPayload(const RTTIClass* record, const void* address)
{
    // The buffer gets exactly the measured size, so measuring and writing have to agree. Writing
    // too much sets the overflow flag; writing too little leaves zero bytes at the end, which the
    // readers' check for remaining bytes can catch.
    const u32 size = record->MeasureSolidProperties(address, 0);
    std::vector<u8> bytes(size);
    SolidWriter writer(bytes.data(), size, 0);
    record->SolidSerializeProperties(writer, address);
    EXPECT_FALSE(writer.HasOverflowed());
    return bytes;
}

std::vector<u8> StoryEventSolidPayload(const DravonStoryEventConfig& config)
{
    return StoryEventSolidPayload(DravonStoryEventConfig::GetStaticRTTIClass(), RTTIObjectAddress(&config));
}

// True only if the read succeeds and uses up every byte, so a reader that stops early counts as a
// failure.
bool StoryEventReadSolid(const std::vector<u8>& bytes, DravonStoryEventConfig& config)
{
    SolidReader reader(bytes.data(), static_cast<u32>(bytes.size()), 0);
    const bool read = DravonStoryEventConfig::GetStaticRTTIClass()->SolidDeserializeProperties(
        reader, RTTIObjectAddress(&config));
    return read && reader.GetRemaining() == 0;
}

// The comparison includes the bar colour although the solid form leaves it out; the solid-form
// test relies on that.
bool StoryEventConfigsEqual(const DravonStoryEventConfig& a, const DravonStoryEventConfig& b)
{
    return DravonStoryEventConfig::GetStaticRTTIClass()->PropertiesEqual(RTTIObjectAddress(&a),
                                                                         RTTIObjectAddress(&b));
}

// Every event of `config`, in group and list order.
std::vector<DravonStoryEventConfigEntry*> StoryEventAllEntries(DravonStoryEventConfig& config)
{
    // The pointers still belong to the groups and last only as long as their events. They are not
    // const, so tests can change the events of `config` through them.
    std::vector<DravonStoryEventConfigEntry*> entries;
    for (DravonStoryEventGroupConfigEntry& group : config.m_eventGroups)
    {
        for (DravonStoryEventConfigEntry* entry : group.m_events)
            entries.push_back(entry);
    }
    return entries;
}

// The class names of the events, which the lists store them by.
std::vector<std::string> StoryEventClassNames(DravonStoryEventConfig& config)
{
    // The name comes from the object's own class, not from the pointer's type, so a theft event
    // gives "DravonStoryEventItemsStolenEntry" even through a base pointer.
    std::vector<std::string> names;
    for (const DravonStoryEventConfigEntry* entry : StoryEventAllEntries(config))
        names.push_back(entry->GetRTTIClass()->GetClassName());
    return names;
}
} // namespace

// Compares twice: the copy first differs from the source, then equals it once the source's colours
// go from 4 to the default. That proves the colour is the only key lost.
TEST(StoryEventConfigForms, TheSolidFormKeepsEveryEventButTheBarColours)
{
    DravonStoryEventConfig written;
    FillStoryEventConfig(written);
    DravonStoryEventConfig read;
    ASSERT_TRUE(StoryEventReadSolid(StoryEventSolidPayload(written), read));

    EXPECT_EQ(StoryEventClassNames(read), StoryEventClassNames(written));
    // The expected list is written out in the order of the fill: two plain events, two thefts, one
    // attack. Comparing only with `written` would miss a class name that is wrong on both sides.
    EXPECT_EQ(
        StoryEventClassNames(read),
        (std::vector<std::string>{"DravonStoryEventConfigEntry", "DravonStoryEventConfigEntry",
                                  "DravonStoryEventItemsStolenEntry", "DravonStoryEventItemsStolenEntry",
                                  "DravonStoryEventShelterAttackedConfigEntry"}));
    EXPECT_FALSE(StoryEventConfigsEqual(written, read)) << "the bar colours stay behind";
    for (DravonStoryEventConfigEntry* entry : StoryEventAllEntries(read))
        EXPECT_EQ(entry->m_barColor, DravonStoryEventConfigEntry::kDefaultBarColor);
    // Changes the source, not the copy, so the copy is compared just as it was read.
    for (DravonStoryEventConfigEntry* entry : StoryEventAllEntries(written))
        entry->m_barColor = DravonStoryEventConfigEntry::kDefaultBarColor;
    EXPECT_TRUE(StoryEventConfigsEqual(written, read));
}

// Compares bytes rather than objects, since a colour that was written and then skipped on reading
// would pass the round trip.
TEST(StoryEventConfigForms, TheBarColourLeavesNoTraceInTheSolidBytes)
{
    DravonStoryEventConfig plain;
    FillStoryEventConfig(plain);
    DravonStoryEventConfig recoloured;
    FillStoryEventConfig(recoloured);
    for (DravonStoryEventConfigEntry* entry : StoryEventAllEntries(recoloured))
        entry->m_barColor = 300;
    // The two sources differ only in their colours, 4 against 300, so any difference in length or
    // content would come from the colour.
    EXPECT_EQ(StoryEventSolidPayload(plain), StoryEventSolidPayload(recoloured));
}

TEST(StoryEventConfigForms, TheXMLFormKeepsEveryKeyWithTheBarColours)
{
    DravonStoryEventConfig written;
    FillStoryEventConfig(written);
    Dynarray<char> text;
    ASSERT_TRUE(XMLSerializeToText(written, text));
    // The text is taken as a C string, so the serializer has to end it with a zero.
    const std::string xml = text.Data;
    // The round trip alone cannot see a key that is misspelt the same way in writing and reading,
    // so these fragments pin the spelling. They also pin how values are written: the gender by
    // name, a true flag as 1, and a negative number with its sign.
    for (const char* fragment : {"\"Bar color\" Value=\"4\"", "Class=\"DravonStoryEventItemsStolenEntry\"",
                                 "\"Gender\" Value=\"Female\"", "\"ValueTreshold\"", "\"Module Descriptors\"",
                                 "\"Connect To\" Value=\"-1\"", "\"Visible next morning\" Value=\"1\""})
    {
        EXPECT_NE(xml.find(fragment), std::string::npos) << fragment << "\n" << xml;
    }

    DravonStoryEventConfig read;
    // Set up before the read so that a failure can print what was logged during it.
    LogCapture log;
    ASSERT_TRUE(XMLDeserializeFromText(read, text.Data, "StoryEventConfig.bin.xml")) << log.All();
    // No colours are reset first, unlike in the solid-form test: here the bar colour has to
    // survive as well.
    EXPECT_TRUE(StoryEventConfigsEqual(written, read));
    EXPECT_EQ(StoryEventClassNames(read), StoryEventClassNames(written));
}

// Only the three event classes go into a group's list: an element naming
// another class is left out.
TEST(StoryEventConfigForms, AGroupListTakesOnlyTheEventClasses)
{
    // The one acceptable element stands between two others, so the list has to carry on after
    // leaving one out. Its keys come in two blocks, one for each class: EventID under the base
    // class and ValueTreshold under the derived one.
    const char* const xml = R"(<DravonStoryEventConfig>
    <Properties ClassName="DravonStoryEventConfig">
        <Prop Name="EventGroups">
            <Entry>
                <Properties ClassName="DravonStoryEventGroupConfigEntry">
                    <Prop Name="GroupID" Value="Mixed" />
                    <Prop Name="Events">
                        <Entry Class="DravonConfigStandIn">
                            <Properties ClassName="DravonConfigStandIn" />
                        </Entry>
                        <Entry Class="DravonStoryEventItemsStolenEntry">
                            <Properties ClassName="DravonStoryEventConfigEntry">
                                <Prop Name="EventID" Value="Little" />
                            </Properties>
                            <Properties ClassName="DravonStoryEventItemsStolenEntry">
                                <Prop Name="ValueTreshold" Value="12.5" />
                            </Properties>
                        </Entry>
                        <Entry Class="NoSuchEventClass" />
                    </Prop>
                </Properties>
            </Entry>
        </Prop>
    </Properties>
</DravonStoryEventConfig>)";
    DravonStoryEventConfig read;
    LogCapture log;
    // The result is not checked, as the test judges the read by what ends up in the list.
    XMLDeserializeFromText(read, xml, "Mixed.xml");
    // Has to stop the test on failure, as the checks below rely on there being a group to look
    // into.
    ASSERT_EQ(read.m_eventGroups.Size(), 1);
    std::vector<DravonStoryEventConfigEntry*> entries = StoryEventAllEntries(read);
    ASSERT_EQ(entries.size(), 1u) << log.All();
    // The cast gives null if the element was created as the plain base class, so this checks the
    // class as well as the count.
    const auto* theft = dynamic_cast<const DravonStoryEventItemsStolenEntry*>(entries[0]);
    ASSERT_NE(theft, nullptr);
    EXPECT_EQ(theft->GetEventID(), N("Little"));
    // 12.5 has an exact float value, so a plain comparison is enough.
    EXPECT_EQ(theft->m_valueTreshold, 12.5f);
}

TEST(StoryEventConfigForms, EachEventClassIsMadeByNameWithItsDefaults)
{
    struct ClassCase
    {
        const char* className;
        // Null stands for a class that starts without an id; only the attack class starts with
        // one.
        const char* eventId;
    };
    for (const ClassCase& testCase : {ClassCase{"DravonStoryEventConfigEntry", nullptr},
                                      ClassCase{"DravonStoryEventItemsStolenEntry", nullptr},
                                      ClassCase{"DravonStoryEventShelterAttackedConfigEntry", "default"}})
    {
        // The smart pointer owns the new object through its base type, and `entry` below is only a
        // view of it, valid until the end of this pass.
        std::unique_ptr<RTTIPolyBaseClass> object(ClassFactory::Create(testCase.className));
        // Gives null both when nothing was created and when the object is not a story event, so
        // one check covers both.
        auto* entry = dynamic_cast<DravonStoryEventConfigEntry*>(object.get());
        ASSERT_NE(entry, nullptr) << testCase.className;
        EXPECT_STREQ(entry->GetClassName(), testCase.className);
        EXPECT_EQ(entry->GetEventID(), N(testCase.eventId)) << testCase.className;
        // Written as a number, so a changed default shows here; the solid-form test compares with
        // the constant instead.
        EXPECT_EQ(entry->m_barColor, 27u);
        EXPECT_EQ(entry->GetDayLogBigPictureTextureTileData(), Vector(0.0f, 0.0f, 1.0f, 1.0f));
        EXPECT_FALSE(entry->m_forceInDayLog || entry->m_forceInEndLog || entry->m_forceInBioLog ||
                     entry->m_forceInBioLogForChildProtectorRelation);
    }
    // Pictures are plain members of the lists and not created by class name, so their defaults are
    // checked on a local object.
    const DravonStoryEventConfigEntryTexture picture;
    EXPECT_EQ(picture.m_gender, DravonStoryEventConfigEntryTexture::kGenderAny);
    EXPECT_EQ(picture.m_textureData.m_textureTileData, Vector(0.0f, 0.0f, 1.0f, 1.0f));
}

// An attack event read from a source that names no id is still its group's
// main event.
TEST(StoryEventConfigForms, AnAttackEventWithoutAStoredIdAnswersToDefault)
{
    // The base class's block is there but empty, so no EventID is read and the id set by the
    // constructor has to survive.
    const char* const xml = R"(<DravonStoryEventConfig>
    <Properties ClassName="DravonStoryEventConfig">
        <Prop Name="EventGroups">
            <Entry>
                <Properties ClassName="DravonStoryEventGroupConfigEntry">
                    <Prop Name="GroupID" Value="ShelterAttacked" />
                    <Prop Name="Events">
                        <Entry Class="DravonStoryEventShelterAttackedConfigEntry">
                            <Properties ClassName="DravonStoryEventConfigEntry" />
                            <Properties ClassName="DravonStoryEventShelterAttackedConfigEntry">
                                <Prop Name="TextUsedAmmo" Value="Raid/Ammo" />
                            </Properties>
                        </Entry>
                    </Prop>
                </Properties>
            </Entry>
        </Prop>
    </Properties>
</DravonStoryEventConfig>)";
    DravonStoryEventConfig read;
    LogCapture log;
    ASSERT_TRUE(XMLDeserializeFromText(read, xml, "Attack.xml")) << log.All();
    // A null id asks for the main event, the one called "default". The event is found only if
    // reading left its id alone. The pointer belongs to `read`.
    const DravonStoryEventConfigEntry* entry = read.FindEntry(N("ShelterAttacked"), nullptr);
    ASSERT_NE(entry, nullptr);
    // The static cast is not checked at run time; it holds because the group's only element names
    // this class. The text shows that the derived class's block was read too.
    EXPECT_EQ(static_cast<const DravonStoryEventShelterAttackedConfigEntry*>(entry)->m_textUsedAmmo,
              N("Raid/Ammo"));
}

// An event written by a writer of class version 1 reads with the keys of
// versions 2 and 3 at their defaults.
TEST(StoryEventConfigForms, AnEventOfVersionOneKeepsTheNewerKeysDefaults)
{
    // A name of its own keeps this second record of the same C++ class apart from the real one in
    // the registry.
    const std::string name = "DravonStoryEventConfigEntryWrittenAtVersion1";
    RTTIClass oldRecord;
    oldRecord.Register(name.c_str(), kRootBaseClassName);
    {
        // The inner scope ends the builder before the record is used for writing.
        RTTIClassBuilder<DravonStoryEventConfigEntry> builder(&oldRecord);
        builder.SetVersion(1);
        // Registers only the keys of version 1, so the bytes below hold no newer ones.
        DravonStoryEventConfigEntry::RegisterKeys(builder, 1);
    }
    // The source has its newer keys set too, for example "Old/ChildTitle", so one that slipped
    // into the bytes would show up in the copy.
    std::unique_ptr<DravonStoryEventConfigEntry> written(FilledPlainEntry("Old"));
    const std::vector<u8> bytes = StoryEventSolidPayload(&oldRecord, RTTIObjectAddress(written.get()));
    // The record is a local object, so it has to leave the registry before the test ends. Doing it
    // here, ahead of the first ASSERT, covers an early return as well.
    RTTIClassRegistry::GetInstance().RemoveClass(&oldRecord);

    DravonStoryEventConfigEntry read;
    SolidReader reader(bytes.data(), static_cast<u32>(bytes.size()), 0);
    // Reads with the current class record, not the old one, which is the case of a newer program
    // opening older data.
    ASSERT_TRUE(DravonStoryEventConfigEntry::GetStaticRTTIClass()->SolidDeserializeProperties(
        reader, RTTIObjectAddress(&read)));
    // Leftover bytes would mean that the reader and the old layout disagree on which keys are
    // stored.
    EXPECT_EQ(reader.GetRemaining(), 0u);
    // Version-1 keys carried over.
    EXPECT_EQ(read.GetEventID(), N("Old"));
    // The 7 comes from FillEventKeys; matching it shows that the keys were read from their right
    // places.
    EXPECT_EQ(read.GetDayLogPriority(), 7u);
    EXPECT_EQ(read.GetEndLogLocalizedText(), N("Old/EndText"));
    EXPECT_EQ(read.m_endLogPictures.Size(), 1);
    EXPECT_EQ(read.GetBioLogSpectatorTextCatalog(), N("Old/Spectator"));
    // Keys of versions 2 and 3 kept their defaults.
    EXPECT_FALSE(read.m_forceInDayLog);
    // The source held "Old/ChildTitle" here, so an empty text means that the key was neither
    // written nor filled from another key's bytes.
    EXPECT_TRUE(read.GetEndLogChildLocalizedTitle().IsEmpty());
    EXPECT_TRUE(read.m_endLogChildPictures.IsEmpty());
    EXPECT_TRUE(read.GetEndLogProtectorLocalizedText().IsEmpty());
    EXPECT_TRUE(read.m_endLogProtectorPictures.IsEmpty());
    // All three were true in the source, so a single one carried over makes the check fail.
    EXPECT_FALSE(read.m_forceInEndLog || read.m_forceInBioLog ||
                 read.m_forceInBioLogForChildProtectorRelation);
}
