// Element counts read from data: a count is checked against the bytes left
// and the fewest bytes an element takes before anything is allocated, and
// arrays of records grow with the elements actually read, so a payload that
// announces more than it holds cannot make the reader allocate for the
// announcement. Storage is checked through the arrays' capacity.
#include "TestClasses.h"
#include "filesystem/checksum/LittleEndian.h"
#include "reflection/RTTIClass.h"
#include "reflection/SolidPlan.h"
#include "reflection/SolidStream.h"
#include "reflection/xml/XMLObjectText.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
// 4 + 4 + 1 + 4 bytes at the least: two numbers, an empty name, an empty list.
class RosterEntry : public RTTIReflected<RosterEntry, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "RosterEntry";
    static void RegisterRTTI(RTTIClassBuilder<RosterEntry>& builder)
    {
        builder.Add("Id", &RosterEntry::m_id);
        builder.Add("Weight", &RosterEntry::m_weight);
        builder.Add("Name", &RosterEntry::m_name);
        builder.Add("Marks", &RosterEntry::m_marks);
    }

    i32 m_id = 0;
    float m_weight = 0.0f;
    NameString m_name;
    Dynarray<i32> m_marks;
};
const RTTIRegistration<RosterEntry> s_rosterEntry;

// An entry that refers to an entity: the reference is recorded while the
// array is read and resolved after it, wherever the entry has moved to.
class RosterLink : public RTTIReflected<RosterLink, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "RosterLink";
    static void RegisterRTTI(RTTIClassBuilder<RosterLink>& builder)
    {
        builder.Add("Id", &RosterLink::m_id);
        builder.Add("Target", &RosterLink::m_target);
    }

    i32 m_id = 0;
    SafePointer<TestEntity> m_target;
};
const RTTIRegistration<RosterLink> s_rosterLink;

class Roster : public RTTIReflected<Roster, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "Roster";
    static void RegisterRTTI(RTTIClassBuilder<Roster>& builder)
    {
        builder.Add("Entries", &Roster::m_entries);
        builder.Add("Names", &Roster::m_names);
        builder.Add("Nodes", &Roster::m_nodes);
        builder.Add("Links", &Roster::m_links);
    }

    DynarraySafe<RosterEntry> m_entries;
    DynarraySafe<NameString> m_names;
    DynarrayOfPointers<TestNode> m_nodes;
    DynarraySafe<RosterLink> m_links;
};
const RTTIRegistration<Roster> s_roster;

// Versioned: "Late" (since version 2) is absent from data written before the
// class was versioned, so the least level is the unmarked one without it.
class RosterVersioned : public RTTIReflected<RosterVersioned, RTTIPropertiesBase>
{
public:
    static constexpr const char* kRTTIClassName = "RosterVersioned";
    static void RegisterRTTI(RTTIClassBuilder<RosterVersioned>& builder)
    {
        builder.SetVersion(2);
        builder.Add("Early", &RosterVersioned::m_early);
        builder.Add("Late", &RosterVersioned::m_late).SinceVersion(2);
    }

    i32 m_early = 0;
    Vector m_late;
};
const RTTIRegistration<RosterVersioned> s_rosterVersioned;

void PutRosterWord(std::vector<u8>& bytes, u32 value)
{
    u8 word[4];
    StoreLE32(word, value);
    bytes.insert(bytes.end(), word, word + 4);
}

// A Roster payload: the entries' count, `entryBytes`, then three empty arrays.
std::vector<u8> RosterPayload(u32 count, const std::vector<u8>& entryBytes)
{
    std::vector<u8> bytes;
    PutRosterWord(bytes, count);
    bytes.insert(bytes.end(), entryBytes.begin(), entryBytes.end());
    for (int i = 0; i < 3; ++i)
    {
        PutRosterWord(bytes, 0);
    }
    return bytes;
}

// One valid entry's bytes: id, weight, empty name, `marks` marks of value 7.
std::vector<u8> EntryBytes(i32 id, u32 markCount)
{
    std::vector<u8> bytes;
    PutRosterWord(bytes, static_cast<u32>(id));
    PutRosterWord(bytes, 0);
    bytes.push_back(0);
    PutRosterWord(bytes, markCount);
    for (u32 i = 0; i < markCount; ++i)
    {
        PutRosterWord(bytes, 7);
    }
    return bytes;
}

bool ReadRoster(Roster& roster, const std::vector<u8>& payload)
{
    SolidReader reader(payload.data(), static_cast<u32>(payload.size()), 0);
    return roster.GetRTTIClass()->SolidDeserializeProperties(reader, &roster) && reader.GetRemaining() == 0;
}

// Runs `body` with the cached plans on and off.
template <class Body> void WithRosterSolidPaths(Body body)
{
    const bool saved = AreSolidPlansEnabled();
    for (const bool plans : {true, false})
    {
        SCOPED_TRACE(plans ? "plans" : "property by property");
        SetSolidPlansEnabled(plans);
        body();
    }
    SetSolidPlansEnabled(saved);
}
} // namespace

TEST(ArrayCountBound, LeastSolidSizeSumsTheFewestBytesOfEveryProperty)
{
    struct Case
    {
        const RTTIClass* record;
        u32 least;
    };
    const Case cases[] = {
        {RosterEntry::GetStaticRTTIClass(), 13},
        {TestRecord::GetStaticRTTIClass(), 5},
        {RosterLink::GetStaticRTTIClass(), 4 + 16},
        // Each array is its count.
        {Roster::GetStaticRTTIClass(), 16},
        // Unmarked: only "Early"; marked at version 0 would be 8 + 4.
        {RosterVersioned::GetStaticRTTIClass(), 4},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.record->GetClassName());
        EXPECT_EQ(c.record->GetLeastSolidSize(0), c.least);
    }
}

TEST(ArrayCountBound, RecordCountBeyondWhatTheBytesHoldIsRefusedBeforeAllocating)
{
    WithRosterSolidPaths(
        []()
        {
            // 4,000 bytes of zeros hold 4,000 one-byte elements, but only 307
            // of 13 bytes.
            const std::vector<u8> payload = RosterPayload(4000, std::vector<u8>(4000, 0));
            Roster roster;
            LogCapture log;
            EXPECT_FALSE(ReadRoster(roster, payload));
            EXPECT_EQ(roster.m_entries.MaxSize, 0);
            EXPECT_TRUE(log.Contains("element count exceeds the payload"));
        });
}

TEST(ArrayCountBound, RecordArrayGrowsWithTheElementsReadNotWithTheCount)
{
    WithRosterSolidPaths(
        []()
        {
            // 20,000 entries announced and room for them in bytes, but the
            // second entry's mark count is impossible: the read stops there.
            std::vector<u8> entries = EntryBytes(1, 0);
            const std::vector<u8> broken = EntryBytes(2, 0);
            entries.insert(entries.end(), broken.begin(), broken.end() - 4);
            PutRosterWord(entries, 0xFFFFFFFFu);
            entries.resize(20000 * 13, 0);
            Roster roster;
            LogCapture log;
            EXPECT_FALSE(ReadRoster(roster, RosterPayload(20000, entries)));
            EXPECT_LE(roster.m_entries.MaxSize, static_cast<i32>(kFirstElementBatch));
        });
}

TEST(ArrayCountBound, ValueAndPointerArraysGrowWithTheElementsRead)
{
    WithRosterSolidPaths(
        []()
        {
            // Names: 5,000 announced, one read, then an unterminated text.
            std::vector<u8> names;
            PutRosterWord(names, 0);
            PutRosterWord(names, 5000);
            names.insert(names.end(), {1, 'a', 0, 1});
            names.resize(names.size() + 5000, 'x');
            Roster named;
            LogCapture log;
            SolidReader nameReader(names.data(), static_cast<u32>(names.size()), 0);
            EXPECT_FALSE(named.GetRTTIClass()->SolidDeserializeProperties(nameReader, &named));
            EXPECT_LE(named.m_names.MaxSize, static_cast<i32>(kFirstElementBatch));

            // Nodes: 5,000 announced in 5,000 bytes, but each present node
            // takes 5, so the bytes run out after 1,000 of them.
            std::vector<u8> nodes;
            PutRosterWord(nodes, 0);
            PutRosterWord(nodes, 0);
            PutRosterWord(nodes, 5000);
            nodes.resize(nodes.size() + 5000, 1);
            Roster pointed;
            SolidReader nodeReader(nodes.data(), static_cast<u32>(nodes.size()), 0);
            EXPECT_FALSE(pointed.GetRTTIClass()->SolidDeserializeProperties(nodeReader, &pointed));
            EXPECT_GE(pointed.m_nodes.CurrentSize, 1000);
            EXPECT_LE(pointed.m_nodes.MaxSize, 2 * pointed.m_nodes.CurrentSize);
        });
}

TEST(ArrayCountBound, LargeArraysStillReadWholeWithExactStorage)
{
    WithRosterSolidPaths(
        []()
        {
            Roster written;
            for (i32 i = 0; i < 1000; ++i)
            {
                RosterEntry& entry = written.m_entries[written.m_entries.Grow(1, false)];
                entry.m_id = i;
                entry.m_marks.Add(i * 3);
                written.m_names.Add(NameString(i % 2 == 0 ? "even" : "odd"));
                written.m_nodes.Add(i % 3 == 0 ? nullptr : new TestNode());
            }
            Dynarray<u8> image;
            ASSERT_TRUE(written.SolidSerializeToImage(image, 0));
            Roster read;
            ASSERT_TRUE(read.SolidDeserializeFromImage(image.Data, static_cast<u32>(image.CurrentSize), 0));
            ASSERT_EQ(read.m_entries.CurrentSize, 1000);
            EXPECT_EQ(read.m_entries.MaxSize, 1000);
            EXPECT_EQ(read.m_names.MaxSize, 1000);
            EXPECT_EQ(read.m_nodes.MaxSize, 1000);
            EXPECT_TRUE(written.GetRTTIClass()->PropertiesEqual(&written, &read));
        });
}

// The array of linked records moves several times while it is read; every
// reference recorded on the way must land in the element's final place.
TEST(ArrayCountBound, EntityReferencesFollowRecordsAsTheirArrayGrows)
{
    TestEntityLookup lookup;
    std::vector<TestEntity> entities(3);
    for (u8 i = 0; i < 3; ++i)
    {
        SimpleGUID guid;
        guid.m_bytes[0] = static_cast<u8>(i + 1);
        entities[i].SetGUID(guid);
        lookup.m_entities.push_back(&entities[i]);
    }
    WithRosterSolidPaths(
        [&]()
        {
            Roster written;
            for (i32 i = 0; i < 300; ++i)
            {
                RosterLink& link = written.m_links[written.m_links.Grow(1, false)];
                link.m_id = i;
                link.m_target = &entities[static_cast<size_t>(i % 3)];
            }
            Dynarray<u8> image;
            ASSERT_TRUE(written.SolidSerializeToImage(image, 0));
            Roster read;
            ASSERT_TRUE(read.SolidDeserializeFromImage(image.Data, static_cast<u32>(image.CurrentSize), 0));
            ASSERT_EQ(read.m_links.CurrentSize, 300);
            for (i32 i = 0; i < 300; ++i)
            {
                EXPECT_EQ(read.m_links[i].m_target.Get(), &entities[static_cast<size_t>(i % 3)]) << i;
            }

            Dynarray<char> text;
            ASSERT_TRUE(XMLSerializeToText(written, text));
            Roster fromXML;
            ASSERT_TRUE(XMLDeserializeFromText(fromXML, text.Data, "links"));
            ASSERT_EQ(fromXML.m_links.CurrentSize, 300);
            EXPECT_EQ(fromXML.m_links.MaxSize, 300);
            for (i32 i = 0; i < 300; ++i)
            {
                EXPECT_EQ(fromXML.m_links[i].m_target.Get(), &entities[static_cast<size_t>(i % 3)]) << i;
            }
        });
}
