#pragma once
#include "platform/Types.h"

// The shape of every worker thread of the program, in one place, so that
// each subsystem builds its worker from the same table.
struct WorkerSpec
{
    const char* name;
    u32 ringCapacity;
    bool producerLock;    // false: exactly one producer thread may post
    i32 waitMilliseconds; // -1 waits without time-out, 0 polls
    bool signalOnCommit;  // false: producers do not wake the worker, it polls
    bool stepSemaphore;   // the worker waits once per command for its producer
};

inline constexpr i32 kWaitInfinite = -1;
inline constexpr i32 kWaitPoll = 0;
// The fifth constructor value every worker is built with; the base stores it
// and gives it no meaning.
inline constexpr u32 kWorkerReservedValue = 0x400000;

inline constexpr WorkerSpec kGameConsoleWorker{"GameConsole", 65'536, true, kWaitInfinite, true, false};
inline constexpr WorkerSpec kPhysicalFileReaderWorker{"PhysicalFileReader", 65'536, true,
                                                      kWaitInfinite,        true,   false};
inline constexpr WorkerSpec kSoundEngineWorker{"SoundEngine", 65'536, true, 10, true, false};
inline constexpr WorkerSpec kResourceManagerWorker{"ResourceManager", 65'536, true,
                                                   kWaitInfinite,     true,   false};
inline constexpr WorkerSpec kServerRequestWorker{"ServerRequestThread", 8'192, false,
                                                 kWaitInfinite,         true,  false};
inline constexpr WorkerSpec kPhysicsWorker{"Physics", 8'192, false, 33, true, false};
inline constexpr WorkerSpec kRendererWorker{"Renderer", 1'048'576, false, kWaitPoll, false, true};
