#include "resources/templates/EntityTemplate.h"
#include "resources/templates/EntityTemplateStub.h"
#include "resources/templates/TemplateManager.h"
#include "scene/EntityManager.h"
#include "scene/SceneEntity.h"
#include "scene/entities/Entity.h"
#include "scene/entities/EntitySet.h"
#include "scene/layers/EntityLayerSystem.h"
#include "scene/loading/BinarySceneFormat.h"
#include "scene/loading/BinarySceneWriter.h"
#include "scene/loading/SceneSequenceReader.h"
#include "scene/walkmap/WalkMap.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

// The reader against damaged images: every size and count is checked against
// the bytes left. A record whose block does not parse within its size is
// skipped; a section that runs past the end ends the load; both are logged.

namespace
{
SimpleGUID MakeGUID(u8 first, u8 last)
{
    SimpleGUID guid;
    guid.m_bytes[0] = first;
    guid.m_bytes[15] = last;
    return guid;
}

const SimpleGUID kTemplateGUID = MakeGUID(1, 0x7E);

class RecordingSequences : public SceneSequenceReader
{
public:
    bool ReadSceneSequences(const u8* data, u32 size, u32 mode) override
    {
        Blocks.emplace_back(data, data + size);
        Modes.push_back(mode);
        return true;
    }
    std::vector<std::vector<u8>> Blocks;
    std::vector<u32> Modes;
};

class BinarySceneReader : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(
            Manager.Init(Vector(-100.0f, -10.0f, -100.0f, 1.0f), Vector(100.0f, 10.0f, 100.0f, 1.0f), 10.0f));
        m_stub.SetGUID(kTemplateGUID);
        m_stub.AdoptTemplate(&m_template);
        ASSERT_TRUE(TemplateManager::Get().RegisterStub(&m_stub));
        SceneSequenceReader::Install(&Sequences);
    }
    void TearDown() override
    {
        SceneSequenceReader::Install(nullptr);
        Manager.Close();
        TemplateManager::Get().UnregisterStub(&m_stub);
        m_stub.AdoptTemplate(nullptr);
    }

    // A scene of named entities (each named "E<i>" with GUID (10 + i, 0xE0)),
    // a set of the first two, a 2 x 1 walk map and a 3-byte sequences block.
    // `payloadEnds` receives the image size after each record.
    std::vector<u8> Image(int count, std::vector<u32>* payloadEnds = nullptr)
    {
        BinarySceneWriter writer;
        EntityLayerSystem layers;
        SceneEntity root;
        writer.WriteLayers(layers);
        writer.WriteRoot(root);
        CountAt = writer.GetSize();
        writer.BeginEntities(static_cast<u32>(count));
        std::vector<Entity*> made;
        for (int i = 0; i < count; ++i)
        {
            Entity* entity = new Entity();
            entity->SetName(("E" + std::to_string(i)).c_str());
            entity->SetGUID(MakeGUID(static_cast<u8>(10 + i), 0xE0));
            made.push_back(entity);
            writer.WriteEntity(kTemplateGUID, kSceneFilterBitsAll, entity);
            if (payloadEnds)
                payloadEnds->push_back(writer.GetSize());
        }
        EntitySet set;
        set.SetName("Pair");
        for (int i = 0; i < count && i < 2; ++i)
            set.Add(made[static_cast<size_t>(i)]);
        writer.BeginSets(1);
        writer.WriteSet(set);
        for (Entity* entity : made)
            entity->Release();
        const float origin[4] = {0.0f, 0.0f, 0.0f, 1.0f};
        const u8 tiles[2] = {1, 0};
        writer.WriteWalkMapBlock(2, 1, origin, 1.0f, tiles);
        const u8 sequences[3] = {7, 8, 9};
        writer.WriteSequences(sequences, 3);
        return std::vector<u8>(writer.GetData(), writer.GetData() + writer.GetSize());
    }

    bool Read(const std::vector<u8>& image, u32 flags = kSceneLoadGame & ~kSceneLoadAppend)
    {
        return Manager.ReadBinaryScene(image.data(), static_cast<u32>(image.size()), flags, 0,
                                       kSceneFilterAll);
    }

    i32 SceneEntityCount() { return Manager.GetRootEntity()->GetChildCount(); }

    EntityManager& Manager = GetEntityManager();
    // The stub outlives the template it points at.
    EntityTemplateStub m_stub;
    EntityTemplate m_template;
    RecordingSequences Sequences;
    LogCapture Log;
    // Where the last Image put its entity count.
    u32 CountAt = 0;
};

void PutU32(std::vector<u8>& image, size_t at, u32 value)
{
    for (int i = 0; i < 4; ++i)
        image[at + static_cast<size_t>(i)] = static_cast<u8>(value >> (8 * i));
}
} // namespace

TEST_F(BinarySceneReader, AWholeImageReadsEverySection)
{
    ASSERT_TRUE(Read(Image(3))) << Log.All();
    EXPECT_EQ(SceneEntityCount(), 3);
    ASSERT_EQ(Manager.GetSetCount(), 1);
    EXPECT_EQ(Manager.GetSet(0)->GetEntityCount(), 2);
    ASSERT_NE(Manager.GetWalkMap(), nullptr);
    EXPECT_EQ(Manager.GetWalkMap()->GetWidth(), 2u);
    ASSERT_EQ(Sequences.Blocks.size(), 1u);
    EXPECT_EQ(Sequences.Blocks[0], (std::vector<u8>{7, 8, 9}));
    EXPECT_EQ(Sequences.Modes[0], 0u);
    EXPECT_EQ(Log.Count("BinaryScene:"), 0) << Log.All();

    // Without the sequences flag the block is passed over.
    ASSERT_TRUE(Read(Image(1), kSceneLoadWalkMap));
    EXPECT_EQ(Sequences.Blocks.size(), 1u);
}

TEST_F(BinarySceneReader, ARecordWhoseBlockOverrunsItsSizeIsSkippedAndTheNextLoads)
{
    std::vector<u32> ends;
    std::vector<u8> image = Image(3, &ends);
    // Record 1's payload claims 4 bytes fewer than its block needs; the
    // bytes stay, so the next record starts where it did.
    const u32 recordStart = ends[0];
    const u32 sizeAt = recordStart + 20;
    const u32 size = ends[1] - recordStart - 24;
    PutU32(image, sizeAt, size - 4);
    image.erase(image.begin() + ends[1] - 4, image.begin() + ends[1]);

    EXPECT_TRUE(Read(image)) << Log.All();
    EXPECT_TRUE(Log.Contains("BinaryScene: entity record 1")) << Log.All();
    EXPECT_NE(Manager.FindEntityByName("E0"), nullptr);
    EXPECT_EQ(Manager.FindEntityByName("E1"), nullptr) << "the skipped record leaves no entity";
    EXPECT_NE(Manager.FindEntityByName("E2"), nullptr);
    EXPECT_EQ(SceneEntityCount(), 2);
    ASSERT_EQ(Manager.GetSetCount(), 1);
    EXPECT_NE(Manager.GetWalkMap(), nullptr) << "the sections after the entities still load";
}

TEST_F(BinarySceneReader, ASectionThatRunsPastTheEndEndsTheLoad)
{
    std::vector<u32> ends;
    const std::vector<u8> whole = Image(3, &ends);
    struct Case
    {
        const char* what;
        std::vector<u8> image;
        i32 entities;
        bool walkMap;
    };
    std::vector<Case> cases;
    // Cut inside the second record: the first one loaded stays.
    cases.push_back({"cut record", std::vector<u8>(whole.begin(), whole.begin() + ends[1] - 3), 1, false});
    // An entity count far beyond the bytes left.
    {
        std::vector<u8> image = whole;
        PutU32(image, CountAt, 0x10000000u);
        cases.push_back({"huge count", image, 0, false});
    }
    // A layer block size past the end.
    {
        std::vector<u8> image = whole;
        PutU32(image, 0, 0xFFFFFFF0u);
        cases.push_back({"layer size", image, 0, false});
    }
    // The walk map's tiles cut short: entities and sets stay, no walk map.
    cases.push_back({"cut walk map", std::vector<u8>(whole.begin(), whole.end() - 8), 3, false});
    // Nothing after the walk map: the sequences size is missing.
    cases.push_back({"no sequences size", std::vector<u8>(whole.begin(), whole.end() - 7), 3, true});

    for (const Case& c : cases)
    {
        LogCapture log;
        EXPECT_FALSE(Read(c.image)) << c.what;
        EXPECT_TRUE(log.Contains("runs past the end")) << c.what << "\n" << log.All();
        EXPECT_EQ(SceneEntityCount(), c.entities) << c.what;
        EXPECT_EQ(Manager.GetWalkMap() != nullptr, c.walkMap) << c.what;
    }
    // An empty image ends at the first section, leaving an empty scene.
    EXPECT_FALSE(Manager.ReadBinaryScene(nullptr, 0, 0, 0, kSceneFilterAll));
    EXPECT_EQ(SceneEntityCount(), 0);
}

TEST_F(BinarySceneReader, AZeroPayloadKeepsTheDefaultsAndGetsNoGUID)
{
    BinarySceneWriter writer;
    EntityLayerSystem layers;
    SceneEntity root;
    writer.WriteLayers(layers);
    writer.WriteRoot(root);
    writer.BeginEntities(2);
    writer.WriteEntity(kTemplateGUID, kSceneFilterBitsAll, nullptr);
    writer.WriteEntity(kTemplateGUID, kSceneFilterBitsAll, nullptr);
    writer.BeginSets(0);
    writer.WriteWalkMap(nullptr);
    writer.WriteSequences(nullptr, 0);
    ASSERT_TRUE(Manager.ReadBinaryScene(writer.GetData(), writer.GetSize(), 0, 0, kSceneFilterAll));
    ASSERT_EQ(SceneEntityCount(), 2);
    Entity* first = Manager.GetRootEntity()->GetChild(0);
    EXPECT_EQ(first->GetTemplate(), &m_template);
    EXPECT_TRUE(first->GetGUID().IsNull()) << "no GUID is generated for a loaded entity";
}
