/*
 * Packs release and move requests for sound emitters into the command ring of the registered
 * worker. Both public posts go through PostEmitterCall, which opens a call, writes the payload and
 * closes it with EndCommand. The emitter pointer is only turned into a number here and never
 * dereferenced.
 */
#include "scene/entities/SoundEmitterMessages.h"

#include "core/log/GameConsole.h"

namespace
{
BaseThread* g_emitterWorker = nullptr;
WorkerFunction g_emitterHandler = nullptr;

bool PostEmitterCall(SoundEmitterOperation operation, SoundSource* emitter, const Matrix* world)
{
    if (g_emitterWorker == nullptr || g_emitterHandler == nullptr)
    {
        GameConsole::PrintErrorMessage(kChannelGeneral, "Sound emitter message without a sound engine");
        return false;
    }
    // Must equal the bytes written below, so a change to the payload has to change both: 8 for a
    // release, 8 + 16 * 4 = 72 for a move.
    const u32 payloadSize = sizeof(u64) + (world != nullptr ? sizeof(Matrix) : 0);
    if (!g_emitterWorker->BeginCall(g_emitterHandler, operation, payloadSize))
    {
        return false;
    }
    CommandBuffer& ring = g_emitterWorker->Ring();
    ring.WriteValue(static_cast<u64>(reinterpret_cast<uintptr_t>(emitter)));
    if (world != nullptr)
    {
        for (int row = 0; row < 4; ++row)
        {
            for (int column = 0; column < 4; ++column)
            {
                ring.WriteValue((*world)[row][column]);
            }
        }
    }
    g_emitterWorker->EndCommand();
    return true;
}
} // namespace

void SetSoundEmitterWorker(BaseThread* worker, WorkerFunction handler)
{
    g_emitterWorker = worker;
    g_emitterHandler = handler;
}

BaseThread* GetSoundEmitterWorker()
{
    return g_emitterWorker;
}

bool PostSoundEmitterRelease(SoundSource* emitter)
{
    return PostEmitterCall(kSoundEmitterRelease, emitter, nullptr);
}

bool PostSoundEmitterMove(SoundSource* emitter, const Matrix& world)
{
    return PostEmitterCall(kSoundEmitterMove, emitter, &world);
}
