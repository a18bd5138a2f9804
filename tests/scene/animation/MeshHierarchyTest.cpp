/*
 * Checks that a bone hierarchy survives being written and read back, that its lookups and bind
 * matrices agree with its tables, and that inconsistent tables are refused. Expected bytes come
 * from LayoutOf, which builds a block from plain specs, so Write is compared with something other
 * than Read. ReadBlock feeds such bytes to Read, and the refusal tests damage a block and then
 * look at the log and at what the hierarchy still holds. The fixture's skeleton has to be built
 * before its tree is parsed, because the tree names bones.
 */
#include "scene/animation/MeshHierarchy.h"

#include "core/log/GameConsole.h"
#include "reflection/SerializationMode.h"
#include "reflection/SolidStream.h"
#include "scene/animation/MeshHierarchyFixture.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace hierarchy_fixture;

namespace
{
// The version whose layout Write's bytes must match. Read takes the version as an argument, so a
// block and the version passed with it have to agree.
constexpr u32 kVersion = 61;

// The definition leaves out the root, which parsing adds over all 13 bones. A node names the bone
// it starts at and covers that bone's subtree: Upper starts at Spine and gets bones 1 to 8,
// LeftLeg gets 9 and 10, and bones 11 and 12 stay with the root alone.
const char* const kCivilianTree =
    "<Node Name=\"Upper\" Bone=\"Spine\"><Node Name=\"Head\" Bone=\"Neck\"/></Node>"
    "<Node Name=\"LeftLeg\" Bone=\"LegL\"/>";

// The civilian's nodes after parsing kCivilianTree.
const std::vector<NodeSpec> kCivilianNodes = {
    {"root", 0, 13, -1, 1, -1},
    {"Upper", 1, 8, 0, 2, 3},
    {"Head", 3, 2, 1, -1, -1},
    {"LeftLeg", 9, 2, 0, -1, -1},
};

// Stores the unread byte count even when the read fails, so a caller can check both the result and
// how far the reader got.
bool ReadBlock(MeshHierarchy& hierarchy, const std::vector<u8>& bytes, u32 version, u32* remaining = nullptr)
{
    SolidReader reader(bytes.data(), static_cast<u32>(bytes.size()), 0);
    const bool ok = hierarchy.Read(reader, version);
    if (remaining)
        *remaining = reader.GetRemaining();
    return ok;
}

// Turns specs into text such as "Upper 1 8 0 2 3" for comparison with NodeRows, so a mismatch
// prints readable rows. The field order here has to stay the same as in NodeRows.
std::vector<std::string> RowsOf(const std::vector<NodeSpec>& nodes)
{
    std::vector<std::string> rows;
    for (const NodeSpec& n : nodes)
        rows.push_back(std::string(n.name) + " " + std::to_string(n.firstBone) + " " +
                       std::to_string(n.boneCount) + " " + std::to_string(n.parent) + " " +
                       std::to_string(n.firstChild) + " " + std::to_string(n.nextSibling));
    return rows;
}

// The pointers must be null as well as the counts zero; a stale table behind a zero count would
// otherwise go unnoticed.
void ExpectEmpty(const MeshHierarchy& hierarchy)
{
    EXPECT_EQ(hierarchy.GetBoneCount(), 0u);
    EXPECT_EQ(hierarchy.GetPaletteCount(), 0u);
    EXPECT_EQ(hierarchy.GetTreeNodeCount(), 0u);
    EXPECT_EQ(hierarchy.GetBones(), nullptr);
    EXPECT_EQ(hierarchy.GetBindMatrices(), nullptr);
    EXPECT_EQ(hierarchy.GetPaletteMatrices(), nullptr);
}

// v x m for a row vector.
Vector Transform(const Vector& v, const Matrix& m)
{
    // With w = 1 the fourth row adds the translation, with w = 0 it drops out.
    return m[0] * v.x + m[1] * v.y + m[2] * v.z + m[3] * v.w;
}

void ExpectNear(const Vector& a, const Vector& b)
{
    EXPECT_NEAR(a.x, b.x, 1e-4f);
    EXPECT_NEAR(a.y, b.y, 1e-4f);
    EXPECT_NEAR(a.z, b.z, 1e-4f);
    EXPECT_NEAR(a.w, b.w, 1e-4f);
}

class MeshHierarchyTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Twelve palette entries serve 13 bones because Neck has none. From Head on, a bone's
        // palette index is therefore one less than its bone index, as with FootR: bone 12, entry
        // 11.
        Build(civilian, Civilian(), 12);
        civilian.ParseAnimationTree(kCivilianTree, "Civilian");
    }

    MeshHierarchy civilian;
};
} // namespace

TEST_F(MeshHierarchyTest, WriterProducesTheLayoutPlainAndByteSwapped)
{
    // The expected bytes below are built from kCivilianNodes, so a parsing fault has to stop the
    // test here instead of showing up as a puzzling byte difference.
    ASSERT_EQ(NodeRows(civilian), RowsOf(kCivilianNodes));

    struct Case
    {
        u32 mode;
        bool swapped;
    };
    for (const Case& c : {Case{0, false}, Case{kModeNoReferenceBatch, false}, Case{2, true}})
    {
        SCOPED_TRACE(c.mode);
        // The block is appended after what the record already holds.
        Dynarray<u8> out;
        for (u8 b : {0xAA, 0xBB, 0xCC})
            out.Add(b);
        ASSERT_TRUE(civilian.Write(out, c.mode));
        const std::vector<u8> written(out.begin(), out.end());
        std::vector<u8> expected = {0xAA, 0xBB, 0xCC};
        const std::vector<u8> layout = LayoutOf(Civilian(), 12, kCivilianNodes, kVersion, c.swapped);
        // Comparing the prefix together with the block also catches a Write that clears or
        // overwrites what was already in the array.
        expected.insert(expected.end(), layout.begin(), layout.end());
        EXPECT_EQ(written, expected);
    }
}

TEST_F(MeshHierarchyTest, ReadBackGivesTheSameHierarchyAndTheSameBytes)
{
    Dynarray<u8> out;
    ASSERT_TRUE(civilian.Write(out, 0));
    const std::vector<u8> bytes(out.begin(), out.end());

    MeshHierarchy copy;
    // Starts at 1 so that the check for 0 cannot pass unless the reader's count was really stored.
    u32 remaining = 1;
    ASSERT_TRUE(ReadBlock(copy, bytes, kVersion, &remaining));
    EXPECT_EQ(remaining, 0u);
    ASSERT_EQ(copy.GetBoneCount(), 13u);
    ASSERT_EQ(copy.GetPaletteCount(), 12u);
    for (i32 i = 0; i < 13; ++i)
    {
        EXPECT_TRUE(copy.GetBone(i).name == civilian.GetBone(i).name);
        EXPECT_EQ(copy.GetBone(i).parent, civilian.GetBone(i).parent);
        EXPECT_EQ(copy.GetBone(i).paletteIndex, civilian.GetBone(i).paletteIndex);
        EXPECT_EQ(copy.GetBone(i).flags, civilian.GetBone(i).flags);
        // Matrices are compared with the generator's values, not with the civilian's, so a fault
        // shared by both objects still shows.
        EXPECT_EQ(copy.GetBindMatrix(i), BindMatrixOf(static_cast<u32>(i)));
    }
    for (i32 p = 0; p < 12; ++p)
        EXPECT_EQ(copy.GetPaletteMatrix(p), PaletteMatrixOf(static_cast<u32>(p)));
    EXPECT_EQ(NodeRows(copy), NodeRows(civilian));

    // Writing the copy again covers whatever the block holds that the accessor checks above do not
    // look at.
    Dynarray<u8> again;
    ASSERT_TRUE(copy.Write(again, 0));
    EXPECT_EQ(std::vector<u8>(again.begin(), again.end()), bytes);
}

TEST(MeshHierarchyVersions, FlagsFromVersion51AndTreeRecordsFromVersion9)
{
    struct Case
    {
        u32 version;
        u8 hipsFlags;
        u32 treeNodes;
    };
    // The versions sit on both sides of each change: 8 and 9 for the tree records, 50 and 51 for
    // the bone flags. What an older block lacks reads as zero, so Hips has flags 0 up to version
    // 50 and 1 from 51.
    const Case cases[] = {{8, 0, 0}, {9, 0, 4}, {50, 0, 4}, {51, 1, 4}, {61, 1, 4}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.version);
        MeshHierarchy hierarchy;
        u32 remaining = 1;
        ASSERT_TRUE(
            ReadBlock(hierarchy, LayoutOf(Civilian(), 12, kCivilianNodes, c.version), c.version, &remaining));
        // Nothing may be left over: reading flags from a version 50 block, or skipping the tree of
        // a version 9 block, would leave the reader at the wrong place.
        EXPECT_EQ(remaining, 0u);
        EXPECT_EQ(hierarchy.GetBoneCount(), 13u);
        EXPECT_EQ(hierarchy.GetBone(0).flags, c.hipsFlags);
        // The last bone and last palette entry are checked because an error in the size of one
        // record adds up and is largest there.
        EXPECT_EQ(hierarchy.GetBone(12).paletteIndex, 11);
        EXPECT_TRUE(hierarchy.GetBone(12).name == NameString("FootR"));
        EXPECT_EQ(hierarchy.GetPaletteMatrix(11), PaletteMatrixOf(11));
        EXPECT_EQ(hierarchy.GetTreeNodeCount(), c.treeNodes);
    }
}

TEST_F(MeshHierarchyTest, FindsBonesAndNodesByInternedName)
{
    EXPECT_EQ(civilian.FindBone(NameString("Hips")), 0);
    EXPECT_EQ(civilian.FindBone(NameString("FootR")), 12);
    // The bone is called "Head", so case matters in the lookup.
    EXPECT_EQ(civilian.FindBone(NameString("head")), -1);
    EXPECT_EQ(civilian.FindBone(NameString()), -1);
    EXPECT_EQ(civilian.FindTreeNode(NameString("root")), 0);
    EXPECT_EQ(civilian.FindTreeNode(NameString("LeftLeg")), 3);
    // Hips is a bone but not a tree node; the two lookups must not share names.
    EXPECT_EQ(civilian.FindTreeNode(NameString("Hips")), -1);
}

TEST_F(MeshHierarchyTest, BindGlobalMatrixChainsLocalMatricesUpToTheRoot)
{
    // Head -> Neck -> Chest -> Spine -> Hips: a point in the head's space
    // goes through each local bind matrix in turn.
    const Vector point{0.5f, -1.0f, 2.0f, 1.0f};
    // Applies the matrices one by one from the head down to the hips, as a reference that does not
    // depend on the order in which GetBindGlobalMatrix multiplies.
    Vector stepped = point;
    for (u32 bone : {4u, 3u, 2u, 1u, 0u})
        stepped = Transform(stepped, BindMatrixOf(bone));
    Matrix global;
    ASSERT_TRUE(civilian.GetBindGlobalMatrix(4, global));
    ExpectNear(Transform(point, global), stepped);

    ASSERT_TRUE(civilian.GetBindGlobalMatrix(0, global));
    // A bone without a parent has nothing to multiply by, so its global matrix equals the local
    // one exactly and needs no tolerance.
    EXPECT_EQ(global, BindMatrixOf(0));

    // A refused index, one past the end or negative, must leave the output matrix as the caller
    // had it.
    Matrix untouched = Matrix::ZERO;
    EXPECT_FALSE(civilian.GetBindGlobalMatrix(13, untouched));
    EXPECT_FALSE(civilian.GetBindGlobalMatrix(-1, untouched));
    EXPECT_EQ(untouched, Matrix::ZERO);
}

TEST_F(MeshHierarchyTest, ListsBoneNamesAllOrSkinnedOnly)
{
    DynarraySafe<NameString> names;
    // The list is replaced, not appended to: with this entry kept, the size would be 14.
    names.Add(NameString("Stale"));
    civilian.ListBoneNames(names, false);
    ASSERT_EQ(names.Size(), 13);
    EXPECT_STREQ(names[0].c_str(), "Hips");
    EXPECT_STREQ(names[3].c_str(), "Neck");
    EXPECT_STREQ(names[12].c_str(), "FootR");

    // The skinned list leaves out bones without a palette entry. Neck drops out, so Head moves
    // from index 4 to 3.
    civilian.ListBoneNames(names, true);
    ASSERT_EQ(names.Size(), 12);
    EXPECT_STREQ(names[2].c_str(), "Chest");
    EXPECT_STREQ(names[3].c_str(), "Head");
}

TEST_F(MeshHierarchyTest, ClearEmptiesEverything)
{
    civilian.Clear();
    ExpectEmpty(civilian);
    EXPECT_EQ(civilian.FindBone(NameString("Hips")), -1);
}

// Blocks whose content leaves its tables, or whose counts cannot fit, are
// refused with one clear error on channel 2 and leave the hierarchy empty.
TEST(MeshHierarchyMends, InconsistentBlocksFailTheLoadLogged)
{
    // Replaces one record of a good block, so the message can come from that record alone.
    auto withBone = [](size_t index, BoneSpec bone)
    {
        std::vector<BoneSpec> specs = Civilian();
        specs[index] = bone;
        return LayoutOf(specs, 12, kCivilianNodes, kVersion);
    };
    auto withNode = [](size_t index, NodeSpec node)
    {
        std::vector<NodeSpec> nodes = kCivilianNodes;
        nodes[index] = node;
        return LayoutOf(Civilian(), 12, nodes, kVersion);
    };
    // Overwrites four bytes, lowest byte first, to claim counts and lengths that the block has no
    // bytes for.
    auto patched = [](size_t offset, u32 value)
    {
        std::vector<u8> bytes = LayoutOf(Civilian(), 12, kCivilianNodes, kVersion);
        for (int i = 0; i < 4; ++i)
            bytes[offset + static_cast<size_t>(i)] = static_cast<u8>(value >> (8 * i));
        return bytes;
    };
    // Parent 255 means no parent and palette index -1 means no entry, so nothing but the number of
    // bones is wrong here.
    const std::vector<BoneSpec> tooMany(256, BoneSpec{"Bone", 255, -1, 0});
    // Two 4-byte counts and 13 bind matrices of 64 bytes come before the bone records, which puts
    // the first name's length at byte 840.
    const size_t firstName = 8 + 13 * 64;
    // A block without nodes ends with its 4-byte node count, so its size less 4 is where the count
    // stands in the full block too.
    const size_t nodeCount = LayoutOf(Civilian(), 12, {}, kVersion).size() - 4;

    struct Case
    {
        const char* what;
        std::vector<u8> bytes;
        const char* message;
    };
    // Most values lie just past a limit: palette entry 12 where 0 to 11 exist, or bones 9 to 13
    // where the last is 12. Parents must come earlier, children and siblings later, which keeps a
    // walk along the links from going round in a circle.
    const Case cases[] = {
        {"256 bones", LayoutOf(tooMany, 0, {}, kVersion), "Mesh hierarchy: 256 bones, more than the 255"},
        {"palette index at the count", withBone(4, {"Head", 3, 12, 0}),
         "bone 4 (Head) uses palette entry 12 of a palette of 12"},
        {"parent after the bone", withBone(1, {"Spine", 2, 1, 0}),
         "bone 1 (Spine) has parent 2, which does not come"},
        {"own parent", withBone(1, {"Spine", 1, 1, 0}), "bone 1 (Spine) has parent 1"},
        {"node past the bones", withNode(3, {"LeftLeg", 9, 5, 0, -1, -1}),
         "tree node 3 (LeftLeg) covers 5 bones from bone 9, outside the 13 bones"},
        {"node before bone 0", withNode(2, {"Head", -1, 2, 1, -1, -1}), "covers 2 bones from bone -1"},
        {"negative bone count", withNode(2, {"Head", 3, -1, 1, -1, -1}), "covers -1 bones from bone 3"},
        {"parent not earlier", withNode(2, {"Head", 3, 2, 3, -1, -1}),
         "tree node 2 (Head) has parent 3, which is not an earlier node"},
        {"child past the nodes", withNode(1, {"Upper", 1, 8, 0, 4, 3}),
         "tree node 1 (Upper) has first child 4, which is not a later node of the 4"},
        {"sibling looping back", withNode(3, {"LeftLeg", 9, 2, 0, -1, 1}),
         "tree node 3 (LeftLeg) has next sibling 1, which is not a later node"},
        {"palette count beyond the bytes", patched(4, 0x40000000u), "palette entries need"},
        {"name length beyond the bytes", patched(firstName, 0xFFFFFFF0u),
         "the block ends early in a bone name"},
        {"tree count beyond the bytes", patched(nodeCount, 0x7FFFFFFFu), "2147483647 tree nodes cannot fit"},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A failed read drops what the hierarchy held before.
        MeshHierarchy hierarchy;
        Build(hierarchy, Civilian(), 12);
        // Capturing starts after Build, so the count of one line below covers the read alone.
        LogCapture log;
        EXPECT_FALSE(ReadBlock(hierarchy, c.bytes, kVersion));
        ExpectEmpty(hierarchy);
        // This has to be an ASSERT, since the following lines use the first entry.
        ASSERT_EQ(log.Lines().size(), 1u) << log.All();
        EXPECT_EQ(log.Lines()[0].severity, kLogError);
        EXPECT_EQ(log.Lines()[0].channel, kChannelEngine);
        EXPECT_NE(log.Lines()[0].text.find(c.message), std::string::npos) << log.All();
    }

    // 255 bones is the most a skeleton holds.
    MeshHierarchy largest;
    // Indices then run from 0 to 254, which leaves 255 free to mean no parent.
    EXPECT_TRUE(ReadBlock(largest,
                          LayoutOf(std::vector<BoneSpec>(255, BoneSpec{"Bone", 255, -1, 0}), 0, {}, kVersion),
                          kVersion));
    EXPECT_EQ(largest.GetBoneCount(), 255u);
}

TEST(MeshHierarchyMends, EveryTruncationFailsWithOneMessageAndNothingLoaded)
{
    const std::vector<u8> full = LayoutOf(Civilian(), 12, kCivilianNodes, kVersion);
    // Cuts at each length from 0 to one byte short of the full block, so the end falls inside
    // counts, matrices, names and tree records in turn.
    for (size_t cut = 0; cut < full.size(); ++cut)
    {
        SCOPED_TRACE(cut);
        const std::vector<u8> bytes(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(cut));
        MeshHierarchy hierarchy;
        LogCapture log;
        EXPECT_FALSE(ReadBlock(hierarchy, bytes, kVersion));
        ExpectEmpty(hierarchy);
        ASSERT_EQ(log.Lines().size(), 1u) << log.All();
        EXPECT_EQ(log.Lines()[0].text.rfind("Mesh hierarchy: ", 0), 0u) << log.All();
        // Stops at the first cut that fails, because the later ones would probably repeat the same
        // failure many times over.
        if (::testing::Test::HasFailure())
            break;
    }
}

TEST_F(MeshHierarchyTest, BuildersRefuseTablesTheReaderWouldRefuse)
{
    // Bone B has no parent and is valid; A names B, which comes after it.
    const MeshBone bones[2] = {{NameString("A"), 1, -1, 0}, {NameString("B"), 255, -1, 0}};
    const Matrix binds[2] = {Matrix::ONE, Matrix::ONE};
    MeshHierarchy hierarchy;
    {
        LogCapture log;
        EXPECT_FALSE(hierarchy.SetSkeleton(bones, binds, 2, nullptr, 0));
        EXPECT_TRUE(log.Contains("bone 0 (A) has parent 1, which does not come before it"));
    }
    ExpectEmpty(hierarchy);

    AnimationTreeNode loop[2];
    loop[0].name.Set("root");
    // The root's range is valid, so the refusal can come only from the links: node 0 leads to
    // child 1, which leads back to 0.
    loop[0].boneCount = 13;
    loop[0].firstChild = 1;
    loop[1].name.Set("Back");
    loop[1].parent = 0;
    loop[1].firstChild = 0;
    LogCapture log;
    EXPECT_FALSE(civilian.SetTreeNodes(loop, 2));
    EXPECT_TRUE(log.Contains("tree node 1 (Back) has first child 0, which is not a later node of the 2"));
    // Unlike a failed Read, a refused SetTreeNodes keeps the earlier tree.
    EXPECT_EQ(civilian.GetTreeNodeCount(), 4u);
}

// A definition nested past what the XML readers accept is refused before it
// is parsed (the parser and the node walk both recurse per level): one
// message, and the tree holds only its root.
TEST_F(MeshHierarchyTest, ADefinitionNestedAHundredThousandDeepIsRefusedBeforeItIsParsed)
{
    std::string definition;
    // One line break for each opening tag ties the line in the message to the depth reached.
    for (int i = 0; i < 100000; ++i)
        definition += "<Node Name=\"Hips\">\n";
    for (int i = 0; i < 100000; ++i)
        definition += "</Node>";
    LogCapture log;
    civilian.ParseAnimationTree(definition.c_str(), "Deep");
    EXPECT_TRUE(log.Contains("Animation tree definition nested deeper than 512 levels at line 512. Template: Deep"))
        << log.All();
    // The fixture had four nodes, so this also shows that the earlier tree is gone.
    EXPECT_LE(civilian.GetTreeNodeCount(), 1u);
}
