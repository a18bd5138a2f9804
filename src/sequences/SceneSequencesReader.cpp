#include "sequences/SceneSequencesReader.h"

#include "reflection/SolidStream.h"
#include "sequences/SequenceSystem.h"

bool SceneSequencesReader::ReadSceneSequences(const u8* data, u32 size, u32 mode)
{
    SequenceSystem& system = SequenceSystem::GetInstance();
    SolidReader reader(data, size, mode);
    // Reading clears first; a block that proves short, inconsistent or longer
    // than the system leaves no half-read sequences behind.
    if (system.SolidDeserializeProperties(reader) && !reader.HasFailed() && reader.GetRemaining() == 0)
        return true;
    system.Clear();
    return false;
}

SceneSequencesReader& GetSceneSequencesReader()
{
    static SceneSequencesReader reader;
    return reader;
}
