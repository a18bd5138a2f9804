#pragma once
#include "platform/Types.h"

// The scene file carries the cinematic sequences of its scene, which belong
// to a library above the scene. That library installs a reader here; the
// scene loader hands it the sequences block. Without one the block is
// skipped. Main thread only.
class SceneSequenceReader
{
public:
    virtual ~SceneSequenceReader() = default;

    // Reads the solid block of the sequence system (`size` bytes at `data`)
    // in `mode`. False when the block does not parse.
    virtual bool ReadSceneSequences(const u8* data, u32 size, u32 mode) = 0;

    static SceneSequenceReader* GetInstalled() { return s_installed; }
    static void Install(SceneSequenceReader* reader) { s_installed = reader; }

private:
    static inline SceneSequenceReader* s_installed = nullptr;
};
