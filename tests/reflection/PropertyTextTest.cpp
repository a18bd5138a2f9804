/*
 * Exercises reflected properties through their text forms, using an EveryKind object that has a
 * property of each kind tested. Values are set by property name with SetPropertyFromString and
 * read back through Text or straight from the member. The last two tests cover equality, first per
 * property and then over whole objects.
 */
#include "TestClasses.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace
{
// Copies the result into a std::string and turns a null pointer into visible text, because
// constructing a std::string from null is undefined.
std::string Text(EveryKind& object, const char* name)
{
    const char* text = object.GetPropertyValueAsString(name);
    return text != nullptr ? text : "(null)";
}

struct TextCase
{
    const char* m_property;
    const char* m_input;
    const char* m_expected;
};
} // namespace

TEST(PropertyText, ValueKindsParseAndPrintTheirTextForms)
{
    // Narrow integers wrap: 257 keeps its low 8 bits, 1, and 70000 becomes 70000 - 65536 = 4464. A
    // colour takes five numbers as stored, or four as float channels: for 2 1 0.5 1 the 2 is
    // factored out as the last value, leaving 255, 127 (from 127.5) and 63 (from 63.75), with
    // alpha 1 as 255.
    const TextCase cases[] = {
        {"Bool", "2", "1"},
        {"Bool", "0", "0"},
        {"Char", "-5", "-5"},
        {"Byte", "257", "1"},
        {"Short", "70000", "4464"},
        {"Int", "-42abc", "-42"},
        {"Int", "abc", "0"},
        {"Unsigned", "4000000000", "4000000000"},
        {"Float", "1.5", "1.500000"},
        {"Text", "hello", "hello"},
        {"WideText", "anything", ""},
        {"Name", "Kitchen", "Kitchen"},
        {"Guid", "01234567-89ab-cdef-0011-223344556677", "01234567-89AB-CDEF-0011-223344556677"},
        {"Vector", "1 2 3 4", "1.000000 2.000000 3.000000 4.000000"},
        {"Vector2", "1 2", "1.000000 2.000000"},
        {"Vector3", "1 2 3", "1.000000 2.000000 3.000000"},
        {"Box", "1 2 3 4 5 6 7 8", "1.000000 2.000000 3.000000 4.000000 5.000000 6.000000 7.000000 8.000000"},
        {"Colour", "1 2 3 4 0.5", "1 2 3 4 0.500000"},
        {"Colour", "2 1 0.5 1", "255 127 63 255 2.000000"},
        {"StaticBits", "A1000000000000000000000F", "A1000000000000000000000F"},
        {"Bits", "1011", "1011"},
        {"Block", "A1", "A10000000000"},
        {"Block", "0123456789AB", "0123456789AB"},
    };
    for (const TextCase& c : cases)
    {
        // A new object per row, so no case sees a value left by an earlier one.
        EveryKind object;
        ASSERT_TRUE(object.SetPropertyFromString(c.m_property, c.m_input)) << c.m_property;
        EXPECT_EQ(Text(object, c.m_property), c.m_expected) << c.m_property << " <- " << c.m_input;
    }
}

TEST(PropertyText, WideTextIsConvertedFromTheSystemCodePage)
{
    EveryKind object;
    // The literal is split because a hex escape takes in all following hex digits, and "a" is one.
    // The two bytes C5 BC are the UTF-8 form of U+017C.
    object.SetPropertyFromString("WideText", "\xC5\xBC"
                                             "a");
    ASSERT_NE(object.m_wideText, nullptr);
    EXPECT_EQ(std::u16string(object.m_wideText), u"\u017Ca");
    object.SetPropertyFromString("WideText", "");
    EXPECT_EQ(object.m_wideText, nullptr);
}

TEST(PropertyText, EmptyTextIsStoredAsNull)
{
    EveryKind object;
    object.SetPropertyFromString("Text", "x");
    ASSERT_NE(object.m_text, nullptr);
    object.SetPropertyFromString("Text", "");
    EXPECT_EQ(object.m_text, nullptr);
    EXPECT_EQ(Text(object, "Text"), "");
}

TEST(PropertyText, BitVectorLengthIsTheTextLength)
{
    EveryKind object;
    object.SetPropertyFromString("Bits", "1011");
    EXPECT_EQ(object.m_bits.GetBitCount(), 4u);
    // The first character is bit 0, so "1011" sets bits 0, 2 and 3, which is 0b1101.
    EXPECT_EQ(object.m_bits.GetWords()[0], 0b1101u);
}

TEST(PropertyText, MemoryBlockRoundTripsThroughItsText)
{
    EveryKind object;
    object.SetPropertyFromString("Block", "A1");
    // Each byte is written low digit first, so "A1" is 0x1A; bytes the text does not reach become
    // zero.
    EXPECT_EQ(object.m_block[0], 0x1A);
    EXPECT_EQ(object.m_block[1], 0);

    for (u8 i = 0; i < 6; ++i)
    {
        // Gives 0F, 40, 71, A2, D3 and, after 0x104 is cut to a byte, 04. Digits written in one
        // order and read in the other would not survive the trip.
        object.m_block[i] = static_cast<u8>(0x0F + i * 0x31);
    }
    const std::string text = Text(object, "Block");
    EveryKind copy;
    copy.SetPropertyFromString("Block", text.c_str());
    EXPECT_EQ(std::memcmp(copy.m_block, object.m_block, 6), 0) << text;
}

TEST(PropertyText, ShortVectorTextKeepsTheMissingComponents)
{
    EveryKind object;
    object.m_vector = Vector(9, 9, 9, 9);
    object.SetPropertyFromString("Vector", "1 2");
    EXPECT_EQ(object.m_vector, Vector(1, 2, 9, 9));
}

TEST(PropertyText, ScriptValueReadsItsNamedEntryOrZero)
{
    EveryKind object;
    EXPECT_EQ(Text(object, "ScriptInt"), "0");
    object.SetPropertyFromString("ScriptInt", "5"); // no entry: ignored
    EXPECT_EQ(Text(object, "ScriptInt"), "0");

    // The property has no storage of its own: it needs an entry in m_scriptValues with its name,
    // and once that exists the same call takes effect.
    object.m_scriptValues.SetSize(1);
    object.m_scriptValues[0].m_name.Set("ScriptInt");
    object.m_scriptValues[0].m_typeName.Set("int");
    object.SetPropertyFromString("ScriptInt", "5");
    EXPECT_EQ(Text(object, "ScriptInt"), "5");
}

TEST(PropertyEquality, FloatsCompareLooselyExactRecordsStrictly)
{
    const RTTIClass* record = GetRTTIClassOf<EveryKind>();
    const RTTIProperty* floatProperty = record->FindProperty("Float");
    const RTTIProperty* vectorProperty = record->FindProperty("Vector");
    const RTTIProperty* vector3Property = record->FindProperty("Vector3");
    EveryKind a;
    EveryKind b;
    a.m_float = std::nanf("");
    b.m_float = 3.0f;
    // NaN against 3.0 counts as equal, so the loose comparison cannot be used to detect NaN.
    EXPECT_TRUE(floatProperty->Equals(RTTIObjectAddress(&a), RTTIObjectAddress(&b)));
    a.m_vector.x = std::nanf("");
    // Comparing the object with itself still fails, since NaN is unequal to itself; a bytewise
    // comparison would have said equal.
    EXPECT_FALSE(vectorProperty->Equals(RTTIObjectAddress(&a), RTTIObjectAddress(&a)));
    a.m_vector3.x = std::nanf("");
    EXPECT_TRUE(vector3Property->Equals(RTTIObjectAddress(&a), RTTIObjectAddress(&b)));
}

TEST(PropertyEquality, TextNullEqualsEmptyAndObjectsCompareByProperties)
{
    EveryKind a;
    EveryKind b;
    EXPECT_TRUE(GetRTTIClassOf<EveryKind>()->PropertiesEqual(RTTIObjectAddress(&a), RTTIObjectAddress(&b)));
    b.m_record.m_count = 1;
    EXPECT_FALSE(GetRTTIClassOf<EveryKind>()->PropertiesEqual(RTTIObjectAddress(&a), RTTIObjectAddress(&b)));
    // Restores the nested record so that the pointer, set in b and null in a, is the only
    // difference left.
    b.m_record.m_count = 0;
    b.m_node = new TestNode();
    EXPECT_FALSE(GetRTTIClassOf<EveryKind>()->PropertiesEqual(RTTIObjectAddress(&a), RTTIObjectAddress(&b)));
}
