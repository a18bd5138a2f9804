/*
 * Writes small XML scenes, templates and a sequence source to a temporary home, has the data build
 * turn them into binary files, and checks what the entity manager makes of them. SetUp writes the
 * sources before building and mounting, so a test starts with the files in place but loads its own
 * scene. Most tests load by name through LoadBinaryScene; the filter and unknown-template tests
 * fetch the built bytes with BuiltScene and pass them to ReadBinaryScene. The expected names,
 * positions, set members and walk map tiles all come from the literals in FixtureScene, so
 * changing it means changing the tests too. The last test never loads: it runs further builds that
 * must fail.
 */
#include "DataBuild.h"
#include "support/BuiltDataFixture.h"

#include "filesystem/FileSystem.h"
#include "filesystem/container/MurmurHash2.h"
#include "filesystem/reader/PhysicalFileReader.h"
#include "filesystem/stream/FileReader.h"
#include "resources/ResourceManager.h"
#include "resources/templates/TemplateManager.h"
#include "scene/EntityManager.h"
#include "scene/SceneEntity.h"
#include "scene/entities/Entity.h"
#include "scene/entities/EntitySet.h"
#include "scene/layers/EntityLayer.h"
#include "scene/layers/EntityLayerSystem.h"
#include "scene/loading/BinarySceneFormat.h"
#include "scene/loading/SceneSequenceReader.h"
#include "scene/spatial/EntityGrid.h"
#include "scene/spatial/GridCellRange.h"
#include "scene/walkmap/WalkMap.h"
#include "sequences/SceneSequencesReader.h"
#include "sequences/Sequence.h"
#include "sequences/SequenceSystem.h"
#include "support/LogCapture.h"
#include "support/TempHome.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

// Scene sources built by the data build into a "BinaryScene" file, mounted
// and loaded by the entity manager as the game loads its scenes.

namespace
{
// The first two GUIDs identify templates and the other three entities. All must stay distinct,
// since parents, set members and templates are looked up by them.
constexpr const char* kPlainGUID = "0000000A-0000-0000-0000-000000000001";
constexpr const char* kOtherGUID = "0000000A-0000-0000-0000-000000000002";
constexpr const char* kParentGUID = "000000E0-0000-0000-0000-000000000001";
constexpr const char* kChildGUID = "000000E0-0000-0000-0000-000000000002";
constexpr const char* kGrandchildGUID = "000000E0-0000-0000-0000-000000000003";

// Binary mode keeps the bytes as given on every platform. The stream is a temporary, so the file
// is flushed and closed before the function returns and the build can read it at once. An existing
// file is truncated, which lets a test replace a source.
void WriteHostFile(const std::string& path, const std::string& bytes)
{
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

std::string TemplateSource(const char* guid)
{
    return std::string("<TemplateStub GUID=\"") + guid + "\" Type=\"0\"/>\n" +
           "<EntityTemplate><Properties ClassName=\"EntityTemplate\"/></EntityTemplate>\n";
}

// One entity element: its name, GUID, parent and filter bits, at x.
std::string EntitySource(const char* templatePath, const char* name, const char* guid, const char* parent,
                         const char* filter, float x)
{
    // A null filter, GUID or parent leaves its attribute or property out altogether instead of
    // writing an empty one, so the scene also covers records without them.
    std::ostringstream xml;
    xml << "  <Entity Template=\"" << templatePath << "\"";
    if (filter)
        xml << " Filter=\"" << filter << "\"";
    xml << ">\n    <Properties ClassName=\"Entity\">\n"
        << "      <Prop Name=\"Name\" Value=\"" << name << "\"/>\n";
    if (guid)
        xml << "      <Prop Name=\"GUID\" Value=\"" << guid << "\"/>\n";
    if (parent)
        xml << "      <Prop Name=\"Parent entity\" Value=\"" << parent << "\"/>\n";
    // Sixteen values in row order with the translation in the last row: x is the thirteenth
    // number, and y and z stay 0. With a parent set, this is an offset from the parent, not a
    // world position.
    xml << "      <Prop Name=\"Local location matrix\" Value=\"1 0 0 0 0 1 0 0 0 0 1 0 " << x
        << " 0 0 1\"/>\n"
        << "    </Properties>\n  </Entity>\n";
    return xml.str();
}

// The fixture scene: the grandchild and child come before their parents, two
// records carry filter bits, a set names two entities, and a 4 x 3 walk map
// has a closed column.
std::string FixtureScene(bool withWalkMap)
{
    std::string xml = "<BinaryScene>\n"
                      "  <Root><Properties ClassName=\"SceneEntity\">\n"
                      "    <Prop Name=\"Universe bbox max y\" Value=\"350\"/>\n"
                      "  </Properties></Root>\n";
    // The local x offsets 3, 2 and 1 add up to 6 for the grandchild, a sum that comes out only if
    // both parent links are resolved.
    xml += EntitySource("Fix/Plain", "Grandchild", kGrandchildGUID, kChildGUID, nullptr, 3.0f);
    xml += EntitySource("Fix/Plain", "Child", kChildGUID, kParentGUID, nullptr, 2.0f);
    // This must stay the first record that uses Fix/Other: the unknown-template test searches the
    // built bytes for that template's GUID and expects its first hit to be this one.
    xml += EntitySource("Fix/Other", "Parent", kParentGUID, nullptr, nullptr, 1.0f);
    // One mask is written in hexadecimal and one in decimal. 0x8 sets bit 3 only; 9 is 8 + 1, so
    // it sets bits 3 and 0. Neither record has a GUID, which the append test depends on.
    xml += EntitySource("Fix/Plain", "OnlyBit3", nullptr, nullptr, "0x8", 4.0f);
    xml += EntitySource("Fix/Other", "Bits0And3", nullptr, nullptr, "9", 5.0f);
    // The set names its members by GUID and leaves the grandchild out, so a test can tell
    // membership from mere descent.
    xml += std::string("  <Set><Properties ClassName=\"EntitySet\">\n"
                       "    <Prop Name=\"Name\" Value=\"Family\"/>\n"
                       "    <Prop Name=\"Entities\"><Entry Value=\"") +
           kParentGUID + "\"/><Entry Value=\"" + kChildGUID +
           "\"/></Prop>\n"
           "  </Properties></Set>\n";
    // Four characters in three rows give width 4 and height 3. Column 2 is closed in rows 0 and 1
    // but open in row 2, so a reader that swapped or flipped the axes would give different flags.
    if (withWalkMap)
        xml += "  <WalkMap Origin=\"10 0 20 1\" TileSize=\"2\">\n"
               "    <Row>..#.</Row>\n    <Row>..#.</Row>\n    <Row>....</Row>\n"
               "  </WalkMap>\n";
    xml += "</BinaryScene>\n";
    return xml;
}

// A sequence source of one skippable sequence whose only track holds one
// action of `actionClass`.
std::string SequencesSource(const char* name, const char* actionClass)
{
    // Only the entry's Class attribute takes actionClass; the ClassName inside stays
    // SequenceAction. A wrong class can thus be tried while the rest of the source remains well
    // formed.
    return std::string("<SequenceSystem><Properties ClassName=\"SequenceSystem\">\n"
                       "  <Prop Name=\"Sequences\"><Entry><Properties ClassName=\"Sequence\">\n"
                       "    <Prop Name=\"Name\" Value=\"") +
           name +
           "\"/>\n"
           "    <Prop Name=\"Skippable\" Value=\"1\"/>\n"
           "    <Prop Name=\"Tracks\"><Entry><Properties ClassName=\"SequenceTrack\">\n"
           "      <Prop Name=\"Actions\"><Entry Class=\"" +
           actionClass +
           "\"><Properties ClassName=\"SequenceAction\">\n"
           "        <Prop Name=\"Time\" Value=\"2\"/>\n"
           "      </Properties></Entry></Prop>\n"
           "    </Properties></Entry></Prop>\n"
           "  </Properties></Entry></Prop>\n"
           "</Properties></SequenceSystem>\n";
}

// Sorting makes the result independent of record order and of the order in which the tree is
// walked. Duplicates are kept, so an entity loaded twice shows up in a comparison.
std::vector<std::string> Names(const std::vector<Entity*>& entities)
{
    std::vector<std::string> names;
    for (Entity* entity : entities)
        names.push_back(entity->GetName().c_str());
    std::sort(names.begin(), names.end());
    return names;
}

// Each test gets its own build of the same sources. The Fixture scene has a walk map and a
// sequence source of the same base name; NoWalk has neither, so it serves as the case where those
// parts are absent.
class SceneLoad : public BuiltDataFixture
{
protected:
    void SetUp() override
    {
        const std::string sources = m_home.Path() + "/data";
        WriteHostFile(sources + "/templates/Fix/Plain.template", TemplateSource(kPlainGUID));
        WriteHostFile(sources + "/templates/Fix/Other.template", TemplateSource(kOtherGUID));
        WriteHostFile(sources + "/scenes/Fixture.BinaryScene.xml", FixtureScene(true));
        WriteHostFile(sources + "/scenes/NoWalk.BinaryScene.xml", FixtureScene(false));
        WriteHostFile(sources + "/scenes/Fixture.BinarySequences.xml",
                      SequencesSource("Arrival", "SequenceAction"));
        BuildAndMount(sources);
    }

    // The scene file the build made, as bytes.
    std::vector<u8> BuiltScene(const char* name)
    {
        // The container packs it; the manager's own reader gives it back.
        std::vector<u8> bytes;
        // A file that cannot be opened gives an empty vector, the same as an empty file, so
        // callers assert that the result is not empty before using it.
        FileReader reader;
        if (!reader.Open(name, kBinarySceneExtension, "scenes", 0))
            return bytes;
        bytes.resize(reader.GetSize());
        if (!bytes.empty())
            reader.Read(bytes.data(), static_cast<u32>(bytes.size()));
        return bytes;
    }

    // Walks the tree with an explicit stack and returns every entity below the root, but not the
    // root itself. The manager must have a root, so this cannot be called after CloseScene.
    std::vector<Entity*> SceneEntities()
    {
        std::vector<Entity*> entities;
        std::vector<Entity*> open{Manager.GetRootEntity()};
        while (!open.empty())
        {
            Entity* entity = open.back();
            open.pop_back();
            for (i32 i = 0; i < entity->GetChildCount(); ++i)
            {
                entities.push_back(entity->GetChild(i));
                open.push_back(entity->GetChild(i));
            }
        }
        return entities;
    }

    // No test clears the log between steps, so a check that a message is absent covers everything
    // captured up to that point in the test.
    LogCapture m_log;
};
} // namespace

TEST_F(SceneLoad, ParentsResolveWhateverTheRecordOrderAndSetsFindTheirMembers)
{
    ASSERT_TRUE(Manager.LoadBinaryScene("Fixture", "scenes", kSceneLoadWalkMap, 0, kSceneFilterAll))
        << m_log.All();
    Entity* parent = Manager.FindEntityByName("Parent");
    Entity* child = Manager.FindEntityByName("Child");
    Entity* grandchild = Manager.FindEntityByName("Grandchild");
    ASSERT_TRUE(parent && child && grandchild) << m_log.All();
    EXPECT_EQ(parent->GetParent(), Manager.GetRootEntity());
    EXPECT_EQ(child->GetParent(), parent);
    EXPECT_EQ(grandchild->GetParent(), child);
    // Locations are local: the grandchild sits at 1 + 2 + 3 along x, and the
    // grid lists it in the cells of where it ended up.
    EXPECT_FLOAT_EQ(grandchild->GetGlobalPosition().x, 6.0f);
    // The expected cells are computed afresh from the final world bounds. An entity listed before
    // its parents were resolved would still have the cells of its local position, x 3 instead of
    // 6, wherever the two fall in different cells.
    const GridCellRange cells = Manager.GetEntityGrid().GetCellRange(grandchild->ComputeWorldBounds());
    const EntityGridRect& listed = grandchild->GridRects[kGridListQuery];
    EXPECT_EQ((std::vector<i32>{listed.MinX, listed.MinZ, listed.MaxX, listed.MaxZ}),
              (std::vector<i32>{cells.x0, cells.z0, cells.x1, cells.z1}));
    EXPECT_EQ(Names(SceneEntities()),
              (std::vector<std::string>{"Bits0And3", "Child", "Grandchild", "OnlyBit3", "Parent"}));
    // The record's template must resolve to the very object the template manager holds, not to an
    // equal copy.
    EXPECT_EQ(parent->GetTemplate(), TemplateManager::Get().GetTemplate("Fix/Other", false));

    ASSERT_EQ(Manager.GetSetCount(), 1);
    EntitySet* set = Manager.GetSet(0);
    EXPECT_STREQ(set->GetName(), "Family");
    EXPECT_TRUE(set->HasMember(parent));
    EXPECT_TRUE(set->HasMember(child));
    // Membership is checked from the entity's side as well, since the set and its members both
    // have to know of it.
    EXPECT_EQ(parent->GetSetsCount(), 1);
    EXPECT_EQ(grandchild->GetSetsCount(), 0);

    // The root's height settings reached the manager; replication stops at 200.
    EXPECT_FLOAT_EQ(Manager.GetSceneBounds().max.y, 350.0f);
    EXPECT_FLOAT_EQ(Manager.GetReplicationBounds().max.y, 200.0f);
    // Failed template and entity lookups are both logged with this beginning, so its absence shows
    // that every reference in the fixture resolved.
    EXPECT_FALSE(m_log.Contains("Unable to")) << m_log.All();
}

TEST_F(SceneLoad, TheFilterIndexPicksRecordsByTheirBits)
{
    // The filter is a bit index, not a mask. Index 3 admits both masked records, as 0x8 and 9
    // contain bit 3; index 0 admits only the 9; index 1 admits neither. Records without a filter
    // pass for indices 0, 1 and 3 but not for 40.
    struct Case
    {
        u32 filter;
        std::vector<std::string> names;
    };
    const std::vector<Case> cases = {
        {kSceneFilterAll, {"Bits0And3", "Child", "Grandchild", "OnlyBit3", "Parent"}},
        {3, {"Bits0And3", "Child", "Grandchild", "OnlyBit3", "Parent"}},
        {0, {"Bits0And3", "Child", "Grandchild", "Parent"}},
        {1, {"Child", "Grandchild", "Parent"}},
        // Indices that name no bit of the 32 admit nothing.
        {40, {}},
    };
    for (const Case& c : cases)
    {
        // Reads a null image of length zero between cases and ignores the result. The names are
        // compared exactly afterwards, so anything left from the previous case would fail the next
        // one.
        Manager.ReadBinaryScene(nullptr, 0, 0, 0, kSceneFilterAll);
        const std::vector<u8> image = BuiltScene("Fixture");
        ASSERT_FALSE(image.empty());
        // The read succeeds even for index 40, where no record is admitted: filtering everything
        // out is not an error.
        EXPECT_TRUE(Manager.ReadBinaryScene(image.data(), static_cast<u32>(image.size()), 0, 0, c.filter));
        EXPECT_EQ(Names(SceneEntities()), c.names) << "filter " << c.filter;
    }
}

TEST_F(SceneLoad, AnUnknownTemplateGUIDIsLoggedAndTheRestLoads)
{
    std::vector<u8> image = BuiltScene("Fixture");
    SimpleGUID other;
    // The GUID's sixteen raw bytes are what the search below looks for, so this relies on the
    // scene image storing template GUIDs in the same byte layout as m_bytes.
    ASSERT_TRUE(other.FromString(kOtherGUID));
    // The first record of the other template (the parent) names a template
    // nobody has.
    auto at = std::search(image.begin(), image.end(), other.m_bytes, other.m_bytes + 16);
    ASSERT_NE(at, image.end());
    // XOR with a non-zero value is certain to change the byte, so the record no longer names the
    // Fix/Other template. Only this one occurrence changes, which is why Bits0And3 still finds its
    // template.
    at[15] ^= 0x5A;
    // The altered bytes are copied back into a GUID so that the expected message is formatted by
    // the same code as the logged one.
    SimpleGUID unknown;
    std::copy(at, at + 16, unknown.m_bytes);

    // A record that is lost does not fail the whole read; the loss shows only in the log and in
    // the missing entity.
    EXPECT_TRUE(Manager.ReadBinaryScene(image.data(), static_cast<u32>(image.size()), 0, 0, kSceneFilterAll));
    EXPECT_TRUE(
        m_log.Contains(std::string("Unable to find template! Certain objects will be lost! Template GUID: ") +
                       unknown.ToStringUnsafe()))
        << m_log.All();
    EXPECT_EQ(Manager.FindEntityByName("Parent"), nullptr);
    EXPECT_NE(Manager.FindEntityByName("Bits0And3"), nullptr) << "a later record of the same template";
    // The child's parent is missing: it stays under the root, logged.
    Entity* child = Manager.FindEntityByName("Child");
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->GetParent(), Manager.GetRootEntity());
    EXPECT_TRUE(m_log.Contains("Unable to deserialize entity pointer")) << m_log.All();
}

TEST_F(SceneLoad, AppendingKeepsTheSceneAndReadsTheRootAndLayersAgain)
{
    // Filter index 1 leaves out both masked records, so the scene starts with the three family
    // members and the later append has something new to bring.
    ASSERT_TRUE(Manager.LoadBinaryScene("NoWalk", "scenes", 0, 0, 1));
    const u32 before = static_cast<u32>(SceneEntities().size());
    Entity* rootBefore = Manager.GetRootEntity();
    EXPECT_EQ(before, 3u);
    auto* root = dynamic_cast<SceneEntity*>(rootBefore);
    ASSERT_NE(root, nullptr);
    // These heights and the layer id below differ from what the file holds, so finding 350 and
    // layer 1 afterwards proves that the append read those blocks again.
    root->SetUniverseHeightRange(-5.0f, 5.0f);
    Manager.GetLayerSystem()->SetActiveLayerId(9);

    // The same file appended: its GUIDs are taken, so only the records
    // without one add entities that are new by name.
    ASSERT_TRUE(Manager.LoadBinaryScene("NoWalk", "scenes", kSceneLoadAppend, 0, 0));
    EXPECT_EQ(Manager.GetRootEntity(), rootBefore);
    EXPECT_FLOAT_EQ(root->GetUniverseMaxY(), 350.0f) << "the root block is read into the existing root";
    EXPECT_EQ(Manager.GetLayerSystem()->GetActiveLayerId(), 1) << "the layer block is read again";
    EXPECT_EQ(Manager.FindEntityByName("Bits0And3") != nullptr, true);
    EXPECT_GT(SceneEntities().size(), before);
    EXPECT_EQ(Manager.GetSetCount(), 2) << "each load appends its sets";
}

TEST_F(SceneLoad, WalkMapFlagRules)
{
    // The width tells which map survived: 4 is the one from the file, 7 the one installed
    // beforehand. It is not checked when no map is expected.
    struct Case
    {
        const char* scene;
        u32 flags;
        bool previousMap;
        bool expectMap;
        u32 expectWidth;
    };
    const Case cases[] = {
        {"Fixture", kSceneLoadWalkMap, false, true, 4},
        {"Fixture", 0, true, true, 7}, // read and dropped; the manager keeps its own
        {"Fixture", 0, false, false, 0},
        {"NoWalk", kSceneLoadWalkMap, true, false, 0}, // a file without one clears it
        {"NoWalk", 0, true, true, 7},
    };
    for (const Case& c : cases)
    {
        // Drops the map and entities of the previous case, so a case without a previous map really
        // starts with none.
        Manager.NewScene();
        if (c.previousMap)
        {
            auto* previous = new WalkMap();
            // The bytes not listed are zero by aggregate initialisation. ReadBlock has to report
            // all 43 as consumed, which shows that the block was accepted whole before the map is
            // installed.
            const u8 block[36 + 7] = {0x9C, 0x0F, 0x34, 0xD8, 1, 0, 0, 0, 7, 0, 0, 0, 1, 0, 0,    0,
                                      0,    0,    0,    0,    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0x80, 0x3F};
            ASSERT_EQ(previous->ReadBlock(block, sizeof(block), true), sizeof(block));
            Manager.SetWalkMap(previous);
        }
        // The load appends so that the scene just prepared, with its previous map, is kept and
        // only the walk map flag decides what becomes of that map.
        ASSERT_TRUE(
            Manager.LoadBinaryScene(c.scene, "scenes", c.flags | kSceneLoadAppend, 0, kSceneFilterAll));
        const WalkMap* map = Manager.GetWalkMap();
        // This has to be an assertion: the null check after it may then skip the case, because a
        // null map is known to be the expected outcome.
        ASSERT_EQ(map != nullptr, c.expectMap) << c.scene << " flags " << c.flags;
        if (!map)
            continue;
        EXPECT_EQ(map->GetWidth(), c.expectWidth);
        if (c.expectWidth == 4)
        {
            EXPECT_EQ(map->GetHeight(), 3u);
            EXPECT_EQ(map->GetTileFlags(2, 0), 0);
            EXPECT_EQ(map->GetTileFlags(3, 0), WalkMap::kWalkable);
            EXPECT_EQ(map->GetTileFlags(2, 2), WalkMap::kWalkable);
            // With the origin at x 10, z 20 and tiles of size 2, the point falls in column (12 -
            // 10) / 2 = 1 and row (24 - 20) / 2 = 2. The row is packed in the upper sixteen bits
            // and the column in the lower.
            EXPECT_EQ(map->GetTile(Vector(12.0f, 0.0f, 24.0f, 1.0f)), (2u << 16) | 1u);
        }
    }
}

TEST_F(SceneLoad, NewSceneEmptiesTheSceneAndCloseSceneReleasesIt)
{
    ASSERT_TRUE(Manager.LoadBinaryScene("Fixture", "scenes", kSceneLoadWalkMap, 0, kSceneFilterAll));
    Manager.SetSceneFileName("Fixture");
    // A new scene is empty but usable: the walk map, sets and file name are gone, while a fresh
    // root of the scene class is in place. CloseScene below leaves no root at all.
    Manager.NewScene();
    EXPECT_TRUE(SceneEntities().empty());
    EXPECT_EQ(Manager.GetWalkMap(), nullptr);
    EXPECT_EQ(Manager.GetSetCount(), 0);
    EXPECT_EQ(Manager.GetSceneFileName(), nullptr);
    EXPECT_STREQ(Manager.GetRootEntity()->GetName().c_str(), "SCENE ROOT");
    EXPECT_NE(dynamic_cast<SceneEntity*>(Manager.GetRootEntity()), nullptr);
    EXPECT_TRUE(m_log.Contains("NewScene in"));

    // The given top of 350 lies above the replication limit of 200 and is cut to it. The later top
    // of 120 lies below the limit, so both bounds then take it unchanged.
    Manager.NewScene(BoundingBox4{Vector(0.0f, 0.0f, 0.0f, 1.0f), Vector(50.0f, 350.0f, 50.0f, 1.0f)}, 5.0f);
    EXPECT_FLOAT_EQ(Manager.GetReplicationBounds().max.y, 200.0f);
    EXPECT_FLOAT_EQ(Manager.GetCellSize(), 5.0f);
    Manager.SetSceneHeightRange(-1.0f, 120.0f);
    EXPECT_FLOAT_EQ(Manager.GetSceneBounds().max.y, 120.0f);
    EXPECT_FLOAT_EQ(Manager.GetReplicationBounds().max.y, 120.0f);

    // Loads again so that CloseScene has entities and a set to release; on an empty scene the zero
    // counts would prove little.
    ASSERT_TRUE(Manager.LoadBinaryScene("Fixture", "scenes", 0, 0, kSceneFilterAll));
    Manager.CloseScene();
    EXPECT_EQ(Manager.GetRootEntity(), nullptr);
    EXPECT_EQ(Manager.GetLayerSystem(), nullptr);
    EXPECT_EQ(Manager.GetSetCount(), 0);
    EXPECT_EQ(Manager.GetLiveEntityCount(), 0u);
}

TEST_F(SceneLoad, AMissingFileIsLogged)
{
    EXPECT_FALSE(Manager.LoadBinaryScene("Nowhere", "scenes", 0, 0, kSceneFilterAll));
    // The message gives the folder and name as passed in, without the extension.
    EXPECT_TRUE(m_log.Contains("Unable to open file for reading (scenes/Nowhere)")) << m_log.All();
}

// A scene's sequence source travels in its scene file: the scene's load with
// the program's reader installed brings its sequences, and a scene without a
// source brings none. The source also stays a file of its own.
TEST_F(SceneLoad, TheScenesSequencesComeWithItsFile)
{
    // The sequence system and the installed reader are shared by the whole program, so the earlier
    // reader is remembered here and put back after the checks, and the sequences are cleared at
    // both ends.
    SequenceSystem& sequences = SequenceSystem::GetInstance();
    SceneSequenceReader* previous = SceneSequenceReader::GetInstalled();
    SceneSequenceReader::Install(&GetSceneSequencesReader());
    sequences.Clear();

    ASSERT_TRUE(Manager.LoadBinaryScene("Fixture", "scenes", kSceneLoadWalkMap | kSceneLoadSequences, 0,
                                        kSceneFilterAll))
        << m_log.All();
    const i32 arrival = sequences.FindSequence(NameString("Arrival"));
    // A missing sequence gives a negative index. The test has to stop on that, since the index is
    // passed to the lookups that follow.
    ASSERT_GE(arrival, 0) << m_log.All();
    EXPECT_EQ(sequences.GetSequenceCount(), 1);
    EXPECT_TRUE(sequences.GetSequence(arrival)->IsSkippable());
    ASSERT_EQ(sequences.GetTracksCount(arrival), 1);
    EXPECT_EQ(sequences.GetActionsCount(arrival, 0), 1);

    // Without this the count of zero below could not be told from sequences left over by the first
    // load.
    sequences.Clear();
    ASSERT_TRUE(Manager.LoadBinaryScene("NoWalk", "scenes", kSceneLoadWalkMap | kSceneLoadSequences, 0,
                                        kSceneFilterAll));
    EXPECT_EQ(sequences.GetSequenceCount(), 0);
    // A scene without sequences is an ordinary case, so loading it with the sequence flag set must
    // not log a complaint.
    EXPECT_FALSE(m_log.Contains("BinaryScene:")) << m_log.All();
    EXPECT_TRUE(FileSystem::Get().FileExists("Fixture", SequenceSystem::kFileExtension, "scenes"));

    SceneSequenceReader::Install(previous);
    sequences.Clear();
}

TEST_F(SceneLoad, ASequenceSourceThatDoesNotBuildFailsItsScenesBuild)
{
    struct Case
    {
        const char* what;
        std::string source;
    };
    // The three sources fail at different points: the first is well formed but holds an entry of
    // the wrong class, the second ends before its elements are closed, and the third is sound XML
    // whose root is not a sequence system.
    const Case cases[] = {
        {"an action class that is no sequence action", SequencesSource("Arrival", "EntitySet")},
        {"malformed XML", "<SequenceSystem><Properties ClassName=\"SequenceSystem\">"},
        {"another class", "<ProjectConfig><Properties ClassName=\"ProjectConfig\"/></ProjectConfig>"},
    };
    for (const Case& broken : cases)
    {
        SCOPED_TRACE(broken.what);
        // A folder apart from the one SetUp built keeps the good data out of this. The cases share
        // it, and each overwrites the sequence source, so that is the only input that differs
        // between them.
        const std::string sources = m_home.Path() + "/broken";
        WriteHostFile(sources + "/templates/Fix/Plain.template", TemplateSource(kPlainGUID));
        WriteHostFile(sources + "/templates/Fix/Other.template", TemplateSource(kOtherGUID));
        WriteHostFile(sources + "/scenes/Fixture.BinaryScene.xml", FixtureScene(true));
        WriteHostFile(sources + "/scenes/Fixture.BinarySequences.xml", broken.source);
        std::string error;
        // The build is called directly because it is expected to fail, and into its own output
        // folder, so the mounted data is not touched.
        EXPECT_FALSE(databuild::BuildData(sources, m_home.Path() + "/broken-build", error));
        // The error must name the scene's source rather than the sequence file, since it is the
        // scene's build that fails.
        EXPECT_NE(error.find("Fixture.BinaryScene.xml: its sequences cannot be built"), std::string::npos)
            << error;
    }
}
