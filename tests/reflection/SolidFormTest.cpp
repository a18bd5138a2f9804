/*
 * Pins down the solid form, a binary image made of a four-byte payload size and an object's
 * registered properties. Image and Load are the two directions in memory, while Framed builds
 * payloads word by word to feed in versions the writer would not produce. Small registered classes
 * isolate single traits, and the SolidForm fixture supplies a filled object plus the entity lookup
 * its references resolve through. Other tests cut, corrupt or oversize an image and expect a
 * refusal, or at least no crash. The old-save switches outlive a test object, so the test that
 * sets them also turns them off.
 */
#include "TestClasses.h"
#include "core/random/Rand.h"
#include "filesystem/checksum/LittleEndian.h"
#include "filesystem/stream/FileReader.h"
#include "filesystem/stream/FileWriter.h"
#include "reflection/OldSaveRule.h"
#include "reflection/SolidStream.h"
#include "support/ConsoleCapture.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace
{
std::vector<u8> Image(RTTIPolyBaseClass& object, u32 mode)
{
    Dynarray<u8> image;
    // A failed write is reported but does not stop the caller, which then goes on with whatever
    // bytes the image holds.
    EXPECT_TRUE(object.SolidSerializeToImage(image, mode));
    return std::vector<u8>(image.begin(), image.end());
}

// Returns the result instead of expecting success, because many tests need a refusal. Pass the
// mode the image was written with: it decides how the framing is read.
bool Load(RTTIPolyBaseClass& object, const std::vector<u8>& image, u32 mode)
{
    return object.SolidDeserializeFromImage(image.data(), static_cast<u32>(image.size()), mode);
}

// Two generations of one class: the second changed a property's flags.
class LayoutBefore : public RTTIReflected<LayoutBefore, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "LayoutBefore";
    static void RegisterRTTI(RTTIClassBuilder<LayoutBefore>& builder)
    {
        builder.Add("Value", &LayoutBefore::m_value);
    }
    i32 m_value = 0;
};
// Registers the same property name and type as LayoutBefore, so the payload bytes fit both
// classes. The class name and the 0x10 flag are what differ.
class LayoutAfter : public RTTIReflected<LayoutAfter, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "LayoutAfter";
    static void RegisterRTTI(RTTIClassBuilder<LayoutAfter>& builder)
    {
        builder.Add("Value", &LayoutAfter::m_value, 0x10);
    }
    i32 m_value = 0;
};
const RTTIRegistration<LayoutBefore> s_layoutBefore;
const RTTIRegistration<LayoutAfter> s_layoutAfter;

// Registers a group and no value, so there is nothing to write. The hook counter shows whether a
// load got as far as preparing the object.
class Empty : public RTTIReflected<Empty, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "EmptyClass";
    static void RegisterRTTI(RTTIClassBuilder<Empty>& builder) { builder.AddGroup("Nothing", 0); }
    void OnPreDeserialize(u32) override { ++m_hooks; }
    int m_hooks = 0;
};
const RTTIRegistration<Empty> s_empty;

// Version 4 with properties the old-save rule knows.
class OldSaveThing : public RTTIReflected<OldSaveThing, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "OldSaveThing";
    static void RegisterRTTI(RTTIClassBuilder<OldSaveThing>& builder)
    {
        builder.SetVersion(4);
        builder.Add("Base", &OldSaveThing::m_base);
        builder.Add("Priority", &OldSaveThing::m_priority).SinceVersion(4);
        builder.Add("Other", &OldSaveThing::m_other).SinceVersion(4);
    }
    i32 m_base = 0;
    // Starting at -1 makes an unread property visible, since the payloads in the test hold 1, 2
    // and 3.
    i32 m_priority = -1;
    i32 m_other = -1;
};
const RTTIRegistration<OldSaveThing> s_oldSaveThing;

void PutU32(std::vector<u8>& bytes, u32 value)
{
    for (int i = 0; i < 4; ++i)
    {
        // Lowest byte first whatever the host's byte order: 0x01020304 becomes 04 03 02 01.
        bytes.push_back(static_cast<u8>(value >> (8 * i)));
    }
}

// A framed image (mode 0) around raw payload words.
std::vector<u8> Framed(const std::vector<u32>& words)
{
    std::vector<u8> image;
    // The size covers the payload without the size field itself. One word of 11 gives a size of 4
    // and an image of 8 bytes.
    PutU32(image, static_cast<u32>(words.size() * 4));
    for (u32 word : words)
    {
        PutU32(image, word);
    }
    return image;
}

// Names of the properties whose values differ; script values and
// solid-excluded properties are not carried by the solid form.
std::string Differences(const EveryKind& a, const EveryKind& b)
{
    std::string names;
    for (const RTTIProperty* property : GetRTTIClassOf<EveryKind>()->GetProperties())
    {
        if (property->HasFlag(kPropertyNoSolid) ||
            property == GetRTTIClassOf<EveryKind>()->FindProperty("ScriptInt"))
        {
            continue;
        }
        if (!property->Equals(RTTIObjectAddress(&a), RTTIObjectAddress(&b)))
        {
            // An empty result means equal. The "?" stands in for a null name, from which a
            // std::string must not be built.
            names += std::string(property->GetName() ? property->GetName() : "?") + " ";
        }
    }
    return names;
}

class SolidForm : public ::testing::Test
{
protected:
    SolidForm()
    {
        // The GUID has to be set before Fill takes the entity, and the entity has to be in the
        // lookup before a test loads a reference to it.
        m_target.SetGUID(m_targetGuid);
        m_lookup.m_entities.push_back(&m_target);
        m_source.Fill(&m_target);
    }

    SimpleGUID m_targetGuid = []
    {
        SimpleGUID guid;
        guid.FromString("AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE");
        return guid;
    }();
    TestEntity m_target;
    TestEntityLookup m_lookup;
    // Declared last and therefore destroyed first, while the target entity it refers to still
    // exists.
    EveryKind m_source;
};
} // namespace

TEST_F(SolidForm, EveryKindRoundTripsInEachReadableMode)
{
    for (u32 mode : {0u, 0x1u, 0x4u, 0x8u, 0x10u, 0x11u, 0x18u})
    {
        const std::vector<u8> image = Image(m_source, mode);
        EveryKind copy;
        ASSERT_TRUE(Load(copy, image, mode)) << "mode " << mode;
        if (mode & kModeNoReferenceBatch)
        {
            // Nothing opened a batch: safe pointers resolved at once, the
            // plain entity pointer was looked up at once.
            EXPECT_EQ(copy.m_entity, &m_target);
        }
        EXPECT_EQ(Differences(m_source, copy), "") << "mode " << mode;
        EXPECT_EQ(copy.m_skipped, 77) << "never in the solid form";
        EXPECT_EQ(copy.m_safeEntity.Get(), &m_target);
        // The cast proves that the derived class was created again, not just its base. ASSERT
        // stops the test here, so the static_cast below cannot meet a wrong type.
        ASSERT_NE(dynamic_cast<TestLeafNode*>(copy.m_polyNode), nullptr);
        EXPECT_EQ(static_cast<TestLeafNode*>(copy.m_polyNode)->m_tag, 99);
        EXPECT_EQ(copy.m_node->m_postDeserializeCalls, 1);
        EXPECT_EQ(std::u16string(copy.m_wideText), u"\u017Cx");
    }
}

TEST_F(SolidForm, WriteHooksRunOnTheWritingPassOnly)
{
    // Cleared so that the single Image call below is all that counts. A result of 2 would mean
    // that a measuring pass ran the hook as well.
    m_source.m_node->m_preSerializeCalls = 0;
    Image(m_source, 0);
    EXPECT_EQ(m_source.m_node->m_preSerializeCalls, 1);
}

TEST_F(SolidForm, ByteSwappedModeSwapsSizesAndCountsButNotMarkers)
{
    VersionedThing thing;
    thing.m_early = 0x01020304;
    const std::vector<u8> plain = Image(thing, 0);
    const std::vector<u8> swapped = Image(thing, kModeByteSwap);
    ASSERT_EQ(plain.size(), swapped.size());
    // 24 bytes are the marker, the version and four 4-byte values. Swapped, 0x00000018 reads as
    // 0x18000000.
    EXPECT_EQ(LoadLE32(plain.data()), 24u);
    EXPECT_EQ(LoadLE32(swapped.data()), 0x18000000u);
    // Level marker and version are never swapped; values are.
    EXPECT_EQ(LoadLE32(swapped.data() + 4), 0xDEADD00Du);
    EXPECT_EQ(LoadLE32(swapped.data() + 8), 3u);
    EXPECT_EQ(LoadLE32(swapped.data() + 12), 0x04030201u);

    EveryKind source;
    source.m_ints.Add(1);
    const std::vector<u8> swappedEvery = Image(source, kModeByteSwap);
    // Swapping reorders bytes within a value and must not change any length, even with arrays and
    // strings in the object.
    EXPECT_EQ(swappedEvery.size(), Image(source, 0).size());
}

TEST_F(SolidForm, LevelsAreWrittenAlphabeticallyNotInInheritanceOrder)
{
    AlphaDerived object;
    object.m_alpha = 0xA1;
    object.m_zeta = 0x2E;
    const std::vector<u8> image = Image(object, 0);
    // Four bytes of size and one u32 for each of the two levels. The derived level's value comes
    // first because its name sorts first.
    ASSERT_EQ(image.size(), 12u);
    EXPECT_EQ(LoadLE32(image.data() + 4), 0xA1u);
    EXPECT_EQ(LoadLE32(image.data() + 8), 0x2Eu);

    // Mode 0x8 keeps only the object's own level.
    const std::vector<u8> own = Image(object, kModeThisLevelOnly);
    ASSERT_EQ(own.size(), 8u);
    EXPECT_EQ(LoadLE32(own.data() + 4), 0xA1u);
}

TEST_F(SolidForm, CheckedFileFromBeforeALayoutChangeIsRefusedUntouched)
{
    LayoutBefore before;
    before.m_value = 5;
    const std::vector<u8> image = Image(before, kModeChecked);
    // The size is at offset 0, the layout magic at 4, the CRC at 8 and the value at 12.
    ASSERT_EQ(image.size(), 16u);
    EXPECT_EQ(LoadLE32(image.data() + 4), GetRTTIClassOf<LayoutBefore>()->GetLayoutMagic());
    EXPECT_NE(GetRTTIClassOf<LayoutBefore>()->GetLayoutMagic(),
              GetRTTIClassOf<LayoutAfter>()->GetLayoutMagic());

    LayoutAfter after;
    after.m_value = 9;
    {
        testsupport::TempHome home;
        testsupport::ConsoleCapture log(home.Path());
        EXPECT_FALSE(Load(after, image, kModeChecked));
        EXPECT_TRUE(log.Contains("SolidDeserializeFromFileReader - magic check error!!!"));
    }
    // The magic is compared before any property is read, so a refused load leaves the object as it
    // was.
    EXPECT_EQ(after.m_value, 9);
    // Without the checks the same payload is read as it stands.
    std::vector<u8> unchecked = Image(before, 0);
    EXPECT_TRUE(Load(after, unchecked, 0));
    EXPECT_EQ(after.m_value, 5);
}

TEST_F(SolidForm, CheckedFileWithAChangedPayloadFailsItsCRC)
{
    LayoutBefore before;
    before.m_value = 5;
    std::vector<u8> image = Image(before, kModeChecked);
    // Flips one bit in the lowest byte of the value, turning 5 into 69. The magic stays intact, so
    // the load gets past that check and stops at the CRC.
    image[12] ^= 0x40;
    LayoutBefore copy;
    testsupport::TempHome home;
    testsupport::ConsoleCapture log(home.Path());
    EXPECT_FALSE(Load(copy, image, kModeChecked));
    EXPECT_TRUE(log.Contains("SolidDeserializeFromFileReader - CRC check error!!!"));
    EXPECT_EQ(copy.m_value, 0);
}

TEST_F(SolidForm, EmptyClassWritesOnlyAZeroSize)
{
    Empty empty;
    // Even in checked mode no magic or CRC follows a size of zero. Loading such an image succeeds
    // and returns before the pre-deserialize hook.
    EXPECT_EQ(Image(empty, kModeChecked), std::vector<u8>({0, 0, 0, 0}));
    EXPECT_TRUE(Load(empty, {0, 0, 0, 0}, kModeChecked));
    EXPECT_EQ(empty.m_hooks, 0);
}

TEST_F(SolidForm, VersionedLevelsReadWhatTheirStoredVersionHad)
{
    struct Case
    {
        std::vector<u32> m_payload;
        i32 m_early, m_middle, m_late;
    };
    // Here -1 marks a property that must stay unread. With stored version 2, the words 11 and 22
    // fill the first two properties and the third keeps its -1. The 44 in the last row belongs to
    // a fourth property that is not compared.
    const Case cases[] = {
        // No marker: data from before the class was versioned, read as version 1.
        {{11}, 11, -1, -1},
        {{0xDEADD00D, 1, 11}, 11, -1, -1},
        // A property whose since-version equals the stored one is read.
        {{0xDEADD00D, 2, 11, 22}, 11, 22, -1},
        {{0xDEADD00D, 3, 11, 22, 33, 44}, 11, 22, 33},
    };
    for (const Case& c : cases)
    {
        VersionedThing thing;
        thing.m_middle = -1;
        thing.m_late = -1;
        ASSERT_TRUE(Load(thing, Framed(c.m_payload), 0)) << c.m_payload.size();
        EXPECT_EQ(thing.m_early, c.m_early);
        EXPECT_EQ(thing.m_middle, c.m_middle);
        EXPECT_EQ(thing.m_late, c.m_late);
    }
}

TEST_F(SolidForm, OldSaveRuleSkipsItsPairsWhileBothSwitchesAreOn)
{
    const std::vector<u8> oldSave = Framed({0xDEADD00D, 4, 1, 3});
    // Counts through the four on/off combinations: bit 0 is the loading switch and bit 1 the dated
    // one, so 3 means both are on.
    for (int switches = 0; switches < 4; ++switches)
    {
        SetOldSaveLoading((switches & 1) != 0);
        SetOldSaveFileDated((switches & 2) != 0);
        OldSaveThing thing;
        // With the rule on, the words 1 and 3 go to "Base" and "Other". In the other three rounds
        // 1, 2 and 3 fill all three properties in order.
        const bool ruleOn = switches == 3;
        // With the rule on, "Priority" (since 4) is not in the data.
        EXPECT_EQ(Load(thing, ruleOn ? oldSave : Framed({0xDEADD00D, 4, 1, 2, 3}), 0), true);
        EXPECT_EQ(thing.m_base, 1);
        EXPECT_EQ(thing.m_priority, ruleOn ? -1 : 2);
        EXPECT_EQ(thing.m_other, 3);
    }
    // The checks in the loop are EXPECTs, so a failed one still reaches this reset and later tests
    // start with the rule off.
    SetOldSaveLoading(false);
    SetOldSaveFileDated(false);

    // Both the exact, case-sensitive name and the since-version have to match. The answer does not
    // depend on the switches, which are off by now.
    EXPECT_TRUE(IsOldSaveSkippedProperty("Priority", 2));
    EXPECT_FALSE(IsOldSaveSkippedProperty("Priority", 3));
    EXPECT_TRUE(IsOldSaveSkippedProperty("Priority", 4));
    EXPECT_FALSE(IsOldSaveSkippedProperty("priority", 4));
}

TEST_F(SolidForm, EncodingsOfNamesAndBitVectorsHaveTheirSizes)
{
    const RTTIClass* record = GetRTTIClassOf<EveryKind>();
    auto measure = [&](const char* name, EveryKind& object)
    {
        // Without a buffer the writer just counts, so GetSize gives the bytes the property would
        // take.
        SolidWriter writer(nullptr, 0, 0);
        record->FindProperty(name)->SolidSerialize(writer, RTTIObjectAddress(&object));
        return writer.GetSize();
    };
    EveryKind object;
    EXPECT_EQ(measure("Name", object), 1u);
    object.m_name.Set("ab");
    EXPECT_EQ(measure("Name", object), 4u);
    object.m_bits.Resize(33);
    // 33 bits spill into a second 32-bit word: 4 bytes of count and 8 of bits make 12.
    EXPECT_EQ(measure("Bits", object), 12u);
    EXPECT_EQ(measure("Text", object), 1u);
    EXPECT_EQ(measure("WideText", object), 2u);
}

// 16-bit characters are unsigned 16-bit values to the forms: the same type
// code, each unit little-endian at its width after the count, swapped only
// when a byte swap is asked for.
TEST_F(SolidForm, SixteenBitCharacterArraysAreStoredAsUnsignedShorts)
{
    const RTTIProperty* units = GetRTTIClassOf<EveryKind>()->FindProperty("Units");
    ASSERT_NE(units, nullptr);
    const auto* array = dynamic_cast<const RTTIDynarrayProperty<char16_t, Dynarray<char16_t>>*>(units);
    ASSERT_NE(array, nullptr);
    EXPECT_EQ(array->GetElementTypeCode(), static_cast<u32>(kTypeUnsignedShort));

    // Four units after the count: U+017C, the surrogate pair D83D DE00 for U+1F600, and FFFF. The
    // swapped form turns each unit around on its own and keeps their order.
    const std::vector<u8> plain = {4, 0, 0, 0, 0x7C, 0x01, 0x3D, 0xD8, 0x00, 0xDE, 0xFF, 0xFF};
    const std::vector<u8> swapped = {0, 0, 0, 4, 0x01, 0x7C, 0xD8, 0x3D, 0xDE, 0x00, 0xFF, 0xFF};
    for (const auto& [mode, expected] : {std::pair{0u, plain}, std::pair{u32{kModeByteSwap}, swapped}})
    {
        // The spare byte gives the writer room to go too far, which would then show up as a wrong
        // size.
        std::vector<u8> bytes(expected.size() + 1, 0xAA);
        SolidWriter writer(bytes.data(), static_cast<u32>(bytes.size()), mode);
        units->SolidSerialize(writer, RTTIObjectAddress(&m_source));
        bytes.resize(writer.GetSize());
        EXPECT_EQ(bytes, expected) << "mode " << mode;
    }

    EveryKind read;
    SolidReader reader(plain.data(), static_cast<u32>(plain.size()), 0);
    ASSERT_TRUE(units->SolidDeserialize(reader, RTTIObjectAddress(&read)));
    EXPECT_EQ(std::u16string(read.m_units.begin(), read.m_units.end()), u"\u017C\U0001F600\uFFFF");
}

TEST_F(SolidForm, TruncatedPayloadsAreRefusedWithoutACrash)
{
    for (u32 mode : {0u, static_cast<u32>(kModeChecked)})
    {
        const std::vector<u8> image = Image(m_source, mode);
        // The size field keeps its full value here, so each cut leaves fewer bytes than it
        // promises. Cuts below 4 do not even hold the whole field.
        for (size_t cut = 0; cut < image.size(); ++cut)
        {
            std::vector<u8> shorter(image.begin(), image.begin() + static_cast<long>(cut));
            EveryKind copy;
            EXPECT_FALSE(Load(copy, shorter, mode)) << "cut " << cut;
        }
    }
    // The size field claims only what is there: the payload proves short.
    const std::vector<u8> image = Image(m_source, 0);
    // Starts at 5, which leaves one payload byte. At 4 the size would become 0, and an image with
    // no payload loads successfully.
    for (size_t cut = 5; cut < image.size(); ++cut)
    {
        std::vector<u8> shorter(image.begin(), image.begin() + static_cast<long>(cut));
        StoreLE32(shorter.data(), static_cast<u32>(cut - 4));
        EveryKind copy;
        EXPECT_FALSE(Load(copy, shorter, 0)) << "cut " << cut;
    }
}

TEST_F(SolidForm, CorruptPayloadsNeverCrash)
{
    const std::vector<u8> image = Image(m_source, 0);
    // A fixed seed repeats the same corruptions on each run, so a failing round can be reproduced.
    SeedRand(77);
    for (int round = 0; round < 2000; ++round)
    {
        std::vector<u8> corrupt = image;
        for (int flips = 0; flips < 1 + round % 4; ++flips)
        {
            // Offsets start at 4 to spare the size field; otherwise many rounds would end at the
            // framing and never reach the properties.
            const size_t at = 4 + static_cast<size_t>(Rand()) % (corrupt.size() - 4);
            corrupt[at] = static_cast<u8>(Rand());
        }
        EveryKind copy;
        // The result is ignored on purpose, because a changed byte may still form a valid payload.
        Load(copy, corrupt, 0);
    }
}

TEST_F(SolidForm, HugeCountsAreRefusedBeforeAllocating)
{
    // "Ints" count of 0x7FFFFFFF in a tiny payload.
    EveryKind object;
    const RTTIProperty* ints = GetRTTIClassOf<EveryKind>()->FindProperty("Ints");
    // The count is little-endian and claims 2147483647 elements with four bytes left to read.
    const u8 payload[] = {0xFF, 0xFF, 0xFF, 0x7F, 1, 2, 3, 4};
    SolidReader reader(payload, sizeof(payload), 0);
    EXPECT_FALSE(ints->SolidDeserialize(reader, RTTIObjectAddress(&object)));
    EXPECT_TRUE(reader.HasFailed());
}

TEST_F(SolidForm, UnknownPolymorphicClassFailsTheLoad)
{
    std::vector<u8> image = Image(m_source, 0);
    // Rename the stored "LeafNode" element class (prefix "Test" left out).
    const std::string stored("LeafNode");
    auto at = std::search(image.begin(), image.end(), stored.begin(), stored.end());
    // Guards the write through the iterator below. Replacing one letter keeps all lengths valid,
    // so it is the class lookup that fails.
    ASSERT_NE(at, image.end());
    *at = 'X';
    EveryKind copy;
    testsupport::TempHome home;
    testsupport::ConsoleCapture log(home.Path());
    EXPECT_FALSE(Load(copy, image, 0));
    EXPECT_TRUE(
        log.Contains("Class factory cannot create an object of class TestXeafNode. Some objects cannot be "
                     "deserialized properly."));
}

TEST_F(SolidForm, FilesCarryTheFramingAndStreamsShareAScratchBuffer)
{
    testsupport::TempHome home;
    const std::string path = "/" + home.Path() + "/every";
    ASSERT_TRUE(m_source.SolidSerializeToFile(path.c_str(), "bin", nullptr, kModeChecked));
    EXPECT_EQ(testsupport::ReadFileBytes(home.Path() + "/every.bin").size(),
              Image(m_source, kModeChecked).size());
    EveryKind copy;
    ASSERT_TRUE(copy.SolidDeserializeFromFile(path.c_str(), "bin", nullptr, kModeChecked));
    EXPECT_EQ(Differences(m_source, copy), "");
    EXPECT_FALSE(copy.SolidDeserializeFromFile((path + "-missing").c_str(), "bin", nullptr, 0));
    // A disk that takes no bytes: the buffered write fails only when flushed.
    EXPECT_FALSE(m_source.SolidSerializeToFile("//dev/full", nullptr, nullptr, kModeChecked));

    const std::string streamPath = "/" + home.Path() + "/stream";
    Dynarray<u8> scratch;
    AlphaDerived first;
    first.m_alpha = 1;
    AlphaDerived second;
    second.m_zeta = 2;
    {
        // The writer's scope closes before the reader opens the same file, so its destructor has
        // run by then.
        FileWriter writer(streamPath.c_str(), "bin", nullptr, 0);
        const RTTIClass* record = GetRTTIClassOf<AlphaDerived>();
        ASSERT_TRUE(record->SolidSerializeToWriter(writer, scratch, RTTIObjectAddress(&first), 0));
        ASSERT_TRUE(record->SolidSerializeToWriter(writer, scratch, RTTIObjectAddress(&second), 0));
        // The scratch buffer is handed back empty, ready for the next object or for the reads
        // below.
        EXPECT_EQ(scratch.CurrentSize, 0);
    }
    FileReader reader(streamPath.c_str(), "bin", nullptr, 0);
    AlphaDerived readFirst;
    AlphaDerived readSecond;
    const RTTIClass* record = GetRTTIClassOf<AlphaDerived>();
    ASSERT_TRUE(record->SolidDeserializeFromReader(reader, scratch, RTTIObjectAddress(&readFirst), 0));
    ASSERT_TRUE(record->SolidDeserializeFromReader(reader, scratch, RTTIObjectAddress(&readSecond), 0));
    EXPECT_EQ(readFirst.m_alpha, 1u);
    EXPECT_EQ(readSecond.m_zeta, 2u);
    // Both framed objects have been consumed, so a third read finds no size field and has to fail.
    EXPECT_FALSE(record->SolidDeserializeFromReader(reader, scratch, RTTIObjectAddress(&readSecond), 0));
}

TEST(SolidFormStreams, PayloadSizeBeyondTheScratchBufferIsRefused)
{
    testsupport::TempHome home;
    testsupport::ConsoleCapture log(home.Path());
    // A size field past 2 GiB in a sparse file that claims to hold it.
    const std::string file = home.Path() + "/huge.bin";
    u8 sizeField[4];
    // 0x88000000 is 2281701376, above the signed 32-bit maximum of 2147483647.
    StoreLE32(sizeField, 0x88000000u);
    FILE* out = std::fopen(file.c_str(), "wb");
    ASSERT_NE(out, nullptr);
    ASSERT_EQ(std::fwrite(sizeField, 1, 4, out), 4u);
    std::fclose(out);
    // Extends the file past the claimed payload without writing the data, so the refusal comes
    // from the size limit and not from a short file.
    ASSERT_EQ(truncate(file.c_str(), 0x90000000ll), 0);

    FileReader reader(("/" + file).c_str(), nullptr, nullptr, 0);
    ASSERT_TRUE(reader.IsOpen());
    Dynarray<u8> scratch;
    AlphaDerived object;
    EXPECT_FALSE(GetRTTIClassOf<AlphaDerived>()->SolidDeserializeFromReader(reader, scratch,
                                                                            RTTIObjectAddress(&object), 0));
    EXPECT_TRUE(log.Contains("SolidDeserializeFromReader - payload of 2281701376 bytes is too large"));
}

namespace
{
// Each link owns the next: a payload can describe a chain as long as its bytes.
class Chain : public RTTIReflected<Chain, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "Chain";
    static void RegisterRTTI(RTTIClassBuilder<Chain>& builder) { builder.Add("Next", &Chain::m_next); }
    // Deletes the rest of the chain by recursion, one destructor call inside another per link, so
    // chains held in memory must stay short.
    ~Chain() override { delete m_next; }
    Chain* m_next = nullptr;
};
const RTTIRegistration<Chain> s_chain;

u32 ChainLength(const Chain& chain)
{
    // The head counts too, so a lone object has length 1.
    u32 length = 1;
    for (const Chain* link = chain.m_next; link != nullptr; link = link->m_next)
    {
        ++length;
    }
    return length;
}
} // namespace

TEST(SolidFormNesting, NestingIsBoundedSoAHostilePayloadCannotExhaustTheStack)
{
    testsupport::TempHome home;
    testsupport::ConsoleCapture log(home.Path());
    // Presence bytes only: one million links, then the end of the chain.
    for (const u32 links : {200u, 1000000u})
    {
        // For 200 links this makes 205 bytes: the size field, 200 ones and a closing zero. The
        // size field then holds 201, and the loaded chain has 201 objects with its head.
        std::vector<u8> image(4 + links + 1, 1);
        StoreLE32(image.data(), links + 1);
        image.back() = 0;
        Chain chain;
        const bool loaded = Load(chain, image, 0);
        // The nesting limit lies somewhere between the two lengths: 200 must load and a million
        // must be refused.
        EXPECT_EQ(loaded, links == 200u) << links;
        if (loaded)
        {
            EXPECT_EQ(ChainLength(chain), links + 1);
        }
    }
    EXPECT_TRUE(log.Contains("SolidDeserialize - objects nested too deeply"));
}

namespace
{
// Elements of "Made" come from a creator that is handed the owner.
class Maker : public RTTIReflected<Maker, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "Maker";
    static void RegisterRTTI(RTTIClassBuilder<Maker>& builder)
    {
        builder.AddObjectPointerArray("Made", &Maker::m_made, &Create);
    }
    static TestNode* Create(void* owner)
    {
        // The creator receives an untyped owner address and has to turn it back into a Maker. The
        // counter is not registered, so a load cannot overwrite it.
        ++RTTIObjectFromAddress<Maker>(owner)->m_created;
        return new TestNode();
    }
    DynarrayOfPointers<TestNode> m_made;
    int m_created = 0;
};
const RTTIRegistration<Maker> s_maker;
} // namespace

TEST(SolidFormCreators, ObjectPointerArrayElementsComeFromTheCreator)
{
    Maker source;
    source.m_made.Add(new TestNode());
    source.m_made.Add(nullptr);
    source.m_made.Add(new TestNode());
    source.m_made[2]->m_weight = 4.0f;
    EXPECT_TRUE(GetRTTIClassOf<Maker>()->FindProperty("Made")->HasFlag(kPropertyUsesCreator));

    Maker copy;
    copy.m_made.Add(new TestNode()); // replaced, not leaked
    ASSERT_TRUE(Load(copy, Image(source, 0), 0));
    // Three slots but two calls: the null element stays null without asking the creator.
    EXPECT_EQ(copy.m_created, 2);
    ASSERT_EQ(copy.m_made.CurrentSize, 3);
    EXPECT_NE(copy.m_made[0], nullptr);
    EXPECT_EQ(copy.m_made[1], nullptr);
    EXPECT_EQ(copy.m_made[2]->m_weight, 4.0f);
}

namespace
{
class EditorNotes : public RTTIReflected<EditorNotes, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "EditorNotes";
    static void RegisterRTTI(RTTIClassBuilder<EditorNotes>& builder)
    {
        builder.Add("Kept", &EditorNotes::m_kept);
        builder.Add("Note", &EditorNotes::m_note, kPropertySkipInMode1);
    }
    i32 m_kept = 0;
    i32 m_note = 0;
};
const RTTIRegistration<EditorNotes> s_editorNotes;
} // namespace

TEST(SolidFormModes, ModeBitOneLeavesOutFlaggedPropertiesBothWays)
{
    EditorNotes source;
    source.m_kept = 1;
    source.m_note = 2;
    // The size field and two 4-byte values make 12 bytes; leaving out "Note" makes 8.
    EXPECT_EQ(Image(source, 0).size(), 12u);
    const std::vector<u8> image = Image(source, kModeSkipFlagged);
    EXPECT_EQ(image.size(), 8u);
    EditorNotes copy;
    copy.m_note = 5;
    // Nothing in the payload says that "Note" is missing, so the reader needs the same mode bit.
    // It then skips the property, and the 5 set before the load stays.
    ASSERT_TRUE(Load(copy, image, kModeSkipFlagged));
    EXPECT_EQ(copy.m_kept, 1);
    EXPECT_EQ(copy.m_note, 5);
}
