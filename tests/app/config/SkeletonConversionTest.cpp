/*
 * Checks how a text skeleton becomes a MeshHierarchy and how that hierarchy travels with a mesh
 * template. The first tests call the converter directly: ReadSkeletonSource parses bones from a
 * string, and AttachSkeleton pairs a template with the .skeleton file beside it and applies its
 * animation tree definition. The later tests build and mount whole source folders and load
 * templates through TemplateManager. Targeting tables are built after the animations are acquired
 * and compared by bone name, which shows whose definitions and whose skeleton were used.
 */
#include "SkeletonConversion.h"
#include "support/SourcePaths.h"
#include "DataBuild.h"

#include "filesystem/FileSystem.h"
#include "resources/ResourceManager.h"
#include "resources/templates/EntityTemplate.h"
#include "resources/templates/TemplateManager.h"
#include "scene/animation/MeshHierarchy.h"
#include "scene/animation/TargetingPoseTable.h"
#include "scene/templates/MeshTemplate.h"
#include "support/BuiltDataFixture.h"
#include "support/LogCapture.h"
#include "support/TargetingPairNames.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace
{
// Binary mode keeps the line ends as given. An existing file is replaced, which lets a test swap a
// good skeleton for a bad one. The stream is a temporary, so the file is closed and readable once
// the statement ends.
void WriteSkeletonHostFile(const std::string& path, const std::string& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::vector<std::string> BoneNames(const MeshHierarchy& hierarchy)
{
    std::vector<std::string> names;
    for (u32 i = 0; i < hierarchy.GetBoneCount(); ++i)
        names.push_back(hierarchy.GetBone(static_cast<i32>(i)).name.c_str());
    return names;
}

// The pointer refers into the mesh's own table, so it is of use only until the tables are rebuilt;
// null means no mode has that name.
const TargetingMode* FindMode(const MeshTemplate& mesh, const char* name)
{
    for (i32 i = 0; i < mesh.GetTargetingModeCount(); ++i)
    {
        if (mesh.GetTargetingMode(i).name.Equals(name))
            return &mesh.GetTargetingMode(i);
    }
    return nullptr;
}

// Covers the format in four bones: a blank line, comments alone and after values, and "-" for no
// parent and for no palette index. Prop takes no palette index, so Head gets 2 and the palette has
// three entries.
constexpr const char* kSmallSkeleton =
    "# name parent palette flags x y z qx qy qz qw\n"
    "Hips  -     0 1  0 1 0   0 0 0 1\n"
    "\n"
    "Spine Hips  1 0  0 0.5 0   0 0.7071068 0 0.7071068   # a quarter turn\n"
    "Prop  Spine - 4  0.25 0 0   0 0 0 1\n"
    "Head  Spine 2 0  0 0.25 0   0 0 0 1\n";
} // namespace

TEST(SkeletonSource, BonesParentsPaletteAndBindPose)
{
    MeshHierarchy hierarchy;
    std::string error;
    ASSERT_TRUE(databuild::ReadSkeletonSource(kSmallSkeleton, "Small.skeleton", hierarchy, error)) << error;
    EXPECT_EQ((std::vector<std::string>{"Hips", "Spine", "Prop", "Head"}), BoneNames(hierarchy));
    EXPECT_EQ(3u, hierarchy.GetPaletteCount());
    struct Expected
    {
        u8 parent;
        i8 palette;
        u8 flags;
    };
    // A palette index of "-" reads back as -1, and parents are bone indices: Spine's parent 0 is
    // Hips, while Prop and Head both hang from Spine, 1.
    const Expected expected[] = {{MeshBone::kNoParent, 0, 1}, {0, 1, 0}, {1, -1, 4}, {1, 2, 0}};
    for (i32 i = 0; i < 4; ++i)
    {
        EXPECT_EQ(expected[i].parent, hierarchy.GetBone(i).parent) << i;
        EXPECT_EQ(expected[i].palette, hierarchy.GetBone(i).paletteIndex) << i;
        EXPECT_EQ(expected[i].flags, hierarchy.GetBone(i).flags) << i;
    }
    // The bind pose is relative to the parent: the head sits 0.25 above the
    // spine, which sits 0.5 above the hips at 1.
    Matrix head;
    // Spine's turn is about Y, so it does not change heights and the three Y offsets simply add
    // up.
    ASSERT_TRUE(hierarchy.GetBindGlobalMatrix(3, head));
    EXPECT_NEAR(1.75f, head[3].y, 1e-5f);
    Matrix prop;
    ASSERT_TRUE(hierarchy.GetBindGlobalMatrix(2, prop));
    // The spine's quarter turn about Y carries the prop's X offset to -Z.
    EXPECT_NEAR(0.0f, prop[3].x, 1e-5f);
    EXPECT_NEAR(-0.25f, prop[3].z, 1e-5f);
    // Each palette entry undoes its bone's bind matrix in model space.
    for (i32 bone : {0, 1, 3})
    {
        Matrix global;
        ASSERT_TRUE(hierarchy.GetBindGlobalMatrix(bone, global));
        Matrix product;
        // Prop, bone 2, is left out of the loop because it has no palette entry. The product must
        // be the identity: 1 on the diagonal, 0 elsewhere.
        product.Mul(hierarchy.GetPaletteMatrix(hierarchy.GetBone(bone).paletteIndex), global);
        for (int r = 0; r < 4; ++r)
            for (int c = 0; c < 4; ++c)
                EXPECT_NEAR(r == c ? 1.0f : 0.0f, product[r][c], 1e-5f) << bone << " " << r << " " << c;
    }
}

TEST(SkeletonSource, BadLinesAreClearErrors)
{
    // A valid bone line. Put in front, it moves the expected error to a later line; put behind, it
    // makes Hips a parent that is not known yet.
    const std::string hips = "Hips - 0 0  0 0 0  0 0 0 1\n";
    std::string tooMany;
    for (int i = 0; i < 256; ++i)
        tooMany += "B" + std::to_string(i) + " - - 0  0 0 0  0 0 0 1\n";
    struct Case
    {
        std::string text;
        std::string fragment;
    };
    const std::vector<Case> cases = {
        {"Hips - 0 0  0 0 0  0 0 1\n", "S.skeleton:1: a bone needs name, parent, palette index"},
        {"Hips - 0 0  0 0 0  0 0 0 1 9\n", "S.skeleton:1: a bone needs"},
        {"Hips - 0 0  0 zero 0  0 0 0 1\n", "S.skeleton:1: a bone needs"},
        {"Hips - x 0  0 0 0  0 0 0 1\n", ":1: the palette index must be \"-\" or 0 to 127"},
        {"Hips - 128 0  0 0 0  0 0 0 1\n", ":1: the palette index"},
        {"Hips - 0 256  0 0 0  0 0 0 1\n", ":1: the flags must be a number from 0 to 255"},
        {"Hips - 0 -  0 0 0  0 0 0 1\n", ":1: the flags"},
        {"Hips - 0 0  0 0 0  0 0 0 2\n", ":1: the rotation must be a unit quaternion"},
        {"- - 0 0  0 0 0  0 0 0 1\n", ":1: \"-\" is no bone name"},
        {"Spine Hips 0 0  0 0 0  0 0 0 1\n" + hips, ":1: parent \"Hips\" is not a bone of an earlier line"},
        {hips + "# comment\nHips - 1 0  0 0 0  0 0 0 1\n", ":3: bone \"Hips\" is defined twice"},
        {hips + "Spine Hips 0 0  0 0 0  0 0 0 1\n", ":2: palette index 0 is used twice"},
        {hips + "Spine Hips 2 0  0 0 0  0 0 0 1\n",
         "S.skeleton: palette indices must run from 0 to 1 without gaps"},
        {"# nothing but a comment\n\n", "S.skeleton: no bones"},
        {"", "S.skeleton: no bones"},
        {tooMany, ":256: more than 255 bones"},
    };
    for (const Case& c : cases)
    {
        MeshHierarchy hierarchy;
        std::string error;
        EXPECT_FALSE(databuild::ReadSkeletonSource(c.text, "S.skeleton", hierarchy, error)) << c.fragment;
        EXPECT_NE(error.find(c.fragment), std::string::npos)
            << "expected \"" << c.fragment << "\", got \"" << error << "\"";
    }
}

TEST(SkeletonSource, AttachedToMeshTemplatesWithTheirTree)
{
    testsupport::TempHome home;
    const std::string folder = home.Path() + "/templates/";
    WriteSkeletonHostFile(folder + "Small.skeleton", kSmallSkeleton);
    WriteSkeletonHostFile(folder + "Plain.skeleton", kSmallSkeleton);
    std::string error;

    // Plain.skeleton does lie beside this template, so the call shows that the kind of template
    // decides, not a missing file.
    EntityTemplate plain;
    EXPECT_TRUE(databuild::AttachSkeleton(plain, folder + "Plain.template", error)) << "other kinds pass";

    // A missing skeleton file counts as success, so a mesh template can be built without one.
    MeshTemplate bare;
    EXPECT_TRUE(databuild::AttachSkeleton(bare, folder + "Bare.template", error)) << error;
    EXPECT_EQ(nullptr, bare.GetHierarchy(0)) << "no skeleton file, no skeleton";

    struct Case
    {
        const char* tree;
        const char* error; // null: attached
    };
    // A nested tree and an empty one are accepted. In the next two, one node is refused, first for
    // a bone the skeleton lacks, then for a missing Name, and that one node fails the whole
    // attachment. The last tree is never closed, so it does not parse.
    const Case cases[] = {
        {"<Node Name=\"Top\" Bone=\"Spine\"><Node Name=\"Face\" Bone=\"Head\"/></Node>", nullptr},
        {"", nullptr},
        {"<Node Name=\"Top\" Bone=\"Spine\"/><Node Name=\"Tail\" Bone=\"Tail\"/>",
         "1 of the animation tree's 2 nodes are refused"},
        {"<Node Name=\"Top\" Bone=\"Spine\"><Node Bone=\"Head\"/></Node>",
         "1 of the animation tree's 2 nodes are refused"},
        {"<Node Name=\"Top\" Bone=\"Spine\">", "the animation tree definition is not well-formed XML"},
    };
    for (const Case& c : cases)
    {
        MeshTemplate mesh;
        ASSERT_TRUE(mesh.SetPropertyFromString("Animation tree definition", c.tree));
        // The string is shared by the cases, so text left by the previous one must not satisfy
        // this one's search.
        error.clear();
        const bool attached = databuild::AttachSkeleton(mesh, folder + "Small.template", error);
        EXPECT_EQ(c.error == nullptr, attached) << c.tree;
        if (c.error != nullptr)
        {
            EXPECT_NE(error.find("Small.template: " + std::string(c.error)), std::string::npos) << error;
            EXPECT_EQ(nullptr, mesh.GetHierarchy(0));
            continue;
        }
        ASSERT_NE(nullptr, mesh.GetHierarchy(0)) << c.tree;
        EXPECT_EQ(4u, mesh.GetHierarchy(0)->GetBoneCount());
    }

    MeshTemplate mesh;
    ASSERT_TRUE(mesh.SetPropertyFromString("Animation tree definition", cases[0].tree));
    ASSERT_TRUE(databuild::AttachSkeleton(mesh, folder + "Small.template", error)) << error;
    const MeshHierarchy* hierarchy = mesh.GetHierarchy(0);
    // The definition names two nodes; the third is the root at index 0, which puts Top at 1 and
    // Face at 2.
    ASSERT_EQ(3u, hierarchy->GetTreeNodeCount());
    EXPECT_STREQ("Top", hierarchy->GetTreeNode(1).name.c_str());
    // A node counts its bone and everything below it, here bones 1 to 3. Head is included although
    // Face, a node of its own, starts there.
    EXPECT_EQ(3, hierarchy->GetTreeNode(1).boneCount) << "Spine, Prop and Head";
    EXPECT_STREQ("Face", hierarchy->GetTreeNode(2).name.c_str());
}

namespace
{
// Sources built into containers and read back as the game reads them.
class MeshTemplateData : public BuiltDataFixture
{
protected:
    // The loaded mesh template at `path`, with its animations loaded and its
    // targeting tables rebuilt from them.
    MeshTemplate* LoadWithAnimations(const char* path)
    {
        MeshTemplate* mesh = MeshTemplate::Of(TemplateManager::Get().GetTemplate(path, true));
        if (mesh != nullptr)
        {
            mesh->AcquireAnimationResources(true);
            mesh->BuildTargetingTables(true);
        }
        return mesh;
    }

    LogCapture m_log;
};

// `guidTail` is the last group of the GUID, so it must be twelve hex digits and differ between the
// templates of one build, which refuses a GUID used twice.
std::string MeshTemplateSource(const std::string& guidTail, const std::string& properties)
{
    return "<TemplateStub GUID=\"7E57DA7A-0000-4000-8000-" + guidTail + "\" Type=\"1\"/>\n" +
           "<MeshTemplate>\n<Properties ClassName=\"MeshTemplate\">\n" + properties +
           "</Properties>\n</MeshTemplate>\n";
}

// Each pair becomes one animation entry whose default preset holds the name and the file. A name
// such as "targeting-aim-up" carries the mode, "aim", and the direction, "up". The strings go into
// the XML as they are, so they must hold no markup characters.
std::string Definitions(const std::vector<std::pair<std::string, std::string>>& nameAndFile)
{
    std::string xml = "<Prop Name=\"Animations\">\n";
    for (const auto& [name, file] : nameAndFile)
        xml +=
            "<Entry><Properties ClassName=\"MeshTemplateAnimationDefinition\"><Prop Name=\"Default preset\">"
            "<Properties ClassName=\"MeshTemplateAnimationPreset\"><Prop Name=\"Name\" Value=\"" +
            name + "\"/><Prop Name=\"File name\" Value=\"" + file +
            "\"/></Properties></Prop></Properties></Entry>\n";
    return xml + "</Prop>\n";
}
} // namespace

TEST_F(MeshTemplateData, TheCivilianLoadsWithItsSkeletonTreeAndTargetingTables)
{
    BuildAndMount(testsupport::DataSourceDir());
    ASSERT_TRUE(FileSystem::Get().FileExists("Civilian", "BinaryTemplate", "templates/Characters"));
    EXPECT_FALSE(FileSystem::Get().FileExists("Civilian", "skeleton", "templates/Characters"))
        << "the skeleton travels inside the template";
    MeshTemplate* civilian = LoadWithAnimations("Characters/Civilian");
    ASSERT_NE(civilian, nullptr) << m_log.All();
    const MeshHierarchy* hierarchy = civilian->GetHierarchy(0);
    ASSERT_NE(hierarchy, nullptr);
    EXPECT_EQ(hierarchy, civilian->GetCurrentHierarchy());
    EXPECT_EQ(14u, hierarchy->GetBoneCount());
    // Palette indices have no gaps or repeats, so 13 entries for 14 bones mean that exactly one
    // bone has none.
    EXPECT_EQ(13u, hierarchy->GetPaletteCount());
    EXPECT_EQ(0, hierarchy->FindBone(NameString("Hips")));
    EXPECT_EQ(MeshBone::kFlagDriving, hierarchy->GetBone(0).flags);

    struct Node
    {
        const char* name;
        i32 firstBone;
        i32 boneCount;
    };
    // A node's bones are one run of indices, and runs can nest: UpperBody covers bones 1 to 9,
    // with Head at 3 to 4 and RightArm at 7 to 9 inside it. The legs, 10 to 11 and 12 to 13, lie
    // outside.
    const Node nodes[] = {{"root", 0, 14},    {"UpperBody", 1, 9}, {"Head", 3, 2},
                          {"RightArm", 7, 3}, {"LeftLeg", 10, 2},  {"RightLeg", 12, 2}};
    ASSERT_EQ(6u, hierarchy->GetTreeNodeCount());
    for (i32 i = 0; i < 6; ++i)
    {
        EXPECT_STREQ(nodes[i].name, hierarchy->GetTreeNode(i).name.c_str());
        EXPECT_EQ(nodes[i].firstBone, hierarchy->GetTreeNode(i).firstBone) << nodes[i].name;
        EXPECT_EQ(nodes[i].boneCount, hierarchy->GetTreeNode(i).boneCount) << nodes[i].name;
    }

    ASSERT_EQ(1, civilian->GetTargetingModeCount());
    const TargetingMode& rifle = civilian->GetTargetingMode(0);
    EXPECT_STREQ("rifle", rifle.name.c_str());
    using Bones = std::vector<std::string>;
    EXPECT_EQ((Bones{"Spine", "Chest", "Neck", "Head", "LeftUpperArm", "RightUpperArm"}),
              PairBones(rifle, TargetingDirection::Up));
    // No down animation: the identity against the centre's turned bones.
    EXPECT_EQ((Bones{"Spine", "LeftUpperArm", "RightUpperArm", "RightForearm"}),
              PairBones(rifle, TargetingDirection::Down));
    // The spine leans from -5 to -15 degrees about X: a -10 degree turn.
    const Quaternion& spineUp = rifle.pairs[rifle.ranges[0].first].rotation;
    // A quaternion holds the sine of half the angle, so a turn of -10 degrees puts sin(-5
    // degrees), about -0.087, in x.
    EXPECT_NEAR(std::sin(-5.0f * 3.14159265f / 180.0f), spineUp.x, 1e-3f);
    EXPECT_NEAR(0.0f, spineUp.y, 1e-3f);
    EXPECT_FALSE(m_log.Contains("animation tree")) << m_log.All();
    EXPECT_FALSE(m_log.Contains("Resource loading failed")) << m_log.All();
}

TEST_F(MeshTemplateData, SourceTemplateLendsItsDefinitionsAgainstTheOwnSkeleton)
{
    const std::string sources = m_home.Path() + "/data";
    // 0.2588 and 0.9659 are the sine and cosine of 15 degrees, so both bones turn 30 degrees about
    // X.
    WriteSkeletonHostFile(sources + "/animations/AimUp.keys", "track Spine\nrotation 0 0.2588 0 0 0.9659\n"
                                                      "track Head\nrotation 0 0.2588 0 0 0.9659\n");
    WriteSkeletonHostFile(sources + "/templates/Chars/Base.template",
                  MeshTemplateSource("000000000001", Definitions({{"targeting-aim-up", "AimUp"}})));
    WriteSkeletonHostFile(sources + "/templates/Chars/Base.skeleton", "Hips - 0 0  0 1 0  0 0 0 1\n"
                                                              "Spine Hips 1 0  0 0.3 0  0 0 0 1\n"
                                                              "Head Spine 2 0  0 0.6 0  0 0 0 1\n");
    // The variant's skeleton has a head but no spine, and its own targeting
    // definition is not used while the source template is there.
    WriteSkeletonHostFile(sources + "/templates/Chars/Variant.template",
                  MeshTemplateSource("000000000002",
                                     "<Prop Name=\"Animation source template\" Value=\"Chars/Base\"/>\n" +
                                         Definitions({{"targeting-own-up", "AimUp"}})));
    WriteSkeletonHostFile(sources + "/templates/Chars/Variant.skeleton", "Root - - 0  0 0 0  0 0 0 1\n"
                                                                 "Head Root 0 0  0 1.5 0  0 0 0 1\n");
    // A template naming itself keeps its own definitions (and its load does
    // not wait for itself).
    WriteSkeletonHostFile(sources + "/templates/Chars/Selfish.template",
                  MeshTemplateSource("000000000003",
                                     "<Prop Name=\"Animation source template\" Value=\"Chars/Selfish\"/>\n" +
                                         Definitions({{"targeting-own-up", "AimUp"}})));
    WriteSkeletonHostFile(sources + "/templates/Chars/Selfish.skeleton", "Head - 0 0  0 1.5 0  0 0 0 1\n");
    BuildAndMount(sources);

    MeshTemplate* selfish = LoadWithAnimations("Chars/Selfish");
    ASSERT_NE(selfish, nullptr) << m_log.All();
    EXPECT_NE(FindMode(*selfish, "own"), nullptr);
    ASSERT_NE(LoadWithAnimations("Chars/Base"), nullptr) << m_log.All();
    MeshTemplate* variant = LoadWithAnimations("Chars/Variant");
    ASSERT_NE(variant, nullptr) << m_log.All();
    // One mode, not two: the source template's definitions replace the variant's own instead of
    // adding to them.
    ASSERT_EQ(1, variant->GetTargetingModeCount());
    ASSERT_NE(FindMode(*variant, "aim"), nullptr);
    // AimUp turns Spine and Head, but the variant's skeleton has no Spine, so just Head makes a
    // pair.
    EXPECT_EQ((std::vector<std::string>{"Head"}),
              PairBones(*FindMode(*variant, "aim"), TargetingDirection::Up));

    // A skeleton that does not read fails the build, naming file and line.
    WriteSkeletonHostFile(sources + "/templates/Chars/Variant.skeleton", "Root - - 0  0 0 0  0 0 0 1\n"
                                                                 "Head Nowhere 0 0  0 1.5 0  0 0 0 1\n");
    std::string error;
    EXPECT_FALSE(databuild::BuildData(sources, m_home.Path() + "/again", error));
    EXPECT_NE(error.find("Variant.skeleton:2: parent \"Nowhere\""), std::string::npos) << error;
}
