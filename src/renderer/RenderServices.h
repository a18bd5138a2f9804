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
