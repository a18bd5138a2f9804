#pragma once
#include "platform/Types.h"

// Playback parameters of one sound: the 56-byte block every play request
// carries to the sound thread.
struct SoundParamWrapper
{
    // Flag bits callers combine in Flags.
    static constexpr u32 kFlagStreamed = 0x1;
    static constexpr u32 kFlagExclusiveStream = 0x10;
    static constexpr u32 kFlagNoPosition = 0x20;
    static constexpr u32 kFlagImportant = 0x40;
    static constexpr u32 kFlagSceneSound = 0x200;

    u32 Flags = 0;
    u32 Class = 0;
    float Volume = 0.0f;
    float FrequencyRatio = 0.0f;
    i32 Channel = 0;
    // 0 loops endlessly.
    u32 LoopCount = 0;
    // Distances in metres: full volume up to the first, silence from the second.
    float FullVolumeRange = 0.0f;
    float ZeroVolumeRange = 0.0f;
    float StereoSoundChannelDistance = 0.0f;
    float DopplerFactor = 0.0f;
    // Seconds before the sound starts.
    float StartDelay = 0.0f;
    u32 StreamingBufferSize = 0;
    // Sounds of the same entry playing at once, overall and per source; 0 no limit.
    u32 PlayedSoundsLimit = 0;
    u32 EmitterSoundsLimit = 0;

    // The block a play starts from when the caller gives none: volume and
    // frequency ratio 1, one loop, full volume up to 3 m, stereo distance 1,
    // 64 KiB of streaming buffer, everything else 0.
    void LoadDefaults();

    // The defaults as a value.
    static SoundParamWrapper Defaults();
};

static_assert(sizeof(SoundParamWrapper) == 56, "the play block crosses to the sound thread as 56 bytes");
