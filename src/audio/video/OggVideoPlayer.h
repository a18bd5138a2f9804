#pragma once
#include "core/time/Time.h"
#include "platform/Types.h"

#include <atomic>
#include <memory>

class BaseThread;
class CommandBuffer;
class SoundEngine;
class StreamingFileReader;
namespace platform
{
class AudioVoice;
}

// Decodes one Ogg video: the first Theora stream (pictures, required) and
// the first Vorbis stream (sound, optional). Owned by the video engine on the
// render thread, which calls Update once per frame and uploads a frame when
// Update reports one due.
//
// Decoding is paced by a playback clock that follows the sound: sound is
// decoded about a second ahead and handed block by block to the sound
// thread, which plays it through a voice of its own from a 1 MiB ring and
// reports how many samples it has played; when the picture's clock and the
// sound drift more than 0.2 s apart, the clock jumps to the sound. A video
// without sound, or played while the sound engine has no output, runs on the
// wall clock from its start.
//
// Threads: everything here is the render thread's except the audio
// operations, which run on the sound thread as call commands
// (AudioOperation). The render thread never touches the voice or the ring;
// it reads the played and consumed counts the sound thread publishes.
// Release hands the player over: the sound thread deletes it after every
// audio operation queued for it. While the sound engine handles no commands
// (it never started), the audio operations run at once on the caller's
// thread, where there is no voice.
//
// Errors are logged on channel 5 and make the player inactive:
// "Video error - can't open video file for streaming", "Video error - can't
// parse headers or init decoders", "Video error - incomplete file header".
class OggVideoPlayer
{
public:
    // Bytes the reader's ring holds, and each read into the Ogg sync state.
    static constexpr u32 kReadBytes = 131'072;
    // The sound ring, and the largest piece handed to the voice at once.
    static constexpr u32 kAudioRingBytes = 1'048'576;
    static constexpr u32 kVoiceFeedBytes = 16'384;
    // Clock and sound further apart than this are brought together.
    static constexpr float kResyncSeconds = 0.2f;
    // Sound is decoded this far ahead of the clock.
    static constexpr float kAudioLeadSeconds = 1.0f;

    // The audio operations, run on the sound thread.
    enum AudioOp : u32
    {
        kAudioOpCreateVoice = 0,
        kAudioOpQueueBlock = 1,
        kAudioOpFeed = 2,
        kAudioOpDestroyVoice = 3,
        kAudioOpDelete = 4,
    };

    // The clock, in hardware ticks; tests install their own (null: Time::Now).
    using Clock = Time (*)();
    static void SetClock(Clock clock);

    // An inactive player (Reset) whose sound goes to `sound`'s thread.
    explicit OggVideoPlayer(SoundEngine& sound);
    // The program's sound engine.
    OggVideoPlayer();
    ~OggVideoPlayer();
    OggVideoPlayer(const OggVideoPlayer&) = delete;
    OggVideoPlayer& operator=(const OggVideoPlayer&) = delete;

    // Back to the constructed state: inactive, volume 1, nothing decoded.
    void Reset();
    // Closes what is open, then starts reading `name`.ogv from the mount
    // `folder` (null or empty: "videos") through a streaming reader; the
    // headers are read by the first Update that finds the file open. With
    // `loop` the file starts again at its end and frame times keep rising.
    void Open(const char* name, const char* folder, bool loop, float volume);
    // Frees the decoders, closes the reader, becomes inactive and has the
    // sound thread destroy the voice.
    void Close();
    // Close, then hands the player to the sound thread, which deletes it
    // after every earlier audio operation. The caller forgets the pointer.
    void Release();

    // Once per frame: reads and decodes what the clock needs; true when a
    // frame is due now (GetFrame then gives it).
    bool Update();
    // The last decoded frame, once: false when it was handed out before or
    // there is no picture stream. Plane pointers start at the picture's
    // origin; the strides are bytes between rows (libtheora's, which may be
    // negative). The chroma planes are half size both ways (4:2:0).
    bool GetFrame(const u8*& y, const u8*& u, const u8*& v, i32& yStride, i32& chromaStride);

    bool IsActive() const { return m_active; }
    // The Theora frame size; 0 before the headers are read.
    u32 GetFrameWidth() const;
    u32 GetFrameHeight() const;
    // Frame times in seconds from the start (rising across loops).
    float GetNextFrameTime() const { return m_nextFrameTime; }
    u32 GetDecodedFrameCount() const { return m_decodedFrames; }

    // What the sound side has done, as the render thread sees it.
    u32 GetSamplesPlayed() const { return m_samplesPlayed.load(std::memory_order_acquire); }
    u32 GetAudioBytesSent() const { return m_audioBytesSent; }
    u32 GetAudioBytesConsumed() const { return m_audioBytesConsumed.load(std::memory_order_acquire); }

    // One decoded sample to 16 bits: value x 32,767 + 0.5, cut toward zero,
    // held to -32,768 .. 32,767.
    static i16 ConvertSample(float value);

    // Sound thread: runs audio operation `op` for the player named in the
    // payload (the call command's handler).
    static void AudioOperation(BaseThread* thread, u32 op, CommandBuffer& ring);

private:
    struct Decoders;

    // Reserves a call command on the sound thread for `op` naming `player`,
    // with `extraBytes` of payload the caller then writes; false when the
    // operation ran at once (no sound thread) or could not be posted.
    bool PostAudioOperation(u32 op, u32 extraBytes);
    bool ReadData();
    bool ParseHeaders();
    bool NeedsDecoding(float t);
    float ClockSeconds();

    // Sound thread.
    void CreateVoice(BaseThread* thread);
    void QueueBlock(const u8* bytes, u32 count);
    void FeedVoice();
    void DestroyVoice();

    SoundEngine& m_sound;
    StreamingFileReader* m_reader = nullptr;
    Time m_startTime;
    float m_volume = 1.0f;
    bool m_active = false;
    bool m_loop = false;
    std::unique_ptr<Decoders> m_decoders;
    u32 m_decodedFrames = 0;
    u32 m_shownFrames = 0;
    i32 m_theoraHeaders = 0;
    i32 m_vorbisHeaders = 0;
    bool m_audioNeedsData = false;
    bool m_videoNeedsData = false;
    bool m_framePending = false;
    float m_nextFrameTime = 0.0f;
    float m_longestFrameTime = 0.0f;
    float m_videoLoopOffset = 0.0f;
    float m_decodedAudioEnd = 0.0f;
    float m_longestAudioTime = 0.0f;
    float m_audioLoopOffset = 0.0f;

    // Sound thread's, published to the render thread.
    platform::AudioVoice* m_voice = nullptr;
    std::atomic<bool> m_hasVoice{false};
    u32 m_channels = 0;
    u32 m_rate = 0;
    std::unique_ptr<u8[]> m_ring;
    u32 m_ringRead = 0;
    u32 m_ringFilled = 0;
    std::atomic<u32> m_samplesPlayed{0};
    u32 m_audioBytesSent = 0;
    std::atomic<u32> m_audioBytesConsumed{0};
};
