#include "sequences/SceneSequencesReader.h"
#include "reflection/SolidStream.h"
#include "sequences/Sequence.h"
#include "sequences/SequenceSystem.h"

#include <gtest/gtest.h>

#include <vector>

// The sequences block of a scene file reaches the global sequence system
// through the reader the scene loader calls.
TEST(SceneSequencesReader, TheBlockReplacesTheGlobalSequences)
{
    SequenceSystem source;
    source.AddSequence(new Sequence("Intro"));
    source.AddSequence(new Sequence("Outro"));
    SolidWriter measure(nullptr, 0, 0);
    source.SolidSerializeProperties(measure);
    std::vector<u8> block(measure.GetSize());
    SolidWriter writer(block.data(), static_cast<u32>(block.size()), 0);
    source.SolidSerializeProperties(writer);

    SequenceSystem& global = SequenceSystem::GetInstance();
    global.Clear();
    SceneSequenceReader& reader = GetSceneSequencesReader();
    ASSERT_TRUE(reader.ReadSceneSequences(block.data(), static_cast<u32>(block.size()), 0));
    ASSERT_EQ(global.GetSequenceCount(), 2);
    EXPECT_GE(global.FindSequence(NameString("Outro")), 0);

    // A block cut short is refused.
    EXPECT_FALSE(reader.ReadSceneSequences(block.data(), static_cast<u32>(block.size()) - 3, 0));
    global.Clear();
}
