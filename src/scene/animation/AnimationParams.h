#pragma once
#include "core/containers/Dynarray.h"
#include "core/names/NameString.h"
#include "core/weak/SafePointer.h"
#include "platform/Types.h"

class AnimationCallbackObject;
class AnimationSoundSyncObject;

// Bits of AnimationParams::Flags (script constants ANIMFLAG_*).
inline constexpr u32 ANIMFLAG_LOOP = 0x1;
inline constexpr u32 ANIMFLAG_AUTOFINISH = 0x2;
inline constexpr u32 ANIMFLAG_IGNORESAMEINDEX = 0x4;
inline constexpr u32 ANIMFLAG_IGNORESAME = 0x8;
// The four clock bits (0xF0) choose the clock; zero, or any value other than
// one single bit below, means the game timer.
inline constexpr u32 ANIMFLAG_GAMETIME = 0x0;
inline constexpr u32 ANIMFLAG_GAMEPLAYTIME = 0x10;
inline constexpr u32 ANIMFLAG_SYSTEMTIME = 0x20;
inline constexpr u32 ANIMFLAG_SMOOTHGAMEPLAYTIME = 0x40;
inline constexpr u32 ANIMFLAG_SMOOTHGAMETIME = 0x80;
// Carried for scripts; the animation system never tests it.
inline constexpr u32 ANIMFLAG_PROCCALLBACKS = 0x100;
// Wraps the position like a loop while sampling and events treat the
// animation as not looping.
inline constexpr u32 ANIMFLAG_WRAPTIME = 0x200;
inline constexpr u32 ANIMFLAG_NOTFOUNDQUIET = 0x400;
inline constexpr u32 ANIMFLAG_POSITIONDRIVE = 0x800;
inline constexpr u32 ANIMFLAG_ROTATIONDRIVE = 0x1000;
inline constexpr u32 ANIMFLAG_BACKWARDS = 0x2000;
inline constexpr u32 ANIMFLAG_SOUNDS = 0x4000;
inline constexpr u32 ANIMFLAG_SOUNDS2D = 0x8000;
// Cleared once applied: SpeedMultiplier = DesiredMovementSpeed / the
// animation's movement speed (when that is above 0).
inline constexpr u32 ANIMFLAG_MATCHMOVEMENTSPEED = 0x10000;
inline constexpr u32 ANIMFLAG_SYNCPROGRESS = 0x20000;
inline constexpr u32 ANIMFLAG_QUEUE = 0x40000;
inline constexpr u32 ANIMFLAG_IGNORESAMEMASK = 0x80000;
// The animation's clock stands still until its blend-in has completed.
inline constexpr u32 ANIMFLAG_STARTAFTERATTACK = 0x100000;

// The clock bits of Flags as one mask.
inline constexpr u32 kAnimFlagClockBits = 0xF0;

struct AnimationFollowUp;

// A start request for an animation on a mesh entity, and the copy of it each
// running animation keeps. Script class ("Instance", "LoadDefaults").
//
// Copies take their own references on both weak pointers and copy the
// follow-up queue entry by entry.
class AnimationParams
{
public:
    // Empty queue, null pointers, DesiredMovementSpeed and SyncMask 0, then
    // the defaults.
    AnimationParams();
    AnimationParams(const AnimationParams& other);
    AnimationParams& operator=(const AnimationParams& other);
    ~AnimationParams();

    // Resets every field to its default except DesiredMovementSpeed, SyncMask
    // and the follow-up queue.
    void LoadDefaults();

    // Appends a follow-up played after this animation; answers its index, -1
    // when the queue could not grow.
    i32 AddFollowUp(const NameString& animationName, const AnimationParams& params);

    u32 Flags = ANIMFLAG_SOUNDS;
    // Caller's number, handed to the callback object; -1 becomes the
    // animation index at start.
    i32 Id = -1;
    i32 AnimationIndex = -1;
    // Starting on a node finishes every animation there whose mask shares no
    // bit with this one (two masks of 0 share no bit).
    u32 CoexistMask = 0;
    // Seconds of blend-in, and of blend-out of the animations it replaces.
    float AttackTime = 0.3f;
    // Seconds: the finishing window at the end, and the auto-finish fade.
    float AutoFinishTime = 0.3f;
    // A fraction of the length held at every update while >= 0.
    float OverrideProgress = -1.0f;
    float SpeedMultiplier = 1.0f;
    float DesiredMovementSpeed = 0.0f;
    // Seconds and a fraction of the length added to the start position.
    float StartTimeOffset = 0.0f;
    float StartProgress = 0.0f;
    u32 SyncMask = 0;
    i32 TargetingModeIndex = -1;
    SafePointer<AnimationSoundSyncObject> SyncObject;
    SafePointer<AnimationCallbackObject> CallbackObject;
    float WeightMultiplier = 1.0f;
    DynarraySafe<AnimationFollowUp> FollowUps;
    u32 FollowUpIndex = 0;

    // The clock bits of `flags`.
    static constexpr u32 ClockBits(u32 flags) { return flags & kAnimFlagClockBits; }
};

// One animation to play after another: the animation's name in the mesh
// template and its own start request.
struct AnimationFollowUp
{
    NameString name;
    AnimationParams params;
};
