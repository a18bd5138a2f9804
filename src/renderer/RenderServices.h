#pragma once
#include "platform/Types.h"

// The renderer's smaller start-up services, each set up once by the engine
// core and released at its close. Main thread.

// The full-screen effect shaders ("Postprocess" and the named variants).
class PostprocessEffects
{
public:
    static void Init();
    static void Release();
    static bool IsInitialised();
};

// The per-step scratch memory of the skeleton and mesh drawing code:
// allocated once at engine start, reset every simulation step, freed at close.
// Main thread.
class AnimationBuffer
{
public:
    // Replaces any earlier buffer. False (and no buffer) when memory runs out.
    static bool Allocate(u32 bytes);
    static void ResetFrame();
    static void Free();
    static u32 GetCapacity();
    // Bytes handed out since the last ResetFrame.
    static u32 GetUsed();
    // `bytes` of scratch, 16-byte aligned, valid until the next ResetFrame,
    // Allocate or Free; null when the buffer lacks the room (or is absent).
    static void* Alloc(u32 bytes);
    // Raised by every ResetFrame, Allocate and Free: a block handed out
    // under another generation is gone.
    static u32 GetGeneration();
};
