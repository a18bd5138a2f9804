#pragma once
#include "audio/engine/SoundChannelGroup.h"
#include "audio/engine/SoundCommandIds.h"
#include "core/math/Matrix.h"
#include "core/math/Vector.h"
#include "core/time/Time.h"

namespace platform
{
class AudioVoiceLayer;
}

// What the sound thread's instances read when they turn their parameters into
// what their voices hear: the output, the audio frame's time and the engine's
// volumes, groups and listener. Owned by the sound engine; sound thread only.
struct SoundMixState
{
    // Null while there is no output (not started, or a failed start): voices
    // cannot be made and every start fails.
    platform::AudioVoiceLayer* Output = nullptr;
    // The current audio frame; every fade on the sound thread is timed on it.
    Time FrameTime;
    // The master fade sampled at the current audio frame.
    float MasterVolume = 1.0f;
    // Indexed by sound class: effects, music, voice.
    float ClassVolumes[kSoundClassCount] = {1.0f, 1.0f, 1.0f};
    SoundChannelGroup Groups[kSoundChannelGroupCount];
    // Multiplies the volume of scene sounds; until it is set they are silent.
    float SceneZoomCorrection = 0.0f;
    // The listener matrix as received, and its position with the depth scaled
    // by the screen's aspect ratio when the project asks for it.
    Matrix Listener = Matrix::ONE;
    Vector ListenerPosition;
    // Width over height of the game's window: scene sounds' depth is
    // stretched by it. 1 until the engine hands it over.
    float ScreenAspect = 1.0f;
    // Destination channels of every output matrix; 0 without an output.
    u32 OutputChannels = 0;

    // A class outside 0..2 counts as effects rather than read past the table.
    float ClassVolume(u32 soundClass) const
    {
        return ClassVolumes[soundClass < kSoundClassCount ? soundClass : 0];
    }
    // Channels above 15 were brought to 0 when the instance was made.
    const SoundChannelGroup& Group(u32 channel) const
    {
        return Groups[channel < kSoundChannelGroupCount ? channel : 0];
    }
};
