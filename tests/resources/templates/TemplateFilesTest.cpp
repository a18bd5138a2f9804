/*
 * Feeds hand-built bytes to the readers of the template files: stub headers, packs of optimised
 * records, single binary records and the template index. A pack is a version, a count, one set
 * mask per record and then the records, each behind its length. Most damage is made by cutting or
 * splicing valid bytes, and the tests check what was registered, what was logged and that the
 * reader stayed in step. Pack tests look up their results by GUID, so each record gets a GUID
 * number of its own unless a duplicate is the point.
 */
#include "TemplateTestFiles.h"
#include "reflection/TemplateTypeTable.h"
#include "resources/templates/EntityTemplateStub.h"
#include "resources/templates/TemplateDataWriter.h"

#include <string>
#include <vector>

using namespace templatetest;

namespace
{
// Optimised records are created as type 1, whose kind lives in another
// library: these tests lend the id a class of their own.
class PackedTestTemplate final : public RTTIReflected<PackedTestTemplate, EntityTemplate>
{
public:
    static constexpr const char* kRTTIClassName = "PackedTestTemplate";
    static void RegisterRTTI(RTTIClassBuilder<PackedTestTemplate>&) {}
};
// Runs during static initialisation, so the class is known by name before SetUp puts that name
// into the type table.
const RTTIRegistration<PackedTestTemplate> s_packedRegistration;

class TemplatePackTest : public TemplateTest
{
protected:
    void SetUp() override
    {
        TemplateTest::SetUp();
        // The type table outlives the test, so slot 1 is saved here and put back in TearDown.
        m_savedEntry = GetTemplateTypeTable()[1];
        GetTemplateTypeTable()[1] = {ENTITY_NULL, "PackedTestTemplate"};
        StartResources(false);
    }
    void TearDown() override
    {
        TemplateTest::TearDown();
        // Restored only after the base teardown, so the lent class stays in the table until the
        // fixture is done.
        GetTemplateTypeTable()[1] = m_savedEntry;
    }
    EntityTemplate* FindTemplate(u8 order) { return templates.GetTemplateByGUID(MakeGUID(order), false); }
    // Never returns null, so the result can go straight into a string comparison. A missing
    // template and one without a Lua class give the same result.
    const char* LuaClassOf(u8 order)
    {
        EntityTemplate* found = FindTemplate(order);
        return found != nullptr && found->GetLuaClass() != nullptr ? found->GetLuaClass() : "";
    }

    TemplateTypeEntry m_savedEntry{};
};

// The length is passed explicitly because the data contains zero bytes, at which a plain C string
// would end.
std::string Bytes(const Dynarray<u8>& bytes)
{
    return std::string(reinterpret_cast<const char*>(bytes.Data), static_cast<size_t>(bytes.Size()));
}
} // namespace

TEST_F(TemplateTest, AStubHeaderIsTheFirstLineOfATemplateFile)
{
    const SimpleGUID guid = MakeGUID(7, 3);
    const std::string good = StubHeader(guid, 5);
    const std::string guidAttribute = "GUID=\"" + GUIDText(guid) + "\"";
    struct Case
    {
        const char* label;
        std::string bytes;
        bool accepted;
        u32 type;
    };
    // A Type that is no number is accepted and reads as 0, while a missing Type is refused. The
    // overlong line has 114 bytes without its GUID attribute, 80 of them padding, and the
    // attribute takes it past 128.
    const Case cases[] = {
        {"plain", good, true, 5},
        {"with its template after it", good + "<EntityTemplate>\n</EntityTemplate>\n", true, 5},
        {"without line feed", good.substr(0, good.size() - 1), true, 5},
        {"type not a number", "<TemplateStub " + guidAttribute + " Type=\"lamp\"/>\n", true, 0},
        {"no type", "<TemplateStub " + guidAttribute + "/>\n", false, 0},
        {"no GUID", "<TemplateStub Type=\"5\"/>\n", false, 0},
        {"bad GUID", "<TemplateStub GUID=\"XYZ\" Type=\"5\"/>\n", false, 0},
        {"other element", "<Stub " + guidAttribute + " Type=\"5\"/>\n", false, 0},
        {"longer than 128 bytes",
         "<TemplateStub " + guidAttribute + " Note=\"" + std::string(80, 'x') + "\" Type=\"5\"/>\n", false,
         0},
        {"header on the second line", "\n" + good, false, 0},
        {"empty", "", false, 0},
    };
    for (const Case& c : cases)
    {
        folders.Write("templates/Case.template", c.bytes);
        // A fresh stub for each case, so that no GUID or type from an accepted header carries over
        // to the next.
        EntityTemplateStub stub;
        EXPECT_EQ(templates.ReadStubHeader(&stub, "Case", "templates"), c.accepted) << c.label;
        if (!c.accepted)
            continue;
        EXPECT_EQ(stub.GetGUID(), guid) << c.label;
        EXPECT_EQ(stub.GetTypeId(), c.type) << c.label;
        EXPECT_STREQ(stub.GetFileName(), "Case") << c.label;
    }
    EntityTemplateStub stub;
    EXPECT_FALSE(templates.ReadStubHeader(&stub, "Missing", "templates"));
}

TEST_F(TemplatePackTest, OnlyTheChosenSetIsLoadedAndNamesCarryTheRecordIndex)
{
    std::vector<std::string> records;
    std::vector<u32> masks;
    for (u8 i = 0; i < 9; ++i)
    {
        records.push_back(
            BinaryRecord(MakeGUID(static_cast<u8>(10 + i)), 1, ("Record" + std::to_string(i)).c_str()));
        // Bit n of a mask puts the record into set n: 0x8 is set 3 and 0x1 is set 0.
        masks.push_back(i % 3 == 1 ? 0x8 : 0x1); // records 1, 4, 7 in set 3
    }
    folders.Write("scenes/Cellar.opt", Pack(61, masks, records));

    templates.LoadOptimizedTemplates("Cellar", "scenes", 35); // 35 mod 32 = set 3
    for (u8 i = 0; i < 9; ++i)
    {
        const bool chosen = i % 3 == 1;
        EXPECT_EQ(FindTemplate(static_cast<u8>(10 + i)) != nullptr, chosen) << int(i);
        if (chosen)
        {
            EXPECT_STREQ(LuaClassOf(static_cast<u8>(10 + i)), ("Record" + std::to_string(i)).c_str());
        }
    }
    // GUID 17 belongs to record 7 (10 + 7). It is the third record loaded but is named 007, so the
    // number counts skipped records too.
    EXPECT_STREQ(FindTemplate(17)->GetName(), "#optimizedtemplate007");
    EXPECT_STREQ(FindTemplate(17)->GetTemplateClassName(), "EntityTemplate");
    EXPECT_TRUE(templates.FindStubByGUID(MakeGUID(17))->HasStubFlag(EntityTemplateStub::kFlagOptimized));
    EXPECT_TRUE(log.Contains("LoadOptimizedTemplates in"));

    // 255 stands for every set. Taken modulo 32 it would be set 31, which none of the masks
    // contains, and nothing would be chosen.
    templates.LoadOptimizedTemplates("Cellar", "scenes", 255);
    for (u8 i = 0; i < 9; ++i)
        EXPECT_NE(FindTemplate(static_cast<u8>(10 + i)), nullptr) << "every set: " << int(i);
}

TEST_F(TemplatePackTest, AWrongVersionOrAShortFileLoadsNothing)
{
    const std::string record = BinaryRecord(MakeGUID(20), 1);
    folders.Write("scenes/Old.opt", Pack(60, {1}, {record}));
    // Seven bytes: the version is whole, but the count after it is not.
    folders.Write("scenes/Short.opt", LE32(61) + "abc");
    // Twelve bytes in all: version, count and a single mask, where 1000 records would need 4000
    // bytes for the masks alone.
    folders.Write("scenes/Overlong.opt", LE32(61) + LE32(1000) + LE32(1));

    templates.LoadOptimizedTemplates("Old", "scenes", 255);
    EXPECT_TRUE(log.Contains("Wrong opt file version Old"));
    log.Clear();
    // A file too short for its header and a missing file are both passed over silently, so the log
    // has to be empty here. It was cleared after the version message for that reason.
    templates.LoadOptimizedTemplates("Short", "scenes", 255);
    templates.LoadOptimizedTemplates("Missing", "scenes", 255);
    EXPECT_TRUE(log.Lines().empty()) << log.All();
    templates.LoadOptimizedTemplates("Overlong", "scenes", 255);
    EXPECT_TRUE(log.Contains("Overlong.opt: 1000 records do not fit in 12 bytes")) << log.All();
    EXPECT_EQ(FindTemplate(20), nullptr);
    EXPECT_TRUE(templates.GetGUIDIndex().IsEmpty());
}

// Unchosen records are passed over by their length, whatever they hold.
TEST_F(TemplatePackTest, ASkippedRecordIsPassedOverExactly)
{
    // Set 0 chooses the first and the last record. The two between them are 7 and 3 bytes long and
    // are no valid records; skipping a wrong number of bytes would misplace the last record.
    folders.Write("scenes/Mixed.opt", Pack(61, {1, 0, 0, 1},
                                           {BinaryRecord(MakeGUID(30), 1, "First"), "garbage",
                                            std::string(3, '\xFF'), BinaryRecord(MakeGUID(31), 1, "Last")}));
    templates.LoadOptimizedTemplates("Mixed", "scenes", 0);
    EXPECT_STREQ(LuaClassOf(30), "First");
    EXPECT_STREQ(LuaClassOf(31), "Last");
    EXPECT_EQ(templates.GetGUIDIndex().Size(), 2);
}

TEST_F(TemplatePackTest, AKeptTemplateIsReadAgainAndADuplicateGUIDStaysOut)
{
    folders.Write("scenes/First.opt", Pack(61, {1}, {BinaryRecord(MakeGUID(40), 1, "Before")}));
    templates.LoadOptimizedTemplates("First", "scenes", 255);
    EntityTemplate* kept = FindTemplate(40);
    ASSERT_NE(kept, nullptr);
    // Remembered to show later that the second pack leaves the GUID with the same stub.
    EntityTemplateStub* holder = templates.FindStubByGUID(MakeGUID(40));
    kept->AddUse(); // an entity of the previous scene keeps it

    // Both records carry the GUID already in use. The first is read into the kept template; the
    // second finds the GUID taken, so its text "Twin" must not show up.
    folders.Write(
        "scenes/Second.opt",
        Pack(61, {1, 1}, {BinaryRecord(MakeGUID(40), 1, "After"), BinaryRecord(MakeGUID(40), 1, "Twin")}));
    templates.LoadOptimizedTemplates("Second", "scenes", 255);
    EXPECT_EQ(FindTemplate(40), kept) << "record 0 reuses the kept object";
    EXPECT_STREQ(kept->GetLuaClass(), "After") << "and reads its record into it again";
    EXPECT_EQ(templates.FindStubByGUID(MakeGUID(40)), holder);
    EXPECT_EQ(kept->GetStub(), holder);
    EXPECT_EQ(templates.GetGUIDIndex().Size(), 1) << "the twin's stub is not registered";

    // The use has to go first, because the sweep on the next line removes stubs whose template has
    // been released.
    kept->ReleaseUse();
    templates.DeleteReleasedOptimisedStubs();
    EXPECT_TRUE(templates.GetGUIDIndex().IsEmpty());
}

// Every count and length is checked against the bytes left: a truncated
// record fails its own load, logged, and never shifts the records after it.
TEST_F(TemplatePackTest, ATruncatedRecordFailsAloneAndOneRunningPastTheEndStopsThePack)
{
    const std::string whole = BinaryRecord(MakeGUID(50), 1, "Whole");
    // The cut is made before packing, so the record's length in the pack is a true 30 bytes. The
    // record fails, but the next one starts where it should.
    const std::string cut = BinaryRecord(MakeGUID(51), 1, "CutShort").substr(0, 30);
    folders.Write("scenes/Cut.opt",
                  Pack(61, {1, 1, 1}, {cut, whole, BinaryRecord(MakeGUID(52), 1, "Third")}));
    templates.LoadOptimizedTemplates("Cut", "scenes", 255);
    EXPECT_EQ(FindTemplate(51), nullptr);
    EXPECT_STREQ(LuaClassOf(50), "Whole");
    EXPECT_STREQ(LuaClassOf(52), "Third");
    EXPECT_TRUE(log.Contains("Resource loading failed (#optimizedtemplate000)")) << log.All();

    log.Clear();
    // Here the cut comes after packing: the last record's length still counts the five bytes
    // removed from the end of the file. Version 62 is accepted like 61.
    std::string pack =
        Pack(62, {1, 1}, {BinaryRecord(MakeGUID(53), 1, "Fine"), BinaryRecord(MakeGUID(54), 1)});
    pack.resize(pack.size() - 5);
    folders.Write("scenes/Tail.opt", pack);
    templates.LoadOptimizedTemplates("Tail", "scenes", 255);
    EXPECT_STREQ(LuaClassOf(53), "Fine");
    EXPECT_EQ(FindTemplate(54), nullptr);
    EXPECT_TRUE(log.Contains("runs past the")) << log.All();
}

// A long list reaches the worker in several commands (4,096 entries each).
// The pack's last two records straddle that boundary; in the second case the
// first of them claims more bytes than are left, and what follows its length
// is shaped like a record. Once out of step the stream stays so across
// commands: nothing is read from inside that record.
TEST_F(TemplatePackTest, ARecordRunningPastTheEndStopsTheListAcrossItsCommands)
{
    // One more than a command holds: record 4095 is the last of the first command and record 4096
    // the only one of the second.
    constexpr u32 kRecords = 4097;
    std::vector<u32> masks(kRecords, 0);
    masks[kRecords - 2] = 1;
    masks[kRecords - 1] = 1;
    std::string head = LE32(61) + LE32(kRecords);
    // All masks come before the first record, so the head can be shared by both cases and only the
    // tail differs.
    for (u32 mask : masks)
        head += LE32(mask);
    // Unchosen, empty records up to the boundary.
    for (u32 i = 0; i < kRecords - 2; ++i)
        head += LE32(0);

    const std::string before = BinaryRecord(MakeGUID(70), 1, "BeforeTheBoundary");
    const std::string after = BinaryRecord(MakeGUID(71), 1, "AfterTheBoundary");
    const std::string smuggled = BinaryRecord(MakeGUID(72), 1, "Smuggled");
    // A length followed by a whole record, which a reader that carried on after the refused length
    // would take for the next entry.
    const std::string inner = LE32(static_cast<u32>(smuggled.size())) + smuggled;
    struct Case
    {
        const char* scene;
        std::string tail;
        // The Lua classes found under GUIDs 70, 71 and 72 ("" = none).
        const char* loaded;
        const char* loadedAfter;
        const char* loadedSmuggled;
        const char* logged;
    };
    // In the overrun case the length of record 4095 claims inner.size() + 1 bytes while
    // inner.size() are left, one too many. The other case has the same head with two sound
    // records, which shows that the boundary itself does no harm.
    const Case cases[] = {
        {"Overrun", LE32(static_cast<u32>(inner.size()) + 1) + inner, "", "", "",
         "Optimized template record 4095 of"},
        {"Whole", LE32(static_cast<u32>(before.size())) + before + LE32(static_cast<u32>(after.size())) + after,
         "BeforeTheBoundary", "AfterTheBoundary", "", nullptr},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.scene);
        log.Clear();
        folders.Write(std::string("scenes/") + c.scene + ".opt", head + c.tail);
        templates.LoadOptimizedTemplates(c.scene, "scenes", 0);
        EXPECT_STREQ(LuaClassOf(70), c.loaded);
        EXPECT_STREQ(LuaClassOf(71), c.loadedAfter);
        EXPECT_STREQ(LuaClassOf(72), c.loadedSmuggled);
        if (c.logged != nullptr)
        {
            EXPECT_TRUE(log.Contains(c.logged)) << log.All();
            // Record 4096 is chosen as well, so an empty index shows that the second command
            // registered nothing either.
            EXPECT_TRUE(templates.GetGUIDIndex().IsEmpty());
        }
        // The cases reuse the same GUIDs, so what one loaded must be gone before the next.
        templates.UnloadAll();
    }
}

// Needs no fixture, since a template reads a record from memory without the directory.
TEST(TemplateRecords, EveryTruncationOfABinaryRecordFailsLogged)
{
    const std::string record = BinaryRecord(MakeGUID(60), 0, "Lamp");
    for (size_t length = 0; length < record.size(); ++length)
    {
        // A new capture for each length, so the count below cannot be met by messages from an
        // earlier one.
        LogCapture log;
        EntityTemplate entityTemplate;
        EXPECT_FALSE(entityTemplate.ReadBinaryRecord(reinterpret_cast<const u8*>(record.data()),
                                                     static_cast<u32>(length)))
            << length;
        EXPECT_GT(log.Count("Binary template"), 0) << length;
    }
    EntityTemplate entityTemplate;
    ASSERT_TRUE(entityTemplate.ReadBinaryRecord(reinterpret_cast<const u8*>(record.data()),
                                                static_cast<u32>(record.size())));
    EXPECT_STREQ(entityTemplate.GetLuaClass(), "Lamp");
    EXPECT_EQ(entityTemplate.GetGUID(), MakeGUID(60));
    // The whole record was taken in, with no bytes left over.
    EXPECT_EQ(entityTemplate.GetDataSize(), record.size());
}

TEST_F(TemplateTest, EveryTruncationOfTheIndexFailsLoggedAndKeepsWhatWasRead)
{
    StartResources(true);
    const TemplateIndexEntry entries[] = {
        {"Lamp", MakeGUID(1), 0}, {"Rooms/Kitchen", MakeGUID(2), 0}, {"Rooms/Beds/Bunk", MakeGUID(3), 0}};
    Dynarray<u8> index;
    ASSERT_TRUE(WriteTemplateIndex(entries, 3, "templates", index));
    for (i32 length = 0; length < index.Size(); ++length)
    {
        log.Clear();
        EXPECT_FALSE(templates.ReadTemplateInfo(index.Data, static_cast<u32>(length))) << length;
        EXPECT_TRUE(log.Contains("Templates/TemplateInfo.Bin:")) << length;
        // Stubs read before the cut stay registered. Left there, they would be duplicates when the
        // next, longer prefix is read.
        templates.UnloadAll();
    }
    ASSERT_TRUE(templates.ReadTemplateInfo(index.Data, static_cast<u32>(index.Size())));
    // Found in lower case although it was written as "Rooms/Beds/Bunk".
    EXPECT_NE(templates.FindStub("rooms/beds/bunk"), nullptr);

    // A count far beyond the file is refused before anything is allocated.
    templates.UnloadAll();
    // The first four bytes are the stub count. They are replaced by 1,073,741,824 while the three
    // stubs behind them stay intact, so the count alone causes the refusal.
    const std::string huge = LE32(0x40000000) + Bytes(index).substr(4);
    EXPECT_FALSE(
        templates.ReadTemplateInfo(reinterpret_cast<const u8*>(huge.data()), static_cast<u32>(huge.size())));
    EXPECT_TRUE(templates.GetGUIDIndex().IsEmpty());
}

TEST_F(TemplateTest, IndexStubsOutOfGUIDOrderAreDropped)
{
    StartResources(true);
    const TemplateIndexEntry first[] = {{"B", MakeGUID(2), 0}};
    const TemplateIndexEntry second[] = {{"A", MakeGUID(1), 0}};
    Dynarray<u8> a;
    Dynarray<u8> b;
    ASSERT_TRUE(WriteTemplateIndex(first, 1, "templates", a));
    ASSERT_TRUE(WriteTemplateIndex(second, 1, "templates", b));
    // Each index is a count, one stub record and a root folder holding one
    // GUID. Two stub records, the second ordered before the first, then b's
    // folders.
    const size_t folderBytes = 4 + sizeof("templates") + 4 + 16 + 4;
    // Dropping the 4-byte count in front and the 38 folder bytes at the end leaves the bare stub
    // record. Index a was written from entry "B" and index b from entry "A", hence the crossed
    // names.
    const std::string stubA = Bytes(b).substr(4, b.Size() - 4 - folderBytes);
    const std::string stubB = Bytes(a).substr(4, a.Size() - 4 - folderBytes);
    const std::string index = LE32(2) + stubB + stubA + Bytes(b).substr(b.Size() - folderBytes);
    // A dropped stub is logged but does not fail the read. GUID 2 comes first and is kept; GUID 1
    // after it breaks the ascending order and is left out, although the root folder lists it.
    EXPECT_TRUE(templates.ReadTemplateInfo(reinterpret_cast<const u8*>(index.data()),
                                           static_cast<u32>(index.size())));
    EXPECT_TRUE(log.Contains("stub A is out of GUID order or duplicated")) << log.All();
    EXPECT_EQ(templates.GetGUIDIndex().Size(), 1);
    EXPECT_EQ(templates.FindStub("A"), nullptr);
}
