#pragma once
#include "scene/loading/SceneSequenceReader.h"

// Reads the sequences block of a scene file into the global sequence system,
// replacing its sequences. A block that does not parse exactly (short,
// inconsistent, or with bytes left over) is refused and leaves the system
// with no sequences. The engine installs it when the scene starts
// (SceneSequenceReader::Install).
class SceneSequencesReader final : public SceneSequenceReader
{
public:
    bool ReadSceneSequences(const u8* data, u32 size, u32 mode) override;
};

// The program's reader.
SceneSequencesReader& GetSceneSequencesReader();
