#pragma once
#include "core/math/Matrix.h"
#include "core/thread/BaseThread.h"

// An emitter of the sound subsystem. Entities only hold its address: the
// object lives on the sound thread from its creation on, and entity code never
// touches it.
class SoundSource;

// Sub-operations of the sound subsystem's emitter handler.
enum SoundEmitterOperation : u32
{
    kSoundEmitterRelease = 0, // payload: the emitter's address (8 bytes)
    kSoundEmitterMove = 1,    // payload: the address, then the 4 x 4 world matrix (64 bytes)
};

// The worker that owns the emitters ("SoundEngine") and the handler it runs
// for each message; the sound engine sets both at start-up, before any entity
// has an emitter. The handler reads the emitter's address as a u64, then for
// kSoundEmitterMove the matrix as sixteen floats, row by row (host order: the
// ring never leaves the process).
void SetSoundEmitterWorker(BaseThread* worker, WorkerFunction handler);
BaseThread* GetSoundEmitterWorker();

// Post the deferred calls to the emitter worker; they run there in the order
// posted, so a move posted before a release is applied first. False (logged)
// when no worker is set or the ring refuses the call. Any thread; the
// worker's producer lock orders the posts.
bool PostSoundEmitterRelease(SoundSource* emitter);
bool PostSoundEmitterMove(SoundSource* emitter, const Matrix& world);
