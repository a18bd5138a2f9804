/*
 * Builds scene images in memory, loads them through the entity manager and checks what the global
 * sequence system holds afterwards. SceneSequencesBlock serializes a throwaway SequenceSystem,
 * SceneWithSequences wraps those bytes in an otherwise empty scene, and the fixture's Read hands
 * the image to the manager. The manager, the sequence system and the installed reader outlive a
 * test, so the fixture sets them up beforehand and puts them back afterwards. Damage is done to
 * the block before it is wrapped, so the scene around it stays well formed.
 */
#include "sequences/SceneSequencesReader.h"
#include "reflection/SolidStream.h"
#include "scene/EntityManager.h"
#include "scene/SceneEntity.h"
#include "scene/layers/EntityLayerSystem.h"
#include "scene/loading/BinarySceneFormat.h"
#include "scene/loading/BinarySceneWriter.h"
#include "sequences/Sequence.h"
#include "sequences/SequenceSystem.h"
#include "support/LogCapture.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

// The sequences block of a scene file reaches the global sequence system
// through the reader the scene loader calls: the scene's own load fills the
// system, and a damaged block leaves it with no sequences.

namespace
{
std::vector<u8> SceneSequencesBlock(const std::vector<const char*>& names)
{
    SequenceSystem source;
    for (const char* name : names)
    {
        auto* sequence = new Sequence(name);
        // The first test reads this flag back, which shows that properties travel along with the
        // names.
        sequence->SetSkippable(true);
        source.AddSequence(sequence);
    }
    // The first pass has no buffer and only measures; the second fills a buffer of exactly that
    // size. Both must see the same sequences, so nothing may be added between them.
    SolidWriter measure(nullptr, 0, 0);
    source.SolidSerializeProperties(measure);
    std::vector<u8> block(measure.GetSize());
    SolidWriter writer(block.data(), static_cast<u32>(block.size()), 0);
    source.SolidSerializeProperties(writer);
    return block;
}

// An empty scene whose last section is `block`.
std::vector<u8> SceneWithSequences(const std::vector<u8>& block)
{
    // The sections go out in load order, with the sequences last. Counts of zero for entities and
    // sets mean that no records have to follow them.
    BinarySceneWriter writer;
    EntityLayerSystem layers;
    SceneEntity root;
    writer.WriteLayers(layers);
    writer.WriteRoot(root);
    writer.BeginEntities(0);
    writer.BeginSets(0);
    writer.WriteWalkMap(nullptr);
    // data() of an empty vector need not be null, so an empty block is turned into null with size
    // 0 explicitly.
    writer.WriteSequences(block.empty() ? nullptr : block.data(), static_cast<u32>(block.size()));
    return std::vector<u8>(writer.GetData(), writer.GetData() + writer.GetSize());
}

class SceneSequencesReading : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(
            Manager.Init(Vector(-100.0f, -10.0f, -100.0f, 1.0f), Vector(100.0f, 10.0f, 100.0f, 1.0f), 10.0f));
        // Saved before the install below overwrites it, so that TearDown can put it back.
        m_previous = SceneSequenceReader::GetInstalled();
        SceneSequenceReader::Install(&GetSceneSequencesReader());
        Sequences.Clear();
    }
    void TearDown() override
    {
        Sequences.Clear();
        SceneSequenceReader::Install(m_previous);
        Manager.Close();
    }

    // The default flags are those of a game load with the append bit masked out.
    bool Read(const std::vector<u8>& image, u32 flags = kSceneLoadGame & ~kSceneLoadAppend)
    {
        return Manager.ReadBinaryScene(image.data(), static_cast<u32>(image.size()), flags, 0,
                                       kSceneFilterAll);
    }

    EntityManager& Manager = GetEntityManager();
    SequenceSystem& Sequences = SequenceSystem::GetInstance();
    SceneSequenceReader* m_previous = nullptr;
};
} // namespace

TEST_F(SceneSequencesReading, TheScenesBlockReplacesTheGlobalSequences)
{
    // Stands for what an earlier scene left behind; the load has to remove it.
    Sequences.AddSequence(new Sequence("LastScenesOwn"));
    LogCapture log;
    ASSERT_TRUE(Read(SceneWithSequences(SceneSequencesBlock({"Outro", "Intro"}))));
    ASSERT_EQ(Sequences.GetSequenceCount(), 2);
    EXPECT_LT(Sequences.FindSequence(NameString("LastScenesOwn")), 0);
    // The lower-case name finds "Intro", since this lookup ignores case.
    const i32 intro = Sequences.FindSequence(NameString("intro"));
    ASSERT_GE(intro, 0);
    EXPECT_TRUE(Sequences.GetSequence(intro)->IsSkippable());
    EXPECT_FALSE(log.Contains("BinaryScene:")) << log.All();

    // Without the sequences flag (the editor's loads) the block is passed over.
    Sequences.Clear();
    ASSERT_TRUE(Read(SceneWithSequences(SceneSequencesBlock({"Intro"})), kSceneLoadWalkMap));
    EXPECT_EQ(Sequences.GetSequenceCount(), 0);
}

TEST_F(SceneSequencesReading, ADamagedBlockIsRefusedAndLeavesNoSequences)
{
    const std::vector<u8> good = SceneSequencesBlock({"Intro", "Outro"});
    // The cases cut 3 bytes off the end and overwrite the first 4, so the block must be long
    // enough for both.
    ASSERT_GT(good.size(), 8u);
    struct Case
    {
        const char* what;
        // Called inside the loop; the lambdas hold `good` by reference and change copies, so one
        // case cannot affect the next.
        std::function<std::vector<u8>()> block;
    };
    const Case cases[] = {
        {"cut short", [&] { return std::vector<u8>(good.begin(), good.end() - 3); }},
        {"bytes left over",
         [&]
         {
             // The sequences themselves are intact here; only the four bytes after them make the
             // block wrong.
             std::vector<u8> longer = good;
             longer.insert(longer.end(), {1, 2, 3, 4});
             return longer;
         }},
        {"a sequence count beyond the block",
         [&]
         {
             std::vector<u8> counted = good;
             // All four count bytes become 0xFF, far more sequences than the block has room for.
             for (size_t i = 0; i < 4; ++i)
                 counted[i] = 0xFF;
             return counted;
         }},
        {"three stray bytes",
         [] {
             return std::vector<u8>{7, 8, 9};
         }},
    };
    for (const Case& damaged : cases)
    {
        SCOPED_TRACE(damaged.what);
        Sequences.Clear();
        // With one sequence present beforehand, a count of 0 shows that the load emptied the
        // system.
        Sequences.AddSequence(new Sequence("LastScenesOwn"));
        // A new capture per case, so the expected count of 1 covers this load alone.
        LogCapture log;
        // The scene itself still loads: only its sequences are refused.
        EXPECT_TRUE(Read(SceneWithSequences(damaged.block())));
        EXPECT_EQ(log.Count("BinaryScene: the sequences block does not parse"), 1) << log.All();
        EXPECT_EQ(Sequences.GetSequenceCount(), 0);
    }
}
