/*
 * Checks that colour and vector envelopes embedded in a reflected owner are described correctly by
 * their property records and survive being written and read back. FillOwner gives an owner
 * distinctive data; the round-trip tests send it through a solid image or an XML element into a
 * default-constructed copy, then compare the two with PropertiesEqual and against literal values.
 * The remaining tests cover the record tables, access by text, the comparison itself, and reads of
 * shortened or altered images. A static object registers the owner's class before the tests run.
 */
#include "reflection/records/EnvelopeRecords.h"
#include "reflection/RTTIProperty.h"
#include "reflection/RTTIRegistration.h"
#include "reflection/SerializationMode.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <string>
#include <vector>

namespace
{
// An owner that embeds one envelope of each type, as effect definitions do.
class EnvelopeOwner : public RTTIReflected<EnvelopeOwner, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "TestEnvelopeOwner";
    static void RegisterRTTI(RTTIClassBuilder<EnvelopeOwner>& builder)
    {
        builder.AddCustom(new RTTIEnvelopeProperty<HDRColor>("Colour", 0, nullptr), &EnvelopeOwner::m_colour);
        // Placed between the two envelopes on purpose: a colour envelope that consumed too few or
        // too many bytes would leave a wrong marker or a misread offset behind it.
        builder.Add("Marker", &EnvelopeOwner::m_marker);
        builder.AddCustom(new RTTIEnvelopeProperty<Vector>("Offset", 0, nullptr), &EnvelopeOwner::m_offset);
    }

    TEnvelope<HDRColor> m_colour;
    u32 m_marker = 0;
    TEnvelope<Vector> m_offset;
};
const RTTIRegistration<EnvelopeOwner> s_ownerRegistration;

// Lists the names in the order GetProperties gives them. Only the record's own properties appear,
// not those of its base, as the expectations for the typed envelope records show.
std::vector<std::string> PropertyNames(const RTTIClass* record)
{
    std::vector<std::string> names;
    for (const RTTIProperty* property : record->GetProperties())
        names.push_back(property->GetName());
    return names;
}

// Returns void because the fatal gtest assertions need it. A failed ASSERT here leaves only this
// function, so the calling test carries on with a partly filled owner.
void FillOwner(EnvelopeOwner& owner)
{
    TEnvelope<HDRColor>& colour = owner.m_colour;
    ASSERT_TRUE(colour.AddKey(0, HDRColor(255, 0, 0, 255, 1.0f), 1));
    ASSERT_TRUE(colour.AddKey(1024, HDRColor(0, 255, 0, 128, 2.5f), 0));
    ASSERT_TRUE(colour.AddKey(3072, HDRColor(0, 0, 255, 0, 0.5f), 7));
    // The two loops meet at 2048, which is not a key time: loop bounds need not fall on keys.
    ASSERT_TRUE(colour.AddLoop(1024, 2048, "Burn"));
    ASSERT_TRUE(colour.AddLoop(2048, 3072, ""));
    // Differs from the default, which is 1 (linear), so a read that skipped this property would be
    // noticed. The same goes for disabling the envelope, which starts enabled.
    colour.SetInterpolationType(kEnvelopeInterpolationNone);
    colour.SetEnabled(false);
    colour.SetConstantValue(HDRColor(10, 20, 30, 40, 3.0f));

    TEnvelope<Vector>& offset = owner.m_offset;
    ASSERT_TRUE(offset.AddKey(0, Vector(0.0f, 1.0f, 2.0f, 3.0f)));
    ASSERT_TRUE(offset.AddKey(100, Vector(-1.5f, 0.25f, 8.0f, 0.0f)));
    offset.SetInterpolationType(kEnvelopeInterpolationCubicBezier);
    offset.SetConstantValue(Vector(1.0f, 1.0f, 1.0f, 1.0f));
    owner.m_marker = 0xC0FFEE;
}

TEST(EnvelopeRecords, TablesNameTheirPropertiesInDeclarationOrder)
{
    const RTTIClass* envelope = GetEnvelopeRecord();
    ASSERT_NE(envelope, nullptr);
    EXPECT_STREQ(envelope->GetClassName(), "Envelope");
    // The shared record is the root of the envelope records and has no create function, so only
    // the typed records derived from it can make an object.
    EXPECT_EQ(envelope->GetBaseClass(), nullptr);
    EXPECT_EQ(envelope->GetCreateFunction(), nullptr);
    EXPECT_EQ(PropertyNames(envelope), (std::vector<std::string>{"KeyTimes", "KeyFlags", "Loops",
                                                                 "Interpolation type", "Envelope enabled"}));
    // The odd capitals show that property lookup ignores case.
    const RTTIProperty* interpolation = envelope->FindProperty("interpolation TYPE");
    ASSERT_NE(interpolation, nullptr);
    EXPECT_TRUE(interpolation->HasFlag(kPropertyEnumerated));
    // For an enumerated property the extra data is an array of names indexed by the stored value
    // and ended by a null pointer, so value 2 reads as "CubicBezier".
    const auto* names = static_cast<const char* const*>(interpolation->GetExtraData());
    EXPECT_STREQ(names[0], "None");
    EXPECT_STREQ(names[1], "Linear");
    EXPECT_STREQ(names[2], "CubicBezier");
    EXPECT_EQ(names[3], nullptr);

    EXPECT_EQ(PropertyNames(GetEnvelopeLoopRecord()), (std::vector<std::string>{"Start", "End", "Name"}));
    for (const char* name : {"TEnvelopeHDRColor", "TEnvelopeVector"})
    {
        const RTTIClass* typed = RTTIClassRegistry::GetInstance().FindClass(name);
        ASSERT_NE(typed, nullptr) << name;
        EXPECT_EQ(typed->GetBaseClass(), envelope);
        // Key times, flags, loops and the two settings stay on the base record; a typed record
        // adds just the members whose type depends on the value type.
        EXPECT_EQ(PropertyNames(typed), (std::vector<std::string>{"Constant value", "Keys"}));
        EXPECT_NE(typed->GetCreateFunction(), nullptr);
    }
    EXPECT_EQ(GetTEnvelopeRecord<HDRColor>()->FindProperty("Keys")->GetTypeCode(), u32{kTypeArray});
    EXPECT_EQ(GetTEnvelopeRecord<Vector>()->FindProperty("Constant value")->GetTypeCode(), u32{kTypeVector});
}

TEST(EnvelopeRecords, TextAccessReachesTheEnvelopesPrivateValues)
{
    TEnvelope<Vector> envelope;
    const RTTIClass* record = GetTEnvelopeRecord<Vector>();
    // This property is declared on the base record, so the typed record has to search its base to
    // find it. The text form is the number, not the name from the enumeration table.
    EXPECT_STREQ(record->GetPropertyValueAsString(EnvelopeAddress(envelope), "Interpolation type"), "1");
    EXPECT_TRUE(record->SetPropertyFromString(EnvelopeAddress(envelope), "Interpolation type", "2"));
    EXPECT_EQ(envelope.GetInterpolationType(), u32{kEnvelopeInterpolationCubicBezier});
    EXPECT_TRUE(record->SetPropertyFromString(EnvelopeAddress(envelope), "Envelope enabled", "0"));
    EXPECT_FALSE(envelope.IsEnabled());
    EXPECT_TRUE(record->SetPropertyFromString(EnvelopeAddress(envelope), "Constant value", "1 2 3 4"));
    Vector constant;
    envelope.GetConstantValue(constant);
    EXPECT_EQ(constant, Vector(1.0f, 2.0f, 3.0f, 4.0f));
}

// The parameter is the serialization mode. Writer and reader must be given the same one, so the
// test passes GetParam() to both calls.
class EnvelopeSolidForm : public ::testing::TestWithParam<u32>
{
};

TEST_P(EnvelopeSolidForm, OwnerWithBothEnvelopesRoundTrips)
{
    EnvelopeOwner source;
    FillOwner(source);
    Dynarray<u8> image;
    ASSERT_TRUE(source.SolidSerializeToImage(image, GetParam()));

    EnvelopeOwner copy;
    ASSERT_TRUE(copy.SolidDeserializeFromImage(image.Data, static_cast<u32>(image.Size()), GetParam()));
    EXPECT_TRUE(EnvelopeOwner::GetStaticRTTIClass()->PropertiesEqual(RTTIObjectAddress(&source),
                                                                     RTTIObjectAddress(&copy)));

    // The literal checks from here on do not rely on PropertiesEqual, so a property that the
    // comparison overlooked would still be caught. Sizes are asserted first because the indexing
    // after them needs the elements to exist.
    const TEnvelope<HDRColor>& colour = copy.m_colour;
    ASSERT_EQ(colour.KeyTimes().Size(), 3);
    EXPECT_EQ(colour.KeyTimes()[2], 3072u);
    ASSERT_EQ(colour.KeyFlags().Size(), 3);
    EXPECT_EQ(colour.KeyFlags()[2], 7);
    ASSERT_EQ(colour.Keys().Size(), 3);
    EXPECT_EQ(colour.Keys()[1], HDRColor(0, 255, 0, 128, 2.5f));
    ASSERT_EQ(colour.Loops().Size(), 2);
    EXPECT_EQ(colour.Loops()[0].m_start, 1024u);
    EXPECT_EQ(colour.Loops()[0].m_end, 2048u);
    EXPECT_EQ(colour.FindLoop("Burn"), 0);
    EXPECT_EQ(colour.FindLoop(""), 1);
    EXPECT_EQ(colour.GetInterpolationType(), u32{kEnvelopeInterpolationNone});
    EXPECT_FALSE(colour.IsEnabled());
    HDRColor constant;
    colour.GetConstantValue(constant);
    EXPECT_EQ(constant, HDRColor(10, 20, 30, 40, 3.0f));

    EXPECT_EQ(copy.m_marker, 0xC0FFEEu);
    ASSERT_EQ(copy.m_offset.Keys().Size(), 2);
    EXPECT_EQ(copy.m_offset.Keys()[1], Vector(-1.5f, 0.25f, 8.0f, 0.0f));
    EXPECT_EQ(copy.m_offset.GetInterpolationType(), u32{kEnvelopeInterpolationCubicBezier});

    // The copy plays as the source does.
    EnvelopeState a, b;
    // The playback position lives in the EnvelopeState, not in the envelope, so each envelope gets
    // its own state, rewound before it is advanced. Equal data and equal steps must give exactly
    // equal samples.
    source.m_offset.Rewind(a);
    copy.m_offset.Rewind(b);
    source.m_offset.AdvanceTime(a, 0.05f);
    copy.m_offset.AdvanceTime(b, 0.05f);
    Vector va, vb;
    source.m_offset.Sample(a, va);
    copy.m_offset.Sample(b, vb);
    EXPECT_EQ(va, vb);
}

INSTANTIATE_TEST_SUITE_P(Modes, EnvelopeSolidForm, ::testing::Values(0u, u32{kModeChecked}));

TEST(EnvelopeSolidFormFaults, ChangedEnvelopesCompareUnequal)
{
    EnvelopeOwner a, b;
    FillOwner(a);
    FillOwner(b);
    const RTTIClass* record = EnvelopeOwner::GetStaticRTTIClass();
    // Establishes that the owners start out equal, so the inequalities below can come only from
    // the changes made to b.
    EXPECT_TRUE(record->PropertiesEqual(RTTIObjectAddress(&a), RTTIObjectAddress(&b)));
    b.m_colour.Loops()[1].m_end = 4000;
    EXPECT_FALSE(record->PropertiesEqual(RTTIObjectAddress(&a), RTTIObjectAddress(&b)));
    // Puts the loop end back before the next change; otherwise the last check would pass because
    // of the loop and say nothing about the enabled flag.
    b.m_colour.Loops()[1].m_end = 3072;
    b.m_offset.SetEnabled(false);
    EXPECT_FALSE(record->PropertiesEqual(RTTIObjectAddress(&a), RTTIObjectAddress(&b)));
}

TEST(EnvelopeSolidFormFaults, EveryTruncationIsRefusedWithoutACrash)
{
    EnvelopeOwner source;
    FillOwner(source);
    Dynarray<u8> image;
    ASSERT_TRUE(source.SolidSerializeToImage(image, 0));
    // Tries each proper prefix, from 0 bytes to one byte short of the image. The full length is
    // left out because that read succeeds.
    for (i32 size = 0; size < image.Size(); ++size)
    {
        // A new target each time, since a refused read may already have filled some members.
        EnvelopeOwner target;
        EXPECT_FALSE(target.SolidDeserializeFromImage(image.Data, static_cast<u32>(size), 0)) << size;
    }
}

TEST(EnvelopeSolidFormFaults, HugeCountsAnywhereNeverCrash)
{
    EnvelopeOwner source;
    FillOwner(source);
    Dynarray<u8> image;
    ASSERT_TRUE(source.SolidSerializeToImage(image, 0));
    // A count of 0x7FFFFFFF written over every 4-byte position: whatever field
    // it lands in (array counts, loop count, values), the read fails or
    // succeeds without reaching memory it does not own.
    for (i32 offset = 4; offset + 4 <= image.Size(); ++offset)
    {
        // Starts again from the intact image, so just one position is altered per pass. The offset
        // moves by single bytes, which also covers fields that are not aligned to 4.
        std::vector<u8> corrupt(image.Data, image.Data + image.Size());
        // Least significant byte first: FF FF FF 7F is 0x7FFFFFFF, the largest positive 32-bit
        // signed value.
        corrupt[offset] = 0xFF;
        corrupt[offset + 1] = 0xFF;
        corrupt[offset + 2] = 0xFF;
        corrupt[offset + 3] = 0x7F;
        EnvelopeOwner target;
        (void)target.SolidDeserializeFromImage(corrupt.data(), static_cast<u32>(corrupt.size()), 0);
    }
}
} // namespace

TEST(EnvelopeXmlForm, OwnerWithBothEnvelopesRoundTrips)
{
    EnvelopeOwner source;
    FillOwner(source);
    // The element is handed straight from writer to reader, so this covers the mapping to XML
    // nodes without printing or parsing any text.
    TiXmlElement element("TestEnvelopeOwner");
    source.XMLSerialize(element, 0);

    EnvelopeOwner copy;
    copy.XMLDeserialize(element, 0);
    EXPECT_TRUE(EnvelopeOwner::GetStaticRTTIClass()->PropertiesEqual(RTTIObjectAddress(&source),
                                                                     RTTIObjectAddress(&copy)));
    ASSERT_EQ(copy.m_colour.Loops().Size(), 2);
    EXPECT_EQ(copy.m_colour.FindLoop("Burn"), 0);
    EXPECT_EQ(copy.m_offset.GetInterpolationType(), u32{kEnvelopeInterpolationCubicBezier});
}
