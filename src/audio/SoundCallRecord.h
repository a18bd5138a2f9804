#pragma once
#include "audio/SoundEntryLevels.h"
#include "audio/SoundParamWrapper.h"
#include "core/math/Matrix.h"
#include "core/math/Vector.h"
#include "core/names/NameString.h"
#include "platform/Types.h"

#include <string>
#include <vector>

class SoundSource;

// The calls the record keeps, with the fields of SoundCall each one fills:
// the sound sources' calls and the sound entries' plays. Every other sound
// request is a command of the sound thread.
enum class SoundCallKind : u32
{
    CreateSource,        // World
    PlayAtSource,        // Source, Id (the answer), Name (file), SecondName (entry), Params
    SetAltitudeOverride, // Source, Value
    SetVelocity,         // Source, Velocity
    PlaySoundEntry,      // Id (the answer), Name, Source, Channel, StartDelay, Volume, Tags, Flags
    LoadEntrySounds,     // Name
};

struct SoundCall
{
    SoundCallKind Kind = SoundCallKind::CreateSource;
    SoundSource* Source = nullptr;
    u32 Id = 0;
    std::string Name;
    std::string SecondName;
    // The caller's block; the defaults when it gave none.
    SoundParamWrapper Params = SoundParamWrapper::Defaults();
    float Volume = 0.0f;
    float FadeTime = 0.0f;
    float StartDelay = 0.0f;
    float Value = 0.0f;
    u32 Flags = 0;
    i32 Channel = 0;
    Vector Velocity;
    Matrix World = Matrix::ONE;
    // The tag set of an entry play; empty when the caller gave none.
    std::vector<NameString> Tags;
};

// Until the entity sound sources and the sound entries play through the
// sound thread, their calls end here: each call is kept in order, so code
// that drives sounds can be checked on what it asked for. Main thread.
class SoundCallRecord
{
public:
    // The record keeps at most this many calls: when it is full the older
    // half is dropped, so a long-running program does not grow it without
    // bound. Tests clear it before they play.
    static constexpr u32 kMaxKeptCalls = 8192;

    static const std::vector<SoundCall>& GetCalls();
    // The calls of one kind, in order.
    static std::vector<SoundCall> GetCalls(SoundCallKind kind);
    static u32 CountCalls(SoundCallKind kind);
    // Forgets the calls, the defined entries and the emitter to hand out; the
    // id counter keeps counting (ids are unique across the process).
    static void Clear();

    // What the emitter creation answers (null by default, as no sound engine
    // makes emitters yet). Tests give a placeholder address to follow the
    // paths that need a source; it is never dereferenced.
    static void SetEmitterToHandOut(SoundSource* emitter);
    static SoundSource* GetEmitterToHandOut();

    // Sound entries the entry lookups and plays know about: a defined entry
    // answers its levels and its plays get ids; any other name answers zero
    // levels and id 0.
    static void DefineEntry(const char* name, const SoundEntryLevels& levels,
                            const SoundEntryRepeat& repeat = SoundEntryRepeat());
    static const SoundEntryLevels* FindEntry(const char* name);
    // Null for a name that is no defined entry.
    static const SoundEntryRepeat* FindEntryRepeat(const char* name);

    // Appends a call (the sound classes' stand-ins use it).
    static void Add(SoundCall call);
};
