#pragma once
#include "platform/Types.h"

#include <cstddef>

// Playback parameters of one sound: the 56-byte block every play request
// carries to the sound thread, copied whole, so the field order and sizes are
// part of that request. A default-constructed block holds the defaults.
struct SoundParamWrapper
{
    // Flag bits callers combine in Flags.
    static constexpr u32 kFlagStreamed = 0x1;
    static constexpr u32 kFlagAbsolutePath = 0x2;
    static constexpr u32 kFlagMusic = 0x4;
    static constexpr u32 kFlagJustLoad = 0x8;
    static constexpr u32 kFlagExclusiveStream = 0x10;
    static constexpr u32 kFlagNoPosition = 0x20;
    static constexpr u32 kFlagImportant = 0x40;
    // Plays on, where it was heard last, when its sound source goes away
    // with a fade (other sounds of the source fade out).
    static constexpr u32 kFlagKeepAlive = 0x80;
    // Several sounds (';'-separated): the first plays first, later passes
    // pick among the others.
    static constexpr u32 kFlagFirstSoundFirst = 0x100;
    static constexpr u32 kFlagSceneSound = 0x200;
    // A streamed sound whose ';'-separated names play one after another.
    static constexpr u32 kFlagPlaylist = 0x400;

    u32 Flags = 0;
    // A SOUNDCLASS_ value: 0 effects, 1 music, 2 voice.
    u32 Class = 0;
    float Volume = 1.0f;
    float FrequencyRatio = 1.0f;
    // Channel group 0..15.
    i32 Channel = 0;
    // 0 loops endlessly, n plays n times.
    u32 LoopCount = 1;
    // Distances in metres: full volume up to the first, silence from the second.
    float FullVolumeRange = 3.0f;
    float ZeroVolumeRange = 0.0f;
    float StereoSoundChannelDistance = 1.0f;
    float DopplerFactor = 0.0f;
    // Seconds before the sound starts.
    float StartDelay = 0.0f;
    u32 StreamingBufferSize = 65536;
    // Sounds of the same entry playing at once, overall and per source; 0 no
    // limit. Filled from a sound entry; scripts never see them.
    u32 PlayedSoundsLimit = 0;
    u32 EmitterSoundsLimit = 0;

    // The block a play starts from when the caller gives none: volume and
    // frequency ratio 1, one loop, full volume up to 3 m, stereo distance 1,
    // 64 KiB of streaming buffer, everything else 0.
    void LoadDefaults();

    // The defaults as a value.
    static SoundParamWrapper Defaults();
    // The defaults, streamed as music in the music class on `channel`.
    static SoundParamWrapper StreamedMusic(i32 channel);
    static constexpr u32 kClassMusic = 1;
    // The engine-wide block of defaults a play request without a block of its
    // own uses (scripts' SoundParamWrapper.DEFAULT). Never changed.
    static const SoundParamWrapper& GetDefault();
};

static_assert(sizeof(SoundParamWrapper) == 56, "the play block crosses to the sound thread as 56 bytes");
static_assert(offsetof(SoundParamWrapper, Channel) == 16 && offsetof(SoundParamWrapper, LoopCount) == 20 &&
                  offsetof(SoundParamWrapper, StartDelay) == 40 &&
                  offsetof(SoundParamWrapper, StreamingBufferSize) == 44 &&
                  offsetof(SoundParamWrapper, PlayedSoundsLimit) == 48,
              "the sound thread reads the block's fields at fixed offsets");
