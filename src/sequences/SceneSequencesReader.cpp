#include "sequences/SceneSequencesReader.h"

#include "reflection/SolidStream.h"
#include "sequences/SequenceSystem.h"

bool SceneSequencesReader::ReadSceneSequences(const u8* data, u32 size, u32 mode)
{
    SolidReader reader(data, size, mode);
    return SequenceSystem::GetInstance().SolidDeserializeProperties(reader) && !reader.HasFailed();
}

SceneSequencesReader& GetSceneSequencesReader()
{
    static SceneSequencesReader reader;
    return reader;
}
