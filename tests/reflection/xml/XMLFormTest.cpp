/*
 * Checks the XML form of reflected objects, from memory and through mounted files. The fixture
 * fills an EveryKind object, ToText writes it, a fresh object reads the text back and Differences
 * names the properties that changed. Other tests feed handwritten documents to the reader to pin
 * what it tolerates, skips, reports or refuses. Tests that look at messages create a TempHome
 * first, since the ConsoleCapture takes its path.
 */
#include "../TestClasses.h"

#include "filesystem/FileSystem.h"
#include "reflection/RTTIClass.h"
#include "reflection/xml/XMLObjectText.h"
#include "support/ConsoleCapture.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>
#include <tinyxml.h>

#include <cstdio>
#include <string>
#include <unistd.h>

namespace
{
// A failed write is reported with EXPECT, because ASSERT cannot be used in a function that returns
// a value. The text is built from pointer and size and so does not rely on a terminator.
std::string ToText(const RTTIPolyBaseClass& object)
{
    Dynarray<char> text;
    EXPECT_TRUE(XMLSerializeToText(object, text));
    return std::string(text.Data, static_cast<size_t>(text.CurrentSize));
}

// Names of the properties whose values differ, skipping the kinds the XML
// form does not carry and the script value, whose entry only scripts create.
std::string Differences(const EveryKind& a, const EveryKind& b)
{
    // Stays empty when everything matches. Comparing the result with "" therefore makes a failing
    // test print the names of the properties at fault.
    std::string names;
    for (const RTTIProperty* property : EveryKind::GetStaticRTTIClass()->GetProperties())
    {
        // A property may have no name, and building a std::string from a null pointer is
        // undefined.
        const std::string name = property->GetName() != nullptr ? property->GetName() : "";
        if (name == "PolyNodes" || name == "WideText" || name == "ScriptInt")
        {
            continue;
        }
        if (!property->Equals(RTTIObjectAddress(&a), RTTIObjectAddress(&b)))
        {
            names += name + " ";
        }
    }
    return names;
}

// Provides a filled source and one entity it refers to. The entity has a fixed GUID and is listed
// in the lookup, so that a reference read back from text can resolve to this very object.
class XMLForm : public ::testing::Test
{
protected:
    XMLForm()
    {
        SimpleGUID guid;
        guid.FromString("AAAAAAAA-BBBB-CCCC-DDDD-EEEEEEEEEEEE");
        m_target.SetGUID(guid);
        m_lookup.m_entities.push_back(&m_target);
        m_source.Fill(&m_target);
    }

    TestEntity m_target;
    TestEntityLookup m_lookup;
    EveryKind m_source;
};
} // namespace

TEST_F(XMLForm, EveryCarriedKindRoundTrips)
{
    const std::string text = ToText(m_source);
    EveryKind copy;
    ASSERT_TRUE(XMLDeserializeFromText(copy, text.c_str(), "test"));
    EXPECT_EQ(Differences(m_source, copy), "") << text;
    // Entity references are compared by address: the reader must find the existing entity, not
    // create another one.
    EXPECT_EQ(copy.m_safeEntity.Get(), &m_target);
    EXPECT_EQ(copy.m_entity, &m_target);
    // The pointer is declared with a more general class, so the cast shows that the object was
    // recreated with its actual class.
    ASSERT_NE(dynamic_cast<TestLeafNode*>(copy.m_polyNode), nullptr);
    EXPECT_EQ(copy.m_polyNodes.CurrentSize, 0) << "pointer arrays of any class are not carried";
    EXPECT_EQ(copy.m_node->m_postDeserializeCalls, 1) << "objects read through their hooks";
}

// Looks at the written elements themselves, which a round trip cannot do: a writer and reader
// sharing the same mistake would still agree.
TEST_F(XMLForm, WritesLevelsPropsEntriesAndClassNames)
{
    // The null entry added here is expected in the text as an Entry with Empty="1", and again as
    // the last element after reading.
    m_source.m_nodes.Add(nullptr);
    const std::string text = ToText(m_source);
    TiXmlDocument document;
    document.Parse(text.c_str());
    const TiXmlElement* top = document.FirstChildElement("EveryKind");
    ASSERT_NE(top, nullptr);
    const TiXmlElement* level = top->FirstChildElement("Properties");
    ASSERT_NE(level, nullptr);
    EXPECT_STREQ(level->Attribute("ClassName"), "EveryKind");
    bool sawNullEntry = false;
    bool sawClass = false;
    for (const TiXmlElement* prop = level->FirstChildElement("Prop"); prop;
         prop = prop->NextSiblingElement("Prop"))
    {
        const std::string name = prop->Attribute("Name");
        EXPECT_NE(name, "Values") << "groups are not written";
        if (name == "Int")
        {
            EXPECT_STREQ(prop->Attribute("Value"), "-123456");
        }
        if (name == "Nodes")
        {
            for (const TiXmlElement* entry = prop->FirstChildElement("Entry"); entry;
                 entry = entry->NextSiblingElement("Entry"))
            {
                // Collects over all entries, since only the added one is null and the others must
                // not clear the flag.
                sawNullEntry |=
                    entry->Attribute("Empty") != nullptr && std::string(entry->Attribute("Empty")) == "1";
            }
        }
        if (name == "PolyNode")
        {
            sawClass = prop->Attribute("Class") != nullptr &&
                       std::string(prop->Attribute("Class")) == "TestLeafNode";
        }
    }
    EXPECT_TRUE(sawNullEntry);
    EXPECT_TRUE(sawClass);

    EveryKind copy;
    ASSERT_TRUE(XMLDeserializeFromText(copy, text.c_str(), "test"));
    // Equal counts show that the null entry kept its place and was not dropped.
    ASSERT_EQ(copy.m_nodes.CurrentSize, m_source.m_nodes.CurrentSize);
    EXPECT_EQ(copy.m_nodes.Last(), nullptr);
}

// The level of another class is passed over, while "everykind" and "INT" match regardless of case.
// The unknown property is ignored and the rest of its level is still read.
TEST_F(XMLForm, ReaderToleratesCaseUnknownLevelsUnknownPropsAndMissingValues)
{
    const char* text = R"(<EveryKind>
  <Properties ClassName="SomethingElse"><Prop Name="Int" Value="1"/></Properties>
  <Properties ClassName="everykind">
    <Prop Name="INT" Value="42"/>
    <Prop Name="NoSuchProperty" Value="9"/>
    <Prop Name="Unsigned"/>
    <Prop Name="Node"/>
  </Properties>
</EveryKind>)";
    EveryKind object;
    // A value other than zero, so that a Prop without a Value attribute can be seen to leave the
    // field alone.
    object.m_unsigned = 5;
    ASSERT_TRUE(XMLDeserializeFromText(object, text, "test"));
    EXPECT_EQ(object.m_int, 42);
    EXPECT_EQ(object.m_unsigned, 5u);
    ASSERT_NE(object.m_node, nullptr) << "a null embedded pointer reads as a new object";
    EXPECT_EQ(object.m_node->m_weight, 0.0f);
}

// The text is read as a number, and anything but zero is yes, including "-1" and " 7" with its
// leading space. Words and the empty text give no plus a message, so even "true" reads as no.
TEST(XMLFormBools, AYesNoValueIsANumberAndAWordIsReportedAndReadsAsNo)
{
    struct BoolCase
    {
        const char* value;
        bool read;
        bool reported;
    };
    const BoolCase cases[] = {
        {"1", true, false},    {"0", false, false},    {" 7", true, false}, {"-1", true, false},
        {"true", false, true}, {"false", false, true}, {"", false, true},   {"yes", false, true},
    };
    testsupport::TempHome home;
    testsupport::ConsoleCapture log(home.Path());
    for (const BoolCase& c : cases)
    {
        SCOPED_TRACE(c.value);
        const std::string text =
            std::string(R"(<EveryKind><Properties ClassName="EveryKind"><Prop Name="Bool" Value=")") +
            c.value + R"("/></Properties></EveryKind>)";
        EveryKind object;
        // Starts from the opposite of the expected result, so the check passes only if the reader
        // really wrote the field.
        object.m_bool = !c.read;
        ASSERT_TRUE(XMLDeserializeFromText(object, text.c_str(), "test"));
        EXPECT_EQ(object.m_bool, c.read);
        // The log covers all cases together. Having the value in the message keeps one case from
        // matching the report of another.
        const std::string message = std::string("yes/no property Bool has the value \"") + c.value + "\"";
        EXPECT_EQ(log.Contains(message), c.reported);
    }
}

// The name is 3000 characters long in memory and comes back with its first 1023; the cut is silent
// and the read still succeeds.
TEST_F(XMLForm, LongValuesAreCutTo1023Characters)
{
    EveryKind object;
    const std::string longText(3000, 'x');
    object.m_name.Set(longText.c_str());
    EveryKind copy;
    ASSERT_TRUE(XMLDeserializeFromText(copy, ToText(object).c_str(), "test"));
    EXPECT_EQ(std::string(copy.m_name.c_str()).size(), 1023u);
}

// Broken XML or a wrong top element refuses the whole document. Problems inside a well-formed one,
// such as an unknown class, an entry without content or a Prop without a name, are passed over and
// the read still succeeds.
TEST(XMLFormFailures, BadDocumentsAreRefusedOrSkippedWithoutACrash)
{
    testsupport::TempHome home;
    testsupport::ConsoleCapture log(home.Path());
    struct Case
    {
        const char* text;
        bool accepted;
        const char* message;
    };
    const Case cases[] = {
        {"<EveryKind><Properties ClassName=\"EveryKind\">", false, "XML parse error: "},
        {"not xml at all <<<", false, "XML parse error: "},
        {"", false, "XML parse error: "},
        {"<Other/>", false, "XML parse error. Top most element EveryKind cannot be found(/x.xml)"},
        {"<EveryKind><Properties ClassName=\"EveryKind\"><Prop Name=\"PolyNode\" Class=\"NoSuchClass\"/>"
         "<Prop Name=\"Nodes\"><Entry Empty=\"1\"/><Entry><Properties/></Entry></Prop>"
         "<Prop Name=\"Int\" Value=\"not a number\"/><Prop Value=\"3\"/></Properties></EveryKind>",
         true, "Class factory cannot create an object of class NoSuchClass"},
    };
    for (const Case& c : cases)
    {
        EveryKind object;
        object.m_unsigned = 7;
        EXPECT_EQ(XMLDeserializeFromText(object, c.text, "bad.xml", "x", "xml", nullptr), c.accepted)
            << c.text;
        // No document here mentions this property, so 7 must survive refused and accepted reads
        // alike.
        EXPECT_EQ(object.m_unsigned, 7u);
        EXPECT_EQ(object.m_polyNode, nullptr);
        EXPECT_TRUE(log.Contains(c.message)) << c.message;
    }
}

TEST(XMLFormFiles, FileRoundTripAndItsMessages)
{
    testsupport::TempHome home;
    testsupport::ConsoleCapture log(home.Path());
    ASSERT_TRUE(FileSystem::Get().MountDirectory("xmltest", ("/" + home.Path()).c_str()));

    TestLeafNode node;
    node.m_weight = 1.5f;
    node.m_tag = 12;
    ASSERT_TRUE(node.XMLSerializeToFile("node", "xml", "xmltest"));
    // On Linux every write to /dev/full fails for lack of space, which tests the write error
    // without filling a disk.
    EXPECT_FALSE(node.XMLSerializeToFile("//dev/full", nullptr, nullptr)) << "the disk takes no bytes";
    TestLeafNode copy;
    ASSERT_TRUE(copy.XMLDeserializeFromFile("node", "xml", "xmltest"));
    EXPECT_EQ(copy.m_tag, 12);
    EXPECT_EQ(copy.m_weight, 1.5f);
    // rfind with start position 0 can match only at the beginning, so this asks whether the file
    // starts with the element.
    EXPECT_EQ(testsupport::ReadFileBytes(home.Path() + "/node.xml").rfind("<TestLeafNode>", 0), 0u)
        << "no byte-order mark or declaration";

    EXPECT_FALSE(copy.XMLDeserializeFromFile("missing", "xml", "xmltest"));
    EXPECT_TRUE(log.Contains("Cannot open file: xmltest/missing.xml"));
    // Opening for writing and closing at once leaves a file of zero bytes.
    std::fclose(std::fopen((home.Path() + "/empty.xml").c_str(), "wb"));
    EXPECT_FALSE(copy.XMLDeserializeFromFile("empty", "xml", "xmltest"));
    EXPECT_TRUE(log.Contains("Zero length file: xmltest/empty.xml"));

    // A file past the array's reach is refused before anything is read
    // (sparse: no disk space is used).
    std::fclose(std::fopen((home.Path() + "/huge.xml").c_str(), "wb"));
    // 0x90000000 is 2415919104 bytes, more than the 2147483647 a signed 32-bit size can hold.
    ASSERT_EQ(truncate((home.Path() + "/huge.xml").c_str(), 0x90000000ll), 0);
    EXPECT_FALSE(copy.XMLDeserializeFromFile("huge", "xml", "xmltest"));
    EXPECT_TRUE(log.Contains("XML file too large: xmltest/huge.xml"));
    // The mount points into the temporary home, so it is removed before that directory goes out of
    // scope.
    FileSystem::Get().UnmountAll();
}
