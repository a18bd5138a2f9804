#include "TestClasses.h"
#include "filesystem/FileSystem.h"
#include "reflection/EntityReferenceBatch.h"
#include "reflection/SerializationSource.h"
#include "reflection/properties/PolymorphicElementLog.h"
#include "reflection/xml/XMLObjectText.h"
#include "support/LogCapture.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

// A list of polymorphic elements read from a file keeps the elements it can
// make; one of a class the factory does not know, or of a class that is not
// the list's element type, is dropped with an error naming the class and the
// file. The solid form can step over a foreign element only: an unknown
// class's payload has no length, so that read is refused.
namespace
{
// A registered class that is not a TestNode, with a payload the reader must
// step over (and an entity reference it records while read).
class TestVisitor : public RTTIReflected<TestVisitor, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "TestVisitor";
    static void RegisterRTTI(RTTIClassBuilder<TestVisitor>& builder)
    {
        builder.Add("Knock", &TestVisitor::m_knock);
        builder.Add("Greeting", &TestVisitor::m_greeting);
        builder.AddEntitySafePointer("Host", &TestVisitor::m_host, 0);
    }
    u32 m_knock = 0;
    NameString m_greeting;
    SafePointer<TestEntity> m_host;
};

// The list as the game reads it: its elements are TestNodes.
class TestNodeList : public RTTIReflected<TestNodeList, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "TestNodeList";
    static void RegisterRTTI(RTTIClassBuilder<TestNodeList>& builder)
    {
        builder.AddPolyPointerArrayInXML("Nodes", &TestNodeList::m_nodes, "Test", "TestNode");
    }
    DynarrayOfPointers<TestNode> m_nodes;
};

// The same property over any object: it writes the files a modder might
// send, with an element the game's list cannot hold.
class TestAnyList : public RTTIReflected<TestAnyList, RTTIPolyBaseClass>
{
public:
    static constexpr const char* kRTTIClassName = "TestAnyList";
    static void RegisterRTTI(RTTIClassBuilder<TestAnyList>& builder)
    {
        builder.AddPolyPointerArrayInXML("Nodes", &TestAnyList::m_items, "Test", "RTTIPolyBaseClass");
    }
    DynarrayOfPointers<RTTIPolyBaseClass> m_items;
};

const RTTIRegistration<TestVisitor> s_testVisitor;
const RTTIRegistration<TestNodeList> s_testNodeList;
const RTTIRegistration<TestAnyList> s_testAnyList;

constexpr const char* kMount = "polylist";

void ReplaceAll(std::string& text, const std::string& from, const std::string& to)
{
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size()))
    {
        text.replace(at, from.size(), to);
    }
}

// A leaf (weight 1.5, tag 3), a visitor between them, a node (weight 2.5)
// and a null element.
void FillWithVisitor(TestAnyList& list, TestEntity* host)
{
    auto* leaf = new TestLeafNode();
    leaf->m_weight = 1.5f;
    leaf->m_tag = 3;
    auto* visitor = new TestVisitor();
    visitor->m_knock = 0x5A5A5A5Au;
    visitor->m_greeting.Set("Anyone home?");
    visitor->m_host = host;
    auto* node = new TestNode();
    node->m_weight = 2.5f;
    list.m_items.Add(leaf);
    list.m_items.Add(visitor);
    list.m_items.Add(node);
    list.m_items.Add(nullptr);
}

// The file of that list for the game's list class, in either form. With
// `unknownClass`, the visitor's class is renamed "TestVagrant", which no
// class is: the name keeps its length, and the payload stays a visitor's.
std::string FileBytes(bool binary, bool unknownClass)
{
    TestAnyList list;
    FillWithVisitor(list, nullptr);
    std::string bytes;
    if (binary)
    {
        Dynarray<u8> image;
        EXPECT_TRUE(list.SolidSerializeToImage(image, 0));
        bytes.assign(reinterpret_cast<const char*>(image.Data), static_cast<size_t>(image.CurrentSize));
    }
    else
    {
        Dynarray<char> text;
        EXPECT_TRUE(XMLSerializeToText(list, text));
        bytes.assign(text.Data, static_cast<size_t>(text.CurrentSize));
        ReplaceAll(bytes, "TestAnyList", "TestNodeList");
    }
    if (unknownClass)
    {
        const size_t at = bytes.find("Visitor");
        EXPECT_NE(at, std::string::npos);
        bytes.replace(at, 7, "Vagrant");
    }
    return bytes;
}

class PolymorphicListDrop : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(FileSystem::Get().MountDirectory(kMount, ("/" + m_home.Path()).c_str()));
    }
    void TearDown() override { FileSystem::Get().UnmountAll(); }

    testsupport::TempHome m_home;
};

// The one error line that names `className`, or empty.
std::string LineNaming(const LogCapture& log, const std::string& className)
{
    for (const LogCapture::Line& line : log.Lines())
    {
        if (line.text.find(" class " + className + ".") != std::string::npos)
        {
            return line.text;
        }
    }
    return "";
}
} // namespace

TEST_F(PolymorphicListDrop, TheMiddleElementOfAClassTheListCannotHoldIsDroppedOrTheReadRefused)
{
    struct Case
    {
        const char* name;
        bool binary;
        bool unknownClass;
        bool accepted;
        const char* className;
        const char* fate;
    };
    const Case cases[] = {
        {"XML, unknown class", false, true, true, "TestVagrant",
         "\"Nodes\" holds an unknown class; the element is dropped."},
        {"XML, not a node", false, false, true, "TestVisitor",
         "\"Nodes\" holds a class that is not a TestNode; the element is dropped."},
        {"binary, unknown class", true, true, false, "TestVagrant",
         "\"Nodes\" holds an unknown class; the read stops."},
        {"binary, not a node", true, false, true, "TestVisitor",
         "\"Nodes\" holds a class that is not a TestNode; the element is dropped."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const char* extension = c.binary ? "bin" : "xml";
        ASSERT_TRUE(testsupport::WriteFileBytes(m_home.Path() + "/list." + extension,
                                                FileBytes(c.binary, c.unknownClass)));
        TestNodeList list;
        LogCapture log;
        const bool read = c.binary ? list.SolidDeserializeFromFile("list", extension, kMount, 0)
                                   : list.XMLDeserializeFromFile("list", extension, kMount);
        EXPECT_EQ(read, c.accepted) << log.All();

        const std::string line = LineNaming(log, c.className);
        EXPECT_EQ(line, std::string("Class factory cannot create an object of class ") + c.className +
                            ". Some objects cannot be deserialized properly. Reading " + kMount + "/list." +
                            extension + ": " + c.fate)
            << log.All();
        EXPECT_EQ(log.Count(c.className), 1) << "one line per dropped element\n" << log.All();
        if (!c.accepted)
        {
            continue;
        }
        // The elements around the dropped one, the null one kept; the node
        // after it read in step.
        ASSERT_EQ(list.m_nodes.Size(), 3);
        auto* leaf = dynamic_cast<TestLeafNode*>(list.m_nodes[0]);
        ASSERT_NE(leaf, nullptr);
        EXPECT_EQ(leaf->m_weight, 1.5f);
        EXPECT_EQ(leaf->m_tag, 3);
        ASSERT_NE(list.m_nodes[1], nullptr);
        EXPECT_EQ(list.m_nodes[1]->GetRTTIClass(), TestNode::GetStaticRTTIClass());
        EXPECT_EQ(list.m_nodes[1]->m_weight, 2.5f);
        EXPECT_EQ(list.m_nodes[2], nullptr);
    }
}

TEST_F(PolymorphicListDrop, AnXMLEntryWithoutAClassIsDroppedAndAnEmptyOneStaysNull)
{
    const std::string text = "<TestNodeList><Properties ClassName=\"TestNodeList\"><Prop Name=\"Nodes\">"
                             "<Entry Empty=\"1\"/><Entry><Properties/></Entry>"
                             "<Entry Class=\"Node\"/></Prop></Properties></TestNodeList>";
    TestNodeList list;
    LogCapture log;
    ASSERT_TRUE(XMLDeserializeFromText(list, text.c_str(), "mods/lists.xml"));
    ASSERT_EQ(list.m_nodes.Size(), 2);
    EXPECT_EQ(list.m_nodes[0], nullptr);
    EXPECT_NE(list.m_nodes[1], nullptr);
    EXPECT_TRUE(log.Contains("Reading mods/lists.xml: an entry of \"Nodes\" names no class")) << log.All();
}

// A dropped element's references are forgotten with it: the batch that
// resolves them later must not write into the deleted object.
TEST_F(PolymorphicListDrop, ADroppedElementLeavesNoEntityReferenceToResolve)
{
    TestEntity host;
    SimpleGUID guid;
    guid.m_bytes[0] = 0x11;
    guid.m_bytes[15] = 0x80;
    host.SetGUID(guid);
    TestEntityLookup lookup;
    lookup.m_entities.push_back(&host);
    TestAnyList written;
    FillWithVisitor(written, &host);
    Dynarray<u8> image;
    ASSERT_TRUE(written.SolidSerializeToImage(image, 0));

    ASSERT_TRUE(BeginEntityPointerDeserialization());
    const EntityPointerFixupMark before = MarkEntityPointerFixups();
    TestNodeList list;
    LogCapture log;
    const bool read = list.SolidDeserializeFromImage(image.Data, static_cast<u32>(image.Size()), 0);
    const EntityPointerFixupMark after = MarkEntityPointerFixups();
    ResolveDeserializedEntityPointers();
    ASSERT_TRUE(read) << log.All();
    EXPECT_EQ(list.m_nodes.Size(), 3);
    EXPECT_EQ(after.m_entityFixups, before.m_entityFixups);
    EXPECT_EQ(after.m_safePointerFixups, before.m_safePointerFixups);
    EXPECT_TRUE(log.Contains("Reading an unnamed source: \"Nodes\" holds a class that is not a TestNode"))
        << log.All();
}

// A check read ahead of the real one reports only what stops the read: the
// real read reports the dropped elements, once.
TEST_F(PolymorphicListDrop, AMutedCheckReadReportsOnlyWhatStopsTheRead)
{
    const std::string foreign = FileBytes(true, false);
    const std::string unknown = FileBytes(true, true);
    const auto read = [](const std::string& image)
    {
        TestNodeList list;
        return list.SolidDeserializeFromImage(reinterpret_cast<const u8*>(image.data()),
                                              static_cast<u32>(image.size()), 0);
    };
    LogCapture log;
    {
        const DroppedElementReportsMuted checking;
        EXPECT_TRUE(read(foreign));
        EXPECT_EQ(log.Count("TestVisitor"), 0) << log.All();
        EXPECT_FALSE(read(unknown));
        EXPECT_EQ(log.Count("class TestVagrant."), 1) << log.All();
    }
    EXPECT_TRUE(read(foreign));
    EXPECT_EQ(log.Count("class TestVisitor."), 1) << log.All();
}

TEST(SerializationSource, ScopesNestRestoreTheOuterNameAndBelongToTheirThread)
{
    EXPECT_STREQ(GetSerializationSourceName(), "an unnamed source");
    {
        const SerializationSourceScope outer("scenes/shelter.BinaryScene");
        EXPECT_STREQ(GetSerializationSourceName(), "scenes/shelter.BinaryScene");
        {
            const SerializationSourceScope inner("templates/dweller");
            EXPECT_STREQ(GetSerializationSourceName(), "templates/dweller");
            const SerializationSourceScope unnamed(nullptr);
            const SerializationSourceScope empty("");
            EXPECT_STREQ(GetSerializationSourceName(), "templates/dweller") << "no name keeps the outer one";
        }
        EXPECT_STREQ(GetSerializationSourceName(), "scenes/shelter.BinaryScene");
        std::string seenElsewhere;
        std::thread other([&] { seenElsewhere = GetSerializationSourceName(); });
        other.join();
        EXPECT_EQ(seenElsewhere, "an unnamed source");
    }
    EXPECT_STREQ(GetSerializationSourceName(), "an unnamed source");
}
