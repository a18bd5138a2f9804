/*
 * Feeds animation tree text to a MeshHierarchy built from a small skeleton and compares the
 * resulting nodes as text rows. A row reads: name, first bone, number of bones covered, parent
 * node, first child, next sibling, with -1 for none. The root over the whole skeleton is node 0,
 * and the nodes of the text follow it. Faulty elements and malformed text are checked together
 * with the messages they log.
 */
#include "scene/animation/MeshHierarchy.h"

#include "core/log/GameConsole.h"
#include "scene/animation/MeshHierarchyFixture.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace hierarchy_fixture;

namespace
{
// Bones 6 and 7 are children of bone 5, bones 8 and 9 children of bone 7,
// bone 10 a child of bone 0; bones 1 to 5 form a chain, 11 to 13 hang off
// bone 10 and bone 0.
std::vector<BoneSpec> Skeleton()
{
    // The second value is the parent's index, 255 for the bone that has none. Each bone's
    // descendants follow it without a gap, so a node can state its range as a first bone and a
    // count: b5 with b6 to b9 is 5 and 5.
    return {
        {"b0", 255, 0, 0}, {"b1", 0, 0, 0},   {"b2", 1, 0, 0},   {"b3", 2, 0, 0},  {"b4", 3, 0, 0},
        {"b5", 4, 0, 0},   {"b6", 5, 0, 0},   {"b7", 5, 0, 0},   {"b8", 7, 0, 0},  {"b9", 7, 0, 0},
        {"b10", 0, 0, 0},  {"b11", 10, 0, 0}, {"b12", 11, 0, 0}, {"b13", 0, 0, 0},
    };
}

class AnimationTreeParserTest : public ::testing::Test
{
protected:
    void SetUp() override { Build(hierarchy, Skeleton(), 1); }

    // Parses `text` and answers the node rows.
    std::vector<std::string> Parse(const char* text)
    {
        // Parsing replaces the tree of an earlier call, so a test can run several texts through
        // one hierarchy.
        hierarchy.ParseAnimationTree(text, "Test.template");
        return NodeRows(hierarchy);
    }

    MeshHierarchy hierarchy;
};

const char kUnnamed[] =
    "Error while parsing animation tree definition. Unnamed node detected. Template: Test.template";
const char kNoBone[] =
    "Error while parsing animation tree definition. Node without a bone detected. Template: Test.template";
} // namespace

TEST_F(AnimationTreeParserTest, NullTextGivesTheRootAloneOverEveryBone)
{
    EXPECT_EQ(Parse(nullptr), (std::vector<std::string>{"root 0 14 -1 -1 -1"}));
}

TEST_F(AnimationTreeParserTest, NodesFollowBoneOrderAndCoverTheirDescendants)
{
    struct Case
    {
        const char* text;
        std::vector<std::string> rows;
    };
    // In the case with four nodes the text lists c before a and b2 before b1, but siblings are
    // ordered by bone. So a is node 1 with children 2 (bone 6) and 3 (bone 7), its sibling c
    // becomes node 4 and d node 5.
    const Case cases[] = {
        // Top-level siblings are appended and linked in ascending bone order.
        {"<Node Name=\"late\" Bone=\"b12\"/><Node Name=\"early\" Bone=\"b3\"/>",
         {"root 0 14 -1 1 -1", "early 3 7 0 -1 2", "late 12 1 0 -1 -1"}},
        // The outer node covers 5..9, the inner one 7..9.
        {"<Node Name=\"outer\" Bone=\"b5\"><Node Name=\"inner\" Bone=\"b7\"/></Node>",
         {"root 0 14 -1 1 -1", "outer 5 5 0 2 -1", "inner 7 3 1 -1 -1"}},
        // Each subtree comes before the next sibling; a child never reaches
        // past its parent's range (b10's run stops before b13).
        {"<Node Name=\"c\" Bone=\"b10\"><Node Name=\"d\" Bone=\"b11\"/></Node>"
         "<Node Name=\"a\" Bone=\"b1\"><Node Name=\"b2\" Bone=\"b7\"/><Node Name=\"b1\" Bone=\"b6\"/></Node>",
         {"root 0 14 -1 1 -1", "a 1 9 0 2 4", "b1 6 1 1 -1 3", "b2 7 3 1 -1 -1", "c 10 3 0 5 -1",
          "d 11 2 4 -1 -1"}},
        // Other elements and attributes are ignored, nested or not.
        {"<Other Name=\"x\" Bone=\"b1\"/><Node Name=\"n\" Bone=\"b13\" Extra=\"1\"><Other/></Node>",
         {"root 0 14 -1 1 -1", "n 13 1 0 -1 -1"}},
        // Two nodes may share a name; the lookup finds the first.
        {"<Node Name=\"twin\" Bone=\"b1\"/><Node Name=\"twin\" Bone=\"b10\"/>",
         {"root 0 14 -1 1 -1", "twin 1 9 0 -1 2", "twin 10 3 0 -1 -1"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        LogCapture log;
        EXPECT_EQ(Parse(c.text), c.rows);
        EXPECT_TRUE(log.Lines().empty()) << log.All();
    }
    // The hierarchy still holds the tree of the last case, so the twin case has to stay last. Node
    // 1 is the twin on b1.
    EXPECT_EQ(hierarchy.FindTreeNode(NameString("twin")), 1);
}

TEST_F(AnimationTreeParserTest, FaultyElementsAreDroppedWithTheirContentsAndLogged)
{
    struct Case
    {
        const char* text;
        std::vector<std::string> rows;
        std::vector<std::string> messages;
    };
    // A missing name does not end the checks of an element: the one with neither name nor bone
    // logs both messages. A valid inner node gets neither a row nor a message once its parent is
    // dropped. Bone names are case-sensitive, so B5 does not find b5.
    const Case cases[] = {
        {"<Node Bone=\"b5\"><Node Name=\"inner\" Bone=\"b7\"/></Node><Node Name=\"ok\" Bone=\"b10\"/>",
         {"root 0 14 -1 1 -1", "ok 10 3 0 -1 -1"},
         {kUnnamed}},
        {"<Node><Node Name=\"inner\" Bone=\"b7\"/></Node>", {"root 0 14 -1 -1 -1"}, {kUnnamed, kNoBone}},
        {"<Node Name=\"n\"><Node Name=\"inner\" Bone=\"b7\"/></Node>", {"root 0 14 -1 -1 -1"}, {kNoBone}},
        {"<Node Name=\"n\" Bone=\"B5\"><Node Name=\"inner\" Bone=\"b7\"/></Node>",
         {"root 0 14 -1 -1 -1"},
         {"Error while parsing animation tree definition. Bone B5 not found in the hierarchy. Template: "
          "Test.template"}},
        // A faulty child leaves its parent and siblings in place.
        {"<Node Name=\"outer\" Bone=\"b5\"><Node Name=\"x\" Bone=\"nope\"/><Node Name=\"inner\" "
         "Bone=\"b7\"/></Node>",
         {"root 0 14 -1 1 -1", "outer 5 5 0 2 -1", "inner 7 3 1 -1 -1"},
         {"Error while parsing animation tree definition. Bone nope not found in the hierarchy. Template: "
          "Test.template"}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        LogCapture log;
        EXPECT_EQ(Parse(c.text), c.rows);
        std::vector<std::string> texts;
        for (const LogCapture::Line& line : log.Lines())
        {
            EXPECT_EQ(line.severity, kLogError);
            EXPECT_EQ(line.channel, kChannelEngine);
            texts.push_back(line.text);
        }
        // The whole list is compared, so the order counts and an extra message fails the case.
        EXPECT_EQ(texts, c.messages);
    }
}

TEST_F(AnimationTreeParserTest, MalformedTextLogsTheParserErrorAndLeavesTheRoot)
{
    // A good tree comes first, so the checks below show that a failed parse throws the old nodes
    // away.
    Parse("<Node Name=\"a\" Bone=\"b1\"/>");
    ASSERT_EQ(hierarchy.GetTreeNodeCount(), 2u);
    for (const char* text : {"<Node Name=\"a\" Bone=\"b1\">", "<Node Name=\"a Bone=\"b1\"/>",
                             "<Node Name=\"a\" Bone=\"b1\"></Other>"})
    {
        SCOPED_TRACE(text);
        LogCapture log;
        EXPECT_EQ(Parse(text), (std::vector<std::string>{"root 0 14 -1 -1 -1"}));
        ASSERT_EQ(log.Lines().size(), 1u) << log.All();
        const std::string& line = log.Lines()[0].text;
        EXPECT_EQ(line.rfind("Error while parsing animation tree definition: ", 0), 0u) << line;
        EXPECT_NE(line.find(". Template: Test.template"), std::string::npos) << line;
        // The parser's own description sits between the two fixed parts.
        EXPECT_GT(
            line.size(),
            std::string("Error while parsing animation tree definition: . Template: Test.template").size());
        EXPECT_EQ(log.Lines()[0].channel, kChannelEngine);
    }
}

TEST_F(AnimationTreeParserTest, EmptySkeletonStillHasItsRoot)
{
    MeshHierarchy empty;
    LogCapture log;
    // No bone was built, so b1 cannot be found and the root covers 0 bones. The template name is
    // null here, and the message is checked only up to its label.
    empty.ParseAnimationTree("<Node Name=\"n\" Bone=\"b1\"/>", nullptr);
    ASSERT_EQ(NodeRows(empty), (std::vector<std::string>{"root 0 0 -1 -1 -1"}));
    EXPECT_TRUE(log.Contains("Bone b1 not found in the hierarchy. Template: "));
}
