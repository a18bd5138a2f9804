#pragma once
#include "platform/Types.h"

// Starts the sound data side of the resource system: reserves the sound
// memory pool (`poolMegabytes` MiB, the project's "Sound pool MB"; 0 means
// the default 128) and has the resource manager's sound pool create
// ResourceSound objects, release the memory pool when it goes and dump it on
// request. Call on the main thread before the resource manager starts, at
// every engine start. False (logged) when the pool cannot be reserved; sound
// resources then load nothing.
bool InitSoundResources(u32 poolMegabytes);
