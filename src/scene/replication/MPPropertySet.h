#pragma once
#include "core/containers/Dynarray.h"
#include "core/math/Vector.h"
#include "core/time/Time.h"
#include "core/weak/SafePointer.h"
#include "platform/Types.h"
#include "scene/replication/MPPropertyStream.h"

#include <limits>

class Entity;
class ReplicatedPropertyEvents;
class Profiler;
class ReplicationWorld;
class SimulationClock;

enum MPPropertyType : i32
{
    MPPROPTYPE_UNKNOWN = 0,
    MPPROPTYPE_INT = 1,
    MPPROPTYPE_FLOAT = 2,
    MPPROPTYPE_FLOAT_POSY = 3,
    MPPROPTYPE_FLOAT_ANIM_PROGRESS = 4,
    MPPROPTYPE_VEC_ANGLEY = 5,
    MPPROPTYPE_VEC_ANGLEXY = 6,
    MPPROPTYPE_VEC_ANGLEXYZ = 7,
    MPPROPTYPE_VEC_SCALE = 8,
    MPPROPTYPE_VEC_POS = 9,
    kMPPropTypeVecPosXZ = 10, // the horizontal position; no script constant
    MPPROPTYPE_BOOL = 11,
    MPPROPTYPE_ANIM = 12,
    MPPROPTYPE_ENTITY = 13,
};

enum MPPropertyFlag : i32
{
    MPPROPFLAG_NULL = 0,
    MPPROPFLAG_CALLBACK = 1,
    MPPROPFLAG_DISABLELERP = 2,
    MPPROPFLAG_OWNEDBYCLIENT = 4,
    MPPROPFLAG_CBNOLERP = 3,
};

// Property state bits.
enum MPPropertyState : u8
{
    kMPStateReceived = 1,
    kMPStateExtrapolated = 2,
    kMPStateDirty = 4,
    kMPStateSnap = 8,
    kMPStateLooping = 16,
    kMPStateAnimIndexChanged = 32,
};

inline constexpr u8 kNoAnimationIndex = 255;
inline constexpr u8 kNoPropertyIndex = 255;
inline constexpr u32 kMaxMPProperties = 64;

// The times and services a property set works with: network-clock times in
// µs, the system clock for correction blends, the entity lookup and bounds.
// The multiplayer engine stores the two replication times (message 23).
struct MPPropertyEnvironment
{
    const SimulationClock* Clock = nullptr;
    ReplicationWorld* World = nullptr;
    ReplicatedPropertyEvents* Delegate = nullptr;
    Profiler* Counters = nullptr;
    Time (*SystemNow)() = &Time::Now;
    // Hold time of received values, and the time of the newest state record.
    i64 ReplicationTimeBaseUs = 0;
    i64 LatestStateTimeUs = 0;
};

struct MPAnimValue
{
    float Value = 0.0f; // 0..1
    u8 Index = kNoAnimationIndex;
    bool Looping = false;
};

// One time-stamped value. Only the field of the property's type is meaningful.
struct MPValue
{
    i32 Int = 0;
    float Float = 0.0f;
    bool Bool = false;
    Vector Vec;
    MPAnimValue Anim;
    u16 EntityId = 4095;
    SafePointer<Entity> EntityRef;
    i64 TimeUs = 0;
    bool Force = false;
};

struct MPProperty
{
    static constexpr i64 kNoCorrection = std::numeric_limits<i64>::min();

    i32 Type = MPPROPTYPE_UNKNOWN;
    i32 Flags = MPPROPFLAG_NULL;
    i32 HistoryCount = 0;
    MPValue History[4]; // newest first
    MPValue Current;
    MPValue Previous;
    MPValue Pending;
    bool Committed = false;
    bool PendingValid = false;
    i64 LastCommitTimeUs = std::numeric_limits<i64>::max();
    // System clock ticks.
    i64 CorrectionStart = kNoCorrection;
    bool ChangedThisUpdate = false;
    u8 State = 0;
    i32 IntMin = 0;
    i32 IntMax = 255;
    float FloatMin = 0.0f;
    float FloatMax = 1.0f;
    float FloatStep = 0.01f;
    i32 BitCount = 8;

    const MPValue& GetValue() const { return Current; }
    // The current value's first 32-bit word as the type stores it.
    u32 GetScalar() const;
};

// Called when the animation or the animation-progress property changed.
class MPAnimationCallback
{
public:
    virtual ~MPAnimationCallback() = default;
    virtual void AnimationPropertyChanged(Entity* entity, i32 index) = 0;
    virtual void ProgressPropertyChanged(Entity* entity, i32 index) = 0;
};

// The message the delegate's SetEntityReplicatedProperty receives.
struct MPPropertyMessage
{
    Entity* Target = nullptr;
};

// An entity's indexed list of replicated values with their history, and the
// encodings that travel in entity state records. Every Set answers whether it
// changed anything. Main thread only.
class MPPropertySet
{
public:
    explicit MPPropertySet(MPPropertyEnvironment& environment) : m_env(environment) {}

    // Appends a property; -1 (logged) for a 65th property or when the set's
    // values could outgrow the stream's value bytes.
    i32 AddProperty(i32 type, i32 flags);
    i32 AddAnim(i32 flags);
    i32 AddBool(bool value, i32 type, i32 flags);
    i32 AddEntity(i32 flags);
    i32 AddVec(const Vector& value, i32 type, i32 flags);
    i32 AddInt(i32 value, i32 type, i32 flags, i32 minimum, i32 maximum);
    i32 AddFloat(float value, i32 type, i32 flags, float minimum, float maximum, float step);

    bool SetInt(i32 index, i32 value, bool force);
    bool SetBool(i32 index, bool value, bool force);
    bool SetFloat(i32 index, float value, bool force);
    bool SetVec(i32 index, const Vector& value, bool force);
    bool SetAnim(i32 index, const MPAnimValue& value);
    // Keeps a weak reference; the entity's id is taken when the value is sent.
    bool SetEntity(i32 index, Entity* entity);
    // Unpacks the 24-bit animation data into the animation and progress
    // properties.
    void SetEncAnimData(u32 packed);
    // The packed word's parts: animation index & 0x7F (127 none) with bit 7
    // the loop, then the blend time and the progress as bytes of 255ths.
    static void DecodeEncAnimData(u32 packed, MPAnimValue& anim, float& progress);

    void Commit(i32 index);
    void CommitChanged(u64 mask, i64 timeUs, i64 holdTimeUs);

    // Writes every property's pending value in index order (sender's form).
    void Serialize(MPPropertyStream& stream, bool ownerIsLocal, u64& includedMask, u64& snapMask);
    // Decodes one value per property of `changedMask` from a packed stream.
    // False (logged) when the stream ends early; the values read so far stay.
    bool Deserialize(MPBitReader& reader, u64 changedMask, u64 snapMask, i64 timeUs, bool created);

    // Brings the entity to network time `nowUs`; answers whether any property
    // is still dirty.
    bool UpdateEntity(Entity* entity, MPAnimationCallback* callbacks, i64 nowUs, bool ownerIsLocal);

    i32 GetCount() const { return m_properties.Size(); }
    MPProperty* Get(i32 index);
    const MPProperty* Get(i32 index) const;
    u8 GetAnimIndex() const { return m_animIndex; }
    u8 GetProgressIndex() const { return m_progressIndex; }
    bool IsInCallback() const { return m_inCallback; }

    static void SetIntRange(MPProperty& property, i32 minimum, i32 maximum);
    static void SetFloatRange(MPProperty& property, float minimum, float maximum, float step);
    static u32 BitsOf(const MPProperty& property);

private:
    bool Set(i32 index, MPValue value, bool force, i32 expectedKind);
    void Push(MPProperty& property, const MPValue& value);
    void UpdateProperty(MPProperty& property, i64 nowUs, const MPProperty* anim, bool ownerIsLocal);
    bool StillDirty(MPProperty& property, i64 nowUs) const;

    MPPropertyEnvironment& m_env;
    DynarraySafe<MPProperty> m_properties;
    u8 m_animIndex = kNoPropertyIndex;
    u8 m_progressIndex = kNoPropertyIndex;
    bool m_inCallback = false;
};
