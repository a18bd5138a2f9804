#pragma once
#include "core/thread/BaseThread.h"
#include "platform/Types.h"

// Ids of the sound thread's commands, after BaseThread's own. Payloads, in
// order (little-endian, no padding):
//   kSoundCommandInit, kSoundCommandShutdown, kSoundCommandLogInstances,
//   kSoundCommandAppDeactivate, kSoundCommandAppActivate
//                          none
//   SetListener            4 x 4 f32 matrix (rows: x axis, up, front, position)
//   SetSceneZoomCorrection f32 factor
//   ApplyVolumes           f32 effects, f32 music, f32 voice
//   SetChannelVolume       u32 channel (0..15, or 0xFFFFFFFF for all), f32 volume,
//                          f32 fade seconds, i32 interpolation kind
//   SetMasterVolume        f32 volume, f32 fade seconds, i32 interpolation kind
//   SetChannelFrequency    as SetChannelVolume, with a frequency ratio
//   Play                   u32 id, the 56-byte SoundParamWrapper, u32 second-name
//                          length n, u32 file-name length m, n bytes of second name,
//                          m + 1 bytes of file name (terminated)
//   Stop                   u32 id, u64 owner (sound source or 0), f32 fade seconds
//   ExitLoop               u32 id, u64 owner
//   Pause, Resume          u32 id, u64 owner, f32 fade seconds (unused),
//                          i32 channel filter (negative: any)
//   SetVolume              u32 id, u64 owner, f32 volume, f32 fade seconds,
//                          i32 interpolation kind
//   SetFrequencyRatio      as SetVolume, with a frequency ratio
//   SetLoopFile            u32 id, u32 length L with terminator (0: none), L bytes
//   StopChannel            u32 channel, f32 fade seconds
// Other ids reaching the sound thread are ignored.
enum SoundCommandId : u32
{
    kSoundCommandInit = 9,
    kSoundCommandShutdown = 10,
    kSoundCommandSetListener = 11,
    kSoundCommandSetSceneZoomCorrection = 12,
    kSoundCommandApplyVolumes = 13,
    kSoundCommandSetChannelVolume = 14,
    kSoundCommandSetMasterVolume = 15,
    kSoundCommandSetChannelFrequency = 16,
    kSoundCommandPlay = 17,
    kSoundCommandStop = 18,
    kSoundCommandExitLoop = 19,
    kSoundCommandPause = 20,
    kSoundCommandResume = 21,
    kSoundCommandSetVolume = 22,
    kSoundCommandSetFrequencyRatio = 23,
    kSoundCommandSetLoopFile = 24,
    kSoundCommandLogInstances = 25,
    kSoundCommandAppDeactivate = 26,
    kSoundCommandAppActivate = 27,
    kSoundCommandStopChannel = 28,
};

// The id that addresses every instance, and the channel word of every group.
inline constexpr u32 kSoundAnyId = 0xFFFFFFFFu;
inline constexpr u32 kSoundAllChannels = 0xFFFFFFFFu;
inline constexpr u32 kSoundChannelGroupCount = 16;
inline constexpr u32 kSoundClassCount = 3;
