#pragma once
#include "audio/SoundParamWrapper.h"
#include "audio/engine/PlayedSoundsRegistry.h"
#include "core/containers/Dynarray.h"
#include "core/math/Matrix.h"
#include "core/math/Vector.h"
#include "core/names/NameString.h"
#include "platform/Types.h"

class BaseThread;
class CommandBuffer;
class SoundEngine;

// The audio side of one entity (or one sound element of an effect): where its
// sounds are heard from, how fast it moves, which sounds it played lately
// from each sound list, and which of its sounds play under each entry name.
//
// Its owner makes it on the main thread and from then on only sends it
// commands (the static operations below), which the sound thread handles in
// the order sent: a move sent before a play applies to that play. The
// last-played memory is the one part the main thread keeps using (the sound
// entries choose with it, under their lock); everything else is the sound
// thread's. Destroy is the owner's last use: the sound thread fades the
// source's sounds out and deletes it.
//
// While the sound thread does not run, commands are dropped and Destroy
// deletes the source at once: nothing would ever handle them, and nothing on
// the sound thread can refer to the source then (the engine's shut-down ends
// every instance, and a stopped engine makes none).
class SoundSource
{
public:
    // Operations of the source commands (call-a-function records to the
    // sound thread: handler, operation, the source's address, the payload).
    enum Operation : u32
    {
        kOperationDestroy = 0,          // no payload; record of 20 bytes
        kOperationMatrix = 1,           // the 4 x 4 matrix; 84 bytes
        kOperationVelocity = 2,         // 4 floats; 36 bytes
        kOperationAltitudeOverride = 3, // a float, negative for none; 24 bytes
        kOperationPlay = 4,             // id, block, name lengths, names; 89 + n + m bytes
    };
    // How long the sounds of a destroyed source take to fade out.
    static constexpr float kDestroyFadeSeconds = 0.3f;

    // Main thread: a source at `world` (rows 0-2 the axes, row 1 up, row 2
    // front; row 3 the position), at rest, without an altitude override. Its
    // commands go to the sound engine chosen by SetEngine at this moment.
    explicit SoundSource(const Matrix& world);
    SoundSource(const SoundSource&) = delete;
    SoundSource& operator=(const SoundSource&) = delete;

    // Main thread: the engine that sources made from now on send their
    // commands to and take their play ids from; null means the program's
    // (GetSoundEngine), the default. Tests that run an engine's worker side
    // themselves point the sources at it. The engine must outlive the
    // sources made for it.
    static void SetEngine(SoundEngine* engine);

    // ---- Commands (main thread) ----

    // Plays `fileName` here with the block (the DEFAULT block when null);
    // `entryName` (may be null) is the sound's second name, under which the
    // entry's limits count it. Returns the new id, from the sound engine's
    // play id counter; 0 and nothing sent for a null source or file name, and
    // for names too long for one command (logged). A play the limits refuse
    // keeps its id but plays nothing.
    static u32 Play(SoundSource* source, const char* fileName, const SoundParamWrapper* params,
                    const char* entryName);
    static void SetMatrix(SoundSource* source, const Matrix& world);
    // Metres per second, for the Doppler shift.
    static void SetVelocity(SoundSource* source, const Vector& velocity);
    // The height the sounds are placed at whatever the owner's; negative
    // returns to the owner's own height at once.
    static void SetAltitudeOverride(SoundSource* source, float altitude);
    // The owner's last use: the sounds fade out (keep-alive ones play on
    // where they are) and the source is deleted on the sound thread. Nothing
    // for null.
    static void Destroy(SoundSource* source);

    // ---- Repeat avoidance (main thread, for the sound entries) ----

    // A sound index of a list of `soundCount` sounds that leaves out the last
    // `rememberCount` played here from that list of that entry (plain random
    // when nothing, or too much, is remembered). 0 for an empty list.
    u32 ChooseSound(const char* entryName, i32 listIndex, u32 soundCount, u32 rememberCount) const;
    // Remembers that `soundIndex` of the list was played here; nothing when
    // `rememberCount` is 0 or not below `soundCount`.
    void RecordPlayed(const char* entryName, i32 listIndex, u32 soundIndex, u32 soundCount,
                      u32 rememberCount);

    // ---- Sound thread ----

    // Where the sounds are heard from (the altitude override applied) and
    // the velocity.
    const Matrix& GetMatrix() const { return m_matrix; }
    const Vector& GetVelocity() const { return m_velocity; }
    // Negative while there is none.
    float GetAltitudeOverride() const { return m_altitudeOverride; }
    // An instance of this source has ended: its id leaves the registry of
    // the entry it was counted under (when its block has an emitter limit).
    void OnInstanceEnded(u32 id, const SoundParamWrapper& params, const NameString& entryName);
    // Ids playing here under `entryName` (entries with an emitter limit only).
    u32 CountPlaying(const char* entryName) const;

private:
    // Deleted by Destroy only (on the sound thread, or at once while it
    // does not run).
    ~SoundSource();

    // The handler of the source commands on the sound thread.
    static void HandleCommand(BaseThread* thread, u32 operation, CommandBuffer& ring);
    // Reserves a command of `operation` with `payloadSize` bytes after the
    // source's address, which it writes; false (nothing reserved) while the
    // engine handles no commands.
    bool BeginCommand(Operation operation, u32 payloadSize) const;
    // Sound thread: the operations' work.
    void ApplyMatrix(const Matrix& world);
    void ApplyAltitudeOverride(float altitude);
    void PlayHere(SoundEngine& engine, u32 id, const SoundParamWrapper& params, const char* fileName,
                  const char* entryName);

    // The sounds one list of an entry played here lately.
    struct ListMemory
    {
        i32 ListIndex = 0;
        Dynarray<int> Sounds; // oldest first
    };
    struct EntryMemory
    {
        NameString EntryName;
        DynarrayOfPointers<ListMemory> Lists;
    };
    // The per-entry record of `entryName`, or null; `insertAt` (when given)
    // receives where a new one would keep the order.
    EntryMemory* FindEntryMemory(const char* entryName, i32* insertAt) const;

    SoundEngine* m_engine;
    Matrix m_matrix;
    Vector m_velocity;
    float m_altitudeOverride = -1.0f;
    // The height of the owner's own position as last received.
    float m_savedAltitude = 0.0f;
    // Main thread. Sorted by entry name without regard to letter case.
    DynarrayOfPointers<EntryMemory> m_lastPlayed;
    // Sound thread. The ids playing here under each entry name, counted
    // against the blocks' emitter limit.
    PlayedSoundsRegistry m_playing;
};
