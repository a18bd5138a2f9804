#pragma once
#include "core/time/Time.h"
#include "platform/Types.h"

#include <atomic>
#include <memory>
#include <string>

class BaseThread;
class CommandBuffer;
class SoundEngine;
class StreamingFileReader;
namespace platform
{
class AudioVoice;
class AudioVoiceLayer;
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
// parse headers or init decoders", "Video error - incomplete file header";
// a well-formed video whose pictures the player does not take (not 4:2:0,
// or smaller than their frames) is refused with a line that names the file
// and its layout.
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

    // The audio operations, run on the sound thread. Each is a call command
    // for AudioOperation whose value is the operation and whose payload is
    // the player's address (8 bytes), then the operation's own bytes:
    enum AudioOp : u32
    {
        // u32 volume (f32 bits), u32 channels, u32 sample rate (0 channels:
        // no sound track). Makes the voice when there is an output.
        kAudioOpCreateVoice = 0,
        // u32 byte count, then the address (8 bytes) of a block made with
        // new u8[], which the operation deletes. Appends the block to the
        // ring (counted as consumed without a voice), then feeds.
        kAudioOpQueueBlock = 1,
        // Nothing: hands the voice the next piece of the ring.
        kAudioOpFeed = 2,
        // Nothing: destroys the voice and empties the ring.
        kAudioOpDestroyVoice = 3,
        // Nothing: deletes the player.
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
    bool HasAudioVoice() const { return m_hasVoice.load(std::memory_order_acquire); }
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
    // An audio operation's own payload (see AudioOp).
    struct AudioOpArgs
    {
        float volume = 1.0f;
        u32 channels = 0;
        u32 rate = 0;
        u32 count = 0;
        u8* block = nullptr;
    };

    // Render thread. Sends `op` to the sound thread; while the sound engine
    // handles no commands, runs it at once here (without an output).
    void SendAudioOperation(u32 op, const AudioOpArgs& args);
    // Reserves the call command for `op` naming this player, with
    // `extraBytes` of payload the caller then writes before EndCommand;
    // false when the operation must run at once (no sound thread) or could
    // not be posted.
    bool PostAudioOperation(u32 op, u32 extraBytes);
    // Runs `op` for `player` against `output` (null: no output).
    static void RunAudioOperation(OggVideoPlayer* player, platform::AudioVoiceLayer* output, u32 op,
                                  const AudioOpArgs& args);

    // Reads the next piece of the file into the sync state; false when
    // nothing came (the reader is then closed and dropped). A looping reader
    // starts the file again once when `mayRewind` allows.
    bool ReadData(bool mayRewind);
    bool ParseHeaders();
    // After the headers: whether the pictures are 4:2:0 and fill their
    // frames, as the planes are handed out; false, logged naming the file
    // and the layout, otherwise.
    bool AcceptsPictureLayout() const;
    // After the headers of an accepted layout: makes the decoders.
    bool StartDecoders();
    // Every complete page of the sync state to both streams.
    void SubmitPages();
    // One step of each stream's decoding; true when it made progress.
    bool DecodeVideoFrame();
    bool DecodeAudioBlock();
    bool NeedsDecoding(float t);
    float ClockSeconds();
    bool HasEnded(float t) const;

    // Sound thread.
    void CreateVoice(platform::AudioVoiceLayer* output, float volume, u32 channels, u32 rate);
    void QueueBlock(const u8* bytes, u32 count);
    void FeedVoice(platform::AudioVoiceLayer* output);
    void DestroyVoice(platform::AudioVoiceLayer* output);
    // Copies `count` ring bytes from `from` down to `to` (ring positions,
    // `from` ahead of `to`), in ascending order.
    void MoveWithinRing(u32 to, u32 from, u32 count);

    SoundEngine& m_sound;
    // The name Open was given, for messages.
    std::string m_fileName;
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
    u32 m_audioBytesSent = 0;

    // Sound thread's; the atomics are published to the render thread.
    platform::AudioVoice* m_voice = nullptr;
    std::atomic<bool> m_hasVoice{false};
    bool m_voiceStarted = false;
    bool m_ringOverflowLogged = false;
    // Bytes of one sample frame; the ring and the pieces fed are whole
    // frames, so no frame is split between two buffers.
    u32 m_blockAlign = 0;
    u32 m_ringCapacity = 0;
    u32 m_feedPiece = 0;
    std::unique_ptr<u8[]> m_ring;
    u32 m_ringRead = 0;
    u32 m_ringFilled = 0;
    // Pieces the voice holds (submitted, not yet played), oldest first: they
    // lie just before the read position and are never written over.
    static constexpr u32 kMaxPiecesHeld = 4;
    u32 m_piecesHeld[kMaxPiecesHeld] = {};
    u32 m_pieceCount = 0;
    u32 m_bytesHeld = 0;
    std::atomic<u32> m_samplesPlayed{0};
    std::atomic<u32> m_audioBytesConsumed{0};
};
